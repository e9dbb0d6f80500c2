// The grid's date side: month layout, month lengths, month shifting, the date-element writes and
// their ignore rules and failures, and the current-date flag. None of it needs the grid shown,
// which is how the controller uses it as a date calculator.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "calendar/DrawCalendar.h"
#include "platform/Exception.h"
#include "tests/calendar/GridFixture.h"

namespace calendar_tests {
namespace {

struct LayoutCase {
    const char* name;
    int year, month, startOfWeek;
    int firstCol;          // day 1 stands in row 1 of this column
    int lastRow, lastCol;  // where the month's last day stands
    int length;
};

class LayoutTest : public GridTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, DaysRunFromTheFirstCellInReadingOrderAndBlankCellsSurroundThem) {
    const LayoutCase& c = GetParam();
    TDrawCalendar grid;
    grid.setStartOfWeek(c.startOfWeek);
    grid.setSelectedDate(Date(c.year, c.month, 1));

    EXPECT_EQ(grid.CellCaption(c.firstCol, 1), "1");
    EXPECT_EQ(grid.CellCaption(c.lastCol, c.lastRow), std::to_string(c.length));
    EXPECT_EQ(grid.ShownMonthLength(), c.length);
    const int firstIndex = c.firstCol;
    for (int row = 1; row <= 6; ++row) {
        for (int col = 0; col < 7; ++col) {
            const int day = (row - 1) * 7 + col - firstIndex + 1;
            const std::string expected = day >= 1 && day <= c.length ? std::to_string(day) : "";
            EXPECT_EQ(grid.CellCaption(col, row), expected) << "col " << col << " row " << row;
        }
    }
    EXPECT_EQ(grid.MonthOffset(), 1 - c.firstCol);
    EXPECT_FALSE(grid.CellCaption(0, 1).empty() && grid.CellCaption(6, 1).empty())
        << "the first week row is never empty";
}

INSTANTIATE_TEST_SUITE_P(
    Months, LayoutTest,
    ::testing::Values(LayoutCase{"SundayFirstOfJune1997", 1997, 6, 0, 0, 5, 1, 30},
                      LayoutCase{"SaturdayFirstOfMarch1997EndsInRowSix", 1997, 3, 0, 6, 6, 1, 31},
                      LayoutCase{"SundayFirstOfFebruary1998FillsFourRows", 1998, 2, 0, 0, 4, 6, 28},
                      LayoutCase{"MondayFirstOfJanuary1996FromMonday", 1996, 1, 1, 0, 5, 2, 31},
                      LayoutCase{"SundayFirstOfDecember1996FromMonday", 1996, 12, 1, 6, 6, 1, 31},
                      LayoutCase{"SaturdayFirstOfMarch1997FromMonday", 1997, 3, 1, 5, 6, 0, 31}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, HeaderNamesFollowStartOfWeekAndTheRegionalNames) {
    region_.ShortDayNames = {"zo", "ma", "di", "wo", "do", "vr", "za"};
    region_.LongDayNames = {"zondag",    "maandag", "dinsdag", "woensdag",
                            "donderdag", "vrijdag", "zaterdag"};
    TDrawCalendar grid;
    const std::vector<std::string> sundayFirst{"zo", "ma", "di", "wo", "do", "vr", "za"};
    for (int col = 0; col < 7; ++col) EXPECT_EQ(grid.CellCaption(col, 0), sundayFirst[col]);

    grid.setStartOfWeek(1);
    EXPECT_EQ(grid.CellCaption(0, 0), "ma");
    EXPECT_EQ(grid.CellCaption(6, 0), "zo");
    grid.setUseLongDayNames(true);
    EXPECT_EQ(grid.CellCaption(0, 0), "maandag");
    EXPECT_EQ(grid.CellCaption(6, 0), "zondag");
}

TEST_F(GridTest, StartOfWeekMondayShiftsEveryDayOneColumnLeft) {
    TDrawCalendar grid;
    grid.setSelectedDate(Date(1997, 3, 18));  // the first is a Saturday
    std::vector<std::string> sundayFirst;
    for (int row = 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col) sundayFirst.push_back(grid.CellCaption(col, row));
    const int col = grid.Col();
    const int row = grid.Row();

    grid.setStartOfWeek(1);

    EXPECT_EQ(grid.Col(), col - 1);
    EXPECT_EQ(grid.Row(), row);
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid.CellCaption(c, r), sundayFirst[(r - 1) * 7 + c + 1]);
}

struct LengthCase {
    int year, month, length;
};

class MonthLengthTest : public GridTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MonthLengthTest, LengthOfTheMonth) {
    TDrawCalendar grid;
    const LengthCase& c = GetParam();
    EXPECT_EQ(grid.MonthLength(c.year, c.month), c.length);
    if (c.length > 0) {
        grid.setSelectedDate(Date(c.year, c.month, 1));
        EXPECT_EQ(grid.ShownMonthLength(), c.length);
    }
}

