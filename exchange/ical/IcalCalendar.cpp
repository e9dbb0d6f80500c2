// The calendar exchange's iCalendar side (exchange/CalendarCodec.h): reminders mapped onto VEVENTs
// and back through libical, the recurrence rules read by ical/IcalRecurrence.h. Built into
// pellmark_exchange for the tools and tests, and on its own as the module the program loads on the
// first import or export; it calls nothing of the program's, only libical and the C++ library.
#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>

#include "exchange/CalendarCodec.h"
#include "exchange/MonthDayRule.h"
#include "exchange/ical/IcalRecurrence.h"

// The module exports these two alone.
#define PELLMARK_CALENDAR_EXPORT __attribute__((visibility("default")))

namespace exchange {
namespace {

using ical::FrequencyOfRule;
using ical::Skip;
using ical::Text;
using ical::UnreadableRule;

constexpr int kDaySeconds = 24 * 60 * 60;
// Days before the event of each first-reminder choice, and days between reminders of each
// reminder-frequency choice, by index.
constexpr std::array<int, 8> kFirstReminderDays{0, 1, 2, 3, 5, 7, 14, 28};
constexpr std::array<int, 4> kReminderFrequencyDays{1, 2, 3, 7};

// Pellmark's own properties, which other programs keep and ignore.
constexpr const char* kAlarmRole = "X-PELLMARK-ALARM";  // "TIME" on the alarm-time VALARM
constexpr const char* kShowPicture = "X-PELLMARK-SHOW-PICTURE";
constexpr const char* kShowText = "X-PELLMARK-SHOW-TEXT";
// The day of the month a reminder keeps where its start falls short of it ("31" on 28 February),
// so that the next occurrences come back to it.
constexpr const char* kKeptDay = "X-PELLMARK-KEPT-DAY";
// The next reminder date (a date value) and the cancelled flag ("Y"), which a calendar program
// has no words for and our own import takes back.
constexpr const char* kNextReminder = "X-PELLMARK-NEXT-REMINDER";
constexpr const char* kCancelled = "X-PELLMARK-CANCELLED";
// The time of day of an event day's reminders on an all-day event: a calendar program would ring
// them at midnight otherwise. The README says so.
constexpr int kReminderTime = 9 * 60 * 60;

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

void AddX(icalcomponent* component, const char* name, const char* value) {
    icalproperty* property = icalproperty_new_x(value);
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

const char* XValue(icalcomponent* component, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* x = icalproperty_get_x_name(p);
        if (x && std::string_view(x) == name) return icalproperty_get_x(p);
    }
    return nullptr;
}

icalcomponent* DisplayAlarm(const std::string& text, int offsetSeconds) {
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(offsetSeconds);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(text.c_str()));
    return alarm;
}

// Months a step of a frequency that moves by months: 1, 6 or 12; 0 for the others.
int MonthsOfStep(std::int32_t frequency) {
    switch (frequency) {
        case model::efMonthly:
            return 1;
        case model::efSixMonthly:
            return 6;
        case model::efAnnually:
            return 12;
        default:
            return 0;
    }
}

void SetRecurrence(icalcomponent* event, const TCalendarEntry& entry) {
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    switch (entry.Fields.EventFrequency) {
        case model::efWeekly:
            rule.freq = ICAL_WEEKLY_RECURRENCE;
            break;
        case model::efFortnightly:
            rule.freq = ICAL_WEEKLY_RECURRENCE;
            rule.interval = 2;
            break;
        case model::efMonthly:
            rule.freq = ICAL_MONTHLY_RECURRENCE;
            break;
        case model::efSixMonthly:
            rule.freq = ICAL_MONTHLY_RECURRENCE;
            rule.interval = 6;
            break;
        case model::efAnnually:
            rule.freq = ICAL_YEARLY_RECURRENCE;
            break;
        default:
            return;  // a one-off happens once
    }
    if (const int months = MonthsOfStep(entry.Fields.EventFrequency); months > 0) {
        const TMonthDayRule parts = MonthDayRuleOf(months, entry.EventDate, entry.MonthDay);
        for (std::size_t i = 0; i < parts.MonthDays.size(); ++i)
            rule.by_month_day[i] = static_cast<short>(parts.MonthDays[i]);
        if (parts.SetPos != 0) rule.by_set_pos[0] = static_cast<short>(parts.SetPos);
        if (parts.Month != 0) rule.by_month[0] = static_cast<short>(parts.Month);
    }
    icalcomponent_add_property(event, icalproperty_new_rrule(rule));
}

// "20260610" for a date of the years 1 to 9999, else empty.
std::string DateValue(const model::DateParts& d) {
    if (!model::IsValidDate(d.year, d.month, d.day)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

std::optional<model::DateParts> DateOfValue(const char* value) {
    int year = 0;
    int month = 0;
    int day = 0;
    char rest = 0;
    if (!value || std::strlen(value) != 8 ||
        std::sscanf(value, "%4d%2d%2d%c", &year, &month, &day, &rest) != 3 ||
        !model::IsValidDate(year, month, day))
        return std::nullopt;
    return model::DateParts{year, month, day};
}

icalcomponent* ReminderEvent(const TCalendarEntry& entry, const icaltimetype& stamp) {
    const model::TReminderFields& r = entry.Fields;
    icaltimetype start = icaltime_null_date();
    start.year = entry.EventDate.year;
    start.month = entry.EventDate.month;
    start.day = entry.EventDate.day;

    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(entry.Uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    icalcomponent_add_property(event, icalproperty_new_summary(r.DateText.c_str()));
    if (!r.Description.empty())
        icalcomponent_add_property(event, icalproperty_new_description(r.Description.c_str()));
    if (!r.EventType.empty())
        icalcomponent_add_property(event, icalproperty_new_categories(r.EventType.c_str()));
    SetRecurrence(event, entry);
    AddX(event, kShowPicture, r.ShowBitmap ? "Y" : "N");
    AddX(event, kShowText, r.ShowText ? "Y" : "N");
    if (r.KeptDay >= 1 && r.KeptDay <= model::kLongestMonthDays)
        AddX(event, kKeptDay, std::to_string(r.KeptDay).c_str());
    if (const std::string next = DateValue(entry.NextReminder); !next.empty())
        AddX(event, kNextReminder, next.c_str());
    if (r.Cancelled) AddX(event, kCancelled, "Y");

    if (r.FirstReminder >= 0 && r.FirstReminder < static_cast<int>(kFirstReminderDays.size())) {
        const int days = kFirstReminderDays[static_cast<std::size_t>(r.FirstReminder)];
        icalcomponent* first = DisplayAlarm(r.DateText, -days * kDaySeconds + kReminderTime);
        const int every = entry.ReminderEveryDays;
        if (days > 0 && every > 0) {
            icalcomponent_add_property(first, icalproperty_new_repeat(days / every));
            icalcomponent_add_property(
                first, icalproperty_new_duration(icaldurationtype_from_int(every * kDaySeconds)));
        }
        icalcomponent_add_component(event, first);
    }
    int hour = 0;
    int minute = 0;
    if (r.AlarmTime != model::kNoAlarm &&
        std::sscanf(r.AlarmTime.c_str(), "%2d:%2d", &hour, &minute) == 2) {
        icalcomponent* alarm = DisplayAlarm(r.DateText, hour * 3600 + minute * 60);
        AddX(alarm, kAlarmRole, "TIME");
        icalcomponent_add_component(event, alarm);
    }
    return event;
}

// --- reading ---

std::string DaysText(int days) {
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

// The alarms of an event: the alarm time and the first reminder, with what could not be taken.
void ReadAlarms(icalcomponent* event, const icaltimetype& start, model::TReminderFields& fields,
                std::vector<std::string>& dropped) {
    const int startSeconds = start.is_date ? 0 : start.hour * 3600 + start.minute * 60;
    int firstDays = -1;
    int every = 0;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* triggerProperty =
            icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!triggerProperty) continue;
        const icaltriggertype trigger = icalproperty_get_trigger(triggerProperty);
        icalparameter* related =
            icalproperty_get_first_parameter(triggerProperty, ICAL_RELATED_PARAMETER);
        if (!icaltime_is_null_time(trigger.time)) {
            dropped.push_back("an alarm at a fixed moment (reminders recur)");
            continue;
        }
        if (related && icalparameter_get_related(related) == ICAL_RELATED_END) {
            dropped.push_back("an alarm relative to the end of the event");
            continue;
        }
        const int moment = startSeconds + icaldurationtype_as_int(trigger.duration);
        const char* role = XValue(alarm, kAlarmRole);
        // On an all-day event, a trigger at its day's start or at the reminders' time of day is
        // a first reminder (the event day's own at those times), as this program writes one.
        const bool timeOfDay =
            role ? std::string_view(role) == "TIME"
                 : moment >= 0 && moment < kDaySeconds &&
                       !(start.is_date && (moment == 0 || moment == kReminderTime));
        if (timeOfDay && moment >= 0 && moment < kDaySeconds) {
            if (fields.AlarmTime != model::kNoAlarm) {
                dropped.push_back("a second alarm on the event day");
                continue;
            }
            char text[6];
            std::snprintf(text, sizeof text, "%02d:%02d", moment / 3600, moment / 60 % 60);
            fields.AlarmTime = text;
            continue;
        }
        if (moment > 0 && !(start.is_date && moment == kReminderTime)) {
            dropped.push_back("an alarm after the event day");
            continue;
        }
        // Whole days from the alarm's day to the event day.
        const int days = moment > 0 ? 0 : (-moment + kDaySeconds - 1) / kDaySeconds;
        if (days <= firstDays) continue;  // the earliest reminder is the first
        firstDays = days;
        every = 0;
        if (icalproperty* repeat = icalcomponent_get_first_property(alarm, ICAL_REPEAT_PROPERTY);
            repeat && icalproperty_get_repeat(repeat) > 0)
            if (icalproperty* d = icalcomponent_get_first_property(alarm, ICAL_DURATION_PROPERTY))
                every = icaldurationtype_as_int(icalproperty_get_duration(d));
    }
    if (firstDays < 0) return;
    // The nearest choice that reminds no later than asked.
    std::size_t index = kFirstReminderDays.size() - 1;
    for (std::size_t i = 0; i < kFirstReminderDays.size(); ++i)
        if (kFirstReminderDays[i] >= firstDays) {
            index = i;
            break;
        }
    if (kFirstReminderDays[index] != firstDays)
        dropped.push_back("the reminder " + DaysText(firstDays) + " before, taken as " +
                          DaysText(kFirstReminderDays[index]) + " before");
    fields.FirstReminder = static_cast<std::int32_t>(index);
    for (std::size_t i = 0; i < kReminderFrequencyDays.size(); ++i)
        if (every == kReminderFrequencyDays[i] * kDaySeconds)
            fields.ReminderFrequency = static_cast<std::int32_t>(i);
}

// A time of a zone as the user's own (the process's TZ); the time itself when it cannot be.
icaltimetype InUsersZone(const icaltimetype& time, const icaltimezone* zone) {
    const std::time_t moment = icaltime_as_timet_with_zone(time, zone);
    std::tm local{};
    if (!localtime_r(&moment, &local)) return time;
    icaltimetype here = icaltime_null_time();
    here.year = local.tm_year + 1900;
    here.month = local.tm_mon + 1;
    here.day = local.tm_mday;
    here.hour = local.tm_hour;
    here.minute = local.tm_min;
    here.second = local.tm_sec;
    return here;
}

// Steps of a rule looked through for the first occurrence still to come; a rule that recurs
// weekly from the year 1 has fewer.
constexpr int kMostSteps = 1'000'000;

// The start in the user's time zone: a time in UTC or in a zone the file or libical knows,
// converted with the date; a floating time or a date as written. A zone that is not known is
// told, and its time taken as written. Of a recurring event in a zone, the first occurrence that
// falls today or later here is taken: the hour here moves with the summer time of either zone,
// and the reminder keeps the hour of the occurrences to come, not that of a start years ago.
icaltimetype LocalStart(icalcomponent* event, const icaltimetype& written,
                        const icalrecurrencetype* rule, model::DateParts today,
                        std::vector<std::string>& dropped) {
    if (written.is_date) return written;
    const icaltimezone* zone = icaltime_get_timezone(written);
    if (!zone) {
        icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        if (icalparameter* tzid =
                dtstart ? icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER) : nullptr)
            dropped.push_back(std::string("the time zone ") + Text(icalparameter_get_tzid(tzid)) +
                              ", which the file does not describe: its times are read as written");
        return written;
    }
    const auto comesYet = [&today](const icaltimetype& here) {
        return std::tie(here.year, here.month, here.day) >=
               std::tie(today.year, today.month, today.day);
    };
    icaltimetype here = InUsersZone(written, zone);
    if (!rule || comesYet(here)) return here;
    icalrecur_iterator* steps = icalrecur_iterator_new(*rule, written);
    if (!steps) return here;
    for (int i = 0; i < kMostSteps; ++i) {
        icaltimetype next = icalrecur_iterator_next(steps);
        if (icaltime_is_null_time(next)) break;
        next.zone = zone;
        next.is_date = 0;
        const icaltimetype nextHere = InUsersZone(next, zone);
        if (comesYet(nextHere)) {
            here = nextHere;
            break;
        }
    }
    icalrecur_iterator_free(steps);
    return here;
}

TCalendarEvent ReadEvent(icalcomponent* event, model::DateParts today,
                         std::vector<std::string>& dropped) {
    TCalendarEvent read;
    model::TReminderFields& fields = read.Fields;
    std::string summary = Text(icalcomponent_get_summary(event));
    for (char& c : summary)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (summary.empty()) throw Skip{"it has no summary to be its date text"};
    fields.DateText = summary;
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
        throw Skip{"it changes one occurrence of another event"};
    const icaltimetype written = icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(written)) throw Skip{"it has no start date"};
    if (!model::IsValidDate(written.year, written.month, written.day))
        throw Skip{"its start date is no date of the years 1 to 9999"};
    if (std::optional<std::string> unreadable = UnreadableRule(event))
        throw Skip{std::move(*unreadable)};

    int rules = 0;
    std::optional<icalrecurrencetype> rule;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        if (++rules > 1) throw Skip{"it recurs by more than one rule"};
        rule = icalproperty_get_rrule(p);
        fields.EventFrequency = FrequencyOfRule(*rule, written, fields.KeptDay, dropped);
    }
    if (icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) ||
        icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY))
        throw Skip{"it has occurrences added or left out by date"};
    const icaltimetype start = LocalStart(event, written, rule ? &*rule : nullptr, today, dropped);
    if (!model::IsValidDate(start.year, start.month, start.day))
        throw Skip{"its start date is no date of the years 1 to 9999"};
    read.EventDate = {start.year, start.month, start.day};
    if (rules == 0) {
        fields.EventFrequency = model::efOneOff;
        if (std::tie(start.year, start.month, start.day) <
            std::tie(today.year, today.month, today.day))
            throw Skip{"it happened once, and that day is over"};
    }

    fields.Description = Text(icalcomponent_get_description(event));
    // A reminder has one event type: the first category. libical gives each value of a list
    // ("CATEGORIES:WORK,TRAVEL") a property of its own.
    if (icalproperty* category =
            icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY)) {
        fields.EventType = Text(icalproperty_get_categories(category));
        std::string others;
        while ((category = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)))
            others += (others.empty() ? "" : ", ") + Text(icalproperty_get_categories(category));
        if (!others.empty())
            dropped.push_back("the categories after the first, " + others + " (the event type is " +
                              fields.EventType + ")");
    }
    if (const char* location = icalcomponent_get_location(event); location && *location)
        dropped.push_back("the location " + Text(location) + " (a reminder has no place)");
    if (const char* show = XValue(event, kShowPicture))
        fields.ShowBitmap = std::string_view(show) == "Y";
    if (const char* show = XValue(event, kShowText))
        fields.ShowText = std::string_view(show) == "Y";
    if (const char* kept = XValue(event, kKeptDay)) fields.KeptDay = model::KeptDayOfDigits(kept);
    if (const char* cancelled = XValue(event, kCancelled))
        fields.Cancelled = std::string_view(cancelled) == "Y";
    if (const std::optional<model::DateParts> next = DateOfValue(XValue(event, kNextReminder)))
        read.NextReminder = *next;
    ReadAlarms(event, start, fields, dropped);
    return read;
}

