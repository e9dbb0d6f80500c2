// Importing calendar files: a file written by another program (events in the shapes of RFC 5545's
// examples) gives the reminders it maps, rolled on to their next occurrence and keyed in the
// chosen date format, and lists every event it cannot map with the reason; what is stored
// already stays unless the import replaces; everything lands in one save.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "exchange/CalendarImport.h"
#include "exchange/ReminderCalendar.h"
#include "store/StoreSnapshot.h"
#include "tests/exchange/CalendarFileFixture.h"

namespace {

using exchange_tests::CalendarFileFixture;
using model::TReminderFields;

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(PELLMARK_EXCHANGE_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> KeysOnDisk(const std::string& file) {
    const store::StoreSnapshot snapshot(file);
    std::vector<std::string> keys;
    for (std::int32_t i = 0; i < snapshot.Count(); ++i) keys.emplace_back(snapshot.Key(i));
    return keys;
}

struct Mapped {
    const char* key;
    std::int32_t frequency;
    std::int32_t firstReminder;
    const char* alarm;
    const char* nextReminder;
    const char* eventType;
};

TEST_F(CalendarFileFixture, FileOfAnotherProgramGivesWhatMapsAndListsTheRest) {
    std::vector<TReminderChange> changes;
    targetService_.OnChange = [&](const TReminderChange& c) { changes.push_back(c); };
    const exchange::TCalendarRead read = exchange::ReadReminderCalendar(
        Fixture("rfc5545-examples.ics"), dateFormat_, model::Today());
    const exchange::TCalendarImport import = exchange::ImportCalendar(targetService_, read, false);

    const Mapped mapped[] = {
        {"02/11/2026 Our Blissful Anniversary", model::efAnnually, -1, "-", "02/11/2026",
         "ANNIVERSARY"},
        {"16/06/2026 Every other week forever", model::efFortnightly, -1, "08:30", "16/06/2026",
         ""},
        {"10/07/2026 Every 10th of the month", model::efMonthly, 4, "-", "05/07/2026", ""},
        {"01/07/2026 Every six months", model::efSixMonthly, -1, "-", "01/07/2026", ""},
    };
    std::vector<std::string> keys;
    for (const Mapped& m : mapped) keys.emplace_back(m.key);
    EXPECT_EQ(import.Stored, keys);
    for (const Mapped& m : mapped) {
        const std::optional<TReminderFields> f = targetService_.Load(m.key);
        ASSERT_TRUE(f) << m.key;
        EXPECT_EQ(f->EventFrequency, m.frequency) << m.key;
        EXPECT_EQ(f->FirstReminder, m.firstReminder) << m.key;
        EXPECT_EQ(f->AlarmTime, m.alarm) << m.key;
        EXPECT_EQ(f->NextReminderDate, m.nextReminder) << m.key;
        EXPECT_EQ(f->EventType, m.eventType) << m.key;
    }
    EXPECT_EQ(targetService_.Load(keys[1])->Description,
              "Project XYZ Review Meeting\r\nConference room B");

    const std::vector<std::pair<std::string, std::string>> skipped{
        {"Annual Employee Review", "it happened once, and that day is over"},
        {"Festival International de Jazz de Montreal", "it happened once, and that day is over"},
        {"Daily for 10 occurrences",
         "it ends after a number of times or on a date; reminders recur without end"},
        {"Monthly on the first Friday", "its recurrence picks days by a rule of its own"},
        {"Yearly in June and July", "its recurrence picks days by a rule of its own"},
        {"Bastille Day", "it has occurrences added or left out by date"},
        {"Submit Quebec Income Tax Return for 2006",
         "it is a to-do or a journal entry, not an event"},
        {"Staff meeting minutes", "it is a to-do or a journal entry, not an event"},
        {"Our Blissful Anniversary", "another event of the file has the same summary"},
    };
    std::vector<std::pair<std::string, std::string>> skippedGot;
    for (const exchange::TCalendarNote& n : import.Skipped)
        skippedGot.emplace_back(n.Event, n.Reason);
    EXPECT_EQ(skippedGot, skipped);

    const std::vector<std::pair<std::string, std::string>> dropped{
        {"Every 10th of the month", "an alarm relative to the end of the event"},
        {"Every 10th of the month", "the reminder 4 days before, taken as 5 days before"},
        {"Every six months", "an alarm at a fixed moment (reminders recur)"},
    };
    std::vector<std::pair<std::string, std::string>> droppedGot;
    for (const exchange::TCalendarNote& n : import.Dropped)
        droppedGot.emplace_back(n.Event, n.Reason);
    EXPECT_EQ(droppedGot, dropped);

    // One save: one report of every key, and the file on disk holds them all.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Keys, keys);
    std::vector<std::string> sorted = keys;
    EXPECT_EQ(KeysOnDisk(dir_.File("other.qdb")).size(), sorted.size());
    const std::string report = exchange::DescribeImport(import);
    EXPECT_NE(report.find("skipped: Bastille Day: it has occurrences added or left out by date\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("4 stored, 9 skipped\n"), std::string::npos) << report;
}

// An event two weeks ahead whose alarm is four weeks before it: the weekly reminders still to
// come are kept, and the report says where the next one is.
TEST_F(CalendarFileFixture, FirstReminderGoneByIsToldInTheReport) {
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\n"
        "UID:party@example.org\r\nDTSTAMP:20260601T000000Z\r\n"
        "DTSTART;VALUE=DATE:20260624\r\nSUMMARY:Party\r\nRRULE:FREQ=YEARLY\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Party\r\nTRIGGER:-P28D\r\n"
        "REPEAT:4\r\nDURATION:P7D\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(calendar, dateFormat_, model::Today());
    const exchange::TCalendarImport import = exchange::ImportCalendar(targetService_, read, false);

    ASSERT_EQ(import.Stored, std::vector<std::string>{"24/06/2026 Party"});
    EXPECT_EQ(targetService_.Load("24/06/2026 Party")->NextReminderDate, "10/06/2026");
    EXPECT_NE(exchange::DescribeImport(import).find(
                  "Party: The first reminder (27/05/2026) has already gone by: the next reminder "
                  "is on 10/06/2026.\n"),
              std::string::npos)
        << exchange::DescribeImport(import);
}

TEST_F(CalendarFileFixture, StoredDateTextsStayUnlessReplacing) {
    TReminderFields stored;
    stored.EventDate = "20/06/2026";
    stored.DateText = "Dentist";
    stored.EventFrequency = model::efSixMonthly;
    stored.Description = "kept";
    ASSERT_EQ(targetService_.Accept(stored, "", true).What, model::TAcceptDecision::Store);

    TReminderFields incoming = stored;
    incoming.EventDate = "03/07/2026";
    incoming.DateText = "DENTIST";  // date texts are told apart without regard to case
    incoming.Description = "from the file";
    const std::string calendar = exchange::WriteReminderCalendar({incoming}, model::Now());
    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(calendar, dateFormat_, model::Today());

    const exchange::TCalendarImport kept = exchange::ImportCalendar(targetService_, read, false);
    EXPECT_TRUE(kept.Stored.empty());
    ASSERT_EQ(kept.Skipped.size(), 1u);
    EXPECT_EQ(kept.Skipped[0].Reason,
              "a reminder with this date text is stored already (20/06/2026 Dentist)");
    EXPECT_EQ(KeysOnDisk(dir_.File("other.qdb")), std::vector<std::string>{"20/06/2026 Dentist"});

    const exchange::TCalendarImport replaced = exchange::ImportCalendar(targetService_, read, true);
    EXPECT_EQ(replaced.Replaced, std::vector<std::string>{"20/06/2026 Dentist"});
    EXPECT_EQ(replaced.Stored, std::vector<std::string>{"03/07/2026 DENTIST"});
    EXPECT_EQ(KeysOnDisk(dir_.File("other.qdb")), std::vector<std::string>{"03/07/2026 DENTIST"});
    EXPECT_EQ(targetService_.Load("03/07/2026 DENTIST")->Description, "from the file");
}

TEST_F(CalendarFileFixture, PastRecurringEventRollsOnAndTextWithoutCalendarIsRefused) {
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
        "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260603\r\nSUMMARY:Bins\r\n"
        "RRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const exchange::TCalendarImport import = exchange::ImportCalendar(
        targetService_, exchange::ReadReminderCalendar(calendar, dateFormat_, model::Today()),
        false);
    // A week ago today: the next occurrence is a week from today, not today.
    EXPECT_EQ(import.Stored, std::vector<std::string>{"17/06/2026 Bins"});

    EXPECT_THROW(exchange::ReadReminderCalendar("BEGIN:VCARD\r\nFN:x\r\nEND:VCARD\r\n", dateFormat_,
                                                model::Today()),
                 platform::EConvertError);
}

}  // namespace
