// Accepting a reminder in the editor: a new one entered through the widgets, the refusals (a date
// text already stored, a missing date text or frequency, a block too long to store), a past date
// rolled on, a stored reminder replaced, and the alarm time as it is stored.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "editors/TwoDigitSpinBox.h"
#include "model/ReminderAccept.h"
#include "tests/editors/ReminderEditorFixture.h"

namespace editors_tests {
namespace {

TEST_F(ReminderEditorTest, NewWeeklyReminderIsStoredFromTheWidgets) {
    Start();

    EnterNewReminder(2027, 1, 20, "Dentist", model::efWeekly);
    Type(editor_->mDescription, "Check-up");
    Click(editor_->btnAccept);

    ASSERT_EQ(StoredKeys(), std::vector<std::string>{"20/01/2027 Dentist"});
    const std::optional<model::TReminderFields> stored = Stored("20/01/2027 Dentist");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->EventDate, "20/01/2027");
    EXPECT_EQ(stored->NextReminderDate, "20/01/2027") << "no first reminder: on the day";
    EXPECT_EQ(stored->EventFrequency, model::efWeekly);
    EXPECT_EQ(stored->Description, "Check-up");
    EXPECT_EQ(stored->AlarmTime, "-");
    EXPECT_EQ(editor_->SelectedKey(), "20/01/2027 Dentist");
    EXPECT_EQ(editor_->eNextReminderDate->text(), "20/01/2027");
    EXPECT_FALSE(editor_->AddingMode);
    EXPECT_FALSE(editor_->eDateText->isEnabled());
    EXPECT_FALSE(editor_->SpeedButton1->isEnabled());
    EXPECT_TRUE(editor_->btnAdd->isEnabled());
    EXPECT_FALSE(editor_->Blinking());
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(ReminderEditorTest, DateTextStoredInAnotherCaseIsRefusedWithTheTextSelected) {
    StoreReminder(Weekly("05/01/2027", "Dentist"));
    Start();

    EnterNewReminder(2027, 2, 1, "DENTIST", model::efWeekly);
    dialogs_.ExpectMessage(model::kDateTextNotUniqueMessage);
    Click(editor_->btnAccept);

    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"05/01/2027 Dentist"});
    EXPECT_TRUE(editor_->AddingMode);
    EXPECT_TRUE(editor_->eDateText->isEnabled());
    EXPECT_EQ(editor_->eDateText->selectedText(), "DENTIST");

    // The same entry is finished with another text.
    editor_->eDateText->selectAll();
    Type(editor_->eDateText, "Dentist 2");
    Click(editor_->btnAccept);
    EXPECT_EQ(StoredKeys(),
              (std::vector<std::string>{"01/02/2027 Dentist 2", "05/01/2027 Dentist"}));
}

TEST_F(ReminderEditorTest, MissingFrequencyLeavesTheEntryToBeFinished) {
    Start();

    EnterNewReminder(2027, 1, 20, "Dentist", model::kNoChoice);
    dialogs_.ExpectMessage(model::kMustSpecifyMessage);
    Click(editor_->btnAccept);

    EXPECT_TRUE(StoredKeys().empty());
    EXPECT_TRUE(editor_->AddingMode);
    EXPECT_TRUE(editor_->eDateText->isEnabled());
    EXPECT_TRUE(editor_->SpeedButton1->isEnabled());
    EXPECT_EQ(editor_->eDateText->text(), "Dentist");

    ClickRadio(editor_->EventFrequencyItems, model::efMonthly);
    Click(editor_->btnAccept);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"20/01/2027 Dentist"});
    EXPECT_FALSE(editor_->AddingMode);
}

TEST_F(ReminderEditorTest, PastWeeklyReminderRollsOnAndLeavesOneItem) {
    model::TReminderFields gym = Weekly("10/12/2026", "Gym");
    gym.Cancelled = true;
    StoreReminder(gym);
    Start();
    ClickEntry(0);

    dialogs_.ExpectMessage(model::kDateGoneByMessage);
    Click(editor_->btnAccept);

    // 10, 17, 24 (today, so once more) and 31 December.
    ASSERT_EQ(StoredKeys(), std::vector<std::string>{"31/12/2026 Gym"});
    EXPECT_FALSE(Stored("31/12/2026 Gym")->Cancelled);
    EXPECT_EQ(editor_->EventDate(), "31/12/2026");
    EXPECT_EQ(editor_->lblDate->text(), "31/12/2026");
    EXPECT_FALSE(editor_->cbxCancel->isChecked());
    EXPECT_EQ(editor_->SelectedKey(), "31/12/2026 Gym");
    EXPECT_EQ(editor_->KeyList->count(), 1);
}

