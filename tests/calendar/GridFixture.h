// What the month grid's tests share: a fixed clock, English regional names pinned, and helpers
// that build dates and drive the grid with synthetic mouse and key events.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "calendar/DrawCalendar.h"
#include "model/DateTime.h"
#include "platform/RegionalSettings.h"
#include "tests/support/FixedClock.h"

namespace calendar_tests {

inline model::TDateTime Date(int year, int month, int day) {
    return model::EncodeDate(year, month, day);
}

class GridTest : public ::testing::Test {
  protected:
    GridTest();
    ~GridTest() override;

    // A left click in the middle of the cell.
    static void ClickCell(TDrawCalendar& grid, int col, int row);
    static void DoubleClickCell(TDrawCalendar& grid, int col, int row);
    static void PressKey(TDrawCalendar& grid, int key);
    // The grid's client area painted into an image, as the screen would show it.
    static QImage Render(TDrawCalendar& grid);

    testing_support::FixedClock clock_;
    platform::RegionalSettings region_;
};

}  // namespace calendar_tests
