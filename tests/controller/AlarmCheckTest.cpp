// Alarms as the user meets them: the set-an-alarm window, the once-a-second check with late and
// simultaneous alarms, each alarm brought up once and its reminder moved on once by its stored
// key, and the hand-set and snoozed alarms that outlive the program.
#include <sys/stat.h>
#include <unistd.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "controller/AlarmCheck.h"
#include "controller/AlarmTable.h"
#include "controller/KeptAlarms.h"
#include "controller/SetAlarm.h"
#include "controller/fInvisible.h"
#include "editors/Details.h"
#include "editors/TwoDigitSpinBox.h"
#include "peripheral/ColorButton.h"
#include "tests/controller/PopupFixture.h"

namespace controller_tests {
namespace {

class AlarmTest : public PopupTest {
  protected:
    // Each alarm pop-up is answered by `answer`; its status and description are recorded.
    void ExpectAlarm(std::function<void(TDetailForm&)> answer) {
        dialogs_.ExpectModal("DetailForm", [this, answer](QDialog& dialog) {
            auto& popup = static_cast<TDetailForm&>(dialog);
            shown_.push_back((popup.Label1->text() + "|" + popup.Label3->text()).toStdString());
            answer(popup);
            return dialog.result();
        });
    }
    static void Ok(TDetailForm& popup) { popup.ColorButton1->click(); }
    static void MenuClose(TDetailForm& popup) { popup.Cancel1->trigger(); }
    void Tick() { controller::CheckAlarms(*controller_); }
    std::size_t HandSet(const std::string& time, const std::string& text) {
        model::TDatabaseData alarm;
        alarm.AlarmTime = time;
        alarm.Description = text;
        return controller::QueueHandSetAlarm(*controller_, alarm);
    }
    std::vector<std::string> shown_;
};

TEST_F(AlarmTest, TheWindowOpensAtNowWrapsShowsTwoDigitsAndKeepsItsText) {
    StartWindows();
    TfrmAlarm& window = *forms_.Alarm;
    window.show();
    EXPECT_EQ("10:30", window.Label1->text());
    EXPECT_EQ("10", window.MaskEdit1->text());
    window.SpinEdit1->setFocus();
    for (int i = 0; i < 14; ++i) QTest::keyClick(window.SpinEdit1, Qt::Key_Up);
    EXPECT_EQ("00", window.MaskEdit1->text());  // 24 is midnight
    window.SpinEdit2->setValue(2);
    QTest::keyClick(window.SpinEdit2, Qt::Key_Down);
    QTest::keyClick(window.SpinEdit2, Qt::Key_Down);
    QTest::keyClick(window.SpinEdit2, Qt::Key_Up);
    EXPECT_EQ("02", window.MaskEdit2->text());
    EXPECT_EQ("00:02", window.Label1->text());
    window.Memo1->setPlainText("Call the bank");
    window.BitBtn2->click();
    clock_.Set(2026, 12, 24, 16, 7);
    window.show();
    EXPECT_EQ("16:07", window.Label1->text());
    EXPECT_EQ("Call the bank", window.Text());
    window.hide();
}

struct TypedTimeCase {
    const char* name;
    bool minutes;       // typed into the minutes, else the hours
    const char* typed;  // over the selected digits
    const char* whileTyping;
    const char* shown;  // once the box is left
    const char* time;   // the alarm time
};

class TypedTimeTest : public AlarmTest, public ::testing::WithParamInterface<TypedTimeCase> {};

TEST_P(TypedTimeTest, DigitsTypedOverTheBoxSetTheAlarmTime) {
    const TypedTimeCase& c = GetParam();
    StartWindows();
    TfrmAlarm& window = *forms_.Alarm;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* digits = c.minutes ? window.MaskEdit2 : window.MaskEdit1;
    // Typed into the two digits shown, wherever the click put the cursor.
    QTest::mouseClick(digits, Qt::LeftButton, {}, {4, 4});
    QTest::keyClicks(digits, c.typed);
    EXPECT_EQ(c.whileTyping, digits->text());
    EXPECT_EQ(c.time, window.AlarmTime());
    window.Memo1->setFocus();
    EXPECT_EQ(c.shown, digits->text());
    EXPECT_EQ(c.time, window.Label1->text().toStdString());
    window.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedTimeTest,
    ::testing::Values(TypedTimeCase{"AnyMinute", true, "37", "37", "37", "10:37"},
                      TypedTimeCase{"OneDigitMinute", true, "7", "7", "07", "10:07"},
                      TypedTimeCase{"OneDigitHour", false, "4", "4", "04", "04:30"},
                      TypedTimeCase{"TwoDigitHour", false, "19", "19", "19", "19:30"},
                      TypedTimeCase{"MinuteSixtyIsZero", true, "60", "00", "00", "10:00"},
                      TypedTimeCase{"NoMinuteAboveSixty", true, "67", "6", "06", "10:06"},
                      TypedTimeCase{"NoHourAboveTwentyFour", false, "29", "2", "02", "02:30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmTest, TypedMinutesKeepTheArrowsStepAndReturnQueuesThem) {
    StartWindows();
    TfrmAlarm& window = *forms_.Alarm;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.SpinEdit2->setFocus();
    QTest::keyClicks(window.SpinEdit2, "45");
    QTest::keyClick(window.SpinEdit2, Qt::Key_Up);
    EXPECT_EQ("47", window.MaskEdit2->text());
    QTest::keyClick(window.SpinEdit2, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    const TAlarmTable& table = controller_->StringGrid1;
    ASSERT_TRUE(controller_->AlarmsPending());
    EXPECT_EQ("10:47", table.Cell(table.RowCount() - 1, acTime));
}

struct HandSetCase {
    const char* name;
    int hour, minute;  // set in the window
    int dueInDays;
    bool firesAtOnce;
};

class HandSetTest : public AlarmTest, public ::testing::WithParamInterface<HandSetCase> {};

TEST_P(HandSetTest, OkQueuesTheAlarmForTodayOrTomorrow) {
    const HandSetCase& c = GetParam();
    clock_.Set(2026, 12, 24, 10, 30, 40);
    StartWindows();
    TfrmAlarm& window = *forms_.Alarm;
    window.show();
    window.SpinEdit1->setValue(c.hour);
    window.SpinEdit2->setValue(c.minute);
    window.Memo1->setPlainText("Call the bank");
    if (c.firesAtOnce) ExpectAlarm(Ok);
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(controller_->AlarmsPending());
    EXPECT_TRUE(controller_->Timer2->isActive());
    const std::size_t row = controller_->StringGrid1.RowCount() - 1;
    EXPECT_EQ(model::Today() + c.dueInDays, model::DateOf(controller_->StringGrid1.State(row).Due));
    Tick();
    EXPECT_EQ(c.firesAtOnce, !controller_->AlarmsPending());
    if (c.firesAtOnce) {
        EXPECT_EQ(std::vector<std::string>{"ALARM|Call the bank"}, shown_);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, HandSetTest,
                         ::testing::Values(HandSetCase{"CurrentMinute", 10, 30, 0, true},
                                           HandSetCase{"LaterToday", 10, 32, 0, false},
                                           HandSetCase{"EarlierMeansTomorrow", 10, 28, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmTest, TwoAlarmsInOneMinuteBothFireAndTheSecondIsMarkedLate) {
    clock_.Set(2026, 12, 24, 14, 0, 5);
    StartWindows();
    HandSet("14:00", "first");
    HandSet("14:00", "second");
    // The first pop-up stays up for two minutes.
    ExpectAlarm([this](TDetailForm& popup) {
        clock_.Set(2026, 12, 24, 14, 2, 0);
        Ok(popup);
    });
    ExpectAlarm(Ok);
    Tick();
    EXPECT_EQ((std::vector<std::string>{"ALARM|first", "ALARM - late, due at 14:00|second"}),
              shown_);
    EXPECT_FALSE(controller_->AlarmsPending());
    EXPECT_FALSE(controller_->Timer2->isActive());
}

TEST_F(AlarmTest, AnAlarmWhoseMinuteWentByInASuspendFiresAtTheNextTick) {
    clock_.Set(2026, 12, 24, 8, 0);
    StartWindows();
    HandSet("09:15", "standup");
    Tick();
    EXPECT_TRUE(shown_.empty());
    clock_.Set(2026, 12, 24, 11, 40);  // woken from a suspend
    ExpectAlarm(Ok);
    Tick();
    EXPECT_EQ(std::vector<std::string>{"ALARM - late, due at 09:15|standup"}, shown_);
}

struct AnswerCase {
    const char* name;
    bool program;
    bool closedByMenu;
};

class FiresOnceTest : public AlarmTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FiresOnceTest, TheFirstAlarmOfARunFiresOnceHoweverItIsAnswered) {
    clock_.Set(2026, 12, 24, 7, 0, 1);
    StartWindows();
    model::TDatabaseData alarm;
    alarm.AlarmTime = "07:00";
    alarm.Description = "wake";
    if (GetParam().program) {
        // Only a reminder's alarm runs a program: one set by hand has none.
        alarm.RunProgram = "/usr/bin/touch woke";
        controller::QueueReminderAlarm(*controller_, alarm, "");
    } else {
        controller::QueueHandSetAlarm(*controller_, alarm);
    }
    if (!GetParam().program) ExpectAlarm(GetParam().closedByMenu ? MenuClose : Ok);
    Tick();
    clock_.Set(2026, 12, 24, 7, 0, 2);
    Tick();  // the same minute: nothing more
    EXPECT_EQ(GetParam().program ? 1u : 0u, launcher_.started.size());
    EXPECT_FALSE(controller_->AlarmsPending());
}

INSTANTIATE_TEST_SUITE_P(Answers, FiresOnceTest,
                         ::testing::Values(AnswerCase{"Ok", false, false},
                                           AnswerCase{"MenuClose", false, true},
                                           AnswerCase{"Program", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmTest, AReminderAlarmMovesItsStoredKeyOnOnceThoughSnoozed) {
    clock_.Set(2026, 12, 24, 16, 59);
    StartWindows();
    // A date text longer than the record's 20 characters: only the stored key finds it.
    model::TReminderFields fields = Reminder("Grandmother's 90th birthday", 0, 0);
    fields.AlarmTime = "17:00";
    fields.EventFrequency = model::efAnnually;
    const std::string key = Put(fields);
    model::TDatabaseData record;
    record.AlarmTime = "17:00";
    record.Description = "Cake";
    record.ReminderFrequencyDays = 1;
    controller::QueueReminderAlarm(*controller_, record, key);

    clock_.Set(2026, 12, 24, 17, 0, 1);
    ExpectAlarm([](TDetailForm& popup) {
        popup.SpinEdit1->setValue(5);
        popup.SpinEdit2->setValue(0);
        popup.SpeedButton1->click();
    });
    Tick();
    EXPECT_FALSE(Holds(key));
    const std::string nextYear = model::ReminderKey(DateText(model::EncodeDate(2027, 12, 24)),
                                                    "Grandmother's 90th birthday");
    ASSERT_TRUE(Holds(nextYear));
    const model::TReminderFields moved = Stored(nextYear);

    clock_.Set(2026, 12, 24, 17, 5, 1);
    ExpectAlarm(Ok);
    Tick();
    EXPECT_EQ((std::vector<std::string>{"ALARM|Cake", "ALARM|Cake"}), shown_);
    EXPECT_EQ(moved, Stored(nextYear));
    EXPECT_FALSE(controller_->AlarmsPending());
}

// Keys can change under the program (a new date format, a file replaced by a sync program): a
// queued alarm follows its reminder by its date text, and one whose reminder went still rings.
TEST_F(AlarmTest, QueuedAlarmsFollowTheirRemindersWhenTheStoresKeysChange) {
    clock_.Set(2026, 12, 24, 16, 59);
    StartWindows();
    model::TReminderFields party = Reminder("Party", 0, 0);
    party.AlarmTime = "17:00";
    party.EventFrequency = model::efAnnually;
    const std::string oldKey = Put(party);
    model::TReminderFields gone = Reminder("Gone", 0, 0);
    gone.AlarmTime = "17:00";
    const std::string goneKey = Put(gone);
    model::TDatabaseData record;
    record.AlarmTime = "17:00";
    record.Description = "Cake";
    controller::QueueReminderAlarm(*controller_, record, oldKey);
    record.Description = "Lost";
    controller::QueueReminderAlarm(*controller_, record, goneKey);

    store::TQDB& store = controller_->QDB1;
    ASSERT_TRUE(store.FindKey(oldKey));
    std::string block(static_cast<std::size_t>(store.ItemSize()), '\0');
    store.GetItem(block.data());
    store.DeleteItem();
    const std::string newKey = "2026-12-24 Party";
    store.AddItem(block.data(), static_cast<std::int32_t>(block.size()), newKey);
    ASSERT_TRUE(store.FindKey(goneKey));
    store.DeleteItem();
    emit controller_->StoreChanged();

    // The alarm of the reminder deleted elsewhere went with it.
    clock_.Set(2026, 12, 24, 17, 0, 1);
    ExpectAlarm(Ok);
    Tick();
    EXPECT_EQ((std::vector<std::string>{"ALARM|Cake"}), shown_);
    // The party was moved on to next year from the key it has now.
    EXPECT_FALSE(Holds(newKey));
    EXPECT_TRUE(Holds(model::ReminderKey(DateText(model::EncodeDate(2027, 12, 24)), "Party")));
    EXPECT_FALSE(controller_->AlarmsPending());
}

TEST_F(AlarmTest, HandSetAndSnoozedAlarmsAreQueuedAgainAtTheNextStart) {
    clock_.Set(2026, 12, 24, 22, 0);
    StartWindows();
    HandSet("23:30", "Late\tshow\nat nine");
    model::TDatabaseData reminderAlarm;
    reminderAlarm.AlarmTime = "22:30";
    controller::QueueReminderAlarm(*controller_, reminderAlarm, "24/12/2026 Party");
    const std::vector<controller::TKeptAlarm> kept = controller::ReadKeptAlarms();
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ("Late\tshow\nat nine", kept[0].Row[acDescription]);
    EXPECT_EQ(model::EncodeDate(2026, 12, 24) + model::EncodeTime(23, 30, 0), kept[0].State.Due);

    // The next start is on the next morning: the alarm is queued again and fires late.
    TAlarmTable fresh;
    clock_.Set(2026, 12, 25, 7, 0);
    controller_->StringGrid1 = fresh;
    controller_->State.DueCount = 0;
    controller::RestoreKeptAlarms(*controller_);
    ExpectAlarm(Ok);
    Tick();
    EXPECT_EQ(std::vector<std::string>{"ALARM - late, due at 23:30|Late\tshow\nat nine"}, shown_);
    EXPECT_TRUE(controller::ReadKeptAlarms().empty());
}

std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One line of the alarms file, due at 07:00 on 25 Dec 2026, naming the program "planted".
std::string PlantedLine(const std::string& description, const std::string& dateText,
                        const std::string& key) {
    return "2026-12-25 07:00:00\t07:00\tBirthday\t" + description + "\tplanted --now\t" + dateText +
           "\t0\t" + key + "\tY\n";
}

TEST_F(AlarmTest, AKeptAlarmRunsOnlyWhatItsStoredReminderNames) {
    clock_.Set(2026, 12, 25, 7, 30);
    StartWindows();
    model::TReminderFields anna = Reminder("Anna", 0, 0);
    anna.RunProgram = "stored --anna";
    const std::string annaKey = Put(anna);
    const std::string bob = Put(Reminder("Bob", 0, 0));  // names no program
    // The alarms file names a program for each; its keys are partly out of date.
    const std::string oldAnnaKey = "24/12/2026 Anna";
    WriteFile(dir_.File(controller::kAlarmsFileName),
              PlantedLine("hand-set", "", "") + PlantedLine("anna", "Anna", oldAnnaKey) +
                  PlantedLine("bob", "Bob", bob) + PlantedLine("gone", "Gone", "24/12/2026 Gone"));
    ASSERT_NE(oldAnnaKey, annaKey);
    controller::RestoreKeptAlarms(*controller_);
    // Anna's alarm runs her stored program; the others come up as pop-ups.
    ExpectAlarm(Ok);
    ExpectAlarm(Ok);
    ExpectAlarm(Ok);
    Tick();
    EXPECT_EQ(std::vector<std::string>{"stored --anna"}, launcher_.started);
    EXPECT_EQ((std::vector<std::string>{"ALARM - late, due at 07:00|hand-set",
                                        "ALARM - late, due at 07:00|bob",
                                        "ALARM - late, due at 07:00|gone"}),
              shown_);
}

TEST_F(AlarmTest, TheAlarmsFileNeverHoldsAProgram) {
    clock_.Set(2026, 12, 25, 7, 30);
    StartWindows();
    model::TDatabaseData alarm;
    alarm.AlarmTime = "08:00";
    alarm.Description = "snoozed";
    alarm.RunProgram = "from --the-store";
    TAlarmState state;
    state.Due = model::Now() + model::EncodeTime(0, 30, 0);
    state.Key = "25/12/2026 Anna";
    state.Kept = true;
    controller_->QueueAlarm(alarm, 0);
    controller_->StringGrid1.State(0) = state;
    controller::KeepAlarms(controller_->StringGrid1);
    const std::string text = ReadText(dir_.File(controller::kAlarmsFileName));
    EXPECT_NE(text.find("snoozed"), std::string::npos);
    EXPECT_EQ(text.find("from --the-store"), std::string::npos) << text;
}

struct DistrustedAlarmsCase {
    const char* name;
    mode_t mode;
    bool otherOwner;
};

class DistrustedAlarmsTest : public AlarmTest,
                             public ::testing::WithParamInterface<DistrustedAlarmsCase> {};

TEST_P(DistrustedAlarmsTest, IsNotReadAndTheUserIsTold) {
    const DistrustedAlarmsCase& c = GetParam();
    if (c.otherOwner && ::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
    clock_.Set(2026, 12, 25, 7, 30);
    StartWindows();
    const std::string file = dir_.File(controller::kAlarmsFileName);
    WriteFile(file, PlantedLine("planted", "", ""));
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (c.otherOwner) {
        ASSERT_EQ(::chown(file.c_str(), 65534, static_cast<gid_t>(-1)), 0);
    }
    dialogs_.ExpectMessage();
    controller::RestoreKeptAlarms(*controller_);
    ASSERT_FALSE(dialogs_.Prompts().empty());
    const std::string told = dialogs_.Prompts().back().text.toStdString();
    EXPECT_NE(told.find(file + " is not read"), std::string::npos) << told;
    EXPECT_FALSE(controller_->AlarmsPending());
    Tick();
    EXPECT_TRUE(launcher_.started.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DistrustedAlarmsTest,
                         ::testing::Values(DistrustedAlarmsCase{"WritableByAll", 0666, false},
                                           DistrustedAlarmsCase{"AnotherOwner", 0600, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptAlarms, ALineThatCannotBeReadIsSkipped) {
    const std::string text =
        "2026-12-24 23:30:00\t23:30\t\tok\t\t\t0\t\tN\n"
        "2026-13-24 23:30:00\t23:30\t\tbad month\t\t\t0\t\tN\n"
        "2026-12-24 23:30:00\t23:30\ttoo few fields\n"
        "2026-12-24 08:00:00\t08:00\tBirthday\tsnoozed\t\tAnna\t1\t24/12/2026 Anna\tY\r\n";
    const std::vector<controller::TKeptAlarm> alarms = controller::ParseKeptAlarms(text);
    ASSERT_EQ(2u, alarms.size());
    EXPECT_EQ("ok", alarms[0].Row[acDescription]);
    EXPECT_EQ("24/12/2026 Anna", alarms[1].State.Key);
    EXPECT_TRUE(alarms[1].State.Moved);
}

}  // namespace
}  // namespace controller_tests
