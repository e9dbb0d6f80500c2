// Selecting days with the mouse and the arrow keys: only day cells can become current, ReadOnly
// keeps the user out but not a rebuild, and a selection sets the day and fires the events.
#include <gtest/gtest.h>

#include <string>

#include "calendar/DrawCalendar.h"
#include "tests/calendar/GridFixture.h"

namespace calendar_tests {
namespace {

// March 1997 from Sunday: the first, a Saturday, in column 6 of row 1; the 31st in column 1 of
// row 6.
class SelectionTest : public GridTest {
  protected:
    SelectionTest() {
        grid_.resize(521, 317);
        grid_.show();
        grid_.setSelectedDate(Date(1997, 3, 12));
        grid_.OnClick = [this](TDrawCalendar&) { ++clicks_; };
        grid_.OnChange = [this](TDrawCalendar&) { ++changes_; };
    }

    TDrawCalendar grid_;
    int clicks_ = 0;
    int changes_ = 0;
};

TEST_F(SelectionTest, ClickOnADaySelectsIt) {
    ClickCell(grid_, 3, 4);  // the 19th
    EXPECT_EQ(grid_.SelectedDate(), Date(1997, 3, 19));
    EXPECT_EQ(grid_.Col(), 3);
    EXPECT_EQ(grid_.Row(), 4);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(changes_, 1);
    EXPECT_FALSE(grid_.UseCurrentDate());
}

struct RefusedCell {
    const char* name;
    int col, row;
};

class RefusedClickTest : public SelectionTest, public ::testing::WithParamInterface<RefusedCell> {};

TEST_P(RefusedClickTest, ChangesNothing) {
    const int col = grid_.Col();
    const int row = grid_.Row();
    ClickCell(grid_, GetParam().col, GetParam().row);
    EXPECT_EQ(grid_.SelectedDate(), Date(1997, 3, 12));
    EXPECT_EQ(grid_.Col(), col);
    EXPECT_EQ(grid_.Row(), row);
    EXPECT_EQ(changes_, 0);
    EXPECT_TRUE(grid_.UseCurrentDate());
}

INSTANTIATE_TEST_SUITE_P(Cells, RefusedClickTest,
                         ::testing::Values(RefusedCell{"BlankBeforeTheFirst", 0, 1},
                                           RefusedCell{"BlankAfterTheLast", 5, 6},
                                           RefusedCell{"Header", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, ReadOnlyRefusesTheUserButNotARebuild) {
    grid_.setReadOnly(true);
    ClickCell(grid_, 3, 4);
    PressKey(grid_, Qt::Key_Right);
    EXPECT_EQ(grid_.SelectedDate(), Date(1997, 3, 12));
    EXPECT_EQ(changes_, 0);

    grid_.setSelectedDate(Date(1997, 3, 27));
    EXPECT_EQ(grid_.CellCaption(grid_.Col(), grid_.Row()), "27");
    grid_.ShiftMonthForward();
    EXPECT_EQ(grid_.CellCaption(grid_.Col(), grid_.Row()), "27");
    EXPECT_EQ(grid_.Month(), 4);
}

struct ArrowCase {
    const char* name;
    int fromDay;
    int key;
    int toDay;
};

class ArrowKeyTest : public SelectionTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeyTest, MovesOnlyOntoDayCells) {
    const ArrowCase& c = GetParam();
    grid_.setSelectedDate(Date(1997, 3, c.fromDay));
    PressKey(grid_, c.key);
    EXPECT_EQ(grid_.SelectedDate(), Date(1997, 3, c.toDay));
    EXPECT_EQ(grid_.CellCaption(grid_.Col(), grid_.Row()), std::to_string(c.toDay));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeyTest,
    ::testing::Values(ArrowCase{"RightToTheNextDay", 12, Qt::Key_Right, 13},
                      ArrowCase{"LeftToThePreviousDay", 12, Qt::Key_Left, 11},
                      ArrowCase{"DownAWeek", 12, Qt::Key_Down, 19},
                      ArrowCase{"UpAWeek", 12, Qt::Key_Up, 5},
                      ArrowCase{"LeftFromTheFirstOntoBlank", 1, Qt::Key_Left, 1},
                      ArrowCase{"UpFromTheFirstWeekOntoTheHeader", 1, Qt::Key_Up, 1},
                      ArrowCase{"RightFromTheLastOntoBlank", 31, Qt::Key_Right, 31},
                      ArrowCase{"DownFromTheLastWeekBeyondTheGrid", 30, Qt::Key_Down, 30},
                      ArrowCase{"DownOntoBlank", 26, Qt::Key_Down, 26},
                      ArrowCase{"UpOntoBlank", 5, Qt::Key_Up, 5},
                      ArrowCase{"RightAtTheLastColumnDoesNotWrap", 8, Qt::Key_Right, 8},
                      ArrowCase{"LeftAtTheFirstColumnDoesNotWrap", 9, Qt::Key_Left, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, KeyHandlersSeeKeysAndCanSwallowThem) {
    int released = 0;
    grid_.OnKeyDown = [](TDrawCalendar&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Right) key = 0;
    };
    grid_.OnKeyUp = [&released](TDrawCalendar&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_PageUp) ++released;
    };
    PressKey(grid_, Qt::Key_Right);
    PressKey(grid_, Qt::Key_PageUp);
    EXPECT_EQ(grid_.SelectedDate(), Date(1997, 3, 12));
    EXPECT_EQ(released, 1);
}

TEST_F(SelectionTest, DoubleClickOnBlankKeepsTheDaySelectedBefore) {
    int doubleClicks = 0;
    model::TDateTime seen = 0;
    grid_.OnDblClick = [&](TDrawCalendar& sender) {
        ++doubleClicks;
        seen = sender.SelectedDate();
    };
    DoubleClickCell(grid_, 6, 6);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(seen, Date(1997, 3, 12));
    DoubleClickCell(grid_, 2, 5);  // the 25th
    EXPECT_EQ(doubleClicks, 2);
    EXPECT_EQ(seen, Date(1997, 3, 25));
}

TEST_F(SelectionTest, MouseReleaseReportsTheButtonAndTheClientPoint) {
    Qt::MouseButton button = Qt::NoButton;
    int x = -1;
    int y = -1;
    grid_.OnMouseUp = [&](TDrawCalendar&, Qt::MouseButton b, Qt::KeyboardModifiers, int px,
                          int py) {
        button = b;
        x = px;
        y = py;
    };
    ClickCell(grid_, 2, 3);
    const QPoint center = grid_.CellRect(2, 3).center();
    EXPECT_EQ(button, Qt::LeftButton);
    EXPECT_EQ(x, center.x());
    EXPECT_EQ(y, center.y());
}

}  // namespace
}  // namespace calendar_tests
