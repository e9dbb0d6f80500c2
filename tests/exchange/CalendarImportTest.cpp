// Importing calendar files: a file written by another program (events in the shapes of RFC 5545's
// examples, and in those of web, desktop and phone calendars) gives the reminders it maps, at the
// user's own time of day, rolled on to their next occurrence and keyed in the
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
    const char* nextReminder;  // nullptr: not looked at
    const char* eventType;
    std::int32_t keptDay = 0;
};

// Each mapped event is stored under its key with the fields the table gives.
void ExpectStored(TReminderService& service, const std::vector<Mapped>& mapped) {
    for (const Mapped& m : mapped) {
        const std::optional<TReminderFields> f = service.Load(m.key);
        ASSERT_TRUE(f) << m.key;
        EXPECT_EQ(f->EventFrequency, m.frequency) << m.key;
        EXPECT_EQ(f->FirstReminder, m.firstReminder) << m.key;
        EXPECT_EQ(f->AlarmTime, m.alarm) << m.key;
        if (m.nextReminder) {
            EXPECT_EQ(f->NextReminderDate, m.nextReminder) << m.key;
        }
        EXPECT_EQ(f->EventType, m.eventType) << m.key;
        EXPECT_EQ(f->KeptDay, m.keptDay) << m.key;
    }
}

using Notes = std::vector<std::pair<std::string, std::string>>;

Notes NotesOf(const std::vector<exchange::TCalendarNote>& notes) {
    Notes out;
    for (const exchange::TCalendarNote& n : notes) out.emplace_back(n.Event, n.Reason);
    return out;
}

