// A double-click on a day of the monthly schedule: the day's reminders opened in the reminder
// editor without anything stored (a past day included), a day without reminders starting a new
// one there, a blank cell acting on the day selected before, and unsaved typing in the editor
// kept unless the user agrees to lose it.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "model/ReminderAccept.h"
#include "model/ReminderService.h"
#include "tests/calendar/CalendarFixture.h"

namespace calendar_tests {
namespace {

class CalendarDayTest : public CalendarTest {
  protected:
    // The first click of a double-click selects the day.
    void DoubleClick(int year, int month, int day) {
        const QPoint point = DayPoint(year, month, day);
        QTest::mouseClick(calendar_->DrawCalendar1, Qt::LeftButton, {}, point);
        QTest::mouseDClick(calendar_->DrawCalendar1, Qt::LeftButton, {}, point);
    }
    // Every stored key with its record, to show that nothing changed.
    std::vector<std::pair<std::string, model::TReminderFields>> Stored() {
        std::vector<std::pair<std::string, model::TReminderFields>> all;
        for (const std::string& key : StoredKeys())
            all.emplace_back(key, *forms_.Database->Service().Load(key));
        return all;
    }
};

TEST_F(CalendarDayTest, DayWithRemindersOpensThemWithTheLastShown) {
    StoreReminder(2027, 1, 5, "Aunt");
    StoreReminder(2027, 1, 5, "Bins");
    StoreReminder(2027, 1, 6, "Dentist");
    Start(2027, 1, 1);
    const auto before = Stored();

    DoubleClick(2027, 1, 5);

    TfrmDatabase& editor = *forms_.Database;
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.SelectedKey(), "05/01/2027 Bins");
    EXPECT_EQ(editor.mDescription->toPlainText(), "about Bins");
    EXPECT_FALSE(editor.AddingMode);
    EXPECT_FALSE(editor.Blinking());
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

TEST_F(CalendarDayTest, PastDayIsOpenedWithoutMovingItsReminder) {
    StoreReminder(2026, 12, 10, "Past");
    Start(2026, 12, 1);
    const auto before = Stored();
    DoubleClick(2026, 12, 10);
    EXPECT_EQ(forms_.Database->SelectedKey(), "10/12/2026 Past");
    EXPECT_EQ(Stored(), before) << "looking at a day moves nothing";
    EXPECT_TRUE(dialogs_.Prompts().empty()) << "no 'gone by' message";
}

TEST_F(CalendarDayTest, DayWithoutRemindersStartsANewOneThatAcceptAdds) {
    StoreReminder(2027, 1, 6, "Dentist");
    Start(2027, 1, 1);
    DoubleClick(2027, 1, 15);

    TfrmDatabase& editor = *forms_.Database;
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.AddingMode);
    EXPECT_EQ(editor.lblDate->text(), "15/01/2027");
    EXPECT_TRUE(editor.eDateText->isEnabled());
    EXPECT_TRUE(editor.eDateText->text().isEmpty());
    EXPECT_TRUE(editor.Blinking());
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"06/01/2027 Dentist"});
}

TEST_F(CalendarDayTest, NewReminderAcceptedInTheEditorAppearsOnItsDay) {
    Start(2027, 1, 1);
    DoubleClick(2027, 1, 15);
    TfrmDatabase& editor = *forms_.Database;
    editor.eDateText->setFocus();
    QTest::keyClicks(editor.eDateText, "Plumber");
    editor.EventFrequencyItems->button(model::efWeekly)->click();
    if (!editor.cbxShowText->isChecked()) editor.cbxShowText->click();
    QTest::mouseClick(editor.btnAccept, Qt::LeftButton);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"15/01/2027 Plumber"});
    EXPECT_EQ(DrawnDays("Plumber"), (std::vector<int>{15, 22, 29})) << "on each of its weeks";
}

TEST_F(CalendarDayTest, BlankCellActsOnTheDaySelectedBefore) {
    StoreReminder(2027, 1, 12, "Aunt");
    Start(2027, 1, 12);
    // January 2027 begins on a Friday: the first week row's first cell is blank.
    const TDrawCalendar& grid = *calendar_->DrawCalendar1;
    const QPoint blank = grid.contentsRect().topLeft() + grid.CellRect(0, 1).center();
    QTest::mouseClick(calendar_->DrawCalendar1, Qt::LeftButton, {}, blank);
    QTest::mouseDClick(calendar_->DrawCalendar1, Qt::LeftButton, {}, blank);
    EXPECT_EQ(grid.Day(), 12);
    EXPECT_EQ(forms_.Database->SelectedKey(), "12/01/2027 Aunt");
}

TEST_F(CalendarDayTest, UnsavedTypingIsKeptUnlessTheUserLetsItGo) {
    StoreReminder(2027, 1, 5, "Aunt");
    StoreReminder(2027, 1, 9, "Uncle");
    Start(2027, 1, 1);
    DoubleClick(2027, 1, 5);
    TfrmDatabase& editor = *forms_.Database;
    editor.mDescription->setFocus();
    QTest::keyClicks(editor.mDescription, " and more");
    ASSERT_TRUE(editor.Blinking());

    dialogs_.ExpectConfirm({}, platform::DialogAnswer::No);
    DoubleClick(2027, 1, 9);
    EXPECT_EQ(editor.SelectedKey(), "05/01/2027 Aunt");
    EXPECT_TRUE(editor.mDescription->toPlainText().contains("and more"));

    dialogs_.ExpectConfirm({}, platform::DialogAnswer::Yes);
    DoubleClick(2027, 1, 9);
    EXPECT_EQ(editor.SelectedKey(), "09/01/2027 Uncle");
    EXPECT_EQ(editor.mDescription->toPlainText(), "about Uncle");
    EXPECT_FALSE(editor.Blinking());
    EXPECT_EQ(forms_.Database->Service().Load("05/01/2027 Aunt")->Description, "about Aunt");
}

}  // namespace
}  // namespace calendar_tests
