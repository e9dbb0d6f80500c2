// Without a notification area the monthly schedule stands in as the program's window: shown at
// start, and every way of closing it asks whether to end the program; "No" and a refused ending
// keep it shown. With a notification area, and once one comes, it is an ordinary window again;
// when the area goes away it stands in again.
#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "calendar/calendar.h"
#include "controller/FallbackWindow.h"
#include "controller/TrayHost.h"
#include "controller/fInvisible.h"
#include "tests/controller/ControllerFixture.h"

namespace controller_tests {
namespace {

class FallbackTest : public ControllerTest {
  protected:
    void Start(bool trayAvailable) {
        StartController();
        controller_->TrayHost1->Available = [this] { return trayAvailable_; };
        trayAvailable_ = trayAvailable;
        QObject::connect(controller_, &TController::Closed, [this] { ++closed_; });
        controller_->UseFallbackWindow(*forms_.Calendar);
    }
    // Lets the window's deferred hide handling run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    void QueueAlarm() {
        model::TDatabaseData alarm;
        alarm.AlarmTime = "21:45";
        alarm.Description = "Late show";
        controller_->QueueAlarm(alarm, controller_->State.DueCount);
    }

    bool trayAvailable_ = false;
    int closed_ = 0;
};

enum class Way { WindowClose, CloseButton, ExitItem };

void CloseBy(TfrmCalendar& calendar, Way way) {
    switch (way) {
        case Way::WindowClose:
            calendar.close();
            break;
        case Way::CloseButton:
            QTest::mouseClick(calendar.SpeedButton3, Qt::LeftButton);
            break;
        case Way::ExitItem:
            calendar.Exit1->trigger();
            break;
    }
}

struct CloseCase {
    const char* name;
    Way way;
    platform::DialogAnswer answer;
    bool alarmQueued;
    const char* queuedButton;  // the queued-alarms window's button, when it comes up
    bool ends;
};

class FallbackCloseTest : public FallbackTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FallbackCloseTest, ClosingAsksWhetherToEndTheProgram) {
    const CloseCase& c = GetParam();
    Start(false);
    ASSERT_TRUE(forms_.Calendar->isVisible());
    dialogs_.ExpectConfirm(TFallbackWindow::kEndQuestion, c.answer);
    if (c.alarmQueued) {
        QueueAlarm();
        dialogs_.ExpectModal("frmQueuedAlarms", [&](QDialog& dialog) {
            dialog.findChild<QPushButton*>(c.queuedButton)->click();
            return dialog.result();
        });
    }

    CloseBy(*forms_.Calendar, c.way);
    Settle();

    EXPECT_TRUE(dialogs_.AllUsed());
    EXPECT_EQ(c.ends ? 1 : 0, closed_);
    if (!c.ends) {
        EXPECT_TRUE(forms_.Calendar->isVisible());
        EXPECT_TRUE(controller_->FallbackWindow()->Standing());
    }
}

const CloseCase kCloseCases[] = {
    {"WindowCloseNo", Way::WindowClose, platform::DialogAnswer::No, false, "", false},
    {"WindowCloseCancel", Way::WindowClose, platform::DialogAnswer::Cancel, false, "", false},
    {"WindowCloseYes", Way::WindowClose, platform::DialogAnswer::Yes, false, "", true},
    {"CloseButtonNo", Way::CloseButton, platform::DialogAnswer::No, false, "", false},
    {"CloseButtonYes", Way::CloseButton, platform::DialogAnswer::Yes, false, "", true},
    {"ExitItemNo", Way::ExitItem, platform::DialogAnswer::No, false, "", false},
    {"ExitItemYes", Way::ExitItem, platform::DialogAnswer::Yes, false, "", true},
    {"YesButAlarmsKeepIt", Way::WindowClose, platform::DialogAnswer::Yes, true, "BitBtn2", false},
    {"YesAndAlarmsLetGo", Way::CloseButton, platform::DialogAnswer::Yes, true, "BitBtn1", true},
};

INSTANTIATE_TEST_SUITE_P(Ways, FallbackCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallbackTest, WithANotificationAreaNothingChanges) {
    Start(true);
    EXPECT_FALSE(forms_.Calendar->isVisible());
    controller_->ViewCalendar1Click();
    ASSERT_TRUE(forms_.Calendar->isVisible());
    QTest::mouseClick(forms_.Calendar->SpeedButton3, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(forms_.Calendar->isVisible());
    EXPECT_TRUE(dialogs_.Prompts().empty());
    EXPECT_EQ(0, closed_);
}

TEST_F(FallbackTest, ANotificationAreaThatComesLaterLetsTheWindowGo) {
    Start(false);
    ASSERT_TRUE(forms_.Calendar->isVisible());
    trayAvailable_ = true;
    emit controller_->TrayHost1->Changed(true);
    Settle();
    EXPECT_FALSE(forms_.Calendar->isVisible());
    // An ordinary window now: shown from the menu, closed without a question.
    controller_->ViewCalendar1Click();
    forms_.Calendar->close();
    Settle();
    EXPECT_FALSE(forms_.Calendar->isVisible());
    EXPECT_TRUE(dialogs_.Prompts().empty());
    EXPECT_EQ(0, closed_);
}

TEST_F(FallbackTest, ANotificationAreaThatGoesBringsTheWindowBackUntilOneComes) {
    Start(true);
    auto* looking = controller_->TrayHost1->findChild<QTimer*>("LookAgainTimer");
    ASSERT_NE(looking, nullptr);
    ASSERT_FALSE(forms_.Calendar->isVisible());
    EXPECT_FALSE(looking->isActive()) << "a tray that is there is not looked for";

    // The panel crashed: the tray host hears of it, looking or not.
    trayAvailable_ = false;
    controller_->TrayHost1->LookAgain();
    Settle();
    ASSERT_TRUE(forms_.Calendar->isVisible());
    EXPECT_TRUE(controller_->FallbackWindow()->Standing());
    EXPECT_TRUE(looking->isActive()) << "looks out for the next one";
    // The program's only window again: closing it asks.
    dialogs_.ExpectConfirm(TFallbackWindow::kEndQuestion, platform::DialogAnswer::No);
    QTest::mouseClick(forms_.Calendar->SpeedButton3, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(dialogs_.AllUsed());
    EXPECT_TRUE(forms_.Calendar->isVisible());

    // A panel again, found by the next look.
    trayAvailable_ = true;
    controller_->TrayHost1->LookAgain();
    Settle();
    EXPECT_FALSE(forms_.Calendar->isVisible());
    EXPECT_FALSE(controller_->FallbackWindow()->Standing());
    EXPECT_FALSE(looking->isActive());
    EXPECT_EQ(0, closed_);
}

TEST_F(FallbackTest, ANotificationAreaThatGoesAsTheProgramEndsBringsNothingUp) {
    Start(true);
    controller_->ReleaseFallbackWindow();
    trayAvailable_ = false;
    controller_->TrayHost1->LookAgain();
    Settle();
    EXPECT_FALSE(forms_.Calendar->isVisible());
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(FallbackTest, AWindowHiddenAsTheProgramEndsAsksNothing) {
    Start(false);
    controller_->ReleaseFallbackWindow();
    forms_.Calendar->hide();
    Settle();
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(FallbackTest, AMinimisedWindowAsksNothing) {
    Start(false);
    forms_.Calendar->showMinimized();
    Settle();
    EXPECT_TRUE(dialogs_.Prompts().empty());
    EXPECT_EQ(0, closed_);
}

}  // namespace
}  // namespace controller_tests
