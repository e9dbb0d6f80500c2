// What the month grid's tests share: every test seam installed (tests/support/QtTestSeams.h) with
// the clock at 24 December 2026, 10:30 and English regional names, and helpers that build dates
// and drive the grid with synthetic mouse and key events.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include "calendar/DrawCalendar.h"
#include "model/DateTime.h"
#include "tests/support/QtTestSeams.h"

namespace calendar_tests {

inline model::TDateTime Date(int year, int month, int day) {
    return model::EncodeDate(year, month, day);
}

class GridTest : public testing_support::SeamsTest {
  protected:
    GridTest();

    // A left click in the middle of the cell.
    static void ClickCell(TDrawCalendar& grid, int col, int row);
    static void DoubleClickCell(TDrawCalendar& grid, int col, int row);
    static void PressKey(TDrawCalendar& grid, int key);
    // The grid's client area painted into an image, as the screen would show it.
    static QImage Render(TDrawCalendar& grid);
};

}  // namespace calendar_tests
