// A reminder written to a calendar file and read back into another store is the same reminder:
// every event frequency, first reminder, reminder frequency and alarm, a description of several
// lines in other scripts, the event type, the two display flags and the day of the month a
// reminder keeps; the file is valid iCalendar
// by libical's own checks, and a reminder keeps its UID when it moves on to its next occurrence.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "exchange/CalendarImport.h"
#include "exchange/ReminderCalendar.h"
#include "platform/Files.h"
#include "tests/exchange/CalendarFileFixture.h"
#include "tests/support/FaultyFiles.h"

namespace {

using exchange_tests::CalendarFileFixture;
using model::TReminderFields;

struct RoundTrip {
    const char* name;
    const char* eventDate;
    std::int32_t frequency;
    std::int32_t firstReminder;      // index, -1 none
    std::int32_t reminderFrequency;  // index, -1 none
    const char* alarm;
    const char* description;
    const char* eventType;
    bool showBitmap;
    bool showText;
    std::int32_t keptDay = 0;
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class CalendarRoundTrip : public CalendarFileFixture,
                          public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CalendarRoundTrip, ExportThenImportGivesTheSameReminder) {
    const RoundTrip& c = GetParam();
    TReminderFields fields;
    fields.EventDate = c.eventDate;
    fields.DateText = std::string("Trip ") + c.name;
    fields.EventFrequency = c.frequency;
    fields.FirstReminder = c.firstReminder;
    fields.ReminderFrequency = c.reminderFrequency;
    fields.AlarmTime = c.alarm;
    fields.Description = c.description;
    fields.EventType = c.eventType;
    fields.ShowBitmap = c.showBitmap;
    fields.ShowText = c.showText;
    fields.KeptDay = c.keptDay;
    const TReminderFields stored = Add(fields);
    ASSERT_EQ(stored.KeptDay, c.keptDay);

    const std::string calendar = exchange::WriteReminderCalendar({stored}, model::Now());
    EXPECT_EQ(exchange_tests::CalendarErrors(calendar), std::vector<std::string>{}) << calendar;
    EXPECT_EQ(calendar.find("X-PELLMARK-KEPT-DAY:" + std::to_string(c.keptDay) + "\r\n") !=
                  std::string::npos,
              c.keptDay != 0)
        << calendar;

    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(calendar, dateFormat_, model::Today());
    EXPECT_TRUE(read.Skipped.empty()) << read.Skipped[0].Reason;
    EXPECT_TRUE(read.Dropped.empty()) << read.Dropped[0].Reason;
    const exchange::TCalendarImport import = exchange::ImportCalendar(targetService_, read, false);
    const std::string key = model::ReminderKey(stored.EventDate, stored.DateText);
    ASSERT_EQ(import.Stored, std::vector<std::string>{key}) << calendar;
    EXPECT_EQ(targetService_.Load(key), stored) << calendar;
}

INSTANTIATE_TEST_SUITE_P(
    EveryChoice, CalendarRoundTrip,
    ::testing::Values(
        RoundTrip{"OneOffNoReminder", "20/06/2026", model::efOneOff, -1, -1, "-", "", "", false,
                  false},
        RoundTrip{"OneOffOnTheDay", "10/06/2026", model::efOneOff, 0, -1, "-", "", "", true, true},
        RoundTrip{"WeeklyDayBefore", "12/06/2026", model::efWeekly, 1, 0, "18:45", "Bins", "",
                  false, true},
        RoundTrip{"FortnightlyThreeDays", "24/06/2026", model::efFortnightly, 3, 1, "-", "", "",
                  true, false},
        RoundTrip{"MonthlyWeekBefore", "31/07/2026", model::efMonthly, 5, 2, "07:05", "", "Bill",
                  false, false},
        RoundTrip{"SixMonthlyFortnight", "15/09/2026", model::efSixMonthly, 6, 3, "-", "",
                  "Dentist", true, true},
        RoundTrip{"YearlyFourWeeks", "29/02/2028", model::efAnnually, 7, 3, "23:59", "", "", false,
                  false},
        // An alarm at midnight and a first reminder on the event day both fall at the start.
        RoundTrip{"MidnightAlarmOnTheDay", "01/01/2027", model::efAnnually, 0, -1, "00:00", "", "",
                  false, false},
        RoundTrip{"DescriptionOfLines", "17/05/2027", model::efAnnually, 4, 2, "09:30",
                  "Zeile eins, Grüße\r\nCafé ✓ — 日本語\r\n\r\n; a, b \\ \"c\"\r\nlast",
                  "Geburtstag", true, true},
        RoundTrip{"MonthlyKeepingThe31st", "28/02/2027", model::efMonthly, 0, -1, "-", "", "",
                  false, false, 31},
        RoundTrip{"YearlyKeepingTheLeapDay", "28/02/2029", model::efAnnually, 6, 3, "-", "", "",
                  false, false, 29}));

TEST_F(CalendarFileFixture, UidStaysWhenTheReminderMovesOnAndDiffersBetweenThem) {
    TReminderFields weekly;
    weekly.EventDate = "10/06/2026";
    weekly.DateText = "Bins";
    weekly.EventFrequency = model::efWeekly;
    weekly.FirstReminder = 0;
    Add(weekly);
    TReminderFields other = weekly;
    other.DateText = "Bins (green)";
    Add(other);
    const std::vector<std::string> before = exchange_tests::EventUids(
        exchange::WriteReminderCalendar({*sourceService_.Load("10/06/2026 Bins")}, model::Now()));

    // Brought up on its event day, it moves on a week.
    const TMoveResult moved = sourceService_.AdvanceReminder("10/06/2026 Bins", 0);
    ASSERT_EQ(moved.What, TMoveResult::Moved);
    const std::string after = exchange::WriteReminderCalendar(
        {*sourceService_.Load(moved.Key), *sourceService_.Load("10/06/2026 Bins (green)")},
        model::Now());
    const std::vector<std::string> uids = exchange_tests::EventUids(after);
    ASSERT_EQ(uids.size(), 2u);
    EXPECT_EQ(before, std::vector<std::string>{uids[0]});
    EXPECT_NE(uids[0], uids[1]);
    EXPECT_NE(after.find("DTSTART;VALUE=DATE:20260617"), std::string::npos) << after;
}

// A full drive is told in words, and the file that was there stays as it was.
TEST_F(CalendarFileFixture, AFullDriveIsToldAsSuchAndLeavesTheFileAlone) {
    const std::string path = dir_.File("reminders.ics");
    std::ofstream(path) << "before";
    testing_support::FaultyFileSystem files;
    files.FillDiskAfter(0);
    platform::setFileSystemForTesting(&files);
    std::string message;
    try {
        exchange::SaveReminderCalendar(path, {}, model::Now());
    } catch (const platform::FileError& error) {
        message = error.what();
    }
    platform::setFileSystemForTesting(nullptr);
    EXPECT_NE(message.find(": no space left on device"), std::string::npos) << message;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "before");
}

}  // namespace

