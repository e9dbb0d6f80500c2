// The start-up scan over seeded stores at a fixed clock: what each kind of reminder brings up,
// that none comes up twice, what today.txt and the list of reminders then hold, and the ending
// when nothing was found.
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "controller/AlarmTable.h"
#include "controller/RemList.h"
#include "controller/ReminderScan.h"
#include "controller/TodayFile.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "model/ReminderService.h"
#include "peripheral/ColorButton.h"
#include "settings/ui/options.h"
#include "store/QDB.h"
#include "tests/controller/PopupFixture.h"

namespace controller_tests {
namespace {

class ScanTest : public PopupTest {
  protected:
    // Each pop-up the scan shows is answered with OK; its status line is recorded.
    void ExpectPopups(int count) {
        for (int i = 0; i < count; ++i)
            dialogs_.ExpectModal("DetailForm", [this](QDialog& dialog) {
                auto& popup = static_cast<TDetailForm&>(dialog);
                shown_.push_back(popup.Label1->text().toStdString());
                popup.ColorButton1->click();
                return dialog.result();
            });
    }
    // One scan object for the test, as the program keeps one for its run.
    int Scan(bool noArguments = true) {
        if (!scan_) scan_ = std::make_unique<controller::TReminderScan>(*controller_);
        scan_->NoArguments = noArguments;
        return scan_->ScanReminders();
    }
    std::vector<std::string> ListLines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < forms_.ListOfRems->RemList->count(); ++i)
            lines.push_back(forms_.ListOfRems->RemList->item(i)->text().toStdString());
        return lines;
    }
    std::vector<std::string> shown_;
    std::unique_ptr<controller::TReminderScan> scan_;
};

constexpr const char* kMissed = "PLEASE NOTE : You have missed this reminder!";

struct ScanCase {
    const char* name;
    int eventInDays, nextInDays;
    std::int32_t eventFrequency;
    const char* alarm;
    const char* program;
    std::vector<std::string> popups;  // status lines of the pop-ups shown, in order
    int programsStarted;
    bool alarmQueued;
    bool listed;  // an entry in today.txt and in the list
    bool stillStored;
    int nextAfterInDays;  // the next reminder date left in the store (when still stored)
};

class ScanCaseTest : public ScanTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanCaseTest, BringsUpEachReminderAsItsDatesSay) {
    const ScanCase& c = GetParam();
    StartWindows();
    model::TReminderFields fields = Reminder("Anna", c.eventInDays, c.nextInDays);
    fields.EventFrequency = c.eventFrequency;
    fields.FirstReminder = 5;      // a week before
    fields.ReminderFrequency = 0;  // daily
    fields.AlarmTime = c.alarm;
    fields.RunProgram = c.program;
    const std::string key = Put(fields);
    ExpectPopups(static_cast<int>(c.popups.size()));

    EXPECT_EQ(c.listed ? 1 : 0, Scan());

    EXPECT_EQ(c.popups, shown_);
    EXPECT_EQ(static_cast<std::size_t>(c.programsStarted), launcher_.started.size());
    const std::vector<std::size_t> rows = controller_->StringGrid1.RowsOfKey(key);
    EXPECT_EQ(c.alarmQueued, !rows.empty());
    if (c.alarmQueued) {
        EXPECT_TRUE(controller_->Timer2->isActive());
    }
    const bool inFile = ReadFile(controller::kTodayFileName).find("Anna") != std::string::npos;
    EXPECT_EQ(c.listed, inFile);
    EXPECT_EQ(c.listed, forms_.ListOfRems->RemList->count() > 0);
    EXPECT_EQ(c.stillStored, Holds(key));
    if (c.stillStored) {
        EXPECT_EQ(DateText(Today() + c.nextAfterInDays), Stored(key).NextReminderDate);
    }
}

