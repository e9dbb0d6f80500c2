// TfrmDatabase: the reminder editor window ("Database"). The user lists the stored reminders,
// adds, copies, edits and deletes them here; the rules that decide what is stored (uniqueness,
// the date roll, the next reminder date, the fitted reminder frequency) live in the reminder
// service, which the window hands its field values to on accept. Created once at start-up, after
// the date picker; closing only hides it.
// The values (the fields, the list of keys and its selection, the alarm, the list filter) are the
// one source of truth; the controls mirror them and are made when the window is first shown, so
// that a program that never opens the editor does not lay out its edit boxes. Until then every
// control pointer but lblDate and cboType (made with the window) is null. The other windows reach
// it through its signals and editors/ReminderEditing.h, which the application connects.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/KeyPreview.h"
#include "editors/ListInput.h"
#include "editors/ReminderEditing.h"
#include "editors/StoredReminders.h"
#include "editors/UnsavedBlinker.h"
#include "model/ReminderAccept.h"
#include "model/ReminderBlock.h"
#include "model/UnsavedChanges.h"
#include "platform/gui/Colors.h"

class TEventTypeLookup;
class TReminderService;
struct TReminderChange;

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TTwoDigitSpinBox;

namespace settings {
class TShape;
}
namespace store {
class TQDB;
}

class TfrmDatabase : public QWidget, public TReminderEditing {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 3;
    static constexpr int kDefaultHour = 12;

    // The event types, when given, fill the type list.
    TfrmDatabase(const TStoredReminders& reminders, TEventTypeLookup* eventTypes,
                 QWidget* parent = nullptr);
    ~TfrmDatabase() override;
    // The window's share of the start-up; run once, right after construction, when the
    // controller's store is open.
    void FormCreate();

    // The one way stored reminders change; the scan, the alarms, the pop-up and the calendar use
    // it too. Exists from FormCreate on.
    TReminderService& Service();

    // Makes the controls and puts the values into them; does nothing once done.
    void BuildWindow();
    bool WindowBuilt() const { return KeyList != nullptr; }
    void setVisible(bool visible) override;

    // A new reminder is being entered (after Add, Copy or Ctrl + keypad 0).
    bool AddingMode = false;
    // The key of the entry remembered before an add, a copy, a delete, a keyboard move and at
    // each list click; Cancel and activation come back to it, whatever the list shows meanwhile.
    std::string SavedListIndex;

    // What the fields hold, in the order of the stored texts; AlarmTime is the stored alarm text
    // ("-" while the alarm is off).
    model::TReminderFields Fields() const;
    // Fills every field from the values (the alarm display from AlarmTime).
    void SetFields(const model::TReminderFields& fields);
    // The event date as shown (lblDate): the date picker and the calendar set it. The day of the
    // month the reminder kept goes with the date it replaces.
    void SetEventDate(const QString& text);
    QString EventDate() const;
    bool AlarmOn() const { return alarmOn_; }
    // Edits are unsaved exactly while the square behind the accept button blinks.
    bool Blinking() const;
    // Whether the fields differ from the reminder they were filled from, or a new reminder from
    // how it began (editors/DataInputTyping.cpp): what closing the window asks about. The next
    // reminder date, which the editor works out itself, does not count.
    bool HasUnsavedTyping() const;
    // The unsaved typing, to be kept where nobody can be asked about it; nothing without any.
    std::optional<model::TEditorTyping> UnsavedTyping() const;
    // Brings kept typing back: onto the stored reminder it began from, or, where that is gone or
    // the typing began a new one, as a new reminder. The window comes up with it, unsaved.
    void RestoreTyping(const model::TEditorTyping& typing);

    // The keys listed (those passing the store's filter), the selected one, or "" for none.
    int KeyCount() const;
    std::string KeyAt(int row) const;
    std::vector<std::string> ListedKeys() const;
    int SelectedRow() const { return row_; }
    std::string SelectedKey() const;
    // Selects the entry holding the key (no selection when the list does not hold it).
    void SelectKey(const std::string& key);

