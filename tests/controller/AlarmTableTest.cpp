// The alarm table: where queued alarms go, when alarms count as pending, how the queued-alarms
// question lists them, and what closing the program does with and without them.
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "tests/controller/ControllerFixture.h"

namespace controller_tests {
namespace {

TAlarmRow Alarm(const std::string& time, const std::string& type, const std::string& text) {
    return {time, type, text, "", "", "0"};
}

TEST(AlarmTable, PendingExactlyWhileSomeRowHoldsATime) {
    TAlarmTable table;
    EXPECT_EQ(1u, table.RowCount());
    EXPECT_FALSE(table.AlarmsPending());
    table.Put(3, Alarm("", "Birthday", "done already"));
    EXPECT_FALSE(table.AlarmsPending());
    table.Put(2, Alarm("07:15", "", "wake"));
    EXPECT_TRUE(table.AlarmsPending());
    table.Cell(2, acTime).clear();
    EXPECT_FALSE(table.AlarmsPending());
}

TEST(AlarmTable, ListsQueuedAlarmsInRowOrderSkippingEmptyRows) {
    TAlarmTable table;
    table.Put(0, Alarm("", "Gone", "finished"));
    table.Put(2, Alarm("18:00", "Meeting", "Board"));
    table.Put(4, Alarm("09:30", "", "Call the bank"));
    const std::vector<std::string> expected = {"18:00   Meeting   Board",
                                               "09:30      Call the bank"};
    EXPECT_EQ(expected, table.QueuedAlarmLines());
}

TEST_F(ControllerTest, QueueAlarmUsesTheGivenRowAndCountsIt) {
    StartController();
    // Two reminders were brought up before (pop-ups count too), so the alarm lands in row 2.
    controller_->State.DueCount = 2;
    model::TDatabaseData record;
    record.AlarmTime = "14:05";
    record.EventType = "Dentist";
    record.Description = "Check-up";
    record.RunProgram = "/usr/bin/true";
    record.DateText = "Teeth";
    record.ReminderFrequencyDays = 7;
    record.EventDate = model::EncodeDate(2026, 12, 24);
    controller_->QueueAlarm(record, controller_->State.DueCount);

    EXPECT_EQ(3, controller_->State.DueCount);
    EXPECT_EQ(3u, controller_->StringGrid1.RowCount());
    EXPECT_EQ((TAlarmRow{"14:05", "Dentist", "Check-up", "/usr/bin/true", "Teeth", "7"}),
              controller_->StringGrid1.Row(2));
    EXPECT_TRUE(controller_->StringGrid1.Row(1)[acTime].empty());
    EXPECT_TRUE(controller_->Timer2->isActive());
    EXPECT_TRUE(controller_->AlarmsPending());
}

TEST_F(ControllerTest, ClosingWithoutQueuedAlarmsAsksNothing) {
    StartController();
    int closed = 0;
    QObject::connect(controller_, &TController::Closed, [&] { ++closed; });
    controller_->Close1Click();
    EXPECT_EQ(1, closed);
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

struct CloseCase {
    const char* name;
    const char* button;
    bool closes;
};

class CloseWithAlarmsTest : public ControllerTest,
                            public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithAlarmsTest, TheQueuedAlarmsWindowDecides) {
    StartController();
    model::TDatabaseData handSet;
    handSet.AlarmTime = "21:45";
    handSet.EventType = "Film";
    handSet.Description = "Late show at the caf\xE9";  // written by an older installation
    controller_->QueueAlarm(handSet, 0);
    controller_->StringGrid1.Put(1, {"", "Old", "fired before", "", "", "0"});
    // A stale answer must not count.
    if (!GetParam().closes) forms_.QueuedAlarms->BitBtn1Click();
    QStringList listed;
    dialogs_.ExpectModal("frmQueuedAlarms", [&](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("ListBox1");
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        dialog.findChild<QPushButton*>(GetParam().button)->click();
        return dialog.result();
    });
    int closed = 0;
    QObject::connect(controller_, &TController::Closed, [&] { ++closed; });

    controller_->Close1Click();

    EXPECT_EQ(QStringList{QString::fromUtf8("21:45   Film   Late show at the caf\u00E9")}, listed);
    EXPECT_EQ(GetParam().closes ? 1 : 0, closed);
    EXPECT_EQ(GetParam().closes, forms_.QueuedAlarms->Confirmed());
}

INSTANTIATE_TEST_SUITE_P(Buttons, CloseWithAlarmsTest,
                         ::testing::Values(CloseCase{"OkClose", "BitBtn1", true},
                                           CloseCase{"CancelClose", "BitBtn2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controller_tests
