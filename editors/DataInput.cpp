#include "editors/DataInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <charconv>
#include <iterator>

#include "editors/DeleteQuestion.h"
#include "editors/EditorConventions.h"
#include "editors/EventTypeLookup.h"
#include "editors/TwoDigitSpinBox.h"
#include "editors/UnsavedTypingQuestion.h"
#include "model/ClockText.h"
#include "model/DateText.h"
#include "model/ReminderService.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/StoredText.h"
#include "platform/gui/WindowConventions.h"
#include "settings/ui/Shape.h"
#include "store/QDB.h"
#include "store/StoreKeys.h"

namespace {

// What opening a calendar day asks before it loads the day over what the user typed.
const QString kReplaceUnsavedQuestion = QStringLiteral(
    "The reminder being edited has changes that are not saved.  Open the day's reminders and "
    "lose those changes?");

// The number in a stored alarm text's characters [from, from + 2); 0 where there is none.
int AlarmPart(const std::string& text, std::size_t from) {
    if (text.size() <= from) return 0;
    const std::size_t end = std::min(text.size(), from + 2);
    int value = 0;
    std::from_chars(text.data() + from, text.data() + end, value);
    return value;
}

}  // namespace

TfrmDatabase::TfrmDatabase(const TStoredReminders& reminders, TEventTypeLookup* eventTypes,
                           QWidget* parent)
    : QWidget(parent), reminders_(reminders), eventTypes_(eventTypes), blinker_(*this, Shape1) {
    setObjectName("frmDatabase");
    setWindowTitle(QStringLiteral("Database"));
    setWindowFlag(Qt::Window);
    resize(602, 425);

    lblDate = new QLabel(this);
    lblDate->setObjectName("lblDate");
    QFont dateFont(QStringLiteral("Arial"));
    dateFont.setBold(true);
    lblDate->setFont(dateFont);
    QPalette dateColors = lblDate->palette();
    dateColors.setColor(QPalette::WindowText, Qt::red);
    lblDate->setPalette(dateColors);
    lblDate->hide();
    cboType = new QComboBox(this);
    cboType->setObjectName("cboType");
    cboType->setToolTip(QStringLiteral("Select an Event Type"));
    cboType->hide();
    Timer1 = blinker_.Timer();
    MarkShown();
}

TfrmDatabase::~TfrmDatabase() {
    // The focus moves as the controls go; by then this is no editor any more.
    disconnect(qApp, nullptr, this, nullptr);
}

void TfrmDatabase::setVisible(bool visible) {
    if (visible) BuildWindow();
    QWidget::setVisible(visible);
}

void TfrmDatabase::BuildWindow() {
    if (WindowBuilt()) return;
    BuildLayout();
    ConnectControls();
    MirrorList();
    MirrorFields();
    MirrorButtons();
    MirrorFilterButtons();
    if (keyListColor_ && keyListFontColor_ && editBoxColor_)
        SetColors(*keyListColor_, *keyListFontColor_, *editBoxColor_);
}

TReminderService& TfrmDatabase::Service() {
    if (!service_) {
        service_ = std::make_unique<TReminderService>(Store(), DateFormat());
        service_->OnChange = [this](const TReminderChange& change) { ServiceChanged(change); };
    }
    return *service_;
}

void TfrmDatabase::FormCreate() {
    Service();
    AddingMode = false;
    FillEventTypes();
    Store().setCacheSize(editors::kStoreCacheBytes);
    FillKeyList();
    if (KeyCount() > 0) {
        SelectRow(0);
        ShowSelectedReminder();
        SavedListIndex = SelectedKey();
    }
    MarkShown();
}

store::TQDB& TfrmDatabase::Store() const {
    return reminders_.Store;
}

const std::string& TfrmDatabase::DateFormat() const {
    return reminders_.DateFormat;
}