const std::vector<std::string> kNone;
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScanCaseTest,
    ::testing::Values(ScanCase{"DueBeforeItsDay",
                               5,
                               0,
                               model::efAnnually,
                               "-",
                               "",
                               {"Next Reminder in 1 day"},
                               0,
                               false,
                               true,
                               true,
                               1},
                      ScanCase{"NotYetDue", 9, 2, model::efAnnually, "-", "", kNone, 0, false,
                               false, true, 2},
                      ScanCase{"OneOffMissedThenGone",
                               -2,
                               -2,
                               model::efOneOff,
                               "-",
                               "",
                               {kMissed},
                               0,
                               false,
                               true,
                               false,
                               0},
                      ScanCase{"MissedBeforeItsDay",
                               6,
                               -1,
                               model::efAnnually,
                               "-",
                               "",
                               {kMissed},
                               0,
                               false,
                               true,
                               true,
                               1},
                      ScanCase{"AlarmReachedShowsOnceAsMissed",
                               5,
                               0,
                               model::efAnnually,
                               "09:00",
                               "",
                               {kMissed},
                               0,
                               false,
                               true,
                               true,
                               1},
                      ScanCase{"ProgramBeforeItsDayOnlyMovesOn", 3, 0, model::efAnnually, "-",
                               "/usr/bin/touch made", kNone, 0, false, true, true, 1},
                      ScanCase{"ProgramOnItsDay", 0, 0, model::efOneOff, "-", "/usr/bin/touch made",
                               kNone, 1, false, true, false, 0},
                      ScanCase{"AlarmAheadIsQueuedNotShown", 0, 0, model::efOneOff, "14:00", "",
                               kNone, 0, true, false, true, 0},
                      ScanCase{"ProgramWithAlarmMissedRunsOnce", 0, 0, model::efOneOff, "09:00",
                               "/usr/bin/touch made", kNone, 1, false, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanTest, TodayFileAndListHoldTheEntriesAsWritten) {
    StartWindows();
    model::TReminderFields missed = Reminder("Rent", 3, -1);
    missed.FirstReminder = 5;
    missed.EventType = "Bills";
    missed.Description = "Pay the rent\r\nto the landlord";
    Put(missed);
    model::TReminderFields due = Reminder("Cafe", 2, 0);
    due.FirstReminder = 5;
    due.EventType = "Meeting";
    due.Description = "Lunch at the caf\xE9";  // written by an older installation
    Put(due);
    ExpectPopups(2);

    Scan();

    EXPECT_EQ(
        "Today is: 24/12/2026   Reminder set for : 26/12/2026 Cafe\r\n"
        "Lunch at the caf\xC3\xA9\r\n"
        "Today is: 24/12/2026   Reminder set for : 27/12/2026 Rent\r\n"
        "Pay the rent\r\n"
        "to the landlord\r\n",
        ReadFile(controller::kTodayFileName));
    const std::vector<std::string> list = {
        "Today\u2019s Date: 24/12/2026 Meeting Reminder for: 26/12/26 Cafe:",
        "  Lunch at the caf\u00E9",
        "",
        "Today\u2019s Date: 24/12/2026 Bills Reminder for: 27/12/26 Rent:",
        "  Pay the rent",
        "  to the landlord",
        ""};
    EXPECT_EQ(list, ListLines());
    // Read back by a later start of the day as the list shows it.
    EXPECT_EQ((std::vector<std::string>{"Today is: 24/12/2026   Reminder set for : 26/12/2026 Cafe",
                                        "Lunch at the caf\xC3\xA9", "  ",
                                        "Today is: 24/12/2026   Reminder set for : 27/12/2026 Rent",
                                        "Pay the rent", "to the landlord"}),
              controller::ReadTodayFile(controller::kTodayFileName));
}

TEST_F(ScanTest, ASecondStartTheSameDayAddsToTodayFileAndBringsNothingUpTwice) {
    // The first start brought Bert up; his move on was lost (the file came back from a copy).
    WriteFile(controller::kTodayFileName,
              "Today is: 24/12/2026   Reminder set for : 29/12/2026 BERT\r\nfirst run\r\n");
    StartWindows();
    ASSERT_TRUE(controller_->State.TodayFileLoaded);
    Put(Reminder("Anna", 5, 0));
    const std::string bert = Put(Reminder("Bert", 5, 0));
    ExpectPopups(1);
    EXPECT_EQ(1, Scan());
    EXPECT_EQ(
        "Today is: 24/12/2026   Reminder set for : 29/12/2026 BERT\r\nfirst run\r\n"
        "Today is: 24/12/2026   Reminder set for : 29/12/2026 Anna\r\nAnna description\r\n",
        ReadFile(controller::kTodayFileName));
    // Bert is moved on unseen, as if he came up now.
    EXPECT_EQ(DateText(Today() + 1), Stored(bert).NextReminderDate);
    EXPECT_EQ(std::vector<std::string>{"Next Reminder in 1 day"}, shown_);  // Anna only
}

struct EmptyCase {
    const char* name;
    bool closeOnNoReminder;
    bool noArguments;
    bool closes;
};

class EmptyStoreTest : public ScanTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyStoreTest, NothingFoundLeavesNoTodayFileAndMayEndOnceTheLoopRuns) {
    StartWindows();
    Apply([on = GetParam().closeOnNoReminder](settings::TOptionValues& v) {
        v.CloseOnNoReminder = on;
    });
    int closed = 0;
    QObject::connect(controller_, &TController::Closed, [&] { ++closed; });
    EXPECT_EQ(0, Scan(GetParam().noArguments));
    EXPECT_FALSE(std::filesystem::exists(controller::kTodayFileName));
    EXPECT_EQ(0, closed);  // not before the main loop runs
    QCoreApplication::processEvents();
    EXPECT_EQ(GetParam().closes ? 1 : 0, closed);
}

