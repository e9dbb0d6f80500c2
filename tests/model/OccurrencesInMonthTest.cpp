// The days the monthly schedule marks for a reminder: its event date and the later occurrences of
// its series in the shown month, never a day before the event date, month ends landing where the
// moves land them.
#include <gtest/gtest.h>

#include <vector>

#include "model/DateRules.h"
#include "model/Reminder.h"

namespace {

using model::EncodeDate;
using model::TDateTime;

struct Ymd {
    int year, month, day;
};

struct MonthCase {
    const char* name;
    Ymd event;
    int frequency;
    int keptDay;
    int year, month;
    std::vector<int> days;  // the days of the shown month marked
};

void PrintTo(const MonthCase& c, std::ostream* os) {
    *os << c.name;
}

TDateTime DateOf(const Ymd& d) {
    return EncodeDate(d.year, d.month, d.day);
}

class OccurrencesInMonth : public testing::TestWithParam<MonthCase> {};

TEST_P(OccurrencesInMonth, MarksTheSeriesDaysOfTheMonth) {
    const MonthCase& c = GetParam();
    std::vector<TDateTime> expected;
    for (int day : c.days) expected.push_back(EncodeDate(c.year, c.month, day));
    EXPECT_EQ(expected,
              model::OccurrencesInMonth(DateOf(c.event), c.frequency, c.keptDay, c.year, c.month));
}

INSTANTIATE_TEST_SUITE_P(
    Series, OccurrencesInMonth,
    testing::Values(
        MonthCase{"weekly every week", {2027, 1, 5}, model::efWeekly, 0, 2027, 1, {5, 12, 19, 26}},
        MonthCase{
            "weekly not before its event", {2027, 1, 20}, model::efWeekly, 0, 2027, 1, {20, 27}},
        MonthCase{"weekly from the month before",
                  {2026, 12, 29},
                  model::efWeekly,
                  0,
                  2027,
                  1,
                  {5, 12, 19, 26}},
        MonthCase{"fortnightly", {2026, 12, 29}, model::efFortnightly, 0, 2027, 1, {12, 26}},
        MonthCase{"monthly 31st in February", {2027, 1, 31}, model::efMonthly, 0, 2027, 2, {28}},
        MonthCase{
            "monthly 31st back to the 31st", {2027, 1, 31}, model::efMonthly, 0, 2027, 3, {31}},
        MonthCase{
            "monthly moved to 28 Feb keeps 31", {2027, 2, 28}, model::efMonthly, 31, 2027, 4, {30}},
        MonthCase{"six-monthly in its month", {2027, 1, 31}, model::efSixMonthly, 0, 2027, 7, {31}},
        MonthCase{"six-monthly between", {2027, 1, 31}, model::efSixMonthly, 0, 2027, 4, {}},
        MonthCase{"annual 29 Feb, common year", {2024, 2, 29}, model::efAnnually, 0, 2027, 2, {28}},
        MonthCase{"annual 29 Feb, leap year", {2024, 2, 29}, model::efAnnually, 0, 2028, 2, {29}},
        MonthCase{"monthly before its event", {2027, 3, 10}, model::efMonthly, 0, 2027, 2, {}},
        MonthCase{"one-off in its month", {2027, 1, 15}, model::efOneOff, 0, 2027, 1, {15}},
        MonthCase{"one-off later months", {2027, 1, 15}, model::efOneOff, 0, 2027, 2, {}},
        MonthCase{"unknown frequency: the event date", {2027, 1, 15}, 9, 0, 2027, 1, {15}}));

TEST(OccurrencesInMonth, EventDateWithATimeOfDayMarksItsDay) {
    const TDateTime evening = EncodeDate(2027, 1, 5) + 0.75;
    std::vector<TDateTime> expected;
    for (int day : {5, 12, 19, 26}) expected.push_back(EncodeDate(2027, 1, day));
    EXPECT_EQ(expected, model::OccurrencesInMonth(evening, model::efWeekly, 0, 2027, 1));
}

// Over two years, month by month, the marked days are the days the reminder's moves reach, one
// occurrence after another, with the kept day carried as a stored reminder carries it.
TEST(OccurrencesInMonth, AgreesWithTheMovesOverTwoYears) {
    const struct {
        Ymd event;
        int frequency;
    } series[] = {{{2027, 1, 31}, model::efMonthly},  {{2027, 1, 30}, model::efMonthly},
                  {{2024, 2, 29}, model::efAnnually}, {{2026, 8, 31}, model::efSixMonthly},
                  {{2026, 12, 29}, model::efWeekly},  {{2027, 1, 3}, model::efFortnightly}};
    for (const auto& s : series) {
        const TDateTime start = DateOf(s.event);
        const int kept = model::KeptDayOf(start, 0);
        std::vector<TDateTime> moved{start};
        while (moved.back() < EncodeDate(2029, 1, 1))
            moved.push_back(*model::NextOccurrence(moved.back(), s.frequency, kept));
        std::vector<TDateTime> marked;
        for (int year = s.event.year; year <= 2028; ++year)
            for (int month = 1; month <= 12; ++month)
                for (TDateTime day :
                     model::OccurrencesInMonth(start, s.frequency, kept, year, month))
                    marked.push_back(day);
        moved.pop_back();  // the move past the two years
        EXPECT_EQ(moved, marked) << s.event.year << "-" << s.event.month << "-" << s.event.day;
    }
}

}  // namespace