void TfrmDatabase::FillEventTypes() {
    const std::vector<std::string> types =
        eventTypes_ ? eventTypes_->EventTypeNames() : std::vector<std::string>{};
    // The items change under the reminder being edited; what the user typed there stays. Each
    // item keeps its stored bytes, which an older file wrote as Windows-1252.
    const QSignalBlocker quiet(cboType);
    cboType->clear();
    for (const std::string& type : types)
        cboType->addItem(platform::TextOfStored(type), QByteArray::fromStdString(type));
    if (cboType->isEditable()) cboType->setEditText(platform::TextOfStored(fields_.EventType));
}

std::string TfrmDatabase::StoredEventType(const QString& shown) const {
    const int listed = cboType->findText(shown);
    if (listed < 0) return shown.toStdString();
    return cboType->itemData(listed).toByteArray().toStdString();
}

// ---- the fields -------------------------------------------------------------------------------

model::TReminderFields TfrmDatabase::Fields() const {
    model::TReminderFields fields = fields_;
    fields.AlarmTime = alarmOn_ ? alarmText_ : std::string(model::kNoAlarm);
    return fields;
}

void TfrmDatabase::SetFields(const model::TReminderFields& fields) {
    fields_ = fields;
    if (fields.AlarmTime == model::kNoAlarm) {
        HideAlarm();
    } else {
        ShowAlarm();
        hour_ = model::ClockHour(AlarmPart(fields.AlarmTime, 0));
        minute_ = model::ClockMinute(AlarmPart(fields.AlarmTime, 3));
        alarmText_ = fields.AlarmTime;
    }
    MirrorFields();
}

void TfrmDatabase::SetEventDate(const QString& text) {
    fields_.EventDate = text.toStdString();
    // A date picked by the user sets the day of the month the reminder keeps afresh.
    fields_.KeptDay = 0;
    lblDate->setText(text);
}

QString TfrmDatabase::EventDate() const {
    return platform::TextOfStored(fields_.EventDate);
}

void TfrmDatabase::ClearFields() {
    fields_ = model::TReminderFields{};
    shownKey_.clear();
    alarmOn_ = false;
    hour_ = kDefaultHour;
    minute_ = 0;
    MirrorFields();
}

void TfrmDatabase::ShowAlarm() {
    alarmOn_ = true;
    MirrorAlarm();
}

void TfrmDatabase::HideAlarm() {
    alarmOn_ = false;
    hour_ = kDefaultHour;
    minute_ = 0;
    MirrorAlarm();
}

void TfrmDatabase::Button1Click() {
    StartBlinking();
    if (!alarmOn_) {
        ShowAlarm();
        alarmText_ = model::ClockText(hour_, minute_);
        MirrorAlarm();
    } else {
        HideAlarm();
    }
}

void TfrmDatabase::SpinEdit1Change(int value) {
    hour_ = model::ClockHour(value);
    alarmText_ = model::ClockText(hour_, minute_);
    MirrorAlarm();
}

void TfrmDatabase::SpinEdit2Change(int value) {
    minute_ = model::ClockMinute(value);
    alarmText_ = model::ClockText(hour_, minute_);
    MirrorAlarm();
}

// ---- the list ---------------------------------------------------------------------------------

int TfrmDatabase::KeyCount() const {
    if (filtered_) return static_cast<int>(filteredKeys_.size());
    return static_cast<int>(reminders_.Keys.size());
}

std::string TfrmDatabase::KeyAt(int row) const {
    if (row < 0 || row >= KeyCount()) return {};
    const auto at = static_cast<std::size_t>(row);
    return filtered_ ? filteredKeys_[at] : std::string(reminders_.Keys[at]);
}

std::vector<std::string> TfrmDatabase::ListedKeys() const {
    std::vector<std::string> keys;
    for (int row = 0; row < KeyCount(); ++row) keys.push_back(KeyAt(row));
    return keys;
}

std::string TfrmDatabase::SelectedKey() const {
    return selectedKey_;
}