INSTANTIATE_TEST_SUITE_P(Months, MonthLengthTest,
                         ::testing::Values(LengthCase{1900, 2, 28}, LengthCase{1996, 2, 29},
                                           LengthCase{2000, 2, 29}, LengthCase{1997, 2, 28},
                                           LengthCase{2100, 2, 28}, LengthCase{1996, 1, 31},
                                           LengthCase{1996, 4, 30}, LengthCase{1996, 12, 31},
                                           LengthCase{1996, 13, 0}, LengthCase{1996, 0, 0}));

TEST_F(GridTest, LeapYearsByTheGregorianRule) {
    TDrawCalendar grid;
    struct Row {
        int year;
        bool leap;
    };
    for (const Row& row : {Row{1900, false}, Row{1996, true}, Row{2000, true}, Row{1997, false},
                           Row{2100, false}, Row{2400, true}})
        EXPECT_EQ(grid.LeapYear(row.year), row.leap) << row.year;
}

struct ShiftCase {
    const char* name;
    model::DateParts from;
    int delta;
    model::DateParts to;
};

class ShiftMonthTest : public GridTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftMonthTest, KeepsTheDayOrTakesTheTargetMonthsLastDay) {
    const ShiftCase& c = GetParam();
    TDrawCalendar grid;
    grid.setSelectedDate(Date(c.from.year, c.from.month, c.from.day));
    int changes = 0;
    grid.OnChange = [&changes](TDrawCalendar&) { ++changes; };

    grid.ShiftMonth(c.delta);

