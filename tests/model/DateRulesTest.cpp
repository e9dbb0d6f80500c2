#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/DateRules.h"
#include "model/Reminder.h"
#include "platform/Exception.h"

namespace {

using model::EncodeDate;
using model::TDateTime;

struct Ymd {
    int y, m, d;
    TDateTime Value() const { return EncodeDate(y, m, d); }
};

void ExpectDate(TDateTime actual, Ymd expected) {
    const model::DateParts p = model::DecodeDate(actual);
    EXPECT_EQ(p.year, expected.y);
    EXPECT_EQ(p.month, expected.m);
    EXPECT_EQ(p.day, expected.d);
    EXPECT_EQ(actual, model::DateOf(actual)) << "dates stay whole days";
}

// ---- months ----

struct MonthsCase {
    Ymd from;
    int months;
    Ymd expected;
};

class AddingMonths : public ::testing::TestWithParam<MonthsCase> {};

TEST_P(AddingMonths, KeepsTheDayOrTakesTheMonthsLast) {
    const MonthsCase& c = GetParam();
    ExpectDate(model::AddMonths(c.from.Value(), c.months), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, AddingMonths,
    ::testing::Values(
        MonthsCase{{2026, 12, 15}, 1, {2027, 1, 15}}, MonthsCase{{2026, 9, 15}, 6, {2027, 3, 15}},
        MonthsCase{{2026, 5, 17}, 0, {2026, 5, 17}}, MonthsCase{{2026, 1, 31}, 1, {2026, 2, 28}},
        MonthsCase{{2028, 1, 31}, 1, {2028, 2, 29}}, MonthsCase{{2026, 3, 31}, 1, {2026, 4, 30}},
        MonthsCase{{2026, 8, 31}, 6, {2027, 2, 28}}, MonthsCase{{2027, 8, 31}, 6, {2028, 2, 29}},
        MonthsCase{{2028, 2, 29}, 12, {2029, 2, 28}}, MonthsCase{{2028, 2, 29}, 48, {2032, 2, 29}},
        MonthsCase{{2100, 1, 29}, 1, {2100, 2, 28}},  // no leap day in 2100
        MonthsCase{{2000, 1, 29}, 1, {2000, 2, 29}}, MonthsCase{{2026, 12, 31}, 12, {2027, 12, 31}},
        MonthsCase{{2026, 1, 15}, -1, {2025, 12, 15}}, MonthsCase{{2026, 3, 31}, -1, {2026, 2, 28}},
        MonthsCase{{9999, 6, 30}, 6, {9999, 12, 30}}));

TEST(AddingMonths, PastTheLastYearRaisesBeforeAnythingChanges) {
    EXPECT_THROW(model::AddMonths(EncodeDate(9999, 12, 1), 1), platform::EConvertError);
    EXPECT_THROW(model::AddMonths(EncodeDate(1, 1, 1), -1), platform::EConvertError);
}

// ---- first reminder ----

struct FirstReminderCase {
    Ymd event;
    int firstReminderIndex;
    Ymd today;
    Ymd expected;
};

class FirstReminder : public ::testing::TestWithParam<FirstReminderCase> {};

TEST_P(FirstReminder, FallsBeforeTheEventButNotBeforeToday) {
    const FirstReminderCase& c = GetParam();
    ExpectDate(
        model::ComputeNextReminderDate(c.event.Value(), c.firstReminderIndex, c.today.Value()),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, FirstReminder,
    ::testing::Values(FirstReminderCase{{2027, 3, 20}, 5, {2027, 3, 1}, {2027, 3, 13}},
                      FirstReminderCase{{2027, 3, 20}, 0, {2027, 3, 1}, {2027, 3, 20}},
                      FirstReminderCase{
                          {2027, 3, 20}, model::kNoChoice, {2027, 3, 1}, {2027, 3, 20}},
                      FirstReminderCase{{2027, 3, 20}, 1, {2027, 3, 1}, {2027, 3, 19}},
                      FirstReminderCase{{2027, 3, 20}, 4, {2027, 3, 1}, {2027, 3, 15}},
                      FirstReminderCase{{2027, 3, 20}, 6, {2027, 3, 1}, {2027, 3, 6}},
                      // 28 days before an event 10 days away would be in the past.
                      FirstReminderCase{{2027, 3, 20}, 7, {2027, 3, 10}, {2027, 3, 20}},
                      // Exactly today is not in the past.
                      FirstReminderCase{{2027, 3, 20}, 5, {2027, 3, 13}, {2027, 3, 13}},
                      FirstReminderCase{{2027, 3, 20}, 5, {2027, 3, 14}, {2027, 3, 20}},
                      // Across a year end.
                      FirstReminderCase{{2027, 1, 3}, 5, {2026, 12, 1}, {2026, 12, 27}},
                      // Unknown indices count no days.
                      FirstReminderCase{{2027, 3, 20}, 8, {2027, 3, 1}, {2027, 3, 20}}));

// ---- a first reminder that has gone by when the reminder is entered ----

struct GoneByCase {
    const char* name;
    Ymd event;
    int firstReminderIndex;
    int reminderFrequencyDays;
    Ymd today;
    Ymd expected;
};

class FirstReminderGoneBy : public ::testing::TestWithParam<GoneByCase> {};

TEST_P(FirstReminderGoneBy, TakesTheFirstDateOfItsSeriesFromToday) {
    const GoneByCase& c = GetParam();
    ExpectDate(model::FirstReminderFromToday(c.event.Value(), c.firstReminderIndex,
                                             c.reminderFrequencyDays, c.today.Value()),
               c.expected);
}

// An annual event 16 days ahead with "28 Days" (index 7): its first reminder, 22 December, has
// gone by.
INSTANTIATE_TEST_SUITE_P(
    Series, FirstReminderGoneBy,
    ::testing::Values(
        GoneByCase{"Weekly", {2027, 1, 19}, 7, 7, {2027, 1, 3}, {2027, 1, 5}},
        GoneByCase{"Daily", {2027, 1, 19}, 7, 1, {2027, 1, 3}, {2027, 1, 3}},
        GoneByCase{"EveryThreeDaysPastToday", {2027, 1, 19}, 7, 3, {2027, 1, 4}, {2027, 1, 6}},
        GoneByCase{"StepOnToday", {2027, 1, 19}, 7, 2, {2027, 1, 3}, {2027, 1, 3}},
        // 23 and 30 December, then the event itself, never a step past it.
        GoneByCase{"CappedAtTheEvent", {2027, 1, 6}, 6, 7, {2027, 1, 3}, {2027, 1, 6}},
        GoneByCase{"NoReminderFrequency", {2027, 1, 19}, 7, 0, {2027, 1, 3}, {2027, 1, 3}},
        GoneByCase{"EventToday", {2027, 1, 3}, 5, 2, {2027, 1, 3}, {2027, 1, 3}},
        GoneByCase{"NotGoneBy", {2027, 3, 20}, 5, 2, {2027, 3, 1}, {2027, 3, 13}},
        GoneByCase{"ExactlyToday", {2027, 3, 20}, 5, 2, {2027, 3, 13}, {2027, 3, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- rolling a past event date ----

struct RollCase {
    const char* name;
    Ymd event;
    int frequency;
    Ymd now;
    int hour;
    Ymd expected;
};

class RollingForward : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollingForward, ReachesTheFirstOccurrenceAfterNow) {
    const RollCase& c = GetParam();
    const TDateTime now = c.now.Value() + model::EncodeTime(c.hour, 0, 0);
    ExpectDate(model::RollEventDateForward(c.event.Value(), c.frequency, now), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, RollingForward,
    ::testing::Values(
        RollCase{"WeeklyAWeekAgo", {2026, 6, 8}, model::efWeekly, {2026, 6, 15}, 10, {2026, 6, 22}},
        RollCase{
            "WeeklyTwoWeeksAgo", {2026, 6, 1}, model::efWeekly, {2026, 6, 15}, 10, {2026, 6, 22}},
        RollCase{
            "WeeklyYesterday", {2026, 6, 14}, model::efWeekly, {2026, 6, 15}, 10, {2026, 6, 21}},
        RollCase{
            "OneOffYesterday", {2026, 6, 14}, model::efOneOff, {2026, 6, 15}, 10, {2026, 6, 16}},
        RollCase{"OneOffLongAgo", {2020, 2, 29}, model::efOneOff, {2026, 6, 15}, 10, {2026, 6, 16}},
        RollCase{
            "TodayMovesOn", {2026, 6, 15}, model::efFortnightly, {2026, 6, 15}, 10, {2026, 6, 29}},
        // At midnight exactly, today's event has not gone by.
        RollCase{
            "TodayAtMidnight", {2026, 6, 15}, model::efWeekly, {2026, 6, 15}, 0, {2026, 6, 15}},
        RollCase{"Future", {2026, 7, 1}, model::efMonthly, {2026, 6, 15}, 10, {2026, 7, 1}},
        RollCase{"MonthlyOverYearEnd",
                 {2026, 12, 15},
                 model::efMonthly,
                 {2027, 1, 3},
                 10,
                 {2027, 1, 15}},
        RollCase{
            "MonthlyMonthEnd", {2026, 1, 31}, model::efMonthly, {2026, 3, 2}, 10, {2026, 3, 31}},
        RollCase{"MonthlyIntoFebruary",
                 {2026, 1, 31},
                 model::efMonthly,
                 {2026, 2, 1},
                 10,
                 {2026, 2, 28}},
        RollCase{"SixMonthly", {2025, 9, 15}, model::efSixMonthly, {2026, 2, 1}, 10, {2026, 3, 15}},
        RollCase{"SixMonthlyAugust31",
                 {2026, 8, 31},
                 model::efSixMonthly,
                 {2026, 9, 1},
                 10,
                 {2027, 2, 28}},
        RollCase{
            "AnnualLeapDay", {2024, 2, 29}, model::efAnnually, {2025, 1, 1}, 10, {2025, 2, 28}},
        RollCase{
            "AnnualLeapDayBack", {2024, 2, 29}, model::efAnnually, {2027, 6, 1}, 10, {2028, 2, 29}},
        RollCase{
            "AnnualManyYears", {1990, 5, 17}, model::efAnnually, {2026, 6, 15}, 10, {2027, 5, 17}},
        RollCase{"UnknownFrequency", {2026, 6, 1}, 6, {2026, 6, 15}, 10, {2026, 6, 1}},
        RollCase{"NoFrequency", {2026, 6, 1}, model::kNoChoice, {2026, 6, 15}, 10, {2026, 6, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- one step on the event day ----

struct StepCase {
    const char* name;
    Ymd event;
    int frequency;
    std::optional<Ymd> expected;
};

class EventDayStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(EventDayStep, MovesOneOccurrence) {
    const StepCase& c = GetParam();
    const std::optional<TDateTime> next = model::NextOccurrence(c.event.Value(), c.frequency);
    ASSERT_EQ(next.has_value(), c.expected.has_value());
    if (next) ExpectDate(*next, *c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, EventDayStep,
    ::testing::Values(
        StepCase{"OneOff", {2026, 6, 15}, model::efOneOff, std::nullopt},
        StepCase{"Weekly", {2026, 12, 28}, model::efWeekly, Ymd{2027, 1, 4}},
        StepCase{"Fortnightly", {2028, 2, 20}, model::efFortnightly, Ymd{2028, 3, 5}},
        StepCase{"MonthlyDecember", {2026, 12, 15}, model::efMonthly, Ymd{2027, 1, 15}},
        StepCase{"Monthly31st", {2026, 5, 31}, model::efMonthly, Ymd{2026, 6, 30}},
        StepCase{"SixMonthlySeptember", {2026, 9, 15}, model::efSixMonthly, Ymd{2027, 3, 15}},
        StepCase{"SixMonthlyAugust31", {2026, 8, 31}, model::efSixMonthly, Ymd{2027, 2, 28}},
        StepCase{"AnnualMarch20", {2027, 3, 20}, model::efAnnually, Ymd{2028, 3, 20}},
        StepCase{"AnnualLeapDay", {2028, 2, 29}, model::efAnnually, Ymd{2029, 2, 28}},
        StepCase{"Unknown", {2026, 6, 15}, 9, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- moving the next reminder date after a reminder ----

struct AdvanceCase {
    const char* name;
    Ymd next;
    Ymd event;
    int days;
    Ymd expected;
};

class NextReminderMove : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(NextReminderMove, StepsByTheFrequencyButNotPastTheEvent) {
    const AdvanceCase& c = GetParam();
    ExpectDate(model::AdvanceNextReminderDate(c.next.Value(), c.event.Value(), c.days), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Days, NextReminderMove,
    ::testing::Values(
        AdvanceCase{"EveryTwoDays", {2027, 3, 13}, {2027, 3, 20}, 2, {2027, 3, 15}},
        AdvanceCase{"CappedAtTheEvent", {2027, 3, 19}, {2027, 3, 20}, 2, {2027, 3, 20}},
        AdvanceCase{"WeekThreeDaysBefore", {2027, 3, 17}, {2027, 3, 20}, 7, {2027, 3, 20}},
        AdvanceCase{"Daily", {2027, 3, 18}, {2027, 3, 20}, 1, {2027, 3, 19}},
        AdvanceCase{"EveryThreeDays", {2026, 12, 30}, {2027, 1, 10}, 3, {2027, 1, 2}},
        AdvanceCase{"NoFrequency", {2027, 3, 13}, {2027, 3, 20}, 0, {2027, 3, 20}},
        AdvanceCase{"OnTheEventDay", {2027, 3, 20}, {2027, 3, 20}, 2, {2027, 3, 20}},
        AdvanceCase{"OtherValueStays", {2027, 3, 13}, {2027, 3, 20}, 5, {2027, 3, 13}},
        AdvanceCase{"OtherValueStillCapped", {2027, 3, 22}, {2027, 3, 20}, 4, {2027, 3, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- fitting the reminder frequency ----

struct FitCase {
    int firstReminder;
    int reminderFrequency;
    int expected;
};

class FittingReminderFrequency : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingReminderFrequency, NeverOutlastsTheFirstReminder) {
    const FitCase& c = GetParam();
    EXPECT_EQ(model::FitReminderFrequency(c.firstReminder, c.reminderFrequency), c.expected);
}

// Indices: first reminder 0 None .. 7 28 days; frequency -1 none, 0 daily, 1 two days,
// 2 three days, 3 weekly.
INSTANTIATE_TEST_SUITE_P(Table, FittingReminderFrequency,
                         ::testing::Values(FitCase{0, 3, -1}, FitCase{0, -1, -1}, FitCase{1, 3, 0},
                                           FitCase{2, -1, 0}, FitCase{3, 2, 1}, FitCase{3, 3, 1},
                                           FitCase{3, -1, 0}, FitCase{3, 0, 0}, FitCase{3, 1, 1},
                                           FitCase{4, 3, 2}, FitCase{5, -1, 2}, FitCase{5, 0, 0},
                                           FitCase{5, 1, 1}, FitCase{6, -1, 3}, FitCase{7, 0, 0},
                                           FitCase{7, 3, 3}, FitCase{-1, 3, 3},
                                           FitCase{-1, -1, -1}));

}  // namespace

namespace {

// An annual event on 20 March, first reminder "7 Days", reminder frequency "Every 2 Days",
// stored on 1 March: reminded on 13, 15, 17 and 19 March and on the event day, then moved to
// the next year with its first reminder computed afresh.
TEST(ReminderLifetime, AnnualEventWithRemindersEveryTwoDays) {
    const TDateTime event = EncodeDate(2027, 3, 20);
    const int sevenDays = 5;
    const int everyTwoDays = model::ReminderFrequencyDaysOfIndex(1);
    TDateTime next = model::ComputeNextReminderDate(event, sevenDays, EncodeDate(2027, 3, 1));
    std::vector<TDateTime> reminded;
    while (true) {
        reminded.push_back(next);
        if (next == event) break;
        next = model::AdvanceNextReminderDate(next, event, everyTwoDays);
    }
    EXPECT_EQ(reminded, (std::vector<TDateTime>{EncodeDate(2027, 3, 13), EncodeDate(2027, 3, 15),
                                                EncodeDate(2027, 3, 17), EncodeDate(2027, 3, 19),
                                                EncodeDate(2027, 3, 20)}));
    // On the event day the next reminder stays on it, and the event moves one year on.
    EXPECT_EQ(model::AdvanceNextReminderDate(event, event, everyTwoDays), event);
    const std::optional<TDateTime> nextYear = model::NextOccurrence(event, model::efAnnually);
    ASSERT_TRUE(nextYear);
    ExpectDate(*nextYear, {2028, 3, 20});
    ExpectDate(model::ComputeNextReminderDate(*nextYear, sevenDays, event), {2028, 3, 13});
}

}  // namespace
