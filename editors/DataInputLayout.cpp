// The reminder editor's controls: how they are made and laid out, how the values are mirrored
// into them, and how the user's edits in them reach the values.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/AcceptRim.h"
#include "editors/DataInput.h"
#include "editors/TwoDigitSpinBox.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/HandlerTable.h"
#include "platform/gui/Icons.h"
#include "platform/gui/StoredText.h"
#include "settings/ui/Shape.h"
#include "settings/ui/WindowColors.h"

namespace {

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(platform::standardIcon(icon));
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                 : Qt::ToolButtonTextBesideIcon);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    return edit;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption,
                  QWidget* buddy = nullptr) {
    auto* label = new QLabel(caption, parent);
    if (name) label->setObjectName(name);
    if (buddy) label->setBuddy(buddy);
    return label;
}

// A radio group: the group box, and its buttons numbered by item index in one exclusive group.
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const QString& title,
                          const QStringList& items, int columns, QButtonGroup*& group) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name) + QStringLiteral("Items"));
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(0);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items[index], box);
        button->setObjectName(QString::fromLatin1(name) + QString::number(index));
        group->addButton(button, index);
        layout->addWidget(button, index % rows, index / rows);
    }
    return box;
}

// Checks the button of the index, or none for any index it does not hold.
void CheckIndex(QButtonGroup& group, int index) {
    QAbstractButton* button = group.button(index);
    if (button) {
        button->setChecked(true);
        return;
    }
    group.setExclusive(false);
    for (QAbstractButton* each : group.buttons()) each->setChecked(false);
    group.setExclusive(true);
}

