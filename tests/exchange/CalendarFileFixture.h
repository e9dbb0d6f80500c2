// Two reminder stores in a fresh directory on Wednesday 10 June 2026, 09:00, for a user in Berlin,
// dates written dd/mm/yyyy with "/": one to export from, one to import into, each with its
// reminder service.
#pragma once

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/DateText.h"
#include "model/ReminderService.h"
#include "platform/Collation.h"
#include "store/QDB.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempDir.h"

namespace model {
// Failures show the fields, not their bytes.
inline void PrintTo(const TReminderFields& f, std::ostream* os) {
    *os << "{next " << f.NextReminderDate << ", event " << f.EventDate << ", \"" << f.DateText
        << "\", type \"" << f.EventType << "\", description \"" << f.Description << "\", frequency "
        << f.EventFrequency << ", first " << f.FirstReminder << ", every " << f.ReminderFrequency
        << ", flags " << f.ShowBitmap << f.Cancelled << f.ShowText << ", alarm " << f.AlarmTime
        << ", kept day " << f.KeptDay << "}";
}
}  // namespace model

namespace exchange_tests {

// Times of a calendar file are read in the process's time zone.
using testing_support::ScopedZone;

class CalendarFileFixture : public ::testing::Test {
  protected:
    CalendarFileFixture() {
        platform::setCollationLocaleForTesting("en_US");
        clock_.Set(2026, 6, 10, 9);
        source_.OpenFile(dir_.File("reminder.qdb"));
        target_.OpenFile(dir_.File("other.qdb"));
    }
    ~CalendarFileFixture() override {
        source_.Discard();
        target_.Discard();
        platform::setCollationLocaleForTesting("");
    }

    // Accepts fields into the source store as the editor adds them; the fields as stored.
    model::TReminderFields Add(const model::TReminderFields& fields) {
        const model::TAcceptDecision d = sourceService_.Accept(fields, "", true);
        EXPECT_EQ(d.What, model::TAcceptDecision::Store) << d.Message;
        return sourceService_.Load(d.Key).value_or(model::TReminderFields{});
    }

    ScopedZone zone_{"Europe/Berlin"};
    testing_support::TempDir dir_;
    testing_support::FixedClock clock_;
    model_tests::PinnedRegion region_{"/", "dd/mm/yy"};
    model_tests::PinnedReading reading_{"dd/mm/yyyy"};
    std::string dateFormat_ = "dd/mm/yyyy";
    store::TQDB source_;
    store::TQDB target_;
    TReminderService sourceService_{source_, dateFormat_};
    TReminderService targetService_{target_, dateFormat_};
};

// libical's parser over the text, with what it found wrong: its own restriction checks, and the
// properties iCalendar requires of each component that a calendar program relies on. Empty for
// a valid calendar.
inline std::vector<std::string> CalendarErrors(const std::string& text) {
    icalcomponent* root = icalparser_parse_string(text.c_str());
    if (!root) return {"libical read no calendar"};
    icalrestriction_check(root);
    std::vector<std::string> errors;
    const auto require = [&errors](icalcomponent* c, icalproperty_kind kind) {
        if (!icalcomponent_get_first_property(c, kind))
            errors.push_back(std::string(icalcomponent_kind_to_string(icalcomponent_isa(c))) +
                             " without " + icalproperty_kind_to_string(kind));
    };
    std::vector<icalcomponent*> pending{root};
    while (!pending.empty()) {
        icalcomponent* c = pending.back();
        pending.pop_back();
        switch (icalcomponent_isa(c)) {
            case ICAL_VCALENDAR_COMPONENT:
                require(c, ICAL_VERSION_PROPERTY);
                require(c, ICAL_PRODID_PROPERTY);
                break;
            case ICAL_VEVENT_COMPONENT:
                require(c, ICAL_UID_PROPERTY);
                require(c, ICAL_DTSTAMP_PROPERTY);
                require(c, ICAL_DTSTART_PROPERTY);
                break;
            case ICAL_VALARM_COMPONENT:
                require(c, ICAL_ACTION_PROPERTY);
                require(c, ICAL_TRIGGER_PROPERTY);
                require(c, ICAL_DESCRIPTION_PROPERTY);  // a DISPLAY alarm shows it
                break;
            default:
                break;
        }
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY))
            errors.emplace_back(icalproperty_get_xlicerror(p));
        for (icalcomponent* s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
             s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
            pending.push_back(s);
    }
    icalcomponent_free(root);
    return errors;
}

// The UIDs of the calendar's events, in order.
inline std::vector<std::string> EventUids(const std::string& text) {
    std::vector<std::string> uids;
    icalcomponent* root = icalparser_parse_string(text.c_str());
    if (!root) return uids;
    for (icalcomponent* e = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        uids.emplace_back(icalcomponent_get_uid(e));
    icalcomponent_free(root);
    return uids;
}

}  // namespace exchange_tests
