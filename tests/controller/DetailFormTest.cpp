// The reminder pop-up as its user meets it: the band that reveals the snooze area, OK with and
// without "Disable", the snooze of an alarm and of a reminder, the alarm timer while it is up,
// and its right-click menu.
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <optional>

#include "controller/AlarmCheck.h"
#include "controller/Dragblot.h"
#include "controller/KeptAlarms.h"
#include "controller/TodayFile.h"
#include "controller/fInvisible.h"
#include "editors/Details.h"
#include "model/ClockText.h"
#include "peripheral/ColorButton.h"
#include "platform/gui/Dialogs.h"
#include "tests/controller/PopupFixture.h"

namespace controller_tests {
namespace {

class DetailFormTest : public PopupTest {
  protected:
    TDetailForm& Popup() { return *forms_.Details; }
    // Shows the pop-up modally with `user` standing in for the user.
    void ShowWith(std::function<void(TDetailForm&)> user) {
        dialogs_.ExpectModal("DetailForm", [user](QDialog& dialog) {
            user(static_cast<TDetailForm&>(dialog));
            return dialog.result();
        });
        platform::dialogs().ExecModal(Popup());
    }
    // Right-clicks `control` at `at` (its own coordinates); where the menu opened, if it did.
    std::optional<QPoint> MenuOnRightClick(QWidget* control, QPoint at = {40, 100}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &event);
        std::optional<QPoint> place;
        if (Popup().PopupMenu1->isVisible()) place = Popup().PopupMenu1->pos();
        Popup().PopupMenu1->hide();
        return place;
    }
    bool MenuOpensOnRightClick() { return MenuOnRightClick(Popup().Blotter1).has_value(); }
};

struct BandCase {
    const char* name;
    int x, y;
    int before, after;
};

class RevealBandTest : public DetailFormTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RevealBandTest, OnlyTheBottomLeftBandRevealsTheSnoozeArea) {
    StartWindows();
    const BandCase& c = GetParam();
    Popup().setFixedHeight(c.before);
    Popup().Blotter1MouseMove(c.x, c.y);
    EXPECT_EQ(c.after, Popup().height());
}