// The description is stored with its lines joined by carriage return and line feed.
QString DescriptionText(const std::string& stored) {
    return platform::TextOfStored(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
std::string StoredDescription(const QString& shown) {
    return QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

void SetTextKeepingCursor(QLineEdit& edit, const QString& text) {
    if (edit.text() != text) edit.setText(text);
}

}  // namespace

void TfrmDatabase::BuildLayout() {
    // The tab order is the order of making: the fields from the key downwards, the commands, the
    // filters, and the list last. KeyList tells whether the window is built, and nothing reads
    // the controls before this returns.

    SpeedButton1 = MakeButton(this, "SpeedButton1", {}, QStringLiteral("Select A Date"),
                              QStyle::SP_FileDialogContentsView);
    lblDate->show();
    lblDate->setMinimumWidth(90);
    eDateText =
        MakeEdit(this, "eDateText",
                 QStringLiteral("Calendar Text. Also Used As A Key\nSo MUST Be A Unique Value"));
    cbxShowText = MakeCheck(this, "cbxShowText", QStringLiteral("Show Text"));
    eNextReminderDate =
        MakeEdit(this, "eNextReminderDate", QStringLiteral("Non-Editable.  Date of next reminder"));
    eNextReminderDate->setEnabled(false);

    Button1 = new QPushButton(QStringLiteral("Enable Alarm"), this);
    Button1->setObjectName("Button1");
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Reminder Time"));
    SpinEdit1 = new TTwoDigitSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(0, 24);
    SpinEdit1->setSingleStep(1);
    SpinEdit1->setValue(kDefaultHour);
    MaskEdit1 = SpinEdit1->TextPart();
    MaskEdit1->setObjectName("MaskEdit1");
    Hours = MakeLabel(this, "Hours", QStringLiteral("Hr"), SpinEdit1);
    SpinEdit2 = new TTwoDigitSpinBox(this);
    SpinEdit2->setObjectName("SpinEdit2");
    SpinEdit2->setRange(0, 60);
    SpinEdit2->setSingleStep(2);
    MaskEdit2 = SpinEdit2->TextPart();
    MaskEdit2->setObjectName("MaskEdit2");
    Minutes = MakeLabel(this, "Minutes", QStringLiteral("Min"), SpinEdit2);
    Label7 = MakeLabel(this, "Label7", {});
    Label7->hide();

    // Made with the window, the type box is moved to its place in the tab order, as a widget
    // given a parent joins the end of the focus chain.
    cboType->setParent(nullptr);
    cboType->setParent(this);
    cboType->setEditable(true);
    cboType->setInsertPolicy(QComboBox::NoInsert);
    cboType->show();
    cbxShow = MakeCheck(this, "cbxShow", QStringLiteral("Show Bitmap"));
    mDescription = new QPlainTextEdit(this);
    mDescription->setObjectName("mDescription");
    mDescription->setTabChangesFocus(true);
    eRunProgram = MakeEdit(this, "eRunProgram", {});
    SpeedButton3 = MakeButton(this, "SpeedButton3", {}, QStringLiteral("Select a File to run"),
                              QStyle::SP_DirOpenIcon);

    RadioEventFrequency = MakeRadioGroup(
        this, "RadioEventFrequency", QStringLiteral("E&vent Frequency"),
        {QStringLiteral("One Off!!"), QStringLiteral("Weekly"), QStringLiteral("Fortnightly"),
         QStringLiteral("Monthly"), QStringLiteral("Six-monthly"), QStringLiteral("Annually")},
        1, EventFrequencyItems);
    RadioFirstReminder = MakeRadioGroup(
        this, "RadioFirstReminder", QStringLiteral("&First Reminder"),
        {QStringLiteral("None"), QStringLiteral("1 Day"), QStringLiteral("2 Days"),
         QStringLiteral("3 Days"), QStringLiteral("5 Days"), QStringLiteral("7 Days"),
         QStringLiteral("14 Days"), QStringLiteral("28 Days")},
        2, FirstReminderItems);
    RadioReminderFrequency =
        MakeRadioGroup(this, "RadioReminderFrequency", QStringLiteral("Reminder Fre&quency"),
                       {QStringLiteral("Daily"), QStringLiteral("Every 2 Days"),
                        QStringLiteral("Every 3 Days"), QStringLiteral("Every Week")},
                       1, ReminderFrequencyItems);
    cbxCancel = MakeCheck(this, "cbxCancel", QStringLiteral("Reminder Cancelled"));
    cbxCancel->setFocusPolicy(Qt::ClickFocus);
    cbxCancel->setToolTip(
        QStringLiteral("This should not be checked.  It is\n"
                       "used by the detail form when you disable\n"
                       "a Reminder."));

    btnAdd = MakeButton(this, "btnAdd", QStringLiteral("&Add"), QStringLiteral("Add A New Item"),
                        QStyle::SP_FileIcon);
    btnDelete = MakeButton(this, "btnDelete", QStringLiteral("&Delete"),
                           QStringLiteral("Delete This Item"), QStyle::SP_TrashIcon);
    btnAccept = MakeButton(this, "btnAccept", QStringLiteral("A&ccept"),
                           QStringLiteral("Accept This Item"), QStyle::SP_DialogApplyButton);
    QWidget* acceptHolder = editors::FrameAcceptButton(*btnAccept, Shape1);
    SpeedButton5 = MakeButton(this, "SpeedButton5", QStringLiteral("Ca&ncel"),
                              QStringLiteral("Cancel Changes"), QStyle::SP_DialogCancelButton);
    btnCopy =
        MakeButton(this, "btnCopy", QStringLiteral("Co&py"),
                   QStringLiteral("Add a New Record and Copy Details."), QStyle::SP_FileLinkIcon);

    sbEventEditor = MakeButton(this, "sbEventEditor", {}, QStringLiteral("Enter New Type of Event"),
                               QStyle::SP_FileDialogNewFolder);
    SpeedButton6 = MakeButton(this, "SpeedButton6", {}, QStringLiteral("Options"),
                              QStyle::SP_FileDialogDetailedView);
    SpeedButton7 = MakeButton(this, "SpeedButton7", {}, QStringLiteral("View the Calendar"),
                              QStyle::SP_FileDialogListView);
    SpeedButton4 = MakeButton(this, "SpeedButton4", {}, QStringLiteral("Show Reminder Entry Help"),
                              QStyle::SP_DialogHelpButton);
    SpeedButton2 = MakeButton(this, "SpeedButton2", {}, QStringLiteral("Close Reminder Entry Form"),
                              QStyle::SP_DialogCloseButton);

    sbMonth = MakeButton(this, "sbMonth", QStringLiteral("This &Month"),
                         QStringLiteral("Show Only This Months Reminders"), QStyle::SP_ArrowDown);
    sbAll = MakeButton(this, "sbAll", QStringLiteral("A&ll"), QStringLiteral("Show All Reminders."),
                       QStyle::SP_FileDialogListView);
    for (QToolButton* button : {sbMonth, sbAll}) button->setCheckable(true);
    sbDate = MakeButton(this, "sbDate", monthCaption_, QStringLiteral("Enter A Month To Look At"),
                        QStyle::SP_FileDialogContentsView);
    btnExportCalendar = MakeButton(this, "btnExportCalendar", QStringLiteral("E&xport..."),
                                   QStringLiteral("Write the reminders to a calendar file"),
                                   QStyle::SP_DialogSaveButton);
    btnImportCalendar = MakeButton(this, "btnImportCalendar", QStringLiteral("&Import..."),
                                   QStringLiteral("Read a calendar file's events as reminders"),
                                   QStyle::SP_DialogOpenButton);
    KeyList = new QListWidget(this);
    KeyList->setObjectName("KeyList");
    KeyList->setToolTip(QStringLiteral("List of defined Reminders"));
    KeyList->setAccessibleName(QStringLiteral("Reminders"));
    KeyList->setSelectionMode(QAbstractItemView::SingleSelection);
    KeyList->setMinimumWidth(170);

    // Left: the reminder's fields from the key downwards; right: the list and its filters.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    int row = 0;
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(SpeedButton1);
    dateRow->addWidget(lblDate, 1);
    fields->addWidget(MakeLabel(this, nullptr, QStringLiteral("Event Date")), row, 0);
    fields->addLayout(dateRow, row++, 1);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(eDateText, 1);
    textRow->addWidget(cbxShowText);
    fields->addWidget(MakeLabel(this, nullptr, QStringLiteral("Date &Text"), eDateText), row, 0);
    fields->addLayout(textRow, row++, 1);
    fields->addWidget(MakeLabel(this, nullptr, QStringLiteral("Reminder Due:"), eNextReminderDate),
                      row, 0);
    fields->addWidget(eNextReminderDate, row++, 1);
    auto* alarmRow = new QHBoxLayout;
    alarmRow->setSpacing(4);
    alarmRow->addWidget(Button1);
    alarmRow->addSpacing(8);
    alarmRow->addWidget(Label4);
    alarmRow->addSpacing(8);
    alarmRow->addWidget(Hours);
    alarmRow->addWidget(SpinEdit1);
    alarmRow->addSpacing(4);
    alarmRow->addWidget(Minutes);
    alarmRow->addWidget(SpinEdit2);
    alarmRow->addWidget(Label7);
    alarmRow->addStretch(1);
    fields->addLayout(alarmRow, row++, 1);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cboType, 1);
    typeRow->addWidget(cbxShow);
    fields->addWidget(MakeLabel(this, nullptr, QStringLiteral("Event T&ype"), cboType), row, 0);
    fields->addLayout(typeRow, row++, 1);
    fields->addWidget(MakeLabel(this, nullptr, QStringLiteral("D&escription"), mDescription), row,
                      0, Qt::AlignTop);
    fields->addWidget(mDescription, row, 1);
    fields->setRowStretch(row++, 1);
    auto* programRow = new QHBoxLayout;
    programRow->addWidget(eRunProgram, 1);
    programRow->addWidget(SpeedButton3);
    fields->addWidget(
        MakeLabel(this, nullptr, QStringLiteral("&Run File on Reminder"), eRunProgram), row, 0);
    fields->addLayout(programRow, row++, 1);
    fields->setColumnStretch(1, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(RadioEventFrequency);
    groups->addWidget(RadioFirstReminder);
    auto* lastGroup = new QVBoxLayout;
    lastGroup->addWidget(RadioReminderFrequency);
    lastGroup->addWidget(cbxCancel);
    lastGroup->addStretch(1);
    groups->addLayout(lastGroup);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(2);
    for (QWidget* button :
         {static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnDelete), acceptHolder,
          static_cast<QWidget*>(SpeedButton5), static_cast<QWidget*>(btnCopy)})
        commands->addWidget(button);
    commands->addStretch(1);
    for (QToolButton* button :
         {sbEventEditor, SpeedButton6, SpeedButton7, SpeedButton4, SpeedButton2})
        commands->addWidget(button);

    auto* left = new QVBoxLayout;
    left->addLayout(fields, 1);
    left->addLayout(groups);
    left->addLayout(commands);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(2);
    filters->addWidget(sbMonth);
    filters->addWidget(sbAll);
    filters->addWidget(sbDate);
    filters->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(filters);
    right->addWidget(KeyList, 1);
    auto* exchange = new QHBoxLayout;
    exchange->setSpacing(2);
    exchange->addWidget(btnExportCalendar);
    exchange->addWidget(btnImportCalendar);
    exchange->addStretch(1);
    right->addLayout(exchange);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    setMaximumSize(1024, 768);
    platform::NameControlsAfterLabels(*this);
}

void TfrmDatabase::ConnectControls() {
    // Only a change the user makes in the list is a click; the window's own selections are not.
    connect(KeyList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (mirroring_) return;
        row_ = row;
        selectedKey_ = KeyAt(row);
        listInput_.RowChanged(row);
    });
    listInput_.Attach(
        *KeyList, *this, [this] { KeyListClick(); }, [this] { KeyListMouseUp(); });
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    cboType->view()->installEventFilter(this);

    // Edits reach the values; each is an unsaved change, so the square blinks.
    const auto edited = [this](auto apply) {
        return [this, apply](auto&&... args) {
            if (mirroring_) return;
            apply(args...);
            StartBlinking();
        };
    };
    connect(eDateText, &QLineEdit::textEdited, this,
            edited([this](const QString& text) { fields_.DateText = text.toStdString(); }));
    connect(eRunProgram, &QLineEdit::textEdited, this,
            edited([this](const QString& text) { fields_.RunProgram = text.toStdString(); }));
    connect(mDescription, &QPlainTextEdit::textChanged, this, edited([this] {
                fields_.Description = StoredDescription(mDescription->toPlainText());
            }));
    connect(cboType, &QComboBox::editTextChanged, this,
            edited([this](const QString& text) { fields_.EventType = StoredEventType(text); }));
    const std::pair<QButtonGroup*, std::int32_t model::TReminderFields::*> groups[] = {
        {EventFrequencyItems, &model::TReminderFields::EventFrequency},
        {FirstReminderItems, &model::TReminderFields::FirstReminder},
        {ReminderFrequencyItems, &model::TReminderFields::ReminderFrequency},
    };
    for (const auto& [group, field] : groups) {
        connect(group, &QButtonGroup::idToggled, this, [this, f = field](int id, bool checked) {
            if (mirroring_ || !checked) return;
            fields_.*f = id;
        });
        // A click is an edit as well, also where the click brought no change of focus with it.
        connect(group, &QButtonGroup::idClicked, this, [this, group = group] {
            if (group == FirstReminderItems) {
                RadioFirstReminderEnter();
            } else {
                StartBlinking();
            }
        });
    }
    const std::pair<QCheckBox*, bool model::TReminderFields::*> checks[] = {
        {cbxShow, &model::TReminderFields::ShowBitmap},
        {cbxCancel, &model::TReminderFields::Cancelled},
        {cbxShowText, &model::TReminderFields::ShowText},
    };
    for (const auto& [box, field] : checks) {
        connect(box, &QCheckBox::clicked, this, [this, f = field](bool checked) {
            fields_.*f = checked;
            cbxShowMouseUp();
        });
    }
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int value) {
        if (mirroring_) return;
        SpinEdit1Change(value);
        StartBlinking();
    });
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int value) {
        if (mirroring_) return;
        SpinEdit2Change(value);
        StartBlinking();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inside = [](QWidget* widget, QGroupBox* group) {
            return widget && group->isAncestorOf(widget);
        };
        for (QGroupBox* group : {RadioEventFrequency, RadioFirstReminder, RadioReminderFrequency}) {
            if (!inside(now, group) || inside(old, group)) continue;
            if (group == RadioFirstReminder) {
                RadioFirstReminderEnter();
            } else {
                StartBlinking();
            }
        }
    });

    const std::pair<QAbstractButton*, void (TfrmDatabase::*)()> handlers[] = {
        {btnAdd, &TfrmDatabase::btnAddClick},
        {btnCopy, &TfrmDatabase::btnCopyClick},
        {btnDelete, &TfrmDatabase::btnDeleteClick},
        {btnAccept, &TfrmDatabase::btnAcceptClick},
        {SpeedButton5, &TfrmDatabase::SpeedButton5Click},
        {SpeedButton1, &TfrmDatabase::SpeedButton1Click},
        {SpeedButton3, &TfrmDatabase::SpeedButton3Click},
        {Button1, &TfrmDatabase::Button1Click},
        {sbMonth, &TfrmDatabase::sbMonthClick},
        {sbAll, &TfrmDatabase::sbAllClick},
        {sbDate, &TfrmDatabase::sbDateClick},
        {sbEventEditor, &TfrmDatabase::sbEventEditorClick},
        {SpeedButton6, &TfrmDatabase::SpeedButton6Click},
        {SpeedButton7, &TfrmDatabase::SpeedButton7Click},
        {SpeedButton4, &TfrmDatabase::SpeedButton4Click},
        {SpeedButton2, &TfrmDatabase::SpeedButton2Click},
        {btnExportCalendar, &TfrmDatabase::btnExportCalendarClick},
        {btnImportCalendar, &TfrmDatabase::btnImportCalendarClick},
    };
    platform::ConnectHandlers(*this, handlers);
}