// The text given to libical's parser a line at a time, never more than it asks for. Its own
// string reader looks for each line's end from the start of every piece it hands over, which
// made a line of 50 MB take minutes.
struct LineReader {
    std::string_view rest;
};

char* NextPiece(char* out, std::size_t size, void* data) {
    LineReader& reader = *static_cast<LineReader*>(data);
    if (reader.rest.empty() || size < 2) return nullptr;
    std::size_t length = std::min(reader.rest.size(), size - 1);
    if (const void* end = std::memchr(reader.rest.data(), '\n', length))
        length = static_cast<std::size_t>(static_cast<const char*>(end) - reader.rest.data()) + 1;
    std::memcpy(out, reader.rest.data(), length);
    out[length] = '\0';
    reader.rest.remove_prefix(length);
    return out;
}

icalcomponent* Parse(std::string_view text) {
    // A zero byte ends the text for libical, as it ended the string it was given before.
    LineReader reader{text.substr(0, std::min(text.find('\0'), text.size()))};
    icalparser* parser = icalparser_new();
    icalparser_set_gen_data(parser, &reader);
    icalcomponent* root = icalparser_parse(parser, NextPiece);
    icalparser_free(parser);
    return root;
}

}  // namespace

extern "C" PELLMARK_CALENDAR_EXPORT void PellmarkWriteCalendar(
    const std::vector<TCalendarEntry>& entries, std::time_t stamp, std::string& calendar) {
    const icaltimetype utc =
        icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    for (const TCalendarEntry& entry : entries) {
        Component event(ReminderEvent(entry, utc));
        char* text = icalcomponent_as_ical_string_r(event.get());
        calendar.append(text);
        icalmemory_free_buffer(text);
    }
}

