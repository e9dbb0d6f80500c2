#include "editors/Events.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

#include "editors/DataInput.h"
#include "editors/PictureFile.h"
#include "model/EventTypeBlock.h"
#include "platform/SoundPlayer.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/StoredText.h"
#include "settings/ui/WindowColors.h"
#include "settings/ui/options.h"

namespace {

constexpr int kEventEditorHelpContext = 4;
constexpr std::int32_t kCacheBytes = 8192;
constexpr int kBlinkMilliseconds = 50;
constexpr const char* kStoreFileName = "Events.qdb";
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this item?");
const QString kFieldHint = QStringLiteral(
    "Only Enter A Bitmap If You Want A Bitmap To Represent This Event On The Calendar.");

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& hint, bool enabled) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setEnabled(enabled);
    return edit;
}

// Stored texts are UTF-8, or Windows-1252 in files from older installations.
QString TextOf(const std::string& bytes) {
    return platform::TextOfStored(bytes);
}

// The stored key of an entry: what the store finds it by, whatever encoding its text has.
std::string KeyOf(const QListWidgetItem& item) {
    return item.data(Qt::UserRole).toByteArray().toStdString();
}

}  // namespace

TfrmEventEditor::TfrmEventEditor(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmEventEditor");
    setWindowTitle(QStringLiteral("Event Editor"));
    resize(560, 290);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kBlinkMilliseconds);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TfrmEventEditor::setVisible(bool visible) {
    if (visible) BuildWindow();
    QWidget::setVisible(visible);
}

void TfrmEventEditor::BuildWindow() {
    if (WindowBuilt()) return;
    // Taken before the controls exist, as from then on the controls are what the accessors read.
    const QString name = name_;
    const QString sound = eventSound_;
    const QString bitmap = bitmap_;
    const int row = row_;
    BuildLayout();
    ConnectControls();
    ShowKeys();
    SelectEntry(row);
    eName->setText(name);
    eEventSound->setText(sound);
    eBitmap->setText(bitmap);
    if (!picture_.isNull()) ShowPicture(picture_);
    picture_ = QImage();
    if (editBoxColor_) SetEditBoxColor(*editBoxColor_);
}