INSTANTIATE_TEST_SUITE_P(Pointer, RevealBandTest,
                         ::testing::Values(BandCase{"BandTop", 0, 174, 184, 292},
                                           BandCase{"BandBottom", 31, 183, 184, 292},
                                           BandCase{"RightOfTheBand", 32, 178, 184, 184},
                                           BandCase{"BelowTheBandKeepsTheArea", 5, 200, 292, 292},
                                           BandCase{"AboveTheBandHidesIt", 5, 173, 292, 184},
                                           BandCase{"Description", 200, 151, 292, 184}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailFormTest, ThePointerRevealsTheSnoozeAreaAndOkHidesItAgain) {
    StartWindows();
    ShowWith([](TDetailForm& popup) {
        EXPECT_EQ(TDetailForm::kShownHeight, popup.height());
        // Growing and shrinking, the window stays where it came up.
        const QPoint shownAt = popup.pos();
        QTest::mouseMove(popup.Blotter1, {8, 178});
        EXPECT_EQ(TDetailForm::kSnoozeHeight, popup.height());
        EXPECT_EQ(shownAt, popup.pos());
        QTest::mouseMove(popup.ColorButton1, {10, 10});
        EXPECT_EQ(TDetailForm::kShownHeight, popup.height());
        EXPECT_EQ(shownAt, popup.pos());
        popup.reject();
    });
}

TEST_F(DetailFormTest, OkDisablesTheReminderShownNotTheLastOneScanned) {
    StartWindows();
    model::TReminderFields shown = Reminder("Anna", 10, 3);
    shown.FirstReminder = 5;
    const std::string shownKey = Put(shown);
    const model::TReminderFields other = Reminder("Bert", 12, 3);
    const std::string otherKey = Put(other);
    controller_->State.CurrentReminderKey = otherKey;
    model::TPopupContent content;
    content.OfferDisable = true;
    content.Subject.Key = shownKey;
    Popup().Hold(content);

    ShowWith([](TDetailForm& popup) {
        QTest::mouseClick(popup.cbxDisable, Qt::LeftButton, {}, {5, 5});
        QTest::mouseClick(popup.ColorButton1, Qt::LeftButton);
    });

    const model::TReminderFields disabled = Stored(shownKey);
    EXPECT_TRUE(disabled.Cancelled);
    EXPECT_EQ(shown.EventDate, disabled.NextReminderDate);
    EXPECT_EQ(other, Stored(otherKey));
    EXPECT_TRUE(controller_->State.AlarmAcknowledged);
    // OK resizes nothing, and the next showing has the same size.
    EXPECT_EQ(QSize(TDetailForm::kWidth, TDetailForm::kShownHeight), Popup().size());
    // A ticked box cannot be changed in the next showing.
    ShowWith([](TDetailForm& popup) {
        EXPECT_FALSE(popup.cbxDisable->isEnabled());
        EXPECT_EQ(QSize(TDetailForm::kWidth, TDetailForm::kShownHeight), popup.size());
        popup.reject();
    });
}

TEST_F(DetailFormTest, AHiddenDisableBoxDisablesNothing) {
    StartWindows();
    model::TReminderFields fields = Reminder("Anna", 10, 0);
    fields.FirstReminder = 5;
    const std::string key = Put(fields);
    model::TPopupContent offered;
    offered.OfferDisable = true;
    offered.Subject.Key = key;
    Popup().Hold(offered);
    ShowWith([](TDetailForm& popup) {
        QTest::mouseClick(popup.cbxDisable, Qt::LeftButton, {}, {5, 5});
        popup.reject();
    });
    // The next reminder offers no "Disable" (an alarm, say): OK leaves it alone.
    model::TPopupContent alarm = offered;
    alarm.OfferDisable = false;
    Popup().Hold(alarm);
    ShowWith([](TDetailForm& popup) {
        EXPECT_FALSE(popup.cbxDisable->isVisible());
        EXPECT_FALSE(popup.cbxDisable->isChecked());
        popup.ColorButton1->click();
    });
    EXPECT_EQ(fields, Stored(key));
}

struct ShownCase {
    const char* name;
    model::TPopupOccasion::Kind what;
    const char* eventType;
    const char* dateText;
    const char* description;
    QString named;  // the line under today's date
    QString shownDescription;
};

class ShownTextsTest : public DetailFormTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownTextsTest, StoredTextsAreDecodedAndTheTypeCutAsShown) {
    const ShownCase& c = GetParam();
    StartWindows();
    model::TDatabaseData record;
    record.EventDate = Today();
    record.EventType = c.eventType;
    record.DateText = c.dateText;
    record.Description = c.description;
    const std::string format = controller_->State.TheDateFormat;
    Popup().Hold(model::PopupContent(record, "key", format, {c.what, model::Now()}));
    ShowWith([&](TDetailForm& popup) {
        EXPECT_EQ(
            QString::fromUtf8("Today\u2019s Date: ") + QString::fromStdString(DateText(Today())),
            popup.Label2->text());
        EXPECT_EQ(c.named.arg(QString::fromStdString(DateText(Today()))), popup.Label4->text());
        EXPECT_EQ(c.shownDescription, popup.Label3->text());
        popup.reject();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextsTest,
    ::testing::Values(
        ShownCase{"Utf8", model::TPopupOccasion::Due, "Caf\xC3\xA9", "Anna", "Cake",
                  QString::fromUtf8("Caf\u00E9 Reminder for: %1 Anna"), "Cake"},
        ShownCase{"Windows1252", model::TPopupOccasion::Missed, "Caf\xE9", "J\xFCrgen",
                  "Torte f\xFCr \x80 5",
                  QString::fromUtf8("Caf\u00E9 Reminder for: %1 J\u00FCrgen"),
                  QString::fromUtf8("Torte f\u00FCr \u20AC 5")},
        ShownCase{"LongTypeCutToFortyWithItsCaption", model::TPopupOccasion::Due,
                  "Anniversary of the f\xF6unding", "Club", "",
                  QString::fromUtf8("Anniversary of the f\u00F6unding Reminder for%1 Club"), ""},
        ShownCase{"AlarmNotCut", model::TPopupOccasion::Alarm, "Anniversary of the founding",
                  "Club", "", "Anniversary of the founding Reminder for: %1 Club", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What a person typed is shown as typed: a description or date text holding markup is not drawn
// as rich text (the tags hidden, the rest bold), and a tag naming a file does not load it.
TEST_F(DetailFormTest, MarkupInStoredTextsShowsAsWritten) {
    StartWindows();
    model::TDatabaseData record;
    record.EventDate = Today();
    record.EventType = "Bins";
    record.DateText = "<i>Bin</i> day";
    record.Description = "<b>Bins</b> & recycling <img src=\"/etc/passwd\">";
    Popup().Hold(model::PopupContent(record, "key", controller_->State.TheDateFormat,
                                     {model::TPopupOccasion::Due, model::Now()}));
    ShowWith([&](TDetailForm& popup) {
        for (QLabel* label : {popup.Label3, popup.Label4}) {
            // Drawn as plain text the tags take room; drawn as rich text they would not.
            const int written = QFontMetrics(label->font()).horizontalAdvance(label->text());
            EXPECT_GE(label->sizeHint().width(), written) << label->text().toStdString();
        }
        popup.reject();
    });
}

TEST_F(DetailFormTest, TheMenuOpensOnlyAfterOkWasPressedOnce) {
    StartWindows();
    EXPECT_FALSE(MenuOpensOnRightClick());
    ShowWith([](TDetailForm& popup) { popup.ColorButton1->click(); });
    Popup().show();
    EXPECT_TRUE(MenuOpensOnRightClick());
    Popup().hide();
}

TEST_F(DetailFormTest, TheMenuOpensWhereTheStatusLineWasClicked) {
    StartWindows();
    ShowWith([](TDetailForm& popup) { popup.ColorButton1->click(); });
    Popup().show();
    // A point of the status line, in the window's coordinates.
    const QPoint inWindow(173, 92);
    const QPoint onScreen = Popup().frameGeometry().topLeft() + inWindow;
    ASSERT_NE(inWindow, onScreen) << "the window came up in the screen's corner";
    EXPECT_EQ(onScreen,
              MenuOnRightClick(Popup().Label1, Popup().Label1->mapFrom(&Popup(), inWindow)));
    Popup().hide();
}

TEST_F(DetailFormTest, DisableCoversNoTextAndStaysInTheShownPart) {
    StartWindows();
    model::TPopupContent content;
    content.OfferDisable = true;
    content.Status = "Next Reminder in 3 Days";
    content.Description.Tail = {{"A description that runs across the window", false}};
    Popup().Hold(content);
    ShowWith([](TDetailForm& popup) {
        const QRect disable = popup.cbxDisable->geometry();
        EXPECT_TRUE(popup.cbxDisable->isVisible());
        EXPECT_LE(disable.bottom(), TDetailForm::kShownHeight);
        for (QWidget* text : std::initializer_list<QWidget*>{
                 popup.Label1, popup.Label2, popup.Label3, popup.Label4, popup.ColorButton1})
            EXPECT_FALSE(disable.intersects(text->geometry())) << text->objectName().toStdString();
        popup.reject();
    });
}

TEST_F(DetailFormTest, DontShowAgainDropsTodaysListAndLeavesTheReminder) {
    StartWindows();
    const model::TReminderFields fields = Reminder("Anna", 0, 0);
    const std::string key = Put(fields);
    WriteFile(controller::kTodayFileName, "Today is: x\r\n");
    model::TPopupContent content;
    content.Subject.Key = key;
    Popup().Hold(content);
    ShowWith([](TDetailForm& popup) { popup.Dontshowthisreminderagain1->trigger(); });
    EXPECT_FALSE(std::filesystem::exists(controller::kTodayFileName));
    EXPECT_TRUE(controller_->State.DontShowAgain);
    EXPECT_EQ(fields, Stored(key));
}

class MenuCloseTest : public DetailFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuCloseTest, CloseLeavesTheAcknowledgementAsItWas) {
    StartWindows();
    controller_->State.AlarmAcknowledged = GetParam();
    ShowWith([](TDetailForm& popup) { popup.Cancel1->trigger(); });
    EXPECT_EQ(GetParam(), controller_->State.AlarmAcknowledged);
    EXPECT_FALSE(Popup().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Acknowledged, MenuCloseTest, ::testing::Bool());

class AlarmTimerTest : public DetailFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AlarmTimerTest, TheAlarmCheckIsOffWhileShownAndBackOnlyWithAlarmsQueued) {
    StartWindows();
    const bool queued = GetParam();
    if (queued) {
        model::TDatabaseData alarm;
        alarm.AlarmTime = "18:00";
        controller::QueueHandSetAlarm(*controller_, alarm);
    }
    controller_->Timer2->start();
    bool activeWhileShown = true;
    ShowWith([&](TDetailForm& popup) {
        activeWhileShown = controller_->Timer2->isActive();
        popup.ColorButton1->click();
    });
    EXPECT_FALSE(activeWhileShown);
    EXPECT_EQ(queued, controller_->Timer2->isActive());
}

INSTANTIATE_TEST_SUITE_P(Queued, AlarmTimerTest, ::testing::Bool());

TEST_F(DetailFormTest, TheFlashTimerBlinksTheDescription) {
    StartWindows();
    Popup().show();
    ASSERT_TRUE(Popup().Label3->isVisible());
    Popup().Timer1Timer();
    EXPECT_FALSE(Popup().Label3->isVisible());
    Popup().Timer1Timer();
    EXPECT_TRUE(Popup().Label3->isVisible());
    Popup().hide();
}

struct SnoozeCase {
    const char* name;
    int hour, minute;  // the clock when snoozed
    int snoozeHours, snoozeMinutes;
    bool alarmShown;   // an alarm row is shown, else a reminder brought up by the scan
    const char* time;  // the alarm's new time
    int dueInDays;
};

class SnoozeTest : public DetailFormTest, public ::testing::WithParamInterface<SnoozeCase> {};

TEST_P(SnoozeTest, SnoozeRetimesTheAlarmShownOrQueuesOneForTheReminderShown) {
    const SnoozeCase& c = GetParam();
    clock_.Set(2026, 12, 24, c.hour, c.minute);
    StartWindows();
    // Another alarm that CurrentAlarmRow still names: a snooze must leave it alone.
    model::TDatabaseData other;
    other.AlarmTime = "23:59";
    other.Description = "other";
    const std::size_t otherRow = controller::QueueHandSetAlarm(*controller_, other);
    controller_->State.CurrentAlarmRow = static_cast<int>(otherRow);
    const TAlarmRow otherBefore = controller_->StringGrid1.Row(otherRow);

    model::TPopupSubject subject;
    subject.Record.EventType = "Dentist";
    subject.Record.Description = "Check-up";
    subject.Record.ReminderFrequencyDays = 1;
    if (c.alarmShown) {
        model::TDatabaseData alarm = subject.Record;
        alarm.AlarmTime = model::ClockTextAt(model::Now());
        subject.Key = "24/12/2026 Teeth";
        subject.AlarmRow =
            static_cast<int>(controller::QueueReminderAlarm(*controller_, alarm, subject.Key));
    } else {
        subject.Key = "24/12/2026 Teeth";
    }
    model::TPopupContent content;
    content.Subject = subject;
    Popup().Hold(content);
    ShowWith([&](TDetailForm& popup) {
        popup.SpinEdit2->setValue(c.snoozeHours);
        popup.SpinEdit1->setValue(c.snoozeMinutes);
        QTest::mouseClick(popup.SpeedButton1, Qt::LeftButton);
    });

    TAlarmTable& table = controller_->StringGrid1;
    const std::size_t row =
        c.alarmShown ? static_cast<std::size_t>(subject.AlarmRow) : table.RowCount() - 1;
    ASSERT_NE(otherRow, row);
    EXPECT_EQ(c.time, table.Cell(row, acTime));
    EXPECT_EQ("Check-up", table.Cell(row, acDescription));
    EXPECT_EQ(subject.Key, table.State(row).Key);
    EXPECT_EQ(model::DateOf(model::Now()) + c.dueInDays, model::DateOf(table.State(row).Due));
    // A reminder pop-up's snooze fires again without moving the reminder a second time.
    EXPECT_EQ(!c.alarmShown, table.State(row).Moved);
    EXPECT_EQ(otherBefore, table.Row(otherRow));
    EXPECT_TRUE(Popup().Snoozed());
    EXPECT_FALSE(controller_->State.AlarmAcknowledged);
    EXPECT_TRUE(controller_->Timer2->isActive());
    // Both hand-set and snoozed alarms outlive the program.
    EXPECT_EQ(2u, controller::ReadKeptAlarms().size());
}

INSTANTIATE_TEST_SUITE_P(
    Times, SnoozeTest,
    ::testing::Values(SnoozeCase{"ReminderPastMidnight", 23, 50, 0, 15, false, "00:05", 1},
                      SnoozeCase{"AlarmSameDay", 9, 0, 2, 30, true, "11:30", 0},
                      SnoozeCase{"AlarmPastMidnight", 22, 40, 12, 55, true, "11:35", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controller_tests
