// What the controller's start-up share leaves behind: the reminder store in the current directory,
// the date format in the registry, and today's list read back or a stale one deleted.
#include <sys/stat.h>
#include <QAction>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "controller/fInvisible.h"
#include "model/DateText.h"
#include "store/QDB.h"
#include "tests/controller/ControllerFixture.h"

namespace controller_tests {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ControllerTest, FirstStartCreatesAnEmptyStoreAndStoresTheDateFormat) {
    StartController();

    EXPECT_EQ(21u, fs::file_size(dir_.File("reminder.qdb")));
    EXPECT_TRUE(controller_->MonthKeyList.empty());
    // The offered format in the system's order (dd/MM/yy), with "/" for the system's separator.
    EXPECT_EQ("dd/mm/yyyy", controller_->State.TheDateFormat);
    const std::string registry = ReadAll(dir_.File("registry.reg"));
    EXPECT_NE(std::string::npos, registry.find("Software\\Pellmark]")) << registry;
    EXPECT_NE(std::string::npos, registry.find("\"TheDateFormat\"=\"dd/mm/yyyy\"")) << registry;
    EXPECT_FALSE(controller_->State.TodayFileLoaded);
    EXPECT_FALSE(controller_->Timer1->isActive());
    EXPECT_FALSE(controller_->Timer2->isActive());
    EXPECT_FALSE(controller_->StopAnimation1->isVisible());
}

TEST_F(ControllerTest, AStoreWithoutItsDateFormatIsReadByTheFormatOfItsKeys) {
    {
        store::TQDB store;
        store.setFileName(dir_.File("reminder.qdb"));
        const std::string block = "05-06-1996\0\005-17-1996\0Mum\0"s;
        store.AddItem(block.data(), std::int32_t(block.size()), "05-17-1996 Mum");
        store.Close();
        platform::RegHandle key = 0;
        ASSERT_EQ(platform::kRegSuccess,
                  registry_.CreateKey(platform::Hive::CurrentUser, "Software\\Pellmark", key));
        registry_.CloseKey(key);
    }
    StartController();
    // The key exists without the value: chosen as on a first start, from the stored keys.
    EXPECT_EQ("mm-dd-yyyy", controller_->State.TheDateFormat);
    EXPECT_EQ(model::ParseDateText("05-06-1996"), model::EncodeDate(1996, 5, 6));
}

TEST_F(ControllerTest, StartsResetEvenWhenStateWasLeftSet) {
    CreateWindows();
    controller_->State.DueCount = 4;
    controller_->State.TodayFileLoaded = true;
    controller_->State.CurrentAlarmRow = 2;
    controller_->State.DontShowAgain = true;
    controller_->FormCreate();
    EXPECT_EQ(0, controller_->State.DueCount);
    EXPECT_FALSE(controller_->State.TodayFileLoaded);
    EXPECT_EQ(0, controller_->State.CurrentAlarmRow);
    EXPECT_FALSE(controller_->State.DontShowAgain);
}

TEST_F(ControllerTest, TodayFileOfAnEarlierDayIsDeletedUnread) {
    WriteFile(dir_.File("today.txt"), "Today is: 23/12/2026   Reminder set for : x\r\nold\r\n");
    ASSERT_TRUE(SetLastWrite(dir_.File("today.txt"), model::EncodeDate(2026, 12, 23) + 0.99));

    StartController();

    EXPECT_FALSE(fs::exists(dir_.File("today.txt")));
    EXPECT_TRUE(controller_->TodayTextList.empty());
    EXPECT_FALSE(controller_->State.TodayFileLoaded);
    EXPECT_FALSE(controller_->Timer1->isActive());
    EXPECT_FALSE(controller_->StopAnimation1->isVisible());
}

TEST_F(ControllerTest, TodayFileOfTodayIsReadAndStartsTheAnimation) {
    WriteFile(dir_.File("today.txt"),
              "Today is: 24/12/2026   Reminder set for : 24/12/2026 Party\r\n"
              "Bring cake\r\n"
              "Today is: 24/12/2026   Reminder set for : 31/12/2026 Rent\r\n"
              "\r\n"
              "   pay it\r\n");
    ASSERT_TRUE(SetLastWrite(dir_.File("today.txt"), model::EncodeDate(2026, 12, 24) + 0.01));

    StartController();

    EXPECT_TRUE(fs::exists(dir_.File("today.txt")));
    const std::vector<std::string> expected = {
        "Today is: 24/12/2026   Reminder set for : 24/12/2026 Party", "Bring cake", "  ",
        "Today is: 24/12/2026   Reminder set for : 31/12/2026 Rent",  "pay it",
    };
    EXPECT_EQ(expected, controller_->TodayTextList);
    EXPECT_TRUE(controller_->State.TodayFileLoaded);
    EXPECT_TRUE(controller_->Timer1->isActive());
    EXPECT_TRUE(controller_->StopAnimation1->isVisible());
}

TEST_F(ControllerTest, TodayFileOthersCouldHaveWrittenIsNotReadAndTheUserIsTold) {
    const std::string file = dir_.File("today.txt");
    WriteFile(file, "Today is: 24/12/2026   Reminder set for : 24/12/2026 Planted\r\n");
    ASSERT_TRUE(SetLastWrite(file, model::EncodeDate(2026, 12, 24) + 0.01));
    ASSERT_EQ(0, ::chmod(file.c_str(), 0666));
    dialogs_.ExpectMessage(
        QString::fromStdString(file) +
        " is not read: every user may write it.\n\nToday's list is made afresh.");

    StartController();

    EXPECT_TRUE(controller_->TodayTextList.empty());
    EXPECT_FALSE(controller_->State.TodayFileLoaded);
    EXPECT_FALSE(controller_->Timer1->isActive());
}

TEST_F(ControllerTest, ExistingStoreKeysAreListed) {
    StartController();
    const std::string block(13, '\0');
    controller_->QDB1.AddItem(block.data(), 13, "24/12/2026 Party");
    controller_->QDB1.AddItem(block.data(), 13, "01/01/2027 New year");
    controller_->QDB1.Close();

    controller_->FormCreate();
    EXPECT_EQ(2u, controller_->MonthKeyList.size());
    EXPECT_EQ(fs::path(dir_.File("reminder.qdb")), fs::path(controller_->QDB1.FileName()));
}

}  // namespace
}  // namespace controller_tests