    void ShowSelectedReminder();
    void ClearFields();
    void DeleteSelectedReminder();
    void FileSave();
    void EnableListButtons();
    void DisableAddDelete();
    void ShowAlarm();
    void HideAlarm();
    void StartBlinking();
    void StopBlinking();

    // Refills the event-type list from the stored types: they changed, or the window starts.
    void FillEventTypes();
    // Refills the list from the store's keys under its current filter and keeps the selected key
    // selected when the list still holds it.
    void FillKeyList();
    // The list filtered to one month ("01".."12") by the date format the keys are written in; a
    // format the filter does not know changes nothing.
    void ShowMonth(const std::string& month);

    // The calendar's ways in: shows the window on a stored reminder, or for a new reminder on the
    // given event date (as Add does, with that date and without the date picker).
    void ShowReminderFor(const std::string& key);
    void StartReminderOn(const QString& eventDate);
    void OpenDay(const std::string& eventDate, const std::vector<std::string>& dayKeys) override;
    // Another program's version of the store was merged in, or the store was read again: the
    // list and, unless the user is editing it, the shown reminder follow.
    void StoreChanged();

    // Handlers.
    void FormActivate();
    void FormDeactivate();
    void KeyListClick();
    void KeyListMouseUp();
    void btnAddClick();
    void btnCopyClick();
    void btnDeleteClick();
    void btnAcceptClick();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void Button1Click();
    void SpinEdit1Change(int value);
    void SpinEdit2Change(int value);
    void Timer1Timer();
    void sbMonthClick();
    void sbAllClick();
    void sbDateClick();
    void sbEventEditorClick();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton4Click();
    void SpeedButton2Click();
    // The reminders as a calendar file, and a calendar file's events as reminders
    // (editors/DataInputCalendar.cpp).
    void btnExportCalendarClick();
    void btnImportCalendarClick();
    void RadioFirstReminderEnter();
    void cbxShowMouseUp();
    void FormKeyDown(QKeyEvent& key);
    void FormKeyUp(QKeyEvent& key);

    // The display settings, kept for when the controls are made.
    void SetColors(platform::TColor keyList, platform::TColor keyListFont,
                   platform::TColor editBox);

    // Controls. lblDate and cboType exist from construction.
    QListWidget* KeyList = nullptr;
    QLabel* lblDate = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // "Select A Date"
    QLineEdit* eDateText = nullptr;
    QCheckBox* cbxShowText = nullptr;
    QLineEdit* eNextReminderDate = nullptr;
    QLabel* Label4 = nullptr;   // "Reminder Time"
    QLabel* Hours = nullptr;    // "Hr"
    QLabel* Minutes = nullptr;  // "Min"
    TTwoDigitSpinBox* SpinEdit1 = nullptr;
    TTwoDigitSpinBox* SpinEdit2 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;  // the hour's two digits: the text part of SpinEdit1
    QLineEdit* MaskEdit2 = nullptr;
    QLabel* Label7 = nullptr;  // the stored alarm text, never shown
    QPushButton* Button1 = nullptr;
    QComboBox* cboType = nullptr;
    QCheckBox* cbxShow = nullptr;
    QPlainTextEdit* mDescription = nullptr;
    QLineEdit* eRunProgram = nullptr;
    QToolButton* SpeedButton3 = nullptr;  // "Select a File to run"
    QGroupBox* RadioEventFrequency = nullptr;
    QGroupBox* RadioFirstReminder = nullptr;
    QGroupBox* RadioReminderFrequency = nullptr;
    QButtonGroup* EventFrequencyItems = nullptr;
    QButtonGroup* FirstReminderItems = nullptr;
    QButtonGroup* ReminderFrequencyItems = nullptr;
    QCheckBox* cbxCancel = nullptr;
    settings::TShape* Shape1 = nullptr;
    QTimer* Timer1 = nullptr;  // the blinker's, from construction
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnAccept = nullptr;
    QToolButton* SpeedButton5 = nullptr;  // "Cancel Changes"
    QToolButton* btnCopy = nullptr;
    QToolButton* sbEventEditor = nullptr;
    QToolButton* SpeedButton6 = nullptr;  // options
    QToolButton* SpeedButton7 = nullptr;  // calendar
    QToolButton* SpeedButton4 = nullptr;  // help
    QToolButton* SpeedButton2 = nullptr;  // close
    QToolButton* sbMonth = nullptr;
    QToolButton* sbAll = nullptr;
    QToolButton* sbDate = nullptr;
    QToolButton* btnExportCalendar = nullptr;
    QToolButton* btnImportCalendar = nullptr;

