// The monthly schedule's month list and what it draws: the keys of the shown month under each
// date format and separator, the drawing checking each reminder's own date, the store's Filter
// and the controller's key list left alone, pictures read once per file and left out when they
// cannot be read, a store changed under the window followed, and the texts in the text font from
// the first paint on.
#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <set>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "controller/fInvisible.h"
#include "settings/ui/QtFont.h"
#include "settings/ui/options.h"
#include "store/QDB.h"
#include "tests/calendar/CalendarFixture.h"

namespace calendar_tests {
namespace {

struct FormatCase {
    const char* name;
    const char* format;
    const char* separator;  // the system's date separator
};

class CalendarFormatTest : public CalendarTest, public ::testing::WithParamInterface<FormatCase> {
  protected:
    CalendarFormatTest() {
        dateFormat_ = GetParam().format;
        region_.DateSeparator = GetParam().separator;
    }
};

TEST_P(CalendarFormatTest, ShowsTheMonthsRemindersOnTheirDaysOnly) {
    StoreSeries(1996, 5, 3, "Mother", model::efOneOff);
    StoreSeries(1996, 5, 8, "Rent", model::efOneOff);
    StoreSeries(1997, 5, 3, "Next May", model::efOneOff);  // the same month in another year
    StoreSeries(1996, 6, 3, "June", model::efOneOff);
    StoreSeries(1996, 11, 5, "November", model::efOneOff);
    Start(1996, 5, 10);

    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"Mother", "Rent"}));
    const std::vector<std::string>& keys = calendar_->MonthKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), DateText(1996, 5, 3) + " Mother"), keys.end());
    EXPECT_EQ(forms_.Controller->QDB1.Filter(), "") << "the store's shared filter stays empty";
    EXPECT_EQ(StoredKeys().size(), 5u) << "the controller's list keeps every key";

    QTest::mouseClick(calendar_->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"June"});
    calendar_->MonthItems.at(10)->trigger();
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"November"});
    calendar_->NextYear1->trigger();
    calendar_->MonthItems.at(4)->trigger();
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Next May"});
}

INSTANTIATE_TEST_SUITE_P(Formats, CalendarFormatTest,
                         ::testing::Values(FormatCase{"DayMonthYearDot", "dd/mm/yyyy", "."},
                                           FormatCase{"MonthDayYearDash", "mm/dd/yyyy", "-"},
                                           FormatCase{"YearMonthDayDot", "yyyy/mm/dd", "."},
                                           FormatCase{"DayMonthYearSlash", "dd/mm/yyyy", "/"},
                                           FormatCase{"HyphenDayMonthYear", "dd-mm-yyyy", "."},
                                           FormatCase{"HyphenMonthDayYear", "mm-dd-yyyy", "/"},
                                           FormatCase{"HyphenYearMonthDay", "yyyy-mm-dd", "."},
                                           FormatCase{"OutsideTheSix", "d/m/yyyy", "-"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CalendarTest, NovemberReminderIsNotDrawnInJanuary) {
    StoreSeries(2027, 11, 5, "Bonfire", model::efOneOff);
    StoreSeries(2026, 1, 5, "Last year", model::efOneOff);
    StoreSeries(2027, 1, 5, "Epiphany", model::efOneOff);
    Start(2027, 1, 1);
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Epiphany"});
}

TEST_F(CalendarTest, DateTextsAreDrawnDecodedWhicheverWayTheyWereStored) {
    StoreReminder(2027, 1, 5, "Caf\xE9");  // Windows-1252, as the old program wrote it
    StoreReminder(2027, 1, 6, "Caf\u00E9 au lait");
    Start(2027, 1, 1);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"Caf\u00E9", "Caf\u00E9 au lait"}));
}

TEST_F(CalendarTest, ReminderShowingNeitherTextNorPictureIsNotDrawn) {
    model::TReminderFields hidden = StoreReminder(2027, 1, 5, "Hidden");
    hidden.DateText = "Hidden too";
    hidden.ShowText = false;
    const std::string block = model::BuildReminderBlock(hidden);
    forms_.Controller->QDB1.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                                    model::ReminderKey(hidden.EventDate, hidden.DateText));
    Start(2027, 1, 1);
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Hidden"});
}