INSTANTIATE_TEST_SUITE_P(Options, EmptyStoreTest,
                         ::testing::Values(EmptyCase{"Off", false, true, false},
                                           EmptyCase{"On", true, true, true},
                                           EmptyCase{"OnWithArguments", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanTest, AnUnreadableRecordIsToldOnceByItsKeyAndTheRestComeUp) {
    StartWindows();
    model::TReminderFields bad = Reminder("Broken", 5, 0);
    const std::string badKey = Put(bad);
    std::string block = model::BuildReminderBlock(bad);
    block.replace(0, bad.NextReminderDate.size(), std::string(bad.NextReminderDate.size(), 'x'));
    ASSERT_TRUE(controller_->QDB1.FindKey(badKey));
    controller_->QDB1.ChangeItem(block.data(), static_cast<std::int32_t>(block.size()));
    Put(Reminder("Later", 6, 0));  // after the broken one in key order
    dialogs_.ExpectMessage();
    ExpectPopups(1);

    EXPECT_EQ(1, Scan());
    ASSERT_FALSE(dialogs_.Prompts().empty());
    EXPECT_TRUE(dialogs_.Prompts().front().text.contains(QString::fromStdString(badKey)));
    // A scan of a new day tells it no more.
    EXPECT_EQ(0, Scan());
}

TEST_F(ScanTest, AKeyGoneDuringTheScanIsSkipped) {
    StartWindows();
    Put(Reminder("Anna", 5, 0));
    const std::string second = Put(Reminder("Bert", 5, 0));
    dialogs_.ExpectModal("DetailForm", [&](QDialog& dialog) {
        // Meanwhile the second reminder is deleted (from the editor, say).
        forms_.Database->Service().Delete(second);
        return dialog.result();
    });
    EXPECT_EQ(1, Scan());
    EXPECT_FALSE(Holds(second));
}

TEST_F(ScanTest, ADateTextLongerThanTheRecordKeepsItsStoredKey) {
    StartWindows();
    // The record holds 20 characters of the date text; the key holds all of it.
    const std::string key = Put(Reminder("Grandmother's 90th birthday", 5, 0));
    ExpectPopups(1);
    EXPECT_EQ(1, Scan());
    EXPECT_EQ(DateText(Today() + 1), Stored(key).NextReminderDate);
}

}  // namespace
}  // namespace controller_tests
