// TfrmCalendar: the monthly schedule ("Monthly Schedule"). A month grid whose day cells show the
// date text and the event type's picture of the reminders that fall on them; the user pages
// through months and years, double-clicks a day to open its reminders in the reminder editor (or
// to start a new one there, editors/ReminderEditing.h), prints the month, and asks for the
// options, the event types and the editor from its menu (signals the application connects). Its
// status line shows the hint of whatever control of the program the pointer rests on. Created
// once at start-up; the end of its start-up share is when the start-up scan runs (StartedUp).
// Closing only hides it.
// The values are the grid's date and the month list (the keys of the shown month, the calendar's
// own, never the store's Filter); the decorations are gathered from them once per change.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "calendar/MonthDecorations.h"
#include "editors/StoredReminders.h"
#include "model/DateTime.h"
#include "platform/ColorValues.h"
#include "settings/OptionValues.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class TDrawCalendar;
class TEventTypeLookup;
class TReminderEditing;

namespace controller {
class TDayWatch;
}

class TfrmCalendar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 2;
    static constexpr int kClientWidth = 527;
    static constexpr int kClientHeight = 405;

    // The event types, when given, give the days their pictures; the editing, when given, opens
    // a double-clicked day.
    TfrmCalendar(const TStoredReminders& reminders, TEventTypeLookup* eventTypes,
                 TReminderEditing* editing, QWidget* parent = nullptr);
    ~TfrmCalendar() override;
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    QLabel* Panel1 = nullptr;             // the month title
    QToolButton* SpeedButton1 = nullptr;  // previous month
    QToolButton* SpeedButton2 = nullptr;  // next month
    QToolButton* SpeedButton3 = nullptr;  // close
    QToolButton* SpeedButton4 = nullptr;  // help
    QFrame* Shape1 = nullptr;
    TDrawCalendar* DrawCalendar1 = nullptr;
    QLabel* CalendarStatusLine = nullptr;
    QLabel* Label1 = nullptr;  // today's long date
    QMenu* Calendarpopup = nullptr;
    QAction* PrintCalendar1 = nullptr;
    QAction* PreviousYear1 = nullptr;
    QAction* NextYear1 = nullptr;
    QMenu* JumpToMonth1 = nullptr;
    std::vector<QAction*> MonthItems;  // January1 .. December1
    QAction* Options1 = nullptr;
    QAction* EventTypes1 = nullptr;
    QAction* AddANewReminder1 = nullptr;
    QAction* Exit1 = nullptr;
    controller::TDayWatch* DayWatch = nullptr;  // tells the change of day, for Label1

    // The display settings as applied: the window shows them, and a print restores them.
    void SetDisplaySettings(const settings::TOptionValues& values);

    // The keys that may show in the shown month, those under the month's pattern and the
    // recurring ones (the pattern and the recurrence only narrow: the drawing checks each
    // reminder's own days), and what is drawn of them.
    const std::vector<std::string>& MonthKeys() const { return monthKeys_; }
    const TMonthDecorations& Decorations() const { return decorations_; }
    std::string MonthTitle() const;
    // Stored reminders changed, through the reminder service or under the window (the store
    // read again or rewritten): a shown month is gathered again.
    void RemindersChanged();

    // Prints the window's picture; replaced in tests. Raises platform::Exception on failure.
    std::function<void(QWidget& window)> PrintPicture;

    // Handlers.
    void FormActivate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void PreviousYear1Click();
    void NextYear1Click();
    void January1Click(int month);
    void Options1Click();
    void EventTypes1Click();
    void AddANewReminder1Click();
    void Exit1Click();
    void PrintCalendar1Click();
    void DrawCalendar1DblClick();
    void ShowHint(const QString& hint);
    void DayWatchDayChanged();

  signals:
    // The start-up share has run: the start-up scan may bring up what is due.
    void StartedUp();
    // The menu's commands that bring up another window.
    void OptionsWanted();
    void EventTypesWanted();
    void ReminderEditorWanted();
    // A print begins, and it has ended (whether or not it printed).
    void PrintStarted();
    void PrintEnded();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildWindow();
    void BuildMenu();
    void ConnectControls();
    void ShowMonthTitle();
    void ShowToday();
    // Fills the month list from every stored key and gathers the decorations of the month.
    void NarrowMonthList();
    // Shows year/month with the selected day, or the month's last day when it has fewer.
    void MoveTo(int year, int month);
    void DrawCalendar1DrawCell(int col, int row, const QRect& rect, unsigned state);
    // Paper colours while printing; the applied settings again afterwards.
    void ShowForPaper();
    void ShowApplied();
    const std::string& DateFormat() const;

    TStoredReminders reminders_;
    TEventTypeLookup* eventTypes_;
    TReminderEditing* editing_;
    settings::TOptionValues applied_;
    std::vector<std::string> monthKeys_;
    // The recurring reminders' keys; read again once the store changed (reset then).
    std::optional<std::unordered_set<std::string>> recurringKeys_;
    TMonthDecorations decorations_;
    model::TDateTime shownToday_ = 0;
    bool centred_ = false;
    bool hintHandler_ = false;
    bool onPaper_ = false;  // printing: no mark of the selected day
};
