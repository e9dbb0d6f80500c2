// The running program follows its reminders: one stored in the editor, one that came with a file
// changed elsewhere and an alarm set minutes ahead come up without a restart, each once, as a
// start-up scan would bring them up; queued alarms follow edits and deletes; pop-ups come one
// after another, never one inside another, also when a new day begins while one is open.
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/AlarmCheck.h"
#include "controller/AlarmTable.h"
#include "controller/DateFormatChange.h"
#include "controller/DayWatch.h"
#include "controller/RemList.h"
#include "controller/ReminderScan.h"
#include "controller/TodayFile.h"
#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "model/EventTypeBlock.h"
#include "model/ReminderService.h"
#include "peripheral/ColorButton.h"
#include "store/QDB.h"
#include "tests/controller/PopupFixture.h"

namespace controller_tests {
namespace {

class LiveTest : public PopupTest {
  protected:
    // The windows as at a start, with the event type "Birthday" and a sound of its own.
    void Open() {
        {
            store::TQDB events;
            events.OpenFile(std::filesystem::absolute("Events.qdb").string());
            const std::string block = model::BuildEventBlock({"birthday.wav", "Birthday", ""});
            events.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                           model::EventTypeKey("Birthday"));
            events.Close();
        }
        StartWindows();
        controller_->OpenStore(forms_.EventEditor->QDBEvents,
                               std::filesystem::absolute("Events.qdb").string());
        forms_.EventEditor->FormCreate();
        forms_.Database->BuildWindow();
    }
    // Then the start-up scan, with what follows it.
    void Start() {
        if (!controller_) Open();
        controller_->StartReminderScan();
    }
    // The event loop runs on: what a change posted is done.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // A pop-up answered with OK; its third and fourth lines are recorded, and whether another
    // pop-up was open at the time.
    void ExpectPopup(std::function<void()> meanwhile = {}) {
        dialogs_.ExpectModal("DetailForm", [this, meanwhile](QDialog& dialog) {
            auto& popup = static_cast<TDetailForm&>(dialog);
            if (++open_ > 1) ADD_FAILURE() << "a pop-up inside another";
            shown_.push_back((popup.Label4->text() + "|" + popup.Label3->text()).toStdString());
            if (meanwhile) meanwhile();
            popup.ColorButton1->click();
            --open_;
            return dialog.result();
        });
    }
    model::TReminderFields Alarmed(const std::string& text, const char* alarm) const {
        model::TReminderFields fields = Reminder(text, 0, 0);
        fields.EventFrequency = model::efOneOff;
        fields.AlarmTime = alarm;
        return fields;
    }
    std::vector<std::string> PendingTimes() const {
        std::vector<std::string> times;
        const TAlarmTable& table = controller_->StringGrid1;
        for (std::size_t row = 0; row < table.RowCount(); ++row)
            if (!table.Cell(row, acTime).empty()) times.push_back(table.Cell(row, acTime));
        return times;
    }
    TReminderService& Service() { return forms_.Database->Service(); }