void TfrmDatabase::MirrorFields() {
    lblDate->setText(platform::TextOfStored(fields_.EventDate));
    if (!WindowBuilt()) {
        MirrorAlarm();
        return;
    }
    mirroring_ = true;
    SetTextKeepingCursor(*eNextReminderDate, platform::TextOfStored(fields_.NextReminderDate));
    SetTextKeepingCursor(*eRunProgram, platform::TextOfStored(fields_.RunProgram));
    SetTextKeepingCursor(*eDateText, platform::TextOfStored(fields_.DateText));
    if (cboType->currentText() != platform::TextOfStored(fields_.EventType))
        cboType->setEditText(platform::TextOfStored(fields_.EventType));
    if (StoredDescription(mDescription->toPlainText()) != fields_.Description)
        mDescription->setPlainText(DescriptionText(fields_.Description));
    CheckIndex(*EventFrequencyItems, fields_.EventFrequency);
    CheckIndex(*FirstReminderItems, fields_.FirstReminder);
    CheckIndex(*ReminderFrequencyItems, fields_.ReminderFrequency);
    cbxShow->setChecked(fields_.ShowBitmap);
    cbxCancel->setChecked(fields_.Cancelled);
    cbxShowText->setChecked(fields_.ShowText);
    mirroring_ = false;
    MirrorAlarm();
}