    EXPECT_EQ(grid.SelectedDate(), Date(c.to.year, c.to.month, c.to.day));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid.CellCaption(grid.Col(), grid.Row()), std::to_string(c.to.day))
        << "the selection follows the date";
    EXPECT_TRUE(grid.UseCurrentDate()) << "shifting leaves the current-date flag alone";
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, ShiftMonthTest,
    ::testing::Values(
        ShiftCase{"ForwardFrom31JanuaryIntoLeapFebruary", {1996, 1, 31}, 1, {1996, 2, 29}},
        ShiftCase{"ForwardFrom31JanuaryIntoFebruary", {1997, 1, 31}, 1, {1997, 2, 28}},
        ShiftCase{"BackFrom31March", {1997, 3, 31}, -1, {1997, 2, 28}},
        ShiftCase{"BackFrom31MayInto30DayApril", {1997, 5, 31}, -1, {1997, 4, 30}},
        ShiftCase{"ForwardFrom30April", {1997, 4, 30}, 1, {1997, 5, 30}},
        ShiftCase{"ForwardOutOfDecember", {1996, 12, 15}, 1, {1997, 1, 15}},
        ShiftCase{"BackOutOfJanuary", {1997, 1, 1}, -1, {1996, 12, 1}},
        ShiftCase{"ForwardFrom31December", {1996, 12, 31}, 1, {1997, 1, 31}},
        ShiftCase{"BackFrom29February", {1996, 2, 29}, -1, {1996, 1, 29}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, ShiftingDropsTheTimeOfDay) {
    TDrawCalendar grid;
    grid.setSelectedDate(Date(1997, 3, 10) + 0.75);
    grid.ShiftMonthForward();
    EXPECT_EQ(grid.SelectedDate(), Date(1997, 4, 10));
}

enum class Part { Day, Month, Year };
enum class Outcome { Set, Ignored, Refused };

struct ElementCase {
    const char* name;
    model::DateParts from;
    Part part;
    int value;
    Outcome outcome;
    model::DateParts to;  // for Set
};

class DateElementTest : public GridTest, public ::testing::WithParamInterface<ElementCase> {
  protected:
    static void Write(TDrawCalendar& grid, Part part, int value) {
        switch (part) {
            case Part::Day:
                grid.setDay(value);
                break;
            case Part::Month:
                grid.setMonth(value);
                break;
            case Part::Year:
                grid.setYear(value);
                break;
        }
    }
};

TEST_P(DateElementTest, WriteSetsIgnoresOrRefuses) {
    const ElementCase& c = GetParam();
    TDrawCalendar grid;
    grid.setSelectedDate(Date(c.from.year, c.from.month, c.from.day));
    ASSERT_TRUE(grid.UseCurrentDate());
    const int col = grid.Col();
    const int row = grid.Row();
    const int offset = grid.MonthOffset();
    int changes = 0;
    grid.OnChange = [&changes](TDrawCalendar&) { ++changes; };

    switch (c.outcome) {
        case Outcome::Set:
            Write(grid, c.part, c.value);
            EXPECT_EQ(grid.SelectedDate(), Date(c.to.year, c.to.month, c.to.day));
            EXPECT_FALSE(grid.UseCurrentDate());
            EXPECT_EQ(changes, 1);
            EXPECT_EQ(grid.CellCaption(grid.Col(), grid.Row()), std::to_string(c.to.day));
            return;
        case Outcome::Ignored:
            Write(grid, c.part, c.value);
            break;
        case Outcome::Refused:
            try {
                Write(grid, c.part, c.value);
                ADD_FAILURE() << "no error raised";
            } catch (const platform::EConvertError& error) {
                EXPECT_STREQ(error.what(), "Invalid argument to date encode");
            }
            break;
    }
    EXPECT_EQ(grid.SelectedDate(), Date(c.from.year, c.from.month, c.from.day));
    EXPECT_TRUE(grid.UseCurrentDate());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(grid.MonthOffset(), offset);
    EXPECT_EQ(grid.Col(), col);
    EXPECT_EQ(grid.Row(), row);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, DateElementTest,
    ::testing::Values(
        ElementCase{"DaySet", {1997, 5, 31}, Part::Day, 15, Outcome::Set, {1997, 5, 15}},
        ElementCase{"MonthSet", {1997, 5, 15}, Part::Month, 2, Outcome::Set, {1997, 2, 15}},
        ElementCase{"YearSet", {1996, 2, 29}, Part::Year, 2000, Outcome::Set, {2000, 2, 29}},
        ElementCase{"LastDayOfMonthSet", {1996, 2, 1}, Part::Day, 29, Outcome::Set, {1996, 2, 29}},
        ElementCase{"DayZeroIgnored", {1997, 5, 31}, Part::Day, 0, Outcome::Ignored, {}},
        ElementCase{"DayNegativeIgnored", {1997, 5, 31}, Part::Day, -3, Outcome::Ignored, {}},
        ElementCase{"DayBeyondMonthIgnored", {1997, 4, 10}, Part::Day, 31, Outcome::Ignored, {}},
        ElementCase{"SameDayIgnored", {1997, 4, 10}, Part::Day, 10, Outcome::Ignored, {}},
        ElementCase{"Month13Ignored", {1997, 5, 15}, Part::Month, 13, Outcome::Ignored, {}},
        ElementCase{"MonthZeroIgnored", {1997, 5, 15}, Part::Month, 0, Outcome::Ignored, {}},
        ElementCase{"SameMonthIgnored", {1997, 5, 15}, Part::Month, 5, Outcome::Ignored, {}},
        ElementCase{"YearZeroIgnored", {1997, 5, 15}, Part::Year, 0, Outcome::Ignored, {}},
        ElementCase{"SameYearIgnored", {1997, 5, 15}, Part::Year, 1997, Outcome::Ignored, {}},
        ElementCase{"JuneOn31MayRefused", {1997, 5, 31}, Part::Month, 6, Outcome::Refused, {}},
        ElementCase{
            "FebruaryOn30JanuaryRefused", {1996, 1, 30}, Part::Month, 2, Outcome::Refused, {}},
        ElementCase{"NonLeapYearOn29FebruaryRefused",
                    {1996, 2, 29},
                    Part::Year,
                    1997,
                    Outcome::Refused,
                    {}},
        ElementCase{"Year10000Refused", {1997, 5, 15}, Part::Year, 10000, Outcome::Refused, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, StartsAtTodayAndJumpsBackWhenUseCurrentDateIsSetAgain) {
    TDrawCalendar grid;
    EXPECT_EQ(grid.SelectedDate(), Date(2026, 12, 24));
    EXPECT_TRUE(grid.UseCurrentDate());

    grid.setMonth(3);
    EXPECT_FALSE(grid.UseCurrentDate());
    EXPECT_EQ(grid.SelectedDate(), Date(2026, 3, 24));

    int changes = 0;
    grid.OnChange = [&changes](TDrawCalendar&) { ++changes; };
    grid.setUseCurrentDate(true);
    EXPECT_EQ(grid.SelectedDate(), Date(2026, 12, 24));
    EXPECT_EQ(grid.CellCaption(grid.Col(), grid.Row()), "24");
    EXPECT_EQ(changes, 0) << "jumping to today fires no change event";

    grid.setSelectedDate(Date(2001, 1, 1));
    grid.setUseCurrentDate(false);
    EXPECT_EQ(grid.SelectedDate(), Date(2001, 1, 1)) << "clearing the flag keeps the date";
}

TEST_F(GridTest, SelectedDateKeepsTheTimeOfDayAndLeavesTheFlag) {
    TDrawCalendar grid;
    grid.setSelectedDate(Date(1997, 3, 10) + 0.5);
    EXPECT_EQ(grid.SelectedDate(), Date(1997, 3, 10) + 0.5);
    EXPECT_EQ(grid.Day(), 10);
    EXPECT_TRUE(grid.UseCurrentDate());
}

TEST_F(GridTest, ServesAsADateCalculatorWithoutBeingShown) {
    TDrawCalendar grid;
    int cellsDrawn = 0;
    grid.OnDrawCell = [&cellsDrawn](TDrawCalendar&, int, int, const QRect&, TGridDrawState) {
        ++cellsDrawn;
    };
    grid.setSelectedDate(Date(1996, 1, 31));
    grid.ShiftMonthForward();
    EXPECT_EQ(grid.Day(), 29);
    grid.setDay(28);
    grid.setYear(1997);
    grid.setMonth(12);
    EXPECT_EQ(grid.Year(), 1997);
    EXPECT_EQ(grid.Month(), 12);
    EXPECT_EQ(grid.Day(), 28);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.isVisible());
    EXPECT_EQ(cellsDrawn, 0);
    EXPECT_FALSE(grid.DrawDayText("outside a paint pass", grid.SelectedDate()));
}

}  // namespace
}  // namespace calendar_tests
