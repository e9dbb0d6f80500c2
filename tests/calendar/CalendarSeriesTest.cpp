// The monthly schedule marks every day of a reminder's series in the shown month: its event date
// and the later dates its event frequency gives, never a day before the event date, month ends
// landing as the moves land them; a recurring reminder stored under an earlier month's key shows
// too, also one stored while the window is open, and the printed picture holds the same days.
#include <QAction>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "controller/fInvisible.h"
#include "tests/calendar/CalendarFixture.h"

namespace calendar_tests {
namespace {

struct SeriesCase {
    const char* name;
    std::int32_t frequency;
    int year, month, day;  // the event date
    int monthsOn;          // months moved on with the next-month button from the event's month
    std::vector<int> days;
};

class CalendarSeriesTest : public CalendarTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(CalendarSeriesTest, MarksEveryDayOfTheSeriesInTheShownMonth) {
    const SeriesCase& c = GetParam();
    StoreSeries(c.year, c.month, c.day, "Series", c.frequency);
    Start(c.year, c.month, 1);
    for (int i = 0; i < c.monthsOn; ++i) QTest::mouseClick(calendar_->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(DrawnDays("Series"), c.days);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, CalendarSeriesTest,
    ::testing::Values(
        // Started on Wednesday 24 February: each Wednesday of March, none of February's days.
        SeriesCase{
            "WeeklyFromTheMonthBefore", model::efWeekly, 2027, 2, 24, 1, {3, 10, 17, 24, 31}},
        SeriesCase{"WeeklyInItsOwnMonthFromItsDate", model::efWeekly, 2027, 3, 17, 0, {17, 24, 31}},
        SeriesCase{"FortnightlyAcrossTheMonthEnd", model::efFortnightly, 2027, 2, 24, 1, {10, 24}},
        SeriesCase{"MonthlyOnThe31stEndsApril", model::efMonthly, 2027, 1, 31, 3, {30}},
        SeriesCase{"MonthlyOnThe31stKeepsMay", model::efMonthly, 2027, 1, 31, 4, {31}},
        SeriesCase{"AnnualFromYearsBefore", model::efAnnually, 2024, 2, 29, 36, {28}},
        SeriesCase{"SixMonthly", model::efSixMonthly, 2026, 9, 8, 6, {8}},
        SeriesCase{"SixMonthlyNotBetween", model::efSixMonthly, 2026, 9, 8, 3, {}},
        SeriesCase{"OneOffInItsMonth", model::efOneOff, 2027, 3, 10, 0, {10}},
        SeriesCase{"OneOffNotAfter", model::efOneOff, 2027, 3, 10, 1, {}}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, SeriesShowsNoDayBeforeItsEventDate) {
    StoreSeries(2027, 4, 7, "Later", model::efWeekly);
    StoreSeries(2028, 3, 1, "Next year", model::efAnnually);
    Start(2027, 3, 1);
    EXPECT_TRUE(DrawnDays("Later").empty());
    EXPECT_TRUE(DrawnDays("Next year").empty());
}

TEST_F(CalendarTest, SeriesStoredUnderTheOpenWindowIsFollowed) {
    Start(2027, 3, 1);
    QTest::mouseClick(calendar_->SpeedButton1, Qt::LeftButton);  // February, read without it
    QTest::mouseClick(calendar_->SpeedButton2, Qt::LeftButton);
    StoreSeries(2027, 2, 24, "Gym", model::efWeekly);
    emit forms_.Controller->StoreChanged();
    EXPECT_EQ(DrawnDays("Gym"), (std::vector<int>{3, 10, 17, 24, 31}));
    QTest::mouseClick(calendar_->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(DrawnDays("Gym"), (std::vector<int>{7, 14, 21, 28}));
}

TEST_F(CalendarTest, PrintedMonthShowsEveryDayOfTheSeries) {
    StoreEventType("Birthday", WritePicture("red.png", Qt::red, 12));
    StoreSeries(2027, 2, 24, "Gym", model::efWeekly, true);
    Start(2027, 2, 1);
    QTest::mouseClick(calendar_->SpeedButton2, Qt::LeftButton);
    std::vector<int> pictured;
    calendar_->PrintPicture = [&](QWidget&) {
        const QImage picture = calendar_->DrawCalendar1->grab().toImage();
        const TDrawCalendar& grid = *calendar_->DrawCalendar1;
        for (int day = 1; day <= 31; ++day) {
            const model::TDateTime date = model::EncodeDate(2027, 3, day);
            const QPoint inPicture =
                grid.contentsRect().topLeft() +
                QPoint(grid.DayCellPoint(0, date) - 5, grid.DayCellPoint(1, date) + 5);
            if (picture.pixelColor(inPicture * picture.devicePixelRatio()) == QColor(Qt::red))
                pictured.push_back(day);
        }
    };
    calendar_->PrintCalendar1->trigger();
    EXPECT_EQ(pictured, (std::vector<int>{3, 10, 17, 24, 31}));
}

}  // namespace
}  // namespace calendar_tests