    std::vector<std::string> shown_;
    int open_ = 0;
};

TEST_F(LiveTest, APopupOpenAcrossMidnightLetsTheNewDaysRemindersComeUpAfterIt) {
    clock_.Set(2026, 12, 24, 23, 59);
    Open();
    Put(Reminder("Eve", 0, 0));
    Put(Reminder("Boxing", 1, 1));
    ExpectPopup([this] {
        // The day watch speaks inside the open pop-up's loop.
        clock_.Set(2026, 12, 25, 0, 0, 1);
        controller_->findChild<controller::TDayWatch*>()->Check();
        EXPECT_EQ(1u, shown_.size()) << "the new day's pop-up did not wait";
    });
    ExpectPopup();
    Start();

    EXPECT_EQ(
        (std::vector<std::string>{"Birthday Reminder for: 24/12/2026 Eve|Eve description",
                                  "Birthday Reminder for: 25/12/2026 Boxing|Boxing description"}),
        shown_);
    // The new day's list holds the new day's reminder once, and nothing of the day before.
    EXPECT_EQ(
        "Today is: 25/12/2026   Reminder set for : 25/12/2026 Boxing\r\nBoxing description\r\n",
        ReadFile(controller::kTodayFileName));
    ASSERT_EQ(3, forms_.ListOfRems->RemList->count());
    EXPECT_TRUE(forms_.ListOfRems->RemList->item(0)->text().endsWith("Boxing:"));
}

TEST_F(LiveTest, AReminderAcceptedInTheEditorIsListedQuietlyAndComesUpNoMoreThatDay) {
    WriteFile(controller::kTodayFileName,
              "Today is: 24/12/2026   Reminder set for : 30/12/2026 Morning\r\nfirst\r\n");
    Start();
    TfrmDatabase& editor = *forms_.Database;
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    forms_.PickADate->DrawCalendar1->setSelectedDate(Today());
    QTest::mouseClick(forms_.PickADate->BitBtn1, Qt::LeftButton);
    editor.eDateText->setFocus();
    QTest::keyClicks(editor.eDateText, "Dentist");
    QTest::mouseClick(editor.EventFrequencyItems->button(model::efWeekly), Qt::LeftButton);
    editor.cboType->setCurrentText("Birthday");
    QTest::mouseClick(editor.btnAccept, Qt::LeftButton);
    Settle();

    // No pop-up (none was expected) and no sound; listed after the morning's entry.
    EXPECT_TRUE(sound_.played.empty());
    EXPECT_EQ(
        "Today is: 24/12/2026   Reminder set for : 30/12/2026 Morning\r\nfirst\r\n"
        "Today is: 24/12/2026   Reminder set for : 24/12/2026 Dentist\r\n\r\n",
        ReadFile(controller::kTodayFileName));
    ASSERT_FALSE(forms_.ListOfRems->RemList->findItems("Dentist:", Qt::MatchEndsWith).isEmpty());
    EXPECT_TRUE(controller_->Timer1->isActive());
    // Moved on as the scan moves it: a later start of the day finds nothing to bring up.
    const std::string moved = model::ReminderKey(DateText(Today() + 7), "Dentist");
    EXPECT_TRUE(Holds(moved));
    // The editor still shows the reminder it accepted, under its new key.
    EXPECT_EQ(moved, editor.SelectedKey());
    EXPECT_EQ("Dentist", editor.eDateText->text().toStdString());
    controller::TReminderScan later(*controller_);
    EXPECT_EQ(0, later.ScanReminders());
    // The tray shows what came up, by name.
    controller_->TrayIcon1Click();
    EXPECT_TRUE(forms_.Details->isVisible());
    EXPECT_TRUE(forms_.Details->Label4->text().endsWith("Dentist"));
}

TEST_F(LiveTest, AnAlarmSetMinutesAheadRingsAndItsRowFollowsEditsAndDeletes) {
    Start();
    controller::QueueHandSetAlarm(*controller_, [] {
        model::TDatabaseData alarm;
        alarm.AlarmTime = "12:00";
        alarm.Description = "Lunch";
        return alarm;
    }());
    const std::string key = Service().Accept(Alarmed("Train", "10:33"), "", true).Key;
    Settle();
    EXPECT_EQ((std::vector<std::string>{"12:00", "10:33"}), PendingTimes());
    EXPECT_TRUE(sound_.played.empty());

    // An edited alarm time moves its row; a delete takes it away; the hand-set one stays.
    Service().Accept(Alarmed("Train", "10:40"), key, false);
    Settle();
    EXPECT_EQ((std::vector<std::string>{"12:00", "10:40"}), PendingTimes());
    Service().Delete(key);
    Settle();
    EXPECT_EQ(std::vector<std::string>{"12:00"}, PendingTimes());

    Service().Accept(Alarmed("Bus", "10:31"), "", true);
    Settle();
    clock_.Set(2026, 12, 24, 10, 31, 1);
    ExpectPopup();
    controller::CheckAlarms(*controller_);
    EXPECT_EQ(std::vector<std::string>{"Birthday Reminder for: 24/12/2026 Bus|Bus description"},
              shown_);
    EXPECT_EQ(std::vector<std::string>{"12:00"}, PendingTimes());
}

TEST_F(LiveTest, AReminderFromAChangedFileComesUpAndItsProgramIsAskedForFirst) {
    Start();
    Put(Reminder("Synced", 5, 0));
    model::TReminderFields backup = Reminder("Backup", 0, 0);
    backup.RunProgram = "/usr/bin/backup --all";
    Put(backup);
    model::TReminderFields declined = Reminder("Wipe", 0, 0);
    declined.RunProgram = "/usr/bin/wipe";
    Put(declined);
    Put(Alarmed("Call", "10:31"));
    // In key order: Backup, Call (queued), Wipe, Synced.
    dialogs_.ExpectConfirm({}, platform::DialogAnswer::Yes);
    dialogs_.ExpectConfirm({}, platform::DialogAnswer::No);
    ExpectPopup();
    emit controller_->StoreChanged();
    Settle();

    EXPECT_EQ(std::vector<std::string>{"/usr/bin/backup --all"}, launcher_.started);
    EXPECT_TRUE(dialogs_.Prompts().front().text.contains("Backup"));
    EXPECT_TRUE(dialogs_.Prompts().front().text.contains("/usr/bin/backup --all"));
    EXPECT_EQ(
        std::vector<std::string>{"Birthday Reminder for: 29/12/2026 Synced|Synced description"},
        shown_);
    EXPECT_EQ(std::vector<std::string>{"10:31"}, PendingTimes());

    // Nothing comes up twice: another change of the file brings nothing new.
    emit controller_->StoreChanged();
    Settle();
    EXPECT_EQ(1u, shown_.size());
    EXPECT_EQ(std::vector<std::string>{"10:31"}, PendingTimes());
    clock_.Set(2026, 12, 24, 10, 31, 1);
    ExpectPopup();
    controller::CheckAlarms(*controller_);
    EXPECT_EQ("Birthday Reminder for: 24/12/2026 Call|Call description", shown_.back());
}

TEST_F(LiveTest, AnImportIsFollowedQuietlyAndANewDateStyleBringsNothingUpAgain) {
    Start();
    // An import stores its reminders in one save and reports them together.
    Service().InOneSave([this] {
        Service().Accept(Reminder("Imported due", 4, 0), "", true);
        Service().Accept(Alarmed("Imported alarm", "10:45"), "", true);
        Service().Accept(Reminder("Imported later", 9, 3), "", true);
    });
    Settle();
    EXPECT_NE(std::string::npos, ReadFile(controller::kTodayFileName).find("Imported due"));
    EXPECT_EQ(std::vector<std::string>{"10:45"}, PendingTimes());

    // Every key rewritten: the alarm follows its reminder, and nothing comes up a second time.
    ChangeDateFormat(*controller_, "yyyy-mm-dd");
    Settle();
    EXPECT_EQ(std::vector<std::string>{"10:45"}, PendingTimes());
    EXPECT_TRUE(Holds(controller_->StringGrid1.State(controller_->StringGrid1.RowCount() - 1).Key));
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(sound_.played.empty());
}

TEST_F(LiveTest, CloseChosenWhileAPopupIsOpenAsksAboutQueuedAlarmsAfterItsAnswer) {
    Start();
    Service().Accept(Alarmed("Train", "18:00"), "", true);
    Settle();
    Put(Reminder("Synced", 5, 0));
    bool closed = false;
    QObject::connect(controller_, &TController::Closed, [&] { closed = true; });
    ExpectPopup([this] { controller_->Close1Click(); });
    dialogs_.ExpectModal("frmQueuedAlarms", [this](QDialog& dialog) {
        if (open_ > 0) ADD_FAILURE() << "the question came inside the pop-up";
        static_cast<TfrmQueuedAlarms&>(dialog).BitBtn1->click();
        return dialog.result();
    });
    emit controller_->StoreChanged();
    Settle();
    EXPECT_TRUE(closed);
}

TEST_F(LiveTest, ATrayClickAfterASnoozeDoesNotShowTheSnoozedAlarmAgain) {
    Start();
    model::TDatabaseData alarm;
    alarm.AlarmTime = "10:30";
    alarm.Description = "Tea";
    controller::QueueHandSetAlarm(*controller_, alarm);
    dialogs_.ExpectModal("DetailForm", [](QDialog& dialog) {
        auto& popup = static_cast<TDetailForm&>(dialog);
        popup.SpeedButton1Click();
        return dialog.result();
    });
    controller::CheckAlarms(*controller_);
    ASSERT_EQ(1u, controller_->StringGrid1.PendingCount());

    controller_->TrayIcon1Click();
    EXPECT_FALSE(forms_.Details->isVisible());
    EXPECT_TRUE(forms_.Calendar->isVisible());
}

}  // namespace
}  // namespace controller_tests
