// Printing the monthly schedule: where the window's picture goes on upright and landscape pages,
// the window in paper colours with the wait window up while it prints, and the applied settings
// back afterwards, also when the printing fails (told by its cause).
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include "calendar/DrawCalendar.h"
#include "calendar/PrintPicture.h"
#include "calendar/calendar.h"
#include "calendar/print.h"
#include "model/PrintFit.h"
#include "platform/Exception.h"
#include "settings/ui/options.h"
#include "tests/calendar/CalendarFixture.h"

namespace calendar_tests {
namespace {

struct FitCase {
    const char* name;
    int width, height, pageWidth, pageHeight;
    model::TPrintSize expected;
};

class PrintFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PrintFitTest, KeepsTheProportionsAndFillsOneSide) {
    const FitCase& c = GetParam();
    EXPECT_EQ(model::FitToPage(c.width, c.height, c.pageWidth, c.pageHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintFitTest,
    ::testing::Values(
        // A4 at 600 dots per inch, less the margins.
        FitCase{"UprightFillsTheWidth", 527, 405, 4960, 7015, {4960, 3812}},
        FitCase{"LandscapeFillsTheHeight", 527, 405, 7015, 4960, {6454, 4960}},
        FitCase{"UprightAt300", 527, 405, 2480, 3508, {2480, 1906}},
        FitCase{"ExactlyTheWindowsProportions", 527, 405, 1054, 810, {1054, 810}},
        FitCase{"TallPictureOnLandscape", 100, 400, 800, 600, {150, 600}},
        FitCase{"NoPicture", 0, 405, 4960, 7015, {}}, FitCase{"NoPage", 527, 405, 0, 0, {}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

class CalendarPrintTest : public CalendarTest {
  protected:
    void ExpectAppliedLook(platform::TColor calendarColour) {
        const TDrawCalendar& grid = *calendar_->DrawCalendar1;
        EXPECT_EQ(grid.Fixedcolor(), platform::clBtnFace);
        EXPECT_EQ(grid.Color(), calendarColour);
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(grid.ColumnColor(column), calendarColour) << column;
        EXPECT_TRUE(calendar_->CalendarStatusLine->isVisibleTo(calendar_));
        for (QToolButton* button : {calendar_->SpeedButton1, calendar_->SpeedButton2,
                                    calendar_->SpeedButton3, calendar_->SpeedButton4})
            EXPECT_TRUE(button->isVisibleTo(calendar_)) << button->objectName().toStdString();
        EXPECT_EQ(calendar_->Panel1->text(), "May 2027");
    }
    static bool WaitWindowShown() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmPrintWait" && window->isVisible()) return true;
        return false;
    }
};

TEST_F(CalendarPrintTest, PrintsInPaperColoursWithTheWaitWindowUp) {
    Start(2027, 5, 12);
    bool printed = false;
    calendar_->PrintPicture = [&](QWidget& window) {
        printed = true;
        EXPECT_EQ(&window, calendar_);
        EXPECT_TRUE(WaitWindowShown());
        const TDrawCalendar& grid = *calendar_->DrawCalendar1;
        EXPECT_EQ(grid.Color(), platform::clWhite);
        EXPECT_EQ(grid.Fixedcolor(), platform::clWhite);
        EXPECT_EQ(grid.ColumnColor(4), platform::clWhite);
        EXPECT_FALSE(calendar_->CalendarStatusLine->isVisibleTo(calendar_));
        EXPECT_FALSE(calendar_->SpeedButton1->isVisibleTo(calendar_));
        // Nothing but the month's drawing on paper: the selected day's frame stays off it.
        const QImage picture = calendar_->DrawCalendar1->grab().toImage();
        const QRect cell =
            grid.CellRect(grid.Col(), grid.Row()).translated(grid.contentsRect().topLeft());
        EXPECT_EQ(picture.pixelColor(QPoint(cell.left() + 1, cell.center().y()) *
                                     picture.devicePixelRatio()),
                  QColor(Qt::white));
    };
    calendar_->PrintCalendar1->trigger();
    EXPECT_TRUE(printed);
    ExpectAppliedLook(applied_.Values().CalendarColor);
    EXPECT_FALSE(WaitWindowShown());
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(CalendarPrintTest, FailedPrintRestoresTheAppliedColoursAndTellsTheCause) {
    Start(2027, 5, 12);
    const platform::TColor applied = applied_.Values().CalendarColor;
    // Picked in the options window but not saved: not what the window comes back to.
    forms_.Options->Values.CalendarColor = platform::clYellow;
    calendar_->PrintPicture = [](QWidget&) {
        throw platform::Exception("The printer \"Office\" did not accept the calendar.");
    };
    dialogs_.ExpectError("The printer \"Office\" did not accept the calendar.");
    calendar_->PrintCalendar1->trigger();
    ExpectAppliedLook(applied);
    EXPECT_FALSE(WaitWindowShown());
    ASSERT_EQ(dialogs_.Prompts().size(), 1u);
}

// Without a printer the picture goes into a PDF file the user names; one that exists is
// replaced only when the user says so.
TEST_F(CalendarPrintTest, WithoutAPrinterAnExistingPdfIsReplacedOnlyWhenTheUserSaysSo) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is set up";
    Start(2027, 5, 12);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("calendar.pdf"));
    for (const auto& [answer, printed] : {std::pair{platform::DialogAnswer::No, false},
                                          std::pair{platform::DialogAnswer::Yes, true}}) {
        SCOPED_TRACE(printed);
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        dialogs_.ExpectOpenFile(pdf);
        dialogs_.ExpectConfirm(pdf + " exists already. Replace it?", answer);

        calendar_print::PrintWindowPicture(*calendar_);

        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll().startsWith("%PDF"), printed);
        old.close();
        EXPECT_FALSE(dialogs_.LastOpenFileRequest().mustExist);
    }
}

}  // namespace
}  // namespace calendar_tests
