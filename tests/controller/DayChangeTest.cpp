// A program left running into a new day: the day watch's deadline is the next local midnight
// (also across a change to or from summer time), and a new day drops yesterday's list and scans
// again, as a new start would.
#include <QLabel>
#include <QListWidget>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "controller/DayWatch.h"
#include "controller/RemList.h"
#include "controller/ReminderScan.h"
#include "controller/TodayFile.h"
#include "controller/fInvisible.h"
#include "editors/Details.h"
#include "peripheral/ColorButton.h"
#include "tests/controller/FileStamp.h"
#include "tests/controller/PopupFixture.h"
#include "tests/support/ScopedZone.h"

namespace controller_tests {
namespace {

using testing_support::ScopedZone;

struct MidnightCase {
    const char* name;
    int year, month, day, hour;
    std::time_t expected;  // seconds since the epoch
};

class MidnightTest : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(MidnightTest, TheDeadlineIsTheNextLocalMidnight) {
    ScopedZone zone("Europe/Berlin");
    const MidnightCase& c = GetParam();
    const model::TDateTime now =
        model::EncodeDate(c.year, c.month, c.day) + model::EncodeTime(c.hour, 0, 0);
    EXPECT_EQ(c.expected, controller::NextLocalMidnight(now));
}

INSTANTIATE_TEST_SUITE_P(
    Berlin, MidnightTest,
    ::testing::Values(
        // 2026-12-25 00:00 CET is 2026-12-24 23:00 UTC.
        MidnightCase{"Winter", 2026, 12, 24, 10, 1798153200},
        MidnightCase{"YearEnd", 2026, 12, 31, 23, 1798758000},
        // The day summer time begins is 23 hours long: 2026-03-30 00:00 CEST is 03-29 22:00 UTC.
        MidnightCase{"SummerTimeBegins", 2026, 3, 29, 12, 1774821600},
        // ... and the day it ends 25 hours: 2026-10-26 00:00 CET is 10-25 23:00 UTC.
        MidnightCase{"SummerTimeEnds", 2026, 10, 25, 1, 1792969200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DayWatch, GetsATimerFromTheSystem) {
    controller::TDayWatch watch;
    EXPECT_TRUE(watch.Watching());
}

TEST_F(PopupTest, ANewDayDropsYesterdaysListAndScansAgain) {
    clock_.Set(2026, 12, 24, 23, 50);
    StartWindows();
    Put(Reminder("Today", 0, 0));
    Put(Reminder("Tomorrow", 5, 1));
    dialogs_.ExpectModal("DetailForm", [](QDialog& dialog) {
        static_cast<TDetailForm&>(dialog).ColorButton1->click();
        return dialog.result();
    });
    controller_->StartReminderScan();
    ASSERT_TRUE(std::filesystem::exists(controller::kTodayFileName));
    SetLastWrite(controller::kTodayFileName,
                 model::EncodeDate(2026, 12, 24) + model::EncodeTime(23, 50, 0));
    auto* watch = controller_->findChild<controller::TDayWatch*>();
    ASSERT_NE(nullptr, watch);

    watch->Check();  // the same day: nothing
    clock_.Set(2026, 12, 25, 0, 0, 1);
    std::string shown;
    dialogs_.ExpectModal("DetailForm", [&](QDialog& dialog) {
        auto& popup = static_cast<TDetailForm&>(dialog);
        shown = popup.Label3->text().toStdString();
        popup.ColorButton1->click();
        return dialog.result();
    });
    watch->Check();

    EXPECT_EQ("Tomorrow description", shown);
    const std::vector<std::string> lines = controller::ReadTodayFile(controller::kTodayFileName);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Today is: 25/12/2026   Reminder set for : 29/12/2026 Tomorrow", lines.front());
    EXPECT_EQ(3, forms_.ListOfRems->RemList->count());
}

}  // namespace
}  // namespace controller_tests
