#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/ReminderBlock.h"
#include "model/StoredReminders.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

// Collects unreadable records as "<key>: <message>" lines.
model::TUnreadableVisitor ReportTo(std::ostringstream& err) {
    return [&err](const std::string& key, const std::string& message) {
        err << key << ": " << message << '\n';
    };
}

class WalkingTheStore : public ::testing::Test {
  protected:
    WalkingTheStore() : region_(".", "dd/mm/yy") {
        clock_.Set(2026, 6, 15);
        store_.setFileName(dir_.File("reminder.qdb"));
    }

    void Store(const std::string& key, const model::TReminderFields& f) {
        const std::string block = model::BuildReminderBlock(f);
        store_.AddItem(block.data(), std::int32_t(block.size()), key);
    }

    testing_support::TempDir dir_;
    testing_support::FixedClock clock_;
    model_tests::PinnedRegion region_;
    store::TQDB store_;
};

model::TReminderFields Fields(const char* next, const char* event) {
    model::TReminderFields f;
    f.NextReminderDate = next;
    f.EventDate = event;
    f.DateText = "x";
    f.EventFrequency = model::efMonthly;
    f.FirstReminder = 4;
    f.ReminderFrequency = 2;
    f.ShowBitmap = true;
    f.AlarmTime = "07:45";
    return f;
}

TEST_F(WalkingTheStore, ReportsUnreadableRecordsAndGoesOn) {
    Store("01.07.2026 A", Fields("26.06.2026", "01.07.2026"));
    Store("02.07.2026 B", Fields("2026-06-27", "02.07.2026"));  // not readable on this system
    Store("03.07.2026 C", Fields("28.06.2026", "03.07.2026"));

    std::vector<std::string> read, unreadable;
    const int failures = model::ForEachStoredReminder(
        store_, [&](const std::string& key, const model::TDatabaseData&) { read.push_back(key); },
        [&](const std::string& key, const std::string& message) {
            unreadable.push_back(key + ": " + message);
        });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(read, (std::vector<std::string>{"01.07.2026 A", "03.07.2026 C"}));
    EXPECT_EQ(unreadable,
              std::vector<std::string>{"02.07.2026 B: '2026-06-27' is not a valid date"});
}

TEST_F(WalkingTheStore, ListLineHoldsTheRecordsFields) {
    model::TReminderFields f = Fields("26.06.2026", "01.07.2026");
    f.Cancelled = true;
    Store("01.07.2026 A", f);
    std::vector<std::string> lines;
    model::ForEachStoredReminder(
        store_,
        [&](const std::string& key, const model::TDatabaseData& r) {
            lines.push_back(model::ReminderListLine(key, r));
        },
        [](const std::string&, const std::string&) { FAIL(); });
    // ISO dates whatever the system's separator is.
    EXPECT_EQ(lines, std::vector<std::string>{
                         "01.07.2026 A\t2026-07-01\t2026-06-26\t3\t5\t3\t07:45\tY\tY\tN"});
}

TEST_F(WalkingTheStore, DueReportShowsWhatAScanWouldBringUp) {
    model::TReminderFields missed = Fields("14.06.2026", "20.06.2026");
    missed.AlarmTime = "-";
    model::TReminderFields due = Fields("15.06.2026", "20.06.2026");
    due.AlarmTime = "-";
    model::TReminderFields queued = Fields("15.06.2026", "15.06.2026");
    queued.AlarmTime = "18:30";
    model::TReminderFields later = Fields("16.06.2026", "20.06.2026");
    Store("20.06.2026 Missed", missed);
    Store("20.06.2026 Due", due);
    Store("15.06.2026 Queued", queued);
    Store("20.06.2026 Later", later);
    Store("20.06.2026 Broken", Fields("15.06.2026", "20/06/2026"));

    const auto report = [&](int hour, int minute) {
        std::ostringstream out, err;
        const int failures = model::WriteDueReport(
            store_, model::EncodeDate(2026, 6, 15) + model::EncodeTime(hour, minute, 0), out,
            ReportTo(err));
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(err.str(), "20.06.2026 Broken: '20/06/2026' is not a valid date\n");
        return out.str();
    };
    EXPECT_EQ(report(18, 29),
              "alarm 18:30\t15.06.2026 Queued\n"
              "due\t20.06.2026 Due\n"
              "missed\t20.06.2026 Missed\n");
    EXPECT_EQ(report(18, 30),
              "missed\t15.06.2026 Queued\n"
              "due\t15.06.2026 Queued\n"
              "due\t20.06.2026 Due\n"
              "missed\t20.06.2026 Missed\n");
}