void TfrmDatabase::SelectKey(const std::string& key) {
    int found = -1;
    if (!key.empty()) {
        if (filtered_) {
            const auto at = std::find(filteredKeys_.begin(), filteredKeys_.end(), key);
            if (at != filteredKeys_.end()) found = static_cast<int>(at - filteredKeys_.begin());
        } else {
            const store::TStoreKeys& keys = reminders_.Keys;
            const auto at = std::find(keys.begin(), keys.end(), key);
            if (at != keys.end()) found = static_cast<int>(std::distance(keys.begin(), at));
        }
    }
    SelectRow(found);
}

void TfrmDatabase::SelectRow(int row) {
    row_ = row >= 0 && row < KeyCount() ? row : -1;
    selectedKey_ = KeyAt(row_);
    MirrorList();
}

void TfrmDatabase::FillKeyList() {
    const std::string selected = SelectedKey();
    filteredKeys_.clear();
    filtered_ = !Store().Filter().empty();
    if (filtered_) Store().ListKeys(filteredKeys_);
    ++keysVersion_;
    SelectKey(selected);
}

void TfrmDatabase::RememberListPosition() {
    SavedListIndex = SelectedKey();
}

void TfrmDatabase::SelectSavedEntry() {
    SelectKey(SavedListIndex);
}

void TfrmDatabase::ShowSelectedReminder() {
    const std::string key = SelectedKey();
    const std::optional<model::TReminderFields> stored =
        key.empty() ? std::nullopt : Service().Load(key);
    if (stored) {
        SetFields(*stored);
        shownKey_ = key;
    } else {
        ClearFields();
    }
    MarkShown();
}

void TfrmDatabase::ServiceChanged(const TReminderChange& change) {
    // The controller's MonthKeyList reads the store's own keys and so follows by itself.
    if (change.KeysChanged) FillKeyList();
    const bool shownChanged =
        std::find(change.Keys.begin(), change.Keys.end(), shownKey_) != change.Keys.end();
    if (shownChanged && !busy_ && !AddingMode && !Blinking()) {
        // A reminder brought up as it was accepted moves on to a new key: the editor goes with
        // it, found by its date text, instead of losing its entry.
        if (!Service().Load(shownKey_))
            if (const auto moved = Service().KeyOfDateText(Fields().DateText)) shownKey_ = *moved;
        SelectKey(shownKey_);
        ShowSelectedReminder();
    }
    // The monthly schedule draws stored reminders too.
    emit RemindersChanged();
}

void TfrmDatabase::StoreChanged() {
    FillKeyList();
    if (!AddingMode && !Blinking()) ShowSelectedReminder();
}

void TfrmDatabase::DeleteSelectedReminder() {
    const int position = row_;
    bool deleted = false;
    if (position != -1) {
        const std::string key = SelectedKey();
        SelectRow(-1);  // the refill that follows the delete keeps no selection
        deleted = Service().Delete(key);
        if (!deleted) SelectRow(position);
    }
    SelectRow(position < KeyCount() ? position : position - 1);
    ShowSelectedReminder();
    // The service saved with the delete; without one the store is saved all the same.
    if (!deleted) FileSave();
}

void TfrmDatabase::FileSave() {
    Service().FileSave();
}

// ---- the buttons ------------------------------------------------------------------------------

void TfrmDatabase::EnableListButtons() {
    addEnabled_ = copyEnabled_ = deleteEnabled_ = true;
    MirrorButtons();
}

void TfrmDatabase::DisableAddDelete() {
    addEnabled_ = deleteEnabled_ = false;
    MirrorButtons();
}

void TfrmDatabase::SetKeyEditable(bool editable) {
    keyEditable_ = editable;
    MirrorButtons();
}

void TfrmDatabase::FocusControl(QWidget* control) {
    if (control && isVisible()) control->setFocus();
}

void TfrmDatabase::BeginNewReminder() {
    RememberListPosition();
    AddingMode = true;
    SetKeyEditable(true);
    FocusControl(eDateText);
}

void TfrmDatabase::BeginBlankReminder() {
    HideAlarm();
    BeginNewReminder();
    ClearFields();
    DisableAddDelete();
    MarkShown();
}

void TfrmDatabase::btnAddClick() {
    BeginBlankReminder();
    SpeedButton1Click();
}