namespace {

// Texts from an older installation (Windows-1252) are written as the characters they stand for,
// and a store from elsewhere that repeats a date text still gives each event a UID of its own.
TEST_F(CalendarFileFixture, OlderTextsAreWrittenAsUtf8AndRepeatedDateTextsGetTheirOwnUids) {
    TReminderFields older;
    older.EventDate = "20/06/2026";
    older.DateText = "Caf\xE9";
    older.Description = "\x80 5\r\nna\xEFve";
    older.EventFrequency = model::efAnnually;
    TReminderFields again = older;
    again.EventDate = "21/06/2026";
    const std::string calendar = exchange::WriteReminderCalendar({older, again}, model::Now());
    EXPECT_EQ(exchange_tests::CalendarErrors(calendar), std::vector<std::string>{});
    EXPECT_NE(calendar.find("SUMMARY:Café\r\n"), std::string::npos) << calendar;
    EXPECT_NE(calendar.find("DESCRIPTION:€ 5\\nnaïve\r\n"), std::string::npos) << calendar;
    EXPECT_EQ(
        exchange_tests::EventUids(calendar),
        (std::vector<std::string>{"Caf%C3%A9@reminder.pellmark", "Caf%C3%A9-2@reminder.pellmark"}));
}

}  // namespace

namespace {

// A calendar program would ring an all-day event's reminder at midnight: each first reminder is
// written at 09:00 of its day, and read back as the same first reminder.
TEST_F(CalendarFileFixture, FirstRemindersAreWrittenAtNineAndReadBack) {
    const char* triggers[] = {"PT9H",     "-PT15H",   "-P1DT15H",  "-P2DT15H",
                              "-P4DT15H", "-P6DT15H", "-P13DT15H", "-P27DT15H"};
    for (std::int32_t index = 0; index < 8; ++index) {
        TReminderFields fields;
        fields.EventDate = "20/07/2026";
        fields.DateText = "First " + std::to_string(index);
        fields.EventFrequency = model::efAnnually;
        fields.FirstReminder = index;
        const TReminderFields stored = Add(fields);
        const std::string calendar = exchange::WriteReminderCalendar({stored}, model::Now());
        EXPECT_NE(calendar.find(std::string("TRIGGER:") + triggers[index] + "\r\n"),
                  std::string::npos)
            << calendar;
        const exchange::TCalendarRead read =
            exchange::ReadReminderCalendar(calendar, dateFormat_, model::Today());
        ASSERT_EQ(read.Reminders.size(), 1u);
        EXPECT_EQ(read.Reminders[0].FirstReminder, index) << calendar;
        EXPECT_EQ(read.Reminders[0].AlarmTime, model::kNoAlarm) << calendar;
        EXPECT_TRUE(read.Dropped.empty()) << read.Dropped[0].Reason;
    }
}

// What the calendar has no words for comes back from our own properties: the cancelled flag
// and a next reminder date moved on by a reminder brought up; one that no longer belongs to the
// event's date (another program moved the event) is computed afresh.
TEST_F(CalendarFileFixture, CancelledFlagAndMovedNextReminderComeBack) {
    TReminderFields fields;
    fields.EventDate = "24/06/2026";
    fields.DateText = "Passport";
    fields.EventFrequency = model::efAnnually;
    fields.FirstReminder = 6;      // 14 days: 10 June
    fields.ReminderFrequency = 3;  // weekly
    Add(fields);
    ASSERT_EQ(sourceService_.AdvanceReminder("24/06/2026 Passport", 7).What, TMoveResult::Replaced);
    TReminderFields cancelled = fields;
    cancelled.DateText = "Visa";
    Add(cancelled);
    ASSERT_EQ(sourceService_.DisableReminder("24/06/2026 Visa").What, TMoveResult::Replaced);
    const TReminderFields passport = *sourceService_.Load("24/06/2026 Passport");
    const TReminderFields visa = *sourceService_.Load("24/06/2026 Visa");
    ASSERT_EQ(passport.NextReminderDate, "17/06/2026");
    ASSERT_TRUE(visa.Cancelled);

    const std::string calendar = exchange::WriteReminderCalendar({passport, visa}, model::Now());
    EXPECT_EQ(exchange_tests::CalendarErrors(calendar), std::vector<std::string>{});
    const exchange::TCalendarImport import = exchange::ImportCalendar(
        targetService_, exchange::ReadReminderCalendar(calendar, dateFormat_, model::Today()),
        false);
    ASSERT_EQ(import.Stored.size(), 2u);
    EXPECT_EQ(targetService_.Load("24/06/2026 Passport"), passport);
    EXPECT_EQ(targetService_.Load("24/06/2026 Visa"), visa);

    std::string moved = calendar;
    moved.replace(moved.find("DTSTART;VALUE=DATE:20260624"), 27, "DTSTART;VALUE=DATE:20260801");
    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(moved, dateFormat_, model::Today());
    EXPECT_EQ(read.Reminders[0].NextReminderDate, "");
    EXPECT_EQ(read.Reminders[1].NextReminderDate, visa.NextReminderDate);
    EXPECT_EQ(read.Reminders[0].EventDate, "01/08/2026");
}

}  // namespace
