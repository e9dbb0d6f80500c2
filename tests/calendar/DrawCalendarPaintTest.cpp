// The grid's geometry and painting: cell sizes after resizes, the day-cell points, where the
// day text and the day picture land, the cell colours, the date box and the draw-cell event.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <set>
#include <string>
#include <utility>

#include "calendar/DrawCalendar.h"
#include "platform/gui/Colors.h"
#include "settings/ui/QtFont.h"
#include "tests/calendar/GridFixture.h"

namespace calendar_tests {
namespace {

struct ResizeCase {
    const char* name;
    bool border;
    int width, height;
    int colWidth, rowHeight;
};

class ResizeTest : public GridTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, CellsFillTheClientArea) {
    const ResizeCase& c = GetParam();
    TDrawCalendar grid;
    EXPECT_EQ(grid.DefaultColWidth(), 84);
    EXPECT_EQ(grid.DefaultRowHeight(), 50);
    grid.setBorderSingle(c.border);
    grid.resize(c.width, c.height);
    grid.show();
    EXPECT_EQ(grid.DefaultColWidth(), c.colWidth);
    EXPECT_EQ(grid.DefaultRowHeight(), c.rowHeight);
    const QRect last = grid.CellRect(6, 6);
    EXPECT_LE(last.right(), grid.contentsRect().width() - 1);
    EXPECT_LE(last.bottom(), grid.contentsRect().height() - 1);
    EXPECT_GT(last.right() + 7, grid.contentsRect().width() - 1) << "less than a column left over";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeTest,
                         ::testing::Values(ResizeCase{"Schedule", false, 517, 313, 73, 43},
                                           ResizeCase{"Picker", false, 337, 161, 47, 22},
                                           ResizeCase{"PickerWithBorder", true, 341, 165, 47, 22},
                                           ResizeCase{"ScheduleWithBorder", true, 521, 317, 73,
                                                      43}),
                         [](const auto& info) { return std::string(info.param.name); });

// 19 March 1997 stands in column 3 of row 4 (the first is a Saturday, in column 6).
class ShownGridTest : public GridTest {
  protected:
    ShownGridTest() {
        grid_.setBorderSingle(false);
        grid_.resize(517, 313);  // cells of 73 x 43
        grid_.show();
        grid_.setSelectedDate(Date(1997, 3, 12));
    }