void TfrmDatabase::btnCopyClick() {
    BeginNewReminder();
    fields_.DateText.clear();
    fields_.EventDate.clear();
    fields_.NextReminderDate.clear();
    shownKey_.clear();
    MirrorFields();
    MarkShown();
    DisableAddDelete();
    SpeedButton1Click();
}

void TfrmDatabase::btnDeleteClick() {
    // The alarm display stays as it is until the answer: a "No" must leave the reminder's
    // alarm in the fields, or the next accept would store it without.
    RememberListPosition();
    if (editors::ConfirmDelete(SelectedKey())) DeleteSelectedReminder();
    addEnabled_ = copyEnabled_ = true;
    MirrorButtons();
}

void TfrmDatabase::SpeedButton5Click() {
    SelectSavedEntry();
    AddingMode = false;
    ShowSelectedReminder();
    EnableListButtons();
    StopBlinking();
    SetKeyEditable(false);
}

void TfrmDatabase::SpeedButton1Click() {
    StartBlinking();
    emit DatePickerWanted();
}

void TfrmDatabase::SpeedButton3Click() {
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Open Application you want to Run");
    request.nameFilters = {QStringLiteral("Programs (*.sh *.py *.pl *.AppImage *.desktop)"),
                           QStringLiteral("All files (*)")};
    request.initialDirectory = QDir::homePath();
    request.mustExist = true;
    const std::optional<QString> chosen = platform::dialogs().OpenFile(request);
    if (!chosen) return;
    StartBlinking();
    fields_.RunProgram = chosen->toStdString();
    MirrorFields();
}

void TfrmDatabase::KeyListClick() {
    RememberListPosition();
    ShowSelectedReminder();
    EnableListButtons();
}

void TfrmDatabase::KeyListMouseUp() {
    StopBlinking();
}

void TfrmDatabase::RadioFirstReminderEnter() {
    StartBlinking();
    fields_.NextReminderDate.clear();
    MirrorFields();
}

void TfrmDatabase::cbxShowMouseUp() {
    StartBlinking();
    if (!fields_.Cancelled) {
        fields_.NextReminderDate.clear();
        MirrorFields();
    }
}

void TfrmDatabase::sbEventEditorClick() {
    emit EventTypesWanted();
}

void TfrmDatabase::SpeedButton6Click() {
    emit OptionsWanted();
}

void TfrmDatabase::SpeedButton7Click() {
    emit CalendarWanted();
}

void TfrmDatabase::SpeedButton4Click() {
    platform::helpViewer().ShowContext(kHelpContext);
}

void TfrmDatabase::SpeedButton2Click() {
    close();
}

// ---- blinking ---------------------------------------------------------------------------------

bool TfrmDatabase::Blinking() const {
    return blinker_.Blinking();
}

void TfrmDatabase::StartBlinking() {
    blinker_.Start();
}

void TfrmDatabase::StopBlinking() {
    blinker_.Stop();
}

void TfrmDatabase::Timer1Timer() {
    blinker_.Tick();
}

// ---- activation -------------------------------------------------------------------------------

void TfrmDatabase::FormActivate() {
    // What the user typed and has not accepted stays: only a window without unsaved edits
    // comes back to the stored reminder.
    if (busy_ || AddingMode || Blinking()) return;
    FocusControl(KeyList);
    SelectSavedEntry();
    KeyListClick();
}

void TfrmDatabase::FormDeactivate() {
    Store().setFilter({});
    FillKeyList();
}

bool TfrmDatabase::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
    return QWidget::event(event);
}