TEST_F(ReminderEditorTest, EditingAStoredReminderReplacesItAndKeepsTheSelection) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    StoreReminder(Weekly("06/01/2027", "Bins"));
    Start();
    ClickEntry(1);

    editor_->mDescription->selectAll();
    Type(editor_->mDescription, "Green bin");
    QTest::keyClick(editor_->mDescription, Qt::Key_Return);
    Type(editor_->mDescription, "Blue bin");
    EXPECT_TRUE(editor_->Blinking());
    Click(editor_->btnAccept);

    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"05/01/2027 Aunt", "06/01/2027 Bins"}));
    EXPECT_EQ(Stored("06/01/2027 Bins")->Description, "Green bin\r\nBlue bin");
    EXPECT_EQ(Stored("05/01/2027 Aunt")->Description, "about Aunt");
    EXPECT_EQ(editor_->SelectedRow(), 1);
    EXPECT_FALSE(editor_->Blinking());
}

TEST_F(ReminderEditorTest, NewFirstReminderIsComputedAndTheFrequencyFittedOnAccept) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    Start();
    ClickEntry(0);

    ClickRadio(editor_->ReminderFrequencyItems, 3);  // "Every Week"
    ClickRadio(editor_->FirstReminderItems, 3);      // "3 Days": the date is asked for again
    EXPECT_TRUE(editor_->eNextReminderDate->text().isEmpty());
    Click(editor_->btnAccept);

    const std::optional<model::TReminderFields> stored = Stored("05/01/2027 Aunt");
    EXPECT_EQ(stored->NextReminderDate, "02/01/2027");
    EXPECT_EQ(stored->FirstReminder, 3);
    EXPECT_EQ(stored->ReminderFrequency, 1) << "every week is too long: every 2 days";
    EXPECT_EQ(editor_->ReminderFrequencyItems->checkedId(), 1);
    EXPECT_EQ(editor_->eNextReminderDate->text(), "02/01/2027");
}

TEST_F(ReminderEditorTest, UntickingCancelledAsksForTheNextReminderDateAgain) {
    model::TReminderFields cancelled = Weekly("05/01/2027", "Aunt");
    cancelled.NextReminderDate = "05/01/2027";
    cancelled.FirstReminder = 5;  // "7 Days"
    cancelled.Cancelled = true;
    StoreReminder(cancelled);
    Start();
    ClickEntry(0);

    Click(editor_->cbxCancel);
    EXPECT_TRUE(editor_->eNextReminderDate->text().isEmpty());
    Click(editor_->btnAccept);

    EXPECT_FALSE(Stored("05/01/2027 Aunt")->Cancelled);
    EXPECT_EQ(Stored("05/01/2027 Aunt")->NextReminderDate, "29/12/2026");
}

TEST_F(ReminderEditorTest, CopyAddsASecondReminderWithTheDetails) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    Start();
    ClickEntry(0);

    Click(editor_->btnCopy);
    EXPECT_TRUE(editor_->eDateText->text().isEmpty());
    EXPECT_TRUE(editor_->lblDate->text().isEmpty());
    PickDate(2027, 3, 1);
    Type(editor_->eDateText, "Uncle");
    Click(editor_->btnAccept);

    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"01/03/2027 Uncle", "05/01/2027 Aunt"}));
    EXPECT_EQ(Stored("01/03/2027 Uncle")->Description, "about Aunt");
    EXPECT_EQ(Stored("05/01/2027 Aunt")->DateText, "Aunt");
}

TEST_F(ReminderEditorTest, BlockTooLongToStoreIsRefusedAndNothingIsStored) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    Start();
    ClickEntry(0);

    editor_->mDescription->setFocus();
    editor_->mDescription->setPlainText(QString(70000, QLatin1Char('x')));
    dialogs_.ExpectMessage();
    Click(editor_->btnAccept);

    ASSERT_EQ(dialogs_.Prompts().size(), 1u);
    EXPECT_TRUE(dialogs_.Prompts().front().text.contains("description", Qt::CaseInsensitive))
        << dialogs_.Prompts().front().text.toStdString();
    EXPECT_EQ(Stored("05/01/2027 Aunt")->Description, "about Aunt");
    EXPECT_TRUE(editor_->Blinking()) << "the typing is still unsaved";
}

