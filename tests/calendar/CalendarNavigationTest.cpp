// Moving through months and years in the monthly schedule: each command from its own control,
// the day kept or taken down to the target month's last day, the title following.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "tests/calendar/CalendarFixture.h"

namespace calendar_tests {
namespace {

struct MoveCase {
    const char* name;
    int year, month, day;
    std::function<void(TfrmCalendar&)> command;
    int wantYear, wantMonth, wantDay;
    const char* title;
};

class CalendarMoveTest : public CalendarTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CalendarMoveTest, ShowsTheTargetMonthOnADayItHas) {
    const MoveCase& c = GetParam();
    Start(c.year, c.month, c.day);
    c.command(*calendar_);
    const TDrawCalendar& grid = *calendar_->DrawCalendar1;
    EXPECT_EQ(grid.Year(), c.wantYear);
    EXPECT_EQ(grid.Month(), c.wantMonth);
    EXPECT_EQ(grid.Day(), c.wantDay);
    EXPECT_EQ(calendar_->Panel1->text(), c.title);
    EXPECT_TRUE(dialogs_.Prompts().empty()) << "no move fails";
}

void PageUp(TfrmCalendar& window) {
    window.DrawCalendar1->setFocus();
    QTest::keyClick(window.DrawCalendar1, Qt::Key_PageUp);
}
void PageDown(TfrmCalendar& window) {
    QTest::keyClick(window.DrawCalendar1, Qt::Key_PageDown);
}
void Previous(TfrmCalendar& window) {
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
}
void Next(TfrmCalendar& window) {
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
}
void PreviousYear(TfrmCalendar& window) {
    window.PreviousYear1->trigger();
}
void NextYear(TfrmCalendar& window) {
    window.NextYear1->trigger();
}
std::function<void(TfrmCalendar&)> JumpTo(int month) {
    return [month](TfrmCalendar& window) { window.MonthItems.at(month - 1)->trigger(); };
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CalendarMoveTest,
    ::testing::Values(
        MoveCase{"PageUpFrom31March", 1997, 3, 31, PageUp, 1997, 2, 28, "February 1997"},
        MoveCase{"PageDownFrom31March", 1997, 3, 31, PageDown, 1997, 4, 30, "April 1997"},
        MoveCase{"PreviousMonthIntoTheYearBefore", 1997, 1, 15, Previous, 1996, 12, 15,
                 "December 1996"},
        MoveCase{"NextMonthFrom31January", 2000, 1, 31, Next, 2000, 2, 29, "February 2000"},
        MoveCase{"NextYearFrom29February", 2000, 2, 29, NextYear, 2001, 2, 28, "February 2001"},
        MoveCase{"PreviousYearFrom29February", 2000, 2, 29, PreviousYear, 1999, 2, 28,
                 "February 1999"},
        MoveCase{"NextYearKeepsTheDay", 2003, 2, 28, NextYear, 2004, 2, 28, "February 2004"},
        MoveCase{"JumpFrom31MarchToFebruary", 1997, 3, 31, JumpTo(2), 1997, 2, 28, "February 1997"},
        MoveCase{"JumpFrom30JanuaryToFebruaryOfALeapYear", 2024, 1, 30, JumpTo(2), 2024, 2, 29,
                 "February 2024"},
        MoveCase{"JumpFrom31MarchToJune", 1997, 3, 31, JumpTo(6), 1997, 6, 30, "June 1997"},
        MoveCase{"JumpToDecember", 1997, 3, 12, JumpTo(12), 1997, 12, 12, "December 1997"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calendar_tests