void TfrmDatabase::closeEvent(QCloseEvent* event) {
    const bool mayClose = editors::MayClose(
        model::TEditorKind::Reminders, shownKey_, [this] { return HasUnsavedTyping(); },
        [this] { btnAcceptClick(); }, [this] { SpeedButton5Click(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    FileSave();
    event->accept();
}

// ---- the calendar's ways in -------------------------------------------------------------------

void TfrmDatabase::OpenDay(const std::string& eventDate, const std::vector<std::string>& dayKeys) {
    if (Blinking() &&
        platform::dialogs().Confirm(kReplaceUnsavedQuestion) != platform::DialogAnswer::Yes)
        return;
    if (WindowBuilt() && (Blinking() || AddingMode))
        SpeedButton5Click();  // what was typed goes, as Cancel drops it
    if (dayKeys.empty()) {
        StartReminderOn(QString::fromStdString(eventDate));
        return;
    }
    // Opened, never accepted: looking at a day changes nothing stored.
    BuildWindow();
    const std::vector<std::string> listed = ListedKeys();
    const bool allListed = std::all_of(dayKeys.begin(), dayKeys.end(), [&](const auto& key) {
        return std::find(listed.begin(), listed.end(), key) != listed.end();
    });
    if (!allListed) sbAllClick();
    for (const std::string& key : dayKeys) ShowReminderFor(key);
}

void TfrmDatabase::ShowReminderFor(const std::string& key) {
    platform::ShowOnTop(*this);
    SelectKey(key);
    KeyListClick();
}

void TfrmDatabase::StartReminderOn(const QString& eventDate) {
    // A new reminder like any other: its date text is checked for uniqueness on accept, and
    // Cancel comes back to the remembered one.
    platform::ShowOnTop(*this);
    BeginBlankReminder();
    SetEventDate(eventDate);
    MarkShown();
    StartBlinking();
}

// ---- accept -----------------------------------------------------------------------------------

void TfrmDatabase::btnAcceptClick() {
    // A message box shown on the way ends in an activation; it must not reload the fields.
    busy_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{busy_};
    const model::TAcceptDecision decision = Service().Accept(Fields(), shownKey_, AddingMode);
    if (decision.What == model::TAcceptDecision::Store) {
        ShowStoredAcceptResult(decision);
        return;
    }
    // A refusal stores nothing and leaves the entry as it was, so the user can finish it.
    platform::dialogs().Message(QString::fromStdString(decision.Message));
    FocusField(decision.Focus, decision.SelectAll);
}

void TfrmDatabase::ShowStoredAcceptResult(const model::TAcceptDecision& decision) {
    StopBlinking();
    if (decision.Rolled) platform::dialogs().Message(model::kDateGoneByMessage);
    if (!decision.FirstReminderGoneBy.empty())
        platform::dialogs().Message(QString::fromStdString(decision.FirstReminderGoneBy));
    SetFields(decision.Fields);
    shownKey_ = decision.Key;
    SelectKey(decision.Key);
    SavedListIndex = decision.Key;
    SetKeyEditable(false);
    EnableListButtons();
    AddingMode = false;
    MarkShown();
    FocusControl(cboType);
}

void TfrmDatabase::FocusField(model::TReminderField field, bool selectAll) {
    if (!WindowBuilt()) return;
    const auto firstOf = [](QButtonGroup* group) -> QWidget* {
        QAbstractButton* checked = group->checkedButton();
        return checked ? checked : group->buttons().value(0);
    };
    QWidget* control = nullptr;
    switch (field) {
        case model::TReminderField::EventDate:
            control = SpeedButton1;
            break;
        case model::TReminderField::DateText:
            control = eDateText;
            break;
        case model::TReminderField::EventType:
            control = cboType;
            break;
        case model::TReminderField::Description:
            control = mDescription;
            break;
        case model::TReminderField::RunProgram:
            control = eRunProgram;
            break;
        case model::TReminderField::EventFrequency:
            control = firstOf(EventFrequencyItems);
            break;
        case model::TReminderField::FirstReminder:
            control = firstOf(FirstReminderItems);
            break;
        case model::TReminderField::ReminderFrequency:
            control = firstOf(ReminderFrequencyItems);
            break;
        case model::TReminderField::AlarmTime:
            control = Button1;
            break;
        case model::TReminderField::NextReminderDate:
        case model::TReminderField::None:
            return;
    }
    if (control && control->isEnabled()) control->setFocus();
    if (selectAll && control == eDateText) eDateText->selectAll();
}