  signals:
    // A stored reminder changed through the editor's reminder service.
    void RemindersChanged();
    // The commands that bring up another window: the date picker (its date comes back through
    // SetEventDate), the event types, the options, the calendar.
    void DatePickerWanted();
    void EventTypesWanted();
    void OptionsWanted();
    void CalendarWanted();

  protected:
    // The form sees every key before the control that has the focus, the list's mouse releases
    // and the typing in the text fields.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Which of the two filter buttons is down; sbDate leaves both up.
    enum class FilterButtons { All, Month, None };

    void BuildLayout();
    void ConnectControls();
    void MirrorFields();
    void MirrorAlarm();
    void MirrorList();
    void MirrorButtons();
    void MirrorFilterButtons();
    void SelectRow(int row);
    void SelectSavedEntry();
    void RememberListPosition();
    void SetKeyEditable(bool editable);
    void FocusControl(QWidget* control);
    // The name stored for the type shown in cboType: a listed type's stored bytes, else the
    // typed text.
    std::string StoredEventType(const QString& shown) const;
    // A change the service made, by this window or by another part: the list follows the keys,
    // and the shown reminder is read again unless the user is editing it.
    void ServiceChanged(const TReminderChange& change);
    void ShowStoredAcceptResult(const model::TAcceptDecision& decision);
    void FocusField(model::TReminderField field, bool selectAll);
    void BeginNewReminder();
    // A new reminder with empty fields, its alarm off.
    void BeginBlankReminder();
    // Moves the selection by the keyboard; refused while edits are unsaved.
    void MoveSelection(int row);
    // The keyboard keeps its arrows for the control that has the focus when that control uses
    // them itself (text, radio groups, spin boxes).
    bool FocusUsesArrows() const;
    store::TQDB& Store() const;
    const std::string& DateFormat() const;
    // The fields now show what they were filled from: the unsaved typing starts from them.
    void MarkShown();

    TStoredReminders reminders_;
    TEventTypeLookup* eventTypes_;
    editors::TUnsavedBlinker blinker_;

    std::unique_ptr<TReminderService> service_;
    model::TReminderFields fields_;  // AlarmTime unused: the alarm is the three values below
    // The key the fields were read from ("" for a new reminder): what accept replaces, even when
    // a filter hides it from the list.
    std::string shownKey_;
    bool alarmOn_ = false;
    int hour_ = kDefaultHour;
    int minute_ = 0;
    std::string alarmText_;  // Label7: the alarm text stored while the alarm is on
    bool keyEditable_ = false;
    bool addEnabled_ = true;
    bool deleteEnabled_ = true;
    bool copyEnabled_ = true;
    // Without a filter the list is the store's own key list (the controller's MonthKeyList), so
    // that a large store costs no copy of its keys; a month's keys are copied.
    bool filtered_ = false;
    std::vector<std::string> filteredKeys_;
    int row_ = -1;
    // The selected entry's key, kept with its row: the store's key list may change under the row
    // before the list is refilled.
    std::string selectedKey_;
    int keysVersion_ = 0;  // counts refills, so the list control is refilled only when needed
    int shownKeysVersion_ = -1;
    FilterButtons filterButtons_ = FilterButtons::All;
    QString monthCaption_ = QStringLiteral("06");
    std::optional<platform::TColor> keyListColor_;
    std::optional<platform::TColor> keyListFontColor_;
    std::optional<platform::TColor> editBoxColor_;

    // Set while the values are written into the controls, so that their change signals are not
    // taken as the user's edits.
    bool mirroring_ = false;
    // Set while a command runs: the activation that a message box ends reloads nothing then.
    bool busy_ = false;
    editors::TKeyPreview keyPreview_;
    editors::TListInput listInput_;
    model::TUnsavedChanges unsaved_;
};