TEST_F(CalendarTest, PicturesAreReadOnceAndAgainWhenTheirFileChanges) {
    const std::string red = WritePicture("red.png", Qt::red);
    StoreEventType("Birthday", red);
    StoreEventType("Broken", dir_.File("broken.bmp"));
    StoreEventType("Gone", dir_.File("missing.png"));
    {
        QFile broken(QString::fromStdString(dir_.File("broken.bmp")));
        broken.open(QIODevice::WriteOnly);
        broken.write("not a picture");
    }
    StoreReminder(2027, 1, 5, "Aunt", "Birthday", true);
    StoreReminder(2027, 1, 9, "Uncle", "Birthday", true);
    StoreReminder(2027, 1, 12, "Cracked", "Broken", true);
    StoreReminder(2027, 1, 14, "Lost", "Gone", true);
    StoreReminder(2027, 1, 16, "Untyped", "No such type", true);
    Start(2027, 1, 1);

    std::vector<bool> pictured;
    for (const TDayDecoration& item : calendar_->Decorations().Items())
        pictured.push_back(!item.Picture.isNull());
    EXPECT_EQ(pictured, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(dialogs_.Prompts().empty()) << "a picture that cannot be read is no message";

    // The picture in the day's cell: at its top right.
    const QImage shown = calendar_->DrawCalendar1->grab().toImage();
    const TDrawCalendar& grid = *calendar_->DrawCalendar1;
    const model::TDateTime day = model::EncodeDate(2027, 1, 5);
    const QPoint inPicture = grid.contentsRect().topLeft() +
                             QPoint(grid.DayCellPoint(0, day) - 5, grid.DayCellPoint(1, day) + 5);
    EXPECT_EQ(shown.pixelColor(inPicture * shown.devicePixelRatio()), QColor(Qt::red));

    const int reads = calendar_->Decorations().PictureReads();
    calendar_->DrawCalendar1->repaint();
    QTest::mouseClick(calendar_->SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(calendar_->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(calendar_->Decorations().PictureReads(), reads) << "kept, not read again";

    QTest::qWait(1100);  // a modification time of its own
    WritePicture("red.png", Qt::blue, 12);
    QTest::mouseClick(calendar_->SpeedButton2, Qt::LeftButton);
    QTest::mouseClick(calendar_->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(calendar_->Decorations().Items().front().Picture.width(), 12);
}

TEST_F(CalendarTest, StoreChangedUnderTheWindowIsFollowed) {
    StoreReminder(2027, 1, 5, "Aunt");
    Start(2027, 1, 1);
    StoreReminder(2027, 1, 7, "Uncle");
    emit forms_.Controller->StoreChanged();
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"Aunt", "Uncle"}));
}

// The colours drawn over the fill within an area of the image.
std::set<QRgb> InkColours(const QImage& image, const QRect& area, const QColor& fill) {
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != fill.rgb()) colours.insert(image.pixel(x, y));
    return colours;
}

TEST_F(CalendarTest, ReminderTextIsInTheTextFontFromTheFirstPaint) {
    StoreReminder(2027, 1, 5, "Aunt");
    Start(2027, 1, 20);
    settings::TOptionValues values = applied_.Values();
    values.TextFont.Color = platform::clLime;
    values.TextFont.setSize(10);
    calendar_->SetDisplaySettings(values);
    TDrawCalendar& grid = *calendar_->DrawCalendar1;
    ASSERT_NE(grid.ControlFont(), grid.TextFont()) << "the grid has drawn no text yet";

    const QImage first = grid.grab().toImage();
    const QImage second = grid.grab().toImage();

    // The day's cell below its day number and the box around it, where its text stands.
    const model::TDateTime day = model::EncodeDate(2027, 1, 5);
    const QPoint origin = grid.contentsRect().topLeft();
    int col = 0;
    int row = 0;
    ASSERT_TRUE(grid.MouseToCell(DayPoint(2027, 1, 5).x() - origin.x(),
                                 DayPoint(2027, 1, 5).y() - origin.y(), col, row));
    const QRect cell = grid.CellRect(col, row).translated(origin);
    const int numberHeight = QFontMetrics(settings::ToQFont(grid.DateFont()), &first).height();
    const QRect lower = cell.adjusted(0, numberHeight + 1, 0, 0);
    ASSERT_TRUE(
        lower.contains(origin + QPoint(grid.DayCellPoint(2, day), grid.DayCellPoint(3, day))));
    const QColor fill = platform::ColorToQColor(grid.ColumnColor(col));
    const std::set<QRgb> lime{platform::ColorToQColor(platform::clLime).rgb()};
    EXPECT_EQ(InkColours(first, lower, fill), lime) << "the first paint";
    EXPECT_EQ(InkColours(second, lower, fill), lime) << "the second paint";
    EXPECT_TRUE(first.copy(lower) == second.copy(lower)) << "the same letters at the same size";
}

TEST_F(CalendarTest, SelectedDayKeepsAFrameWhenEveryColumnIsColoured) {
    Start(2027, 1, 13);
    const TDrawCalendar& grid = *calendar_->DrawCalendar1;
    ASSERT_NE(grid.ColumnColor(3), platform::clNone);
    const QImage shown = calendar_->DrawCalendar1->grab().toImage();
    const QRect cell =
        grid.CellRect(grid.Col(), grid.Row()).translated(grid.contentsRect().topLeft());
    const QPoint onFrame(cell.left() + 1, cell.center().y());
    EXPECT_EQ(shown.pixelColor(onFrame * shown.devicePixelRatio()),
              platform::ColorToQColor(grid.DateFont().Color));
    const QRect other =
        grid.CellRect(grid.Col() + 1, grid.Row()).translated(grid.contentsRect().topLeft());
    EXPECT_NE(shown.pixelColor(QPoint(other.left() + 1, other.center().y())),
              platform::ColorToQColor(grid.DateFont().Color));
}

}  // namespace
}  // namespace calendar_tests