// The report over a snapshot of the file answers as the report over the open store, and its
// lines and the complaints about unreadable records come in the order of the keys even when
// both go to one stream (the report gathers its lines before writing them).
TEST_F(WalkingTheStore, DueReportOverASnapshotKeepsTheOrderOfTheKeys) {
    model::TReminderFields due = Fields("15.06.2026", "20.06.2026");
    due.AlarmTime = "-";
    model::TReminderFields queued = Fields("15.06.2026", "15.06.2026");
    queued.AlarmTime = "18:30";
    queued.Description = "long enough to be copied\r\nif it were";
    Store("15.06.2026 A Queued", queued);
    Store("15.06.2026 B Broken", Fields("15.06.2026", "15/06/2026"));
    Store("15.06.2026 C Missed", Fields("14.06.2026", "15.06.2026"));
    Store("15.06.2026 D Reached", Fields("15.06.2026", "15.06.2026"));
    Store("20.06.2026 E Due", due);
    store_.Close();
    const std::string expected =
        "alarm 18:30\t15.06.2026 A Queued\n"
        "! 15.06.2026 B Broken: '15/06/2026' is not a valid date\n"
        "missed\t15.06.2026 C Missed\n"
        "missed\t15.06.2026 D Reached\n"
        "due\t15.06.2026 D Reached\n"
        "due\t20.06.2026 E Due\n";
    const model::TDateTime now = model::EncodeDate(2026, 6, 15) + model::EncodeTime(9, 0, 0);

    const auto report = [&](auto& source) {
        std::ostringstream both;
        const int failures = model::WriteDueReport(
            source, now, both, [&both](const std::string& key, const std::string& message) {
                both << "! " << key << ": " << message << '\n';
            });
        EXPECT_EQ(failures, 1);
        return both.str();
    };
    const store::StoreSnapshot snapshot(dir_.File("reminder.qdb"));
    EXPECT_EQ(report(snapshot), expected);
    store::TQDB reopened;
    reopened.setFileName(dir_.File("reminder.qdb"));
    EXPECT_EQ(report(reopened), expected);
}

TEST_F(WalkingTheStore, ReminderListWritesEveryReadableRecord) {
    Store("01.07.2026 A", Fields("26.06.2026", "01.07.2026"));
    Store("02.07.2026 B", Fields("26.06.2026", "1.7"));  // the current year: 2026
    std::ostringstream out, err;
    EXPECT_EQ(model::WriteReminderList(store_, out, ReportTo(err)), 0);
    EXPECT_EQ(out.str(),
              "01.07.2026 A\t2026-07-01\t2026-06-26\t3\t5\t3\t07:45\tY\tN\tN\n"
              "02.07.2026 B\t2026-07-01\t2026-06-26\t3\t5\t3\t07:45\tY\tN\tN\n");
    EXPECT_EQ(err.str(), "");
}

struct LineCase {
    model::TScanFinding finding;
    const char* expected;
};

class FindingLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FindingLine, NamesWhatTheScanDoes) {
    EXPECT_EQ(model::ScanFindingLine(GetParam().finding, "15/06/2026 Bins"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FindingLine,
    ::testing::Values(LineCase{{model::TScanFinding::Missed, ""}, "missed\t15/06/2026 Bins"},
                      LineCase{{model::TScanFinding::Due, ""}, "due\t15/06/2026 Bins"},
                      LineCase{{model::TScanFinding::Alarm, "18:30"},
                               "alarm 18:30\t15/06/2026 Bins"}));

}  // namespace