void TfrmDatabase::MirrorAlarm() {
    if (!WindowBuilt()) return;
    mirroring_ = true;
    Button1->setText(alarmOn_ ? QStringLiteral("Disable Alarm") : QStringLiteral("Enable Alarm"));
    for (QWidget* control : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Hours),
                             static_cast<QWidget*>(Minutes), static_cast<QWidget*>(SpinEdit1),
                             static_cast<QWidget*>(SpinEdit2)})
        control->setVisible(alarmOn_);
    SpinEdit1->setValue(hour_);
    SpinEdit2->setValue(minute_);
    Label7->setText(QString::fromStdString(alarmText_));
    mirroring_ = false;
}

void TfrmDatabase::MirrorList() {
    if (!WindowBuilt()) return;
    mirroring_ = true;
    if (shownKeysVersion_ != keysVersion_) {
        shownKeysVersion_ = keysVersion_;
        KeyList->clear();
        for (int row = 0; row < KeyCount(); ++row) {
            const std::string key = KeyAt(row);
            auto* item = new QListWidgetItem(platform::TextOfStored(key), KeyList);
            item->setData(Qt::UserRole, QByteArray::fromStdString(key));
        }
    }
    if (row_ < 0) {
        KeyList->setCurrentRow(-1);
        KeyList->clearSelection();
    } else {
        KeyList->setCurrentRow(row_);
    }
    mirroring_ = false;
}