TEST_F(ReminderEditorTest, AlarmSwitchedOnWithoutAChangeIsStoredAtNoon) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    Start();
    ClickEntry(0);

    Click(editor_->Button1);
    EXPECT_EQ(editor_->Button1->text(), "Disable Alarm");
    EXPECT_FALSE(editor_->SpinEdit1->isHidden());
    EXPECT_EQ(editor_->MaskEdit1->text(), "12");
    EXPECT_EQ(editor_->MaskEdit2->text(), "00");
    Click(editor_->btnAccept);
    EXPECT_EQ(Stored("05/01/2027 Aunt")->AlarmTime, "12:00");

    Click(editor_->Button1);
    EXPECT_EQ(editor_->Button1->text(), "Enable Alarm");
    EXPECT_TRUE(editor_->SpinEdit1->isHidden());
    Click(editor_->btnAccept);
    EXPECT_EQ(Stored("05/01/2027 Aunt")->AlarmTime, "-");
}

TEST_F(ReminderEditorTest, AlarmSpinsWrapToTwoDigitZero) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    Start();
    ClickEntry(0);
    Click(editor_->Button1);

    editor_->SpinEdit1->setValue(23);
    editor_->SpinEdit1->setFocus();
    QTest::keyClick(editor_->SpinEdit1, Qt::Key_Up);
    editor_->SpinEdit2->setValue(58);
    editor_->SpinEdit2->setFocus();
    QTest::keyClick(editor_->SpinEdit2, Qt::Key_Up);

    EXPECT_EQ(editor_->MaskEdit1->text(), "00");
    EXPECT_EQ(editor_->MaskEdit2->text(), "00");
    EXPECT_EQ(editor_->Label7->text(), "00:00");
    Click(editor_->btnAccept);
    EXPECT_EQ(Stored("05/01/2027 Aunt")->AlarmTime, "00:00");

    // Read back, the stored time shows in the two edits.
    ClickEntry(0);
    EXPECT_EQ(editor_->MaskEdit1->text(), "00");
    EXPECT_TRUE(editor_->AlarmOn());
}

TEST_F(ReminderEditorTest, AlarmTimeTypedIntoTheBoxesIsStored) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    Start();
    editor_->show();
    editor_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor_));
    ClickEntry(0);
    Click(editor_->Button1);

    // What is typed into a box replaces its digits and stays as typed until the box is left.
    QTest::mouseClick(editor_->MaskEdit1, Qt::LeftButton, {}, {4, 4});
    QTest::keyClicks(editor_->MaskEdit1, "7");
    EXPECT_EQ(editor_->MaskEdit1->text(), "7");
    QTest::mouseClick(editor_->MaskEdit2, Qt::LeftButton);
    EXPECT_EQ(editor_->MaskEdit1->text(), "07");
    QTest::keyClicks(editor_->MaskEdit2, "37");
    EXPECT_EQ(editor_->Label7->text(), "07:37");
    // The arrows keep their step from a typed minute.
    QTest::keyClick(editor_->SpinEdit2, Qt::Key_Up);
    EXPECT_EQ(editor_->MaskEdit2->text(), "39");
    Click(editor_->btnAccept);
    EXPECT_EQ(Stored("05/01/2027 Aunt")->AlarmTime, "07:39");
    editor_->hide();
}

TEST_F(ReminderEditorTest, CalendarDayStartsANewReminderOnThatDate) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    Start();

    editor_->StartReminderOn(QStringLiteral("15/01/2027"));
    EXPECT_TRUE(editor_->isVisible());
    EXPECT_EQ(editor_->lblDate->text(), "15/01/2027");
    EXPECT_TRUE(editor_->eDateText->isEnabled());
    EXPECT_TRUE(editor_->Blinking());
    Type(editor_->eDateText, "aunt");
    ClickRadio(editor_->EventFrequencyItems, model::efAnnually);
    dialogs_.ExpectMessage(model::kDateTextNotUniqueMessage);
    Click(editor_->btnAccept);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"05/01/2027 Aunt"});

    Click(editor_->SpeedButton5);  // Cancel
    EXPECT_EQ(editor_->eDateText->text(), "Aunt");
    EXPECT_FALSE(editor_->eDateText->isEnabled());
}

TEST_F(ReminderEditorTest, CalendarOpensTheEditorOnAStoredReminder) {
    StoreReminder(Weekly("05/01/2027", "Aunt"));
    StoreReminder(Weekly("06/01/2027", "Bins"));
    Start();

    editor_->ShowReminderFor("06/01/2027 Bins");

    EXPECT_TRUE(editor_->isVisible());
    EXPECT_EQ(editor_->SelectedKey(), "06/01/2027 Bins");
    EXPECT_EQ(editor_->mDescription->toPlainText(), "about Bins");
}

}  // namespace
}  // namespace editors_tests