void TfrmEventEditor::ConnectControls() {
    // Only a change the user makes in the list is a click; other windows select entries for
    // their lookups without it.
    // The selection, not the current row, is what counts: a mouse press moves the current row
    // before it selects the entry.
    connect(KeyList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!listInput_ || SelectedEventKey().empty()) return;
        clickHandled_ = true;
        KeyListClick();
    });
    connect(KeyList, &QListWidget::itemClicked, this, [this] {
        if (clickHandled_) {
            clickHandled_ = false;
            return;
        }
        KeyListClick();
    });
    KeyList->viewport()->installEventFilter(this);
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    connect(sbAdd, &QToolButton::clicked, this, [this] { sbAddClick(); });
    connect(sbDelete, &QToolButton::clicked, this, [this] { sbDeleteClick(); });
    connect(sbAccept, &QToolButton::clicked, this, [this] { sbAcceptClick(); });
    connect(sbReject, &QToolButton::clicked, this, [this] { sbRejectClick(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
}

void TfrmEventEditor::BuildLayout() {
    KeyList = new QListWidget(this);
    KeyList->setObjectName("KeyList");
    KeyList->setToolTip(QStringLiteral("Select An Event To View or Modify"));
    KeyList->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont listFont(QStringLiteral("Arial"));
    listFont.setBold(true);
    KeyList->setFont(listFont);
    QPalette listColors = KeyList->palette();
    listColors.setColor(QPalette::Base, platform::ColorToQColor(platform::clAqua));
    listColors.setColor(QPalette::Text, platform::ColorToQColor(platform::clBlue));
    KeyList->setPalette(listColors);
    KeyList->setMinimumWidth(150);
    // Made first among the controls, so KeyList tells whether the window is built; the others
    // are in place before anything reads them.

    eName = MakeEdit(this, "eName", QStringLiteral("Enter The Name Of Thsi Event."), true);
    eEventSound = MakeEdit(this, "eEventSound", kFieldHint, false);
    eBitmap = MakeEdit(this, "eBitmap", kFieldHint, false);
    SpeedButton8 =
        MakeButton(this, "SpeedButton8", QStringLiteral("Sound..."),
                   QStringLiteral("Select a Sound for this Event Type"), QStyle::SP_MediaVolume);
    Button2 = new QPushButton(QStringLiteral("Test Sound"), this);
    Button2->setObjectName("Button2");
    Button2->setToolTip(QStringLiteral("Test the sound"));
    Button2->setFocusPolicy(Qt::NoFocus);
    SpeedButton5 = MakeButton(this, "SpeedButton5", QStringLiteral("Picture..."),
                              QStringLiteral("Select A Picture for this type of Event"),
                              QStyle::SP_DirOpenIcon);
    SpeedButton1 = MakeButton(this, "SpeedButton1", QStringLiteral("Delete Bitmap"),
                              QStringLiteral("Delete The Picture"), QStyle::SP_TrashIcon);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(113, 81);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);

    sbAdd = MakeButton(this, "sbAdd", QStringLiteral("Add"), QStringLiteral("Add A New Event"),
                       QStyle::SP_FileIcon);
    sbDelete = MakeButton(this, "sbDelete", QStringLiteral("Delete"),
                          QStringLiteral("Delete This Event"), QStyle::SP_DialogDiscardButton);
    // The square is created first so that the accept button lies on top of it and only its rim
    // shows around the button.
    auto* acceptHolder = new QWidget(this);
    Shape1 = new settings::TShape(acceptHolder);
    Shape1->setObjectName("Shape1");
    Shape1->setBrushColor(platform::clYellow);
    Shape1->hide();
    sbAccept = MakeButton(acceptHolder, "sbAccept", QStringLiteral("Accept"),
                          QStringLiteral("Accept This Event"), QStyle::SP_DialogApplyButton);
    // The rim comes from the inner margins and the holder takes its size from its layout when
    // first shown: asking the button for its size here would measure its caption and load its
    // icon at start-up, long before anyone sees it.
    auto* rim = new QHBoxLayout;
    rim->setContentsMargins(5, 4, 5, 4);
    rim->addWidget(sbAccept);
    auto* acceptLayout = new QGridLayout(acceptHolder);
    acceptLayout->setContentsMargins(0, 0, 0, 0);
    acceptLayout->setSizeConstraint(QLayout::SetFixedSize);
    acceptLayout->addWidget(Shape1, 0, 0);
    acceptLayout->addLayout(rim, 0, 0);
    sbReject = MakeButton(this, "sbReject", QStringLiteral("Reject"),
                          QStringLiteral("Reject This Event"), QStyle::SP_DialogCancelButton);
    SpeedButton9 =
        MakeButton(this, "SpeedButton9", QStringLiteral("Help"),
                   QStringLiteral("Show Event Editor Help"), QStyle::SP_DialogHelpButton);
    SpeedButton6 = MakeButton(this, "SpeedButton6", QStringLiteral("Close"),
                              QStringLiteral("Close Event Editor"), QStyle::SP_DialogCloseButton);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    fields->addWidget(eName, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Sound File to Play"), this), 1, 0);
    fields->addWidget(eEventSound, 1, 1);
    fields->addWidget(SpeedButton8, 1, 2);
    fields->addWidget(Button2, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Picture"), this), 2, 0);
    fields->addWidget(eBitmap, 2, 1);
    fields->addWidget(SpeedButton5, 2, 2);
    fields->addWidget(SpeedButton1, 2, 3);
    fields->addWidget(Image1, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(4, 1);

    auto* commands = new QHBoxLayout;
    commands->addWidget(sbAdd);
    commands->addWidget(sbDelete);
    commands->addWidget(acceptHolder);
    commands->addWidget(sbReject);
    commands->addStretch(1);
    commands->addWidget(SpeedButton9);
    commands->addWidget(SpeedButton6);

    auto* right = new QVBoxLayout;
    right->addLayout(fields, 1);
    right->addLayout(commands);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(KeyList);
    layout->addLayout(right, 1);
}

void TfrmEventEditor::FormCreate() {
    const QString fileName = QDir::currentPath() + QLatin1Char('/') + kStoreFileName;
    QDBEvents.setFileName(fileName.toStdString());
    QDBEvents.setCacheSize(kCacheBytes);
    FillKeyList();
    if (EntryCount() > 0) {
        SelectEntry(0);
        ShowSelectedEventType();
    }
    if (forms_.Options) forms_.Options->LoadSettings();
}

QString TfrmEventEditor::Name() const {
    return eName ? eName->text() : name_;
}

QString TfrmEventEditor::EventSound() const {
    return eEventSound ? eEventSound->text() : eventSound_;
}

QString TfrmEventEditor::Bitmap() const {
    return eBitmap ? eBitmap->text() : bitmap_;
}

void TfrmEventEditor::SetEditBoxColor(platform::TColor color) {
    editBoxColor_ = color;
    if (!WindowBuilt()) return;
    for (QLineEdit* edit : {eName, eEventSound, eBitmap}) settings::ApplyEditColor(*edit, color);
}

int TfrmEventEditor::EntryCount() const {
    return KeyList ? KeyList->count() : static_cast<int>(keys_.size());
}

std::string TfrmEventEditor::EntryKey(int row) const {
    return KeyList ? KeyOf(*KeyList->item(row)) : keys_[static_cast<std::size_t>(row)];
}

int TfrmEventEditor::CurrentRow() const {
    return KeyList ? KeyList->currentRow() : row_;
}

void TfrmEventEditor::SetNameText(const QString& text) {
    if (eName) {
        eName->setText(text);
    } else {
        name_ = text;
    }
}

void TfrmEventEditor::SetSoundText(const QString& text) {
    if (eEventSound) {
        eEventSound->setText(text);
    } else {
        eventSound_ = text;
    }
}

std::string TfrmEventEditor::SelectedEventKey() const {
    if (!KeyList) return row_ >= 0 ? keys_[static_cast<std::size_t>(row_)] : std::string();
    const QListWidgetItem* item = KeyList->currentItem();
    if (!item || !item->isSelected()) return {};
    return KeyOf(*item);
}

void TfrmEventEditor::ShowSelectedEventType() {
    const std::string key = SelectedEventKey();
    if (key.empty() || !QDBEvents.FindKey(key)) {
        ClearEventFields();
        return;
    }
    std::string block(static_cast<std::size_t>(QDBEvents.ItemSize()), '\0');
    QDBEvents.GetItem(block.data());
    const model::TEventTypeFields fields = model::ParseEventBlock(block);
    SetSoundText(TextOf(fields.EventSound));
    SetNameText(TextOf(fields.Name));
    SetBitmapText(TextOf(fields.Bitmap));
}

void TfrmEventEditor::ClearEventFields() {
    SetNameText({});
    SetBitmapText({});
    SetSoundText({});
}

std::string TfrmEventEditor::BuildEventBlock() const {
    return model::BuildEventBlock(
        {EventSound().toStdString(), Name().toStdString(), Bitmap().toStdString()});
}

void TfrmEventEditor::EnableEventButtons() {
    BuildWindow();
    sbAdd->setEnabled(true);
    sbDelete->setEnabled(true);
}

void TfrmEventEditor::DisableEventButtons() {
    BuildWindow();
    sbAdd->setEnabled(false);
    sbDelete->setEnabled(false);
}

void TfrmEventEditor::FileSave() {
    QDBEvents.SaveIndex();
    QDBEvents.Pack();
}

void TfrmEventEditor::eBitmapChange() {
    // Cleared first: a picture that fails to load must not leave another type's picture shown.
    picture_ = QImage();
    if (Image1) Image1->clear();
    const QString fileName = Bitmap();
    if (fileName.isEmpty()) return;
    QImage picture = editors::LoadPictureFile(fileName);
    if (Image1) {
        ShowPicture(picture);
    } else {
        picture_ = std::move(picture);
    }
}

void TfrmEventEditor::ShowPicture(const QImage& picture) {
    Image1->setPixmap(QPixmap::fromImage(picture).scaled(
        Image1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TfrmEventEditor::ShowEventType(const std::string& name) {
    if (name.empty() || !QDBEvents.FindKey(name)) return false;
    // The store finds the name without regard to case; the entry to select is the stored key,
    // or a name differing only in case would show whichever type happened to be selected.
    const std::string stored = QDBEvents.CurrentKey();
    for (int row = 0; row < EntryCount(); ++row) {
        if (EntryKey(row) == stored) SelectEntry(row);
    }
    ShowSelectedEventType();
    return true;
}

void TfrmEventEditor::FillKeyList() {
    keys_.clear();
    QDBEvents.ListKeys(keys_);
    if (KeyList) {
        ShowKeys();
    } else {
        row_ = -1;  // as a refilled list has no current entry
    }
}

void TfrmEventEditor::ShowKeys() {
    const QSignalBlocker quiet(KeyList);
    KeyList->clear();
    for (const std::string& key : keys_) {
        auto* item = new QListWidgetItem(TextOf(key), KeyList);
        item->setData(Qt::UserRole, QByteArray::fromStdString(key));
    }
}

void TfrmEventEditor::SelectEntry(int row) {
    const bool none = row < 0 || row >= EntryCount();
    if (!KeyList) {
        row_ = none ? -1 : row;
        return;
    }
    const QSignalBlocker quiet(KeyList);
    if (none) {
        KeyList->setCurrentRow(-1);
        KeyList->clearSelection();
        return;
    }
    KeyList->setCurrentRow(row);
}

void TfrmEventEditor::SetBitmapText(const QString& fileName) {
    if (eBitmap) {
        eBitmap->setText(fileName);
    } else {
        bitmap_ = fileName;
    }
    eBitmapChange();
}

void TfrmEventEditor::StartBlinking() {
    Timer1->start();
}

void TfrmEventEditor::StopBlinking() {
    Timer1->stop();
    if (Shape1) Shape1->hide();
}

void TfrmEventEditor::RefillReminderTypes() {
    if (!forms_.Database || !forms_.Database->cboType) return;
    QComboBox& types = *forms_.Database->cboType;
    std::vector<std::string> keys;
    QDBEvents.ListKeys(keys);
    // The items change under the reminder being edited; what the user typed there stays.
    const QString typed = types.currentText();
    const QSignalBlocker quiet(&types);
    types.clear();
    for (const std::string& key : keys) types.addItem(TextOf(key));
    if (types.isEditable()) types.setEditText(typed);
}

void TfrmEventEditor::KeyListClick() {
    BuildWindow();
    ShowSelectedEventType();
    EnableEventButtons();
}

void TfrmEventEditor::KeyListMouseUp() {
    BuildWindow();
    StopBlinking();
}

void TfrmEventEditor::eNameKeyPress() {
    BuildWindow();
    StartBlinking();
}

void TfrmEventEditor::sbAddClick() {
    BuildWindow();
    ClearEventFields();
    DisableEventButtons();
}

void TfrmEventEditor::sbAcceptClick() {
    BuildWindow();
    StopBlinking();
    if (eName->text().isEmpty()) {
        platform::dialogs().Message(QStringLiteral("You must specify a name!!!!"));
    } else {
        const std::string key = model::EventTypeKey(eName->text().toStdString());
        const std::string block = BuildEventBlock();
        const auto size = static_cast<std::int32_t>(block.size());
        if (key == SelectedEventKey()) {
            if (QDBEvents.FindKey(key)) QDBEvents.ChangeItem(block.data(), size);
        } else {
            QDBEvents.AddItem(block.data(), size, key);
            FillKeyList();
            for (int row = 0; row < KeyList->count(); ++row) {
                if (KeyOf(*KeyList->item(row)) == key) SelectEntry(row);
            }
        }
        EnableEventButtons();
    }
    FileSave();
    RefillReminderTypes();
}

void TfrmEventEditor::sbRejectClick() {
    BuildWindow();
    StopBlinking();
    ShowSelectedEventType();
    EnableEventButtons();
}

void TfrmEventEditor::sbDeleteClick() {
    BuildWindow();
    if (platform::dialogs().Confirm(kDeleteQuestion) != platform::DialogAnswer::Yes) return;
    const int position = KeyList->currentRow();
    if (position != -1) {
        const std::string key = KeyOf(*KeyList->item(position));
        if (QDBEvents.FindKey(key)) {
            QDBEvents.DeleteItem();
            FillKeyList();
        }
    }
    SelectEntry(position < KeyList->count() ? position : position - 1);
    ShowSelectedEventType();
}

void TfrmEventEditor::SpeedButton8Click() {
    BuildWindow();
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Select a Sound for this Event Type");
    request.nameFilters = {QStringLiteral("Wave Files (*.wav *.WAV)")};
    request.defaultSuffix = QStringLiteral("wav");
    request.initialDirectory = QStringLiteral("/usr/share/sounds");
    request.mustExist = true;
    const std::optional<QString> chosen = platform::dialogs().OpenFile(request);
    if (!chosen) return;
    StartBlinking();
    eEventSound->setText(*chosen);
}

void TfrmEventEditor::Button2Click() {
    platform::soundPlayer().PlayAsync(EventSound().toStdString());
}

void TfrmEventEditor::SpeedButton5Click() {
    BuildWindow();
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Select A Picture for this type of Event");
    request.nameFilters = {
        QStringLiteral("Picture Files (*.bmp *.BMP *.png *.PNG *.jpg *.JPG *.jpeg)")};
    request.defaultSuffix = QStringLiteral("bmp");
    request.initialDirectory = QDir::currentPath();
    request.mustExist = true;
    const std::optional<QString> chosen = platform::dialogs().OpenFile(request);
    if (!chosen) return;
    StartBlinking();
    SetBitmapText(*chosen);
}

void TfrmEventEditor::SpeedButton1Click() {
    BuildWindow();
    StartBlinking();
    SetBitmapText({});
}

void TfrmEventEditor::Timer1Timer() {
    BuildWindow();
    Shape1->show();
    Shape1->setBrushColor(Shape1->BrushColor() == platform::clYellow ? platform::clRed
                                                                     : platform::clYellow);
}

void TfrmEventEditor::SpeedButton9Click() {
    platform::helpViewer().ShowContext(kEventEditorHelpContext);
}

void TfrmEventEditor::SpeedButton6Click() {
    hide();
}

void TfrmEventEditor::FormKeyDown(QKeyEvent& key) {
    BuildWindow();
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    const bool onKeypad = modifiers.testFlag(Qt::KeypadModifier);
    if (!onKeypad || (modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) return;
    if (key.key() == Qt::Key_0) {
        key.accept();
        sbAddClick();
        eName->setFocus();
    } else if (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma) {
        // The keypad's decimal key gives a comma in some keyboard layouts.
        key.accept();
        sbDeleteClick();
    }
}

void TfrmEventEditor::FormKeyUp(QKeyEvent& key) {
    BuildWindow();
    if (key.isAutoRepeat()) return;
    const bool listFocused = focusWidget() == KeyList;
    if (listFocused) StopBlinking();
    const int last = KeyList->count() - 1;
    switch (key.key()) {
        case Qt::Key_Up:
            if (listFocused) return;
            SelectEntry(KeyList->currentRow() - 1);
            ShowSelectedEventType();
            if (SelectedEventKey().empty()) {
                SelectEntry(0);
                ShowSelectedEventType();
            }
            break;
        case Qt::Key_Down:
            if (listFocused) return;
            SelectEntry(std::min(KeyList->currentRow() + 1, last));
            ShowSelectedEventType();
            break;
        case Qt::Key_PageUp:
            SelectEntry(0);
            ShowSelectedEventType();
            break;
        case Qt::Key_PageDown:
            SelectEntry(last);
            ShowSelectedEventType();
            break;
        default:
            return;
    }
    StopBlinking();
}

bool TfrmEventEditor::eventFilter(QObject* watched, QEvent* event) {
    if (!WindowBuilt()) return QWidget::eventFilter(watched, event);
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (watched == KeyList && isKey) listInput_ = event->type() == QEvent::KeyPress;
    // A key the focused control does not take travels on to its parents, each of which is
    // watched too; the form acts on it only where it arrived first.
    QWidget* firstReceiver = focusWidget() ? focusWidget() : this;
    if (isKey && watched == firstReceiver) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            FormKeyUp(key);
            return false;
        }
        key.ignore();
        FormKeyDown(key);
        if (key.isAccepted()) return true;
        key.setAccepted(true);
    }
    if (watched == KeyList->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            clickHandled_ = false;
            listInput_ = true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            listInput_ = false;
            KeyListMouseUp();
        }
    } else if (watched == eName && event->type() == QEvent::KeyPress) {
        if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) eNameKeyPress();
    }
    return QWidget::eventFilter(watched, event);
}