extern "C" PELLMARK_CALENDAR_EXPORT void PellmarkReadCalendar(std::string_view text,
                                                              model::DateParts today,
                                                              TCalendarEvents& events) {
    events = {};
    Component root(Parse(text));
    icalerror_clear_errno();
    if (!root) return;
    std::vector<icalcomponent*> calendars;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root.get());
    } else {
        for (icalcomponent* c =
                 icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    if (calendars.empty()) return;

    events.HoldsCalendar = true;
    for (icalcomponent* calendar : calendars) {
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            const std::string summary = Text(icalcomponent_get_summary(c));
            const std::string name =
                summary.empty() ? Text(icalcomponent_kind_to_string(kind)) : summary;
            if (kind == ICAL_VTODO_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
                events.Skipped.push_back({name, "it is a to-do or a journal entry, not an event"});
                continue;
            }
            if (kind != ICAL_VEVENT_COMPONENT) continue;  // time zones, free/busy
            std::vector<std::string> dropped;
            try {
                events.Events.push_back(ReadEvent(c, today, dropped));
            } catch (const Skip& skip) {
                events.Skipped.push_back({name, skip.reason});
                continue;
            }
            for (std::string& d : dropped) events.Dropped.push_back({name, std::move(d)});
        }
    }
}

}  // namespace exchange