void TfrmDatabase::MirrorButtons() {
    if (!WindowBuilt()) return;
    btnAdd->setEnabled(addEnabled_);
    btnDelete->setEnabled(deleteEnabled_);
    btnCopy->setEnabled(copyEnabled_);
    SpeedButton1->setEnabled(keyEditable_);
    eDateText->setEnabled(keyEditable_);
}

void TfrmDatabase::MirrorFilterButtons() {
    if (!WindowBuilt()) return;
    sbMonth->setChecked(filterButtons_ == FilterButtons::Month);
    sbAll->setChecked(filterButtons_ == FilterButtons::All);
    sbDate->setText(monthCaption_);
}

void TfrmDatabase::SetColors(platform::TColor keyList, platform::TColor keyListFont,
                             platform::TColor editBox) {
    keyListColor_ = keyList;
    keyListFontColor_ = keyListFont;
    editBoxColor_ = editBox;
    settings::ApplyEditColor(*cboType, editBox);  // made with the window
    if (!WindowBuilt()) return;
    QPalette listColors = KeyList->palette();
    listColors.setColor(QPalette::Base, platform::ColorToQColor(keyList, listColors));
    listColors.setColor(QPalette::Text, platform::ColorToQColor(keyListFont, listColors));
    KeyList->setPalette(listColors);
    for (QWidget* edit :
         {static_cast<QWidget*>(eDateText), static_cast<QWidget*>(eNextReminderDate),
          static_cast<QWidget*>(mDescription), static_cast<QWidget*>(eRunProgram)})
        settings::ApplyEditColor(*edit, editBox);
}
