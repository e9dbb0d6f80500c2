// The date picker: every showing starts at today, OK and a double-click hand the selected day on
// (DatePicked, which the application gives the reminder editor's date label) in the chosen date
// format and hide the window, the month and year buttons page the grid and its title.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "calendar/DrawCalendar.h"
#include "calendar/pikdate.h"
#include "platform/Exception.h"
#include "tests/calendar/GridFixture.h"
#include "tests/support/QtKeys.h"

namespace calendar_tests {
namespace {

class PickADateTest : public GridTest {
  protected:
    PickADateTest() {
        picker_ = std::make_unique<TfrmPickADate>(dateFormat_);
        QObject::connect(picker_.get(), &TfrmPickADate::DatePicked, picker_.get(),
                         [this](const QString& text) { handedOver_ = text; });
        picker_->FormCreate();
    }

    // The last date handed on; "before" until one is.
    QString DateLabel() const { return handedOver_; }
    QString Title() const { return picker_->Label1->text(); }

    std::string dateFormat_ = "dd/mm/yyyy";
    QString handedOver_ = QStringLiteral("before");
    std::unique_ptr<TfrmPickADate> picker_;
};

TEST_F(PickADateTest, OkAtOnceHandsOverTodayAndHides) {
    picker_->show();
    EXPECT_EQ(Title(), "December 2026");
    picker_->BitBtn1->click();
    EXPECT_EQ(DateLabel(), "24/12/2026");
    EXPECT_FALSE(picker_->isVisible());
}

TEST_F(PickADateTest, EveryShowingStartsAtTheCurrentDay) {
    picker_->show();
    picker_->SpeedButton2->click();
    picker_->hide();
    clock_.Set(2027, 2, 3, 9, 0);
    picker_->show();
    EXPECT_EQ(Title(), "February 2027");
    EXPECT_EQ(picker_->DrawCalendar1->Day(), 3);
}

TEST_F(PickADateTest, WithAnEmptyFormatTheMomentOfShowingGoesOverWithItsTime) {
    region_.ShortDateFormat = "dd/mm/yyyy";
    region_.LongTimeFormat = "hh:nn:ss";
    dateFormat_.clear();
    picker_->show();
    picker_->BitBtn1Click();
    EXPECT_EQ(DateLabel(), "24/12/2026 10:30:00");

    picker_->show();
    picker_->SpeedButton2Click();
    picker_->BitBtn1Click();
    EXPECT_EQ(DateLabel(), "24/01/2027") << "a month step leaves a whole date";
}

TEST_F(PickADateTest, DoubleClickOnABlankCellHandsOverTheDaySelectedBefore) {
    picker_->show();
    picker_->DrawCalendar1->setSelectedDate(Date(1997, 3, 12));
    TDrawCalendar& grid = *picker_->DrawCalendar1;
    ASSERT_TRUE(grid.CellCaption(0, 1).empty());
    DoubleClickCell(grid, 0, 1);
    EXPECT_EQ(DateLabel(), "12/03/1997");
    EXPECT_FALSE(picker_->isVisible());
}

TEST_F(PickADateTest, DoubleClickOnADayHandsThatDayOver) {
    picker_->show();
    picker_->DrawCalendar1->setSelectedDate(Date(1997, 3, 12));
    DoubleClickCell(*picker_->DrawCalendar1, 3, 4);  // the 19th
    EXPECT_EQ(DateLabel(), "19/03/1997");
}

TEST_F(PickADateTest, ClosingHandsNothingOver) {
    picker_->show();
    picker_->close();
    EXPECT_EQ(DateLabel(), "before");
}

TEST_F(PickADateTest, EscapeHandsNothingOverAndAltOHandsTheDayOver) {
    picker_->show();
    QTest::keyClick(picker_->DrawCalendar1, Qt::Key_Escape);
    EXPECT_FALSE(picker_->isVisible());
    EXPECT_EQ(DateLabel(), "before");

    picker_->show();
    picker_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker_.get()));
    testing_support::PressAlt(picker_.get(), Qt::Key_O);
    EXPECT_EQ(DateLabel(), "24/12/2026");
    EXPECT_FALSE(picker_->isVisible());
}

struct PageCase {
    const char* name;
    model::DateParts from;
    QToolButton* TfrmPickADate::*button;
    model::DateParts to;
    const char* title;
};

class PickerPagingTest : public PickADateTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PickerPagingTest, ButtonsPageTheGridAndItsTitle) {
    const PageCase& c = GetParam();
    picker_->show();
    picker_->DrawCalendar1->setSelectedDate(Date(c.from.year, c.from.month, c.from.day));
    (picker_.get()->*c.button)->click();
    EXPECT_EQ(picker_->DrawCalendar1->SelectedDate(), Date(c.to.year, c.to.month, c.to.day));
    EXPECT_EQ(Title().toStdString(), c.title);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PickerPagingTest,
                         ::testing::Values(PageCase{"PreviousMonthFrom31March",
                                                    {1997, 3, 31},
                                                    &TfrmPickADate::SpeedButton1,
                                                    {1997, 2, 28},
                                                    "February 1997"},
                                           PageCase{"NextMonthFromDecember",
                                                    {1997, 12, 5},
                                                    &TfrmPickADate::SpeedButton2,
                                                    {1998, 1, 5},
                                                    "January 1998"},
                                           PageCase{"NextYear",
                                                    {1996, 2, 28},
                                                    &TfrmPickADate::SpeedButton3,
                                                    {1997, 2, 28},
                                                    "February 1997"},
                                           PageCase{"PreviousYear",
                                                    {1996, 2, 28},
                                                    &TfrmPickADate::SpeedButton4,
                                                    {1995, 2, 28},
                                                    "February 1995"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickADateTest, YearStepFrom29FebruaryIntoACommonYearIsRefused) {
    picker_->show();
    picker_->DrawCalendar1->setSelectedDate(Date(1996, 2, 29));
    picker_->SpeedButton1Click();
    picker_->SpeedButton2Click();
    ASSERT_EQ(Title(), "February 1996");
    EXPECT_THROW(picker_->SpeedButton3Click(), platform::EConvertError);
    EXPECT_THROW(picker_->SpeedButton4Click(), platform::EConvertError);
    EXPECT_EQ(picker_->DrawCalendar1->SelectedDate(), Date(1996, 2, 29));
    EXPECT_EQ(Title(), "February 1996");
}

TEST_F(PickADateTest, GridIsTheSpecifiedDayChooser) {
    const TDrawCalendar& grid = *picker_->DrawCalendar1;
    EXPECT_EQ(grid.objectName(), "DrawCalendar1");
    EXPECT_EQ(grid.StartOfWeek(), 0);
    EXPECT_TRUE(grid.UseCurrentDate());
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(grid.ColumnColor(column), platform::clNone);
    EXPECT_EQ(grid.DateFont().Color, platform::clBlue);
    EXPECT_EQ(grid.HeaderFont().Color, platform::clBlack);
    EXPECT_EQ(picker_->windowTitle(), "Select The Date When the Event Occurs");
}

}  // namespace
}  // namespace calendar_tests