TEST_F(CalendarFileFixture, FileOfAnotherProgramGivesWhatMapsAndListsTheRest) {
    std::vector<TReminderChange> changes;
    targetService_.OnChange = [&](const TReminderChange& c) { changes.push_back(c); };
    const exchange::TCalendarRead read = exchange::ReadReminderCalendar(
        Fixture("rfc5545-examples.ics"), dateFormat_, model::Today());
    const exchange::TCalendarImport import = exchange::ImportCalendar(targetService_, read, false);

    const std::vector<Mapped> mapped = {
        {"02/11/2026 Our Blissful Anniversary", model::efAnnually, -1, "-", "02/11/2026",
         "ANNIVERSARY"},
        // 08:30 in New York is 14:30 in Berlin.
        {"16/06/2026 Every other week forever", model::efFortnightly, -1, "14:30", "16/06/2026",
         ""},
        {"10/07/2026 Every 10th of the month", model::efMonthly, 4, "-", "05/07/2026", ""},
        {"01/07/2026 Every six months", model::efSixMonthly, -1, "-", "01/07/2026", ""},
    };
    std::vector<std::string> keys;
    for (const Mapped& m : mapped) keys.emplace_back(m.key);
    EXPECT_EQ(import.Stored, keys);
    ExpectStored(targetService_, mapped);
    EXPECT_EQ(targetService_.Load(keys[1])->Description,
              "Project XYZ Review Meeting\r\nConference room B");

    const Notes skipped{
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
    EXPECT_EQ(NotesOf(import.Skipped), skipped);

    const Notes dropped{
        {"Our Blissful Anniversary",
         "the categories after the first, PERSONAL, SPECIAL OCCASION (the event type is "
         "ANNIVERSARY)"},
        {"Every 10th of the month", "an alarm relative to the end of the event"},
        {"Every 10th of the month", "the reminder 4 days before, taken as 5 days before"},
        {"Every six months", "an alarm at a fixed moment (reminders recur)"},
    };
    EXPECT_EQ(NotesOf(import.Dropped), dropped);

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

// A stored key an old program wrote in Windows-1252 is shown decoded, so that the report, whose
// other lines are the file's UTF-8, reads as one text.
TEST(DescribeImport, DecodesOldStoredKeys) {
    exchange::TCalendarImport import;
    import.Replaced = {"24/06/2026 Caf\xE9"};
    import.Stored = {"24/06/2026 Caf\xC3\xA9"};
    const std::string report = exchange::DescribeImport(import);
    EXPECT_NE(report.find("replaced: 24/06/2026 Caf\xC3\xA9\n"), std::string::npos) << report;
    EXPECT_NE(report.find("stored: 24/06/2026 Caf\xC3\xA9\n"), std::string::npos) << report;
    EXPECT_EQ(report.find('\xE9'), std::string::npos) << report;
}

// A calendar of one all-day event on 24 June 2026, recurring yearly, with the given summary and
// further lines.
std::string YearlyOn24June(const std::string& summary, const std::string& lines) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:" +
           summary + "@example.org\r\nDTSTAMP:20260601T000000Z\r\nDTSTART;VALUE=DATE:20260624\r\n" +
           "SUMMARY:" + summary + "\r\nRRULE:FREQ=YEARLY\r\n" + lines +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// An event two weeks ahead whose alarm is four weeks before it: the weekly reminders still to
// come are kept, and the report says where the next one is.
TEST_F(CalendarFileFixture, FirstReminderGoneByIsToldInTheReport) {
    const exchange::TCalendarRead read = exchange::ReadReminderCalendar(
        YearlyOn24June("Party",
                       "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Party\r\nTRIGGER:-P28D\r\n"
                       "REPEAT:4\r\nDURATION:P7D\r\nEND:VALARM\r\n"),
        dateFormat_, model::Today());
    const exchange::TCalendarImport import = exchange::ImportCalendar(targetService_, read, false);

    ASSERT_EQ(import.Stored, std::vector<std::string>{"24/06/2026 Party"});
    EXPECT_EQ(targetService_.Load("24/06/2026 Party")->NextReminderDate, "10/06/2026");
    EXPECT_NE(exchange::DescribeImport(import).find(
                  "Party: The first reminder (27/05/2026) has already gone by: the next reminder "
                  "is on 10/06/2026.\n"),
              std::string::npos)
        << exchange::DescribeImport(import);
}

// What a reminder has no field for is listed, not folded into the description: the event's
// place, and its categories after the first, which is the event type.
TEST_F(CalendarFileFixture, APlaceAndFurtherCategoriesAreListedNotKept) {
    const exchange::TCalendarRead read = exchange::ReadReminderCalendar(
        YearlyOn24June("Trip",
                       "DESCRIPTION:Pack the tent\r\nLOCATION:Lake Garda\\, north shore\r\n"
                       "CATEGORIES:WORK,TRAVEL\r\nCATEGORIES:SUMMER\r\n"),
        dateFormat_, model::Today());
    ASSERT_EQ(read.Reminders.size(), 1u);
    EXPECT_EQ(read.Reminders[0].EventType, "WORK");
    EXPECT_EQ(read.Reminders[0].Description, "Pack the tent");
    EXPECT_EQ(
        NotesOf(read.Dropped),
        (Notes{{"Trip", "the categories after the first, TRAVEL, SUMMER (the event type is WORK)"},
               {"Trip", "the location Lake Garda, north shore (a reminder has no place)"}}));
    const exchange::TCalendarImport import = exchange::ImportCalendar(targetService_, read, false);
    EXPECT_NE(exchange::DescribeImport(import).find("Lake Garda, north shore"), std::string::npos)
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

// Events in the shapes other programs write them (fixtures/other-programs.ics, written here):
// timed events in UTC, in a zone the file describes (by its Olson name and by a Windows name),
// floating and in a zone nobody knows, come up at the user's own time of day, the date moving
// with it near midnight; an all-day event's reminder at 09:00 the day before is a first reminder;
// month-end rules keep their day, and a rule whose days differ here is told; rules that cannot be
// read are skipped with the reason.
TEST_F(CalendarFileFixture, OtherProgramsEventsComeUpAtTheUsersTimeOnTheirOwnDays) {
    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(Fixture("other-programs.ics"), dateFormat_, model::Today());
    const exchange::TCalendarImport import = exchange::ImportCalendar(targetService_, read, false);

    const std::vector<Mapped> expected = {
        // 18:15 UTC is 20:15 in Berlin in summer; the alarm ten minutes before.
        {"20/06/2026 Choir", model::efWeekly, -1, "20:05", nullptr, "", 0},
        // 22:30 UTC on 30 June is half past midnight on 1 July in Berlin.
        {"01/07/2026 Late call", model::efOneOff, -1, "00:15", nullptr, "", 0},
        // 19:00 in New York is 01:00 the next day in Berlin.
        {"02/07/2026 Flight", model::efAnnually, -1, "00:30", nullptr, "", 0},
        {"15/06/2026 Standup", model::efFortnightly, -1, "08:15", nullptr, "", 0},
        {"18/06/2026 Pills", model::efWeekly, -1, "06:55", nullptr, "", 0},
        {"19/06/2026 Olympus", model::efWeekly, -1, "12:00", nullptr, "", 0},
        // Weekly from January at 10:00 in Tokyo: 02:00 here then, 03:00 in summer time.
        {"11/06/2026 Tokyo call", model::efWeekly, -1, "02:45", nullptr, "", 0},
        {"01/07/2026 Party", model::efAnnually, 1, "-", nullptr, "", 0},
        {"28/02/2027 Leap day", model::efAnnually, -1, "-", nullptr, "", 29},
        // The last day of every month, from 31 January: 30 June, keeping the 31st.
        {"30/06/2026 Rent", model::efMonthly, -1, "-", nullptr, "", 31},
        {"31/07/2026 Meter", model::efMonthly, -1, "-", nullptr, "", 0},
        {"28/02/2027 Payday", model::efMonthly, -1, "-", nullptr, "", 30},
    };
    std::vector<std::string> keys;
    for (const Mapped& e : expected) keys.emplace_back(e.key);
    EXPECT_EQ(import.Stored, keys);
    ExpectStored(targetService_, expected);

    EXPECT_EQ(NotesOf(import.Dropped),
              (Notes{{"Olympus",
                      "the time zone Mars/Olympus, which the file does not describe: its times "
                      "are read as written"},
                     {"Leap day",
                      "the file has it on 29 February only, in leap years; here it comes up on "
                      "28 February in the other years"},
                     {"Meter",
                      "the file skips the months without a 31st; here it comes up on their last "
                      "day"}}));
    EXPECT_EQ(NotesOf(import.Skipped),
              (Notes{{"Twice a month", "its recurrence picks days by a rule of its own"},
                     {"Fortnightly", "its recurrence frequency FORTNIGHTLY is none of iCalendar's"},
                     {"No such day",
                      "its recurrence names days of the week that do not exist (BYDAY=XX)"},
                     {"Never again", "its recurrence interval 0 is not a number of 1 or more"},
                     {"Escaped",
                      "its recurrence rule FREQ=WEEKLY\\;BYDAY=WE is written with escaped "
                      "semicolons, which a rule does not have"},
                     {"New year",
                      "it recurs by the CHINESE calendar; reminders recur by the Gregorian "
                      "calendar"}}));
    const std::string report = exchange::DescribeImport(import);
    EXPECT_NE(report.find("skipped: Fortnightly: its recurrence frequency FORTNIGHTLY"),
              std::string::npos)
        << report;
}

// The same file read in New York: the times are New York's, and the dates move with them.
TEST_F(CalendarFileFixture, TimesFollowTheUsersZone) {
    const exchange_tests::ScopedZone newYork("America/New_York");
    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(Fixture("other-programs.ics"), dateFormat_, model::Today());
    std::vector<std::pair<std::string, std::string>> got;
    for (const model::TReminderFields& f : read.Reminders)
        if (f.AlarmTime != model::kNoAlarm) got.emplace_back(f.EventDate, f.AlarmTime);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"20/06/2026", "14:05"},
                                                                     {"30/06/2026", "18:15"},
                                                                     {"01/07/2026", "18:30"},
                                                                     {"15/06/2026", "02:15"},
                                                                     {"18/06/2026", "06:55"},
                                                                     {"19/06/2026", "12:00"},
                                                                     {"10/06/2026", "20:45"}}));
}

}  // namespace

namespace {

// A line far longer than the pieces the parser reads, unfolded as some programs write it, is
// read whole; a zero byte ends the text.
TEST_F(CalendarFileFixture, LongLinesAreReadWholeAndAZeroByteEndsTheText) {
    const std::string description(30000, 'x');
    const std::string event =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
        "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260703\r\nSUMMARY:Long\r\n"
        "RRULE:FREQ=YEARLY\r\nDESCRIPTION:" +
        description + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(event, dateFormat_, model::Today());
    ASSERT_EQ(read.Reminders.size(), 1u);
    EXPECT_EQ(read.Reminders[0].Description, description);

    const std::string cut = event.substr(0, event.find("BEGIN:VEVENT")) + std::string(1, '\0') +
                            event.substr(event.find("BEGIN:VEVENT"));
    // What follows the zero byte is not read: the calendar is cut short.
    EXPECT_THROW(exchange::ReadReminderCalendar(cut, dateFormat_, model::Today()),
                 platform::EConvertError);
}

}  // namespace
