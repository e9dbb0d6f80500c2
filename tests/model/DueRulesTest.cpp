#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "model/DueRules.h"
#include "platform/Exception.h"

namespace model {
// Readable failure messages for lists of findings.
void PrintTo(const TScanFinding& finding, std::ostream* out) {
    static const char* const kNames[] = {"missed", "due", "alarm"};
    *out << kNames[finding.What] << (finding.AlarmTime.empty() ? "" : " " + finding.AlarmTime);
}
}  // namespace model

namespace {

using model::EncodeDate;
using model::EncodeTime;
using model::TDateTime;
using model::TScanFinding;

const TDateTime kToday = EncodeDate(2026, 6, 15);

TDateTime At(int hour, int minute, int second = 0) {
    return kToday + EncodeTime(hour, minute, second);
}

struct AlarmCase {
    const char* alarm;
    int hour, minute, second;
    bool reached;
};

class AlarmMinute : public ::testing::TestWithParam<AlarmCase> {};

TEST_P(AlarmMinute, IsReachedFromItsFirstSecond) {
    const AlarmCase& c = GetParam();
    EXPECT_EQ(model::AlarmReached(c.alarm, At(c.hour, c.minute, c.second)), c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheMinute, AlarmMinute,
    ::testing::Values(AlarmCase{"14:30", 14, 29, 59, false}, AlarmCase{"14:30", 14, 30, 0, true},
                      AlarmCase{"14:30", 14, 31, 0, true}, AlarmCase{"14:30", 13, 59, 59, false},
                      AlarmCase{"14:30", 15, 0, 0, true},  // a later hour with a smaller minute
                      AlarmCase{"14:30", 0, 0, 0, false}, AlarmCase{"00:00", 0, 0, 0, true},
                      AlarmCase{"23:59", 23, 58, 59, false}, AlarmCase{"23:59", 23, 59, 0, true},
                      AlarmCase{"-", 23, 59, 59, false}));

TEST(AlarmMinute, AnAlarmTextWithoutNumbersIsAConversionError) {
    EXPECT_THROW(model::AlarmReached("ab:cd", At(12, 0)), platform::EConvertError);
    EXPECT_THROW(model::AlarmReached("", At(12, 0)), platform::EConvertError);
    EXPECT_THROW(model::AlarmReached("12", At(12, 0)), platform::EConvertError);
}

model::TDatabaseData Reminder(TDateTime next, TDateTime event, const char* alarm) {
    model::TDatabaseData r;
    r.NextReminderDate = next;
    r.EventDate = event;
    r.AlarmTime = alarm;
    return r;
}

struct ScanCase {
    const char* name;
    int nextOffset;   // days from today
    int eventOffset;  // days from today
    const char* alarm;
    int hour, minute;
    bool missed, due;
    std::vector<TScanFinding> findings;
};

class StartupScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(StartupScan, BringsUpWhatIsMissedDueOrQueued) {
    const ScanCase& c = GetParam();
    const model::TDatabaseData r = Reminder(kToday + c.nextOffset, kToday + c.eventOffset, c.alarm);
    const TDateTime now = At(c.hour, c.minute);
    EXPECT_EQ(model::IsMissedReminder(r, kToday, now), c.missed);
    EXPECT_EQ(model::IsDueReminder(r, kToday), c.due);
    EXPECT_EQ(model::ScanFindings(r, kToday, now), c.findings);
}

const TScanFinding kMissed{TScanFinding::Missed, {}};
const TScanFinding kDue{TScanFinding::Due, {}};

INSTANTIATE_TEST_SUITE_P(
    Reminders, StartupScan,
    ::testing::Values(ScanCase{"Tomorrow", 1, 5, "-", 9, 0, false, false, {}},
                      ScanCase{"YesterdayIsMissed", -1, 5, "-", 9, 0, true, false, {kMissed}},
                      ScanCase{"LongAgoIsMissed", -400, -390, "-", 9, 0, true, false, {kMissed}},
                      ScanCase{"TodayWithoutAlarmIsDue", 0, 5, "-", 23, 59, false, true, {kDue}},
                      ScanCase{"EventDayWithoutAlarm", 0, 0, "-", 9, 0, false, true, {kDue}},
                      // On the event day before the alarm: queued, not brought up now.
                      ScanCase{"EventDayBeforeAlarm",
                               0,
                               0,
                               "14:30",
                               14,
                               29,
                               false,
                               true,
                               {TScanFinding{TScanFinding::Alarm, "14:30"}}},
                      // At or after the alarm minute: brought up once, as missed.
                      ScanCase{"EventDayAtAlarm", 0, 0, "14:30", 14, 30, true, true, {kMissed}},
                      ScanCase{"EventDayAfterAlarm", 0, 0, "14:30", 16, 0, true, true, {kMissed}},
                      // Before the event day an alarm time queues nothing.
                      ScanCase{"ReminderDayBeforeAlarm", 0, 3, "14:30", 9, 0, false, true, {kDue}},
                      ScanCase{
                          "ReminderDayAfterAlarm", 0, 3, "14:30", 15, 0, true, true, {kMissed}},
                      ScanCase{"PastWithAlarm", -2, 3, "14:30", 9, 0, true, false, {kMissed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupScan, AQueuedAlarmIsOnlyForTheEventDay) {
    const model::TDatabaseData onEventDay = Reminder(kToday, kToday, "18:00");
    EXPECT_TRUE(model::QueuesAlarm(onEventDay, kToday, At(17, 59)));
    EXPECT_FALSE(model::QueuesAlarm(onEventDay, kToday, At(18, 0)));
    EXPECT_FALSE(model::QueuesAlarm(Reminder(kToday, kToday + 1, "18:00"), kToday, At(9, 0)));
    EXPECT_FALSE(model::QueuesAlarm(Reminder(kToday - 1, kToday, "18:00"), kToday, At(9, 0)));
}

}  // namespace
