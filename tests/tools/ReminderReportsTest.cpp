// The tool's reminder reports: the list line of a record, the due report over the open store and
// over a snapshot of its file, and the finding lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "store/StoreSnapshot.h"
#include "tests/model/ReminderStoreFixture.h"
#include "tools/reports/ReminderReports.h"

namespace {

using model_tests::Fields;
using model_tests::ReportTo;
using model_tests::WalkingTheStore;

// The list line of every stored reminder, in key order.
std::vector<std::string> ListLines(store::TQDB& store) {
    std::vector<std::string> lines;
    model::ForEachStoredReminder(
        store,
        [&](const std::string& key, const model::TDatabaseData& r) {
            lines.push_back(tools::ReminderListLine(key, r));
        },
        [](const std::string&, const std::string&) { FAIL(); });
    return lines;
}

TEST_F(WalkingTheStore, ListLineHoldsTheRecordsFields) {
    model::TReminderFields f = Fields("26.06.2026", "01.07.2026");
    f.Cancelled = true;
    Store("01.07.2026 A", f);
    const std::vector<std::string> lines = ListLines(store_);
    // ISO dates whatever the system's separator is.
    EXPECT_EQ(lines, std::vector<std::string>{
                         "01.07.2026 A\t2026-07-01\t2026-06-26\t3\t5\t3\t07:45\tY\tY\tN"});
}

// A reminder that keeps a day of the month its event date falls short of shows it last; every
// other line stays as it was.
TEST_F(WalkingTheStore, ListLineEndsWithAKeptDay) {
    model::TReminderFields f = Fields("28.02.2027", "28.02.2027");
    f.KeptDay = 31;
    Store("28.02.2027 A", f);
    Store("28.02.2027 B", Fields("28.02.2027", "28.02.2027"));
    const std::vector<std::string> lines = ListLines(store_);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "28.02.2027 A\t2027-02-28\t2027-02-28\t3\t5\t3\t07:45\tY\tN\tN\t31",
                         "28.02.2027 B\t2027-02-28\t2027-02-28\t3\t5\t3\t07:45\tY\tN\tN"}));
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
        std::ostringstream err;
        std::string out;
        tools::StringSink sink(out);
        const int failures = tools::WriteDueReport(
            store_, model::EncodeDate(2026, 6, 15) + model::EncodeTime(hour, minute, 0), sink,
            ReportTo(err));
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(err.str(), "20.06.2026 Broken: '20/06/2026' is not a valid date\n");
        return out;
    };
    EXPECT_EQ(report(18, 29),
              "alarm 18:30\t15.06.2026 Queued\n"
              "due\t20.06.2026 Due\n"
              "missed\t20.06.2026 Missed\n");
    EXPECT_EQ(report(18, 30),
              "missed\t15.06.2026 Queued\n"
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
        "due\t20.06.2026 E Due\n";
    const model::TDateTime now = model::EncodeDate(2026, 6, 15) + model::EncodeTime(9, 0, 0);

    const auto report = [&](auto& source) {
        std::string both;
        tools::StringSink sink(both);
        const int failures = tools::WriteDueReport(
            source, now, sink, [&sink](const std::string& key, const std::string& message) {
                sink << "! " << key << ": " << message << '\n';
            });
        EXPECT_EQ(failures, 1);
        return both;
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
    std::ostringstream err;
    std::string out;
    tools::StringSink sink(out);
    EXPECT_EQ(tools::WriteReminderList(store_, sink, ReportTo(err)), 0);
    EXPECT_EQ(out,
              "01.07.2026 A\t2026-07-01\t2026-06-26\t3\t5\t3\t07:45\tY\tN\tN\n"
              "02.07.2026 B\t2026-07-01\t2026-06-26\t3\t5\t3\t07:45\tY\tN\tN\n");
    EXPECT_EQ(err.str(), "");
}

struct LineCase {
    const char* name;
    model::TScanFinding finding;
    const char* expected;
};

class FindingLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(FindingLine, NamesWhatTheScanDoes) {
    EXPECT_EQ(tools::ScanFindingLine(GetParam().finding, "15/06/2026 Bins"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FindingLine,
    ::testing::Values(
        LineCase{"Missed", {model::TScanFinding::Missed, ""}, "missed\t15/06/2026 Bins"},
        LineCase{"Due", {model::TScanFinding::Due, ""}, "due\t15/06/2026 Bins"},
        LineCase{"Alarm", {model::TScanFinding::Alarm, "18:30"}, "alarm 18:30\t15/06/2026 Bins"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