    TDrawCalendar grid_;
};

struct PointCase {
    int mode;
    int expected;
};

class DayCellPointTest : public ShownGridTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(DayCellPointTest, PointOfTheDaysCell) {
    EXPECT_EQ(grid_.DayCellPoint(GetParam().mode, Date(1997, 3, 19)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, DayCellPointTest,
                         ::testing::Values(PointCase{0, 3 * 74 + 73 - 2}, PointCase{1, 4 * 44 + 1},
                                           PointCase{2, 3 * 74 + 2}, PointCase{3, 4 * 44 + 43 - 8},
                                           PointCase{4, 3 * 74}, PointCase{5, 4 * 44},
                                           PointCase{6, 0}, PointCase{-1, 0}));

TEST_F(ShownGridTest, DayCellPointLooksAtTheYearButNotTheMonth) {
    EXPECT_EQ(grid_.DayCellPoint(4, Date(1998, 3, 19)), 0) << "another year";
    EXPECT_EQ(grid_.DayCellPoint(4, Date(1997, 7, 19)), 3 * 74) << "the 19th of the shown month";
    EXPECT_EQ(grid_.DayCellPoint(4, Date(1997, 4, 30)), 0) << "the 30th stands in column 0";
}

// Pixels of a colour within a rectangle of the image.
int CountPixels(const QImage& image, const QRect& area, bool (*match)(QRgb)) {
    int count = 0;
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (match(image.pixel(x, y))) ++count;
    return count;
}

bool IsBlueInk(QRgb p) {
    return qBlue(p) > qRed(p) + 80 && qBlue(p) > qGreen(p) + 80;
}
bool IsPureGreen(QRgb p) {
    return p == qRgb(0, 255, 0);
}

// The topmost row of the image's area holding blue ink, or -1.
int TopInkRow(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (CountPixels(image, QRect(area.left(), y, area.width(), 1), IsBlueInk) > 0) return y;
    return -1;
}

struct LiftCase {
    int pointSize;
    int topAboveBottomEdge;  // where the text box starts, above the cell's bottom grid line
};

class DayTextLiftTest : public ShownGridTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(DayTextLiftTest, TextSitsAtTheCellsBottomLiftedByTheFontSize) {
    settings::TFontValue font = grid_.TextFont();
    font.Name = "DejaVu Sans";
    font.setSize(GetParam().pointSize);
    font.Color = platform::clBlue;
    grid_.setTextFont(font);
    grid_.setControlFont(font);
    grid_.setDateBox(false);
    const model::TDateTime day = Date(1997, 3, 19);
    bool drawn = false;
    grid_.OnDrawCell = [&](TDrawCalendar& sender, int, int, const QRect&, TGridDrawState) {
        drawn = sender.DrawDayText("HHH", day);
    };

    const QImage image = Render(grid_);

    ASSERT_TRUE(drawn);
    const QRect cell = grid_.CellRect(3, 4);
    const int bottomEdge = cell.top() + cell.height();
    const QFontMetrics metrics(settings::ToQFont(font), &image);
    const int inkBelowBoxTop = metrics.ascent() + metrics.tightBoundingRect("HHH").top();
    const int top = TopInkRow(image, cell.adjusted(0, cell.height() / 3, 0, 0));
    EXPECT_NEAR(top, bottomEdge - GetParam().topAboveBottomEdge + inkBelowBoxTop, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DayTextLiftTest,
                         ::testing::Values(LiftCase{8, 12}, LiftCase{12, 20}, LiftCase{9, 16},
                                           LiftCase{14, 24}));

TEST_F(ShownGridTest, FirstLiftFollowsTheControlFontThenTheTextFont) {
    settings::TFontValue control = grid_.TextFont();
    control.Name = "DejaVu Sans";
    control.setSize(8);
    settings::TFontValue text = control;
    text.setSize(12);
    text.Color = platform::clBlue;
    grid_.setControlFont(control);
    grid_.setTextFont(text);
    grid_.setDateBox(false);
    const model::TDateTime day = Date(1997, 3, 19);
    grid_.OnDrawCell = [&](TDrawCalendar& sender, int col, int row, const QRect&, TGridDrawState) {
        // Only from the day's own cell, once per repaint, so that each repaint shows one lift.
        if (col == 3 && row == 4) sender.DrawDayText("HHH", day);
    };
    const QRect cell = grid_.CellRect(3, 4);
    const int bottomEdge = cell.top() + cell.height();
    const QRect lowerPart = cell.adjusted(0, cell.height() / 3, 0, 0);

    const QImage firstImage = Render(grid_);
    const QImage secondImage = Render(grid_);

    const QFontMetrics metrics(settings::ToQFont(text), &firstImage);
    const int inkBelowBoxTop = metrics.ascent() + metrics.tightBoundingRect("HHH").top();
    EXPECT_NEAR(TopInkRow(firstImage, lowerPart), bottomEdge - 12 + inkBelowBoxTop, 1)
        << "the first lift comes from the control's 8-point font";
    EXPECT_NEAR(TopInkRow(secondImage, lowerPart), bottomEdge - 20 + inkBelowBoxTop, 1)
        << "after that the control has the 12-point text font";
    EXPECT_EQ(grid_.ControlFont(), text);
}

TEST_F(ShownGridTest, PaintsAtThePaintersScaleForPrinting) {
    QImage image(grid_.contentsRect().size() * 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(2, 2);
    grid_.PaintGrid(painter);
    painter.end();
    const QRect selected = grid_.CellRect(3, 3);  // the 12th
    const QPoint inside = (selected.bottomRight() - QPoint(4, 4)) * 2;
    EXPECT_EQ(QColor(image.pixel(inside)),
              platform::ColorToQColor(platform::clHighlight, grid_.palette()));
    EXPECT_NE(QColor(image.pixel(selected.bottomRight() - QPoint(4, 4))),
              platform::ColorToQColor(platform::clHighlight, grid_.palette()));
}

// The texts below are drawn from the last cell, a blank one, whose canvas holds the control's
// own black font: the text still comes in the text font's blue.
TEST_F(ShownGridTest, LongDayTextRunsOnIntoTheNextCell) {
    const model::TDateTime day = Date(1997, 3, 19);
    grid_.OnDrawCell = [&](TDrawCalendar& sender, int col, int row, const QRect&, TGridDrawState) {
        // Drawn after the last cell, so that nothing paints over it.
        if (col == 6 && row == 6) sender.DrawDayText(QString(40, QLatin1Char('W')), day);
    };
    const QImage image = Render(grid_);
    const QRect next = grid_.CellRect(4, 4);
    EXPECT_GT(CountPixels(image, next, IsBlueInk), 0);
}

TEST_F(ShownGridTest, DayTextOutsideTheShownMonthDrawsNothing) {
    struct Row {
        model::TDateTime date;
        bool drawn;
    };
    for (const Row& row : {Row{Date(1997, 4, 19), false}, Row{Date(1996, 3, 19), false},
                           Row{Date(1997, 3, 19), true}}) {
        bool result = !row.drawn;
        grid_.OnDrawCell = [&](TDrawCalendar& sender, int col, int r, const QRect&,
                               TGridDrawState) {
            if (col == 6 && r == 6) result = sender.DrawDayText("HHH", row.date);
        };
        const QImage image = Render(grid_);
        EXPECT_EQ(result, row.drawn);
        EXPECT_EQ(CountPixels(image, grid_.CellRect(3, 4), IsBlueInk) > 0, row.drawn);
    }
}

TEST_F(ShownGridTest, DayBitmapStandsAtTheTopRightCornerUnclipped) {
    QPixmap picture(30, 60);  // taller than a cell
    picture.fill(QColor(0, 255, 0));
    struct Row {
        const char* name;
        model::TDateTime date;
        bool drawn;
    };
    for (const Row& row :
         {Row{"shown month", Date(1997, 3, 19), true}, Row{"other month", Date(1997, 4, 19), false},
          Row{"other year", Date(1996, 3, 19), false}}) {
        bool result = !row.drawn;
        grid_.OnDrawCell = [&](TDrawCalendar& sender, int col, int r, const QRect&,
                               TGridDrawState) {
            if (col == 6 && r == 6) result = sender.DrawDayBitmap(picture, row.date);
        };
        const QImage image = Render(grid_);
        EXPECT_EQ(result, row.drawn) << row.name;
        const int greens = CountPixels(image, image.rect(), IsPureGreen);
        if (!row.drawn) {
            EXPECT_EQ(greens, 0) << row.name;
            continue;
        }
        EXPECT_EQ(greens, 30 * 60) << row.name;
        const int right = grid_.DayCellPoint(0, row.date);
        const int top = grid_.DayCellPoint(1, row.date);
        EXPECT_TRUE(IsPureGreen(image.pixel(right - 30, top)));
        EXPECT_TRUE(IsPureGreen(image.pixel(right - 1, top + 59)));
        EXPECT_FALSE(IsPureGreen(image.pixel(right, top)));
        EXPECT_FALSE(IsPureGreen(image.pixel(right - 30, top - 1)));
    }
}

TEST_F(ShownGridTest, DrawCellFiresForEveryCellWithItsState) {
    std::set<std::pair<int, int>> cells;
    int selected = 0;
    bool headerFixed = true;
    grid_.OnDrawCell = [&](TDrawCalendar& sender, int col, int row, const QRect& rect,
                           TGridDrawState state) {
        cells.insert({col, row});
        EXPECT_EQ(rect, sender.CellRect(col, row));
        if (row == 0 && (state & gdFixed) == 0) headerFixed = false;
        if (row > 0 && (state & gdFixed) != 0) headerFixed = false;
        if ((state & gdSelected) != 0) {
            ++selected;
            EXPECT_EQ(sender.CellCaption(col, row), "12");
        }
    };
    Render(grid_);
    EXPECT_EQ(cells.size(), 49u);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(headerFixed);
}

struct FillCase {
    const char* name;
    int col, row;                  // the cell looked at
    platform::TColor columnColor;  // given to that cell's column
    platform::TColor expected;
};

class CellFillTest : public ShownGridTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(CellFillTest, BackgroundOfTheCell) {
    const FillCase& c = GetParam();
    grid_.setColor(platform::clYellow);
    grid_.setFixedcolor(platform::clSilver);
    grid_.setColumnColor(c.col, c.columnColor);
    const QImage image = Render(grid_);
    const QRect cell = grid_.CellRect(c.col, c.row);
    const QColor expected = platform::ColorToQColor(c.expected, grid_.palette());
    // Near the bottom right, away from the day number and the header's edge.
    EXPECT_EQ(QColor(image.pixel(cell.right() - 4, cell.bottom() - 4)), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellFillTest,
    ::testing::Values(
        FillCase{"DayWithoutColumnColour", 2, 3, platform::clNone, platform::clYellow},
        FillCase{"SelectedDayShowsTheHighlight", 3, 3, platform::clNone, platform::clHighlight},
        FillCase{"ColumnColourCoversTheSelectedDay", 3, 3, platform::clAqua, platform::clAqua},
        FillCase{"ColumnColourOnADay", 2, 3, platform::clAqua, platform::clAqua},
        FillCase{"ColumnColourOnABlankCell", 0, 1, platform::clAqua, platform::clAqua},
        FillCase{"BlankCellWithoutColumnColour", 0, 1, platform::clNone, platform::clYellow},
        FillCase{"HeaderIgnoresTheColumnColour", 2, 0, platform::clAqua, platform::clSilver}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownGridTest, DateBoxFramesTheDayNumber) {
    const QRect cell = grid_.CellRect(2, 3);  // the 11th
    settings::TFontValue date = grid_.DateFont();
    const QFontMetrics metrics(settings::ToQFont(date));
    const QPoint onRightLine(cell.left() + 2 * metrics.horizontalAdvance('N'),
                             cell.top() + metrics.height() / 2);
    const QPoint onBottomLine(cell.left() + 1, cell.top() + metrics.height());
    grid_.setColor(platform::clWhite);
    const QRgb white = qRgb(255, 255, 255);

    const QImage boxed = Render(grid_);
    grid_.setDateBox(false);
    const QImage plain = Render(grid_);

    EXPECT_NE(boxed.pixel(onRightLine), white);
    EXPECT_NE(boxed.pixel(onBottomLine), white);
    EXPECT_EQ(plain.pixel(onRightLine), white);
    EXPECT_EQ(plain.pixel(onBottomLine), white);
}

}  // namespace
}  // namespace calendar_tests
