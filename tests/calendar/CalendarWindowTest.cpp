// The monthly schedule's window: its size, its menu with every item and hint, the hints of the
// program's controls in its status line, today's date following the day, the right-click menu,
// help and close.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "controller/DayWatch.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "model/DateText.h"
#include "settings/ui/options.h"
#include "tests/calendar/CalendarFixture.h"

namespace calendar_tests {
namespace {

TEST_F(CalendarTest, WindowHasItsClientSizeTitleAndMonth) {
    Start(2027, 5, 12);
    EXPECT_EQ(calendar_->size(), QSize(527, 405));
    EXPECT_EQ(calendar_->windowTitle(), "Monthly Schedule");
    EXPECT_EQ(calendar_->DrawCalendar1->geometry(), QRect(2, 60, 521, 317));
    calendar_->SpeedButton2Click();
    EXPECT_EQ(calendar_->Panel1->text(), "June 2027");
    for (auto [button, hint] : {std::pair{calendar_->SpeedButton1, "Previous Month"},
                                {calendar_->SpeedButton2, "Next Month"},
                                {calendar_->SpeedButton4, "Show Calendar Help"},
                                {calendar_->SpeedButton3, "Close the Calendar"}})
        EXPECT_EQ(button->toolTip(), hint);
}

TEST_F(CalendarTest, MenuHoldsEveryItemWithItsHintAndTheTwelveMonths) {
    Start(2027, 5, 12);
    std::vector<std::pair<QString, QString>> items;
    for (QAction* action : calendar_->Calendarpopup->actions())
        items.emplace_back(action->isSeparator() ? QStringLiteral("-") : action->text(),
                           action->statusTip());
    const std::vector<std::pair<QString, QString>> expected{
        {"Print Calendar", "Print this screen"},
        {"-", ""},
        {"Previous Year", "Show Previous Calendar Year"},
        {"Next Year", "Show Next Calendar Year"},
        {"Jump To Month", "Select a Month"},
        {"-", ""},
        {"Options", "Show Program Setup "},
        {"Event Types", "Add/Edit Event Types"},
        {"-", ""},
        {"&Add A New Reminder", "Add or Edit Reminders"},
        {"-", ""},
        {"E&xit", "Close Down Calendar"}};
    EXPECT_EQ(items, expected);
    QStringList months;
    for (QAction* action : calendar_->JumpToMonth1->actions()) months << action->text();
    EXPECT_EQ(months, QStringList({"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"}));
}

TEST_F(CalendarTest, StatusLineShowsTheHintOfAnyWindowsControl) {
    Start(2027, 5, 12);
    calendar_->FormCreate();  // the hint handler; an empty store brings nothing up
    QStatusTipEvent buttonTip(calendar_->SpeedButton2->statusTip());
    QApplication::sendEvent(calendar_->SpeedButton2, &buttonTip);
    EXPECT_EQ(calendar_->CalendarStatusLine->text(), "Next Month");

    // A control of another window with a tool tip only: the pointer entering it.
    forms_.Database->BuildWindow();
    QWidget* other = forms_.Database->btnAccept;
    other->setStatusTip({});
    other->setToolTip(QStringLiteral("Accept this reminder"));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(other, &enter);
    EXPECT_EQ(calendar_->CalendarStatusLine->text(), "Accept this reminder");
}

TEST_F(CalendarTest, TodaysDateFollowsTheDayChange) {
    Start(2027, 5, 12);
    calendar_->FormCreate();
    EXPECT_EQ(calendar_->Label1->text().toStdString(),
              model::FormatDateText("dddddd", model::EncodeDate(2026, 12, 24)));
    clock_.Set(2026, 12, 25, 0, 0, 5);
    calendar_->DayWatch->Check();
    EXPECT_EQ(calendar_->Label1->text().toStdString(),
              model::FormatDateText("dddddd", model::EncodeDate(2026, 12, 25)));
}

TEST_F(CalendarTest, RightButtonReleaseOpensTheMenuAndTheLeftOneDoesNot) {
    Start(2027, 5, 12);
    QTest::mouseClick(calendar_->DrawCalendar1, Qt::LeftButton, {}, DayPoint(2027, 5, 20));
    EXPECT_FALSE(calendar_->Calendarpopup->isVisible());
    QTest::mouseClick(calendar_->DrawCalendar1, Qt::RightButton, {}, DayPoint(2027, 5, 20));
    EXPECT_TRUE(calendar_->Calendarpopup->isVisible());
    calendar_->Calendarpopup->hide();
}

TEST_F(CalendarTest, HelpAndCloseButtons) {
    Start(2027, 5, 12);
    QTest::mouseClick(calendar_->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(help_.contexts, std::vector<int>{2});
    QTest::mouseClick(calendar_->SpeedButton3, Qt::LeftButton);
    EXPECT_FALSE(calendar_->isVisible());
    calendar_->show();
    calendar_->Exit1->trigger();
    EXPECT_FALSE(calendar_->isVisible());
}

TEST_F(CalendarTest, MenuOpensTheOtherWindows) {
    Start(2027, 5, 12);
    calendar_->AddANewReminder1->trigger();
    EXPECT_TRUE(forms_.Database->isVisible());
    calendar_->Options1->trigger();
    EXPECT_TRUE(forms_.Options->isVisible());
    calendar_->EventTypes1->trigger();
    EXPECT_TRUE(forms_.EventEditor->isVisible());
}

}  // namespace
}  // namespace calendar_tests
