#include "editors/Events.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "editors/AcceptRim.h"
#include "editors/DeleteQuestion.h"
#include "editors/EditorConventions.h"
#include "editors/KeyPreview.h"
#include "editors/PathEdit.h"
#include "editors/PictureFile.h"
#include "editors/UnsavedTypingQuestion.h"
#include "model/EventTypeBlock.h"
#include "model/NameMerge.h"
#include "platform/SoundPlayer.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/Icons.h"
#include "platform/gui/StoredText.h"
#include "platform/gui/WindowConventions.h"
#include "settings/ui/WindowColors.h"

namespace {

constexpr int kEventEditorHelpContext = 4;
constexpr const char* kStoreFileName = "Events.qdb";
const QString kFieldHint = QStringLiteral(
    "Only Enter A Bitmap If You Want A Bitmap To Represent This Event On The Calendar.");

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(platform::standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

TPathEdit* MakePathEdit(QWidget* parent, const char* name) {
    auto* edit = new TPathEdit(kFieldHint, parent);
    edit->setObjectName(name);
    edit->setEnabled(false);
    return edit;
}

// Whether the widget takes arrows and pages for its own text.
bool IsTextField(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return true;
    const auto* box = qobject_cast<const QComboBox*>(widget);
    return box && box->isEditable();
}

}  // namespace

TfrmEventEditor::TfrmEventEditor(QWidget* parent) : QWidget(parent), blinker_(*this, Shape1) {
    setObjectName("frmEventEditor");
    setWindowTitle(QStringLiteral("Event Editor"));
    resize(640, 290);
    QDBEvents.setMergeRules(&model::EventTypeMergeRules());
    platform::FollowDesktopConventions(*this, [this] { SpeedButton6Click(); });

    Timer1 = blinker_.Timer();
}

void TfrmEventEditor::setVisible(bool visible) {
    if (visible && !isVisible()) {
        BuildWindow();
        // Room for the whole sound and picture paths, as far as the screen allows; a window the
        // user made larger stays as large.
        const QSize wanted = sizeHint().expandedTo(size());
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int widest = screen ? screen->availableGeometry().width() : wanted.width();
        resize(std::min(wanted.width(), std::max(widest, width())), wanted.height());
    }
    QWidget::setVisible(visible);
}

void TfrmEventEditor::BuildWindow() {
    if (WindowBuilt()) return;
    BuildLayout();
    ConnectControls();
    ShowKeys();
    ShowSelection();
    eName->setText(values_.Name);
    eEventSound->setText(values_.EventSound);
    eBitmap->setText(values_.Bitmap);
    FollowControls();
    eBitmapChange();
    if (editBoxColor_) SetEditBoxColor(*editBoxColor_);
}

void TfrmEventEditor::FollowControls() {
    connect(eName, &QLineEdit::textChanged, this, [this](const QString& t) { values_.Name = t; });
    connect(eEventSound, &QLineEdit::textChanged, this,
            [this](const QString& t) { values_.EventSound = t; });
    connect(eBitmap, &QLineEdit::textChanged, this, [this](const QString& t) {
        values_.Bitmap = t;
        eBitmapChange();
    });
}

void TfrmEventEditor::ConnectControls() {
    // Only a change the user makes in the list is a click; a selection made by the program is
    // none.
    // The selection, not the current row, is what counts: a mouse press moves the current row
    // before it selects the entry.
    connect(KeyList, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem* item = KeyList->currentItem();
        values_.Row = item && item->isSelected() ? KeyList->currentRow() : -1;
        listInput_.RowChanged(values_.Row);
    });
    listInput_.Attach(
        *KeyList, *this, [this] { KeyListClick(); }, [this] { KeyListMouseUp(); });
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
    KeyList->setAccessibleName(QStringLiteral("Event types"));
    KeyList->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont listFont(QStringLiteral("Arial"));
    listFont.setBold(true);
    KeyList->setFont(listFont);
    QPalette listColors = KeyList->palette();
    listColors.setColor(QPalette::Base, platform::ColorToQColor(platform::clAqua));
    listColors.setColor(QPalette::Text, platform::ColorToQColor(platform::clBlue));
    KeyList->setPalette(listColors);
    KeyList->setMinimumWidth(150);
    // Type names are short; the room is better spent on the paths.
    KeyList->setMaximumWidth(240);
    // Made first among the controls, so KeyList tells whether the window is built; the others
    // are in place before anything reads them.

    eName = new QLineEdit(this);
    eName->setObjectName("eName");
    eName->setToolTip(QStringLiteral("Enter The Name Of Thsi Event."));
    eEventSound = MakePathEdit(this, "eEventSound");
    eBitmap = MakePathEdit(this, "eBitmap");
    SpeedButton8 =
        MakeButton(this, "SpeedButton8", QStringLiteral("&Sound..."),
                   QStringLiteral("Select a Sound for this Event Type"), QStyle::SP_MediaVolume);
    Button2 = new QPushButton(QStringLiteral("&Test Sound"), this);
    Button2->setObjectName("Button2");
    Button2->setToolTip(QStringLiteral("Test the sound"));
    Button2->setFocusPolicy(Qt::NoFocus);
    SpeedButton5 = MakeButton(this, "SpeedButton5", QStringLiteral("&Picture..."),
                              QStringLiteral("Select A Picture for this type of Event"),
                              QStyle::SP_DirOpenIcon);
    SpeedButton1 = MakeButton(this, "SpeedButton1", QStringLiteral("Delete &Bitmap"),
                              QStringLiteral("Delete The Picture"), QStyle::SP_TrashIcon);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(113, 81);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);

    sbAdd = MakeButton(this, "sbAdd", QStringLiteral("&Add"), QStringLiteral("Add A New Event"),
                       QStyle::SP_FileIcon);
    sbDelete = MakeButton(this, "sbDelete", QStringLiteral("&Delete"),
                          QStringLiteral("Delete This Event"), QStyle::SP_DialogDiscardButton);
    sbAccept = MakeButton(this, "sbAccept", QStringLiteral("A&ccept"),
                          QStringLiteral("Accept This Event"), QStyle::SP_DialogApplyButton);
    QWidget* acceptHolder = editors::FrameAcceptButton(*sbAccept, Shape1);
    sbReject = MakeButton(this, "sbReject", QStringLiteral("&Reject"),
                          QStringLiteral("Reject This Event"), QStyle::SP_DialogCancelButton);
    SpeedButton9 =
        MakeButton(this, "SpeedButton9", QStringLiteral("&Help"),
                   QStringLiteral("Show Event Editor Help"), QStyle::SP_DialogHelpButton);
    SpeedButton6 = MakeButton(this, "SpeedButton6", QStringLiteral("C&lose"),
                              QStringLiteral("Close Event Editor"), QStyle::SP_DialogCloseButton);

    auto* nameLabel = new QLabel(QStringLiteral("&Name"), this);
    nameLabel->setBuddy(eName);
    // The paths have the whole width beside their captions; their buttons go below them.
    auto* fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(eName, 0, 1, 1, 3);
    auto* soundLabel = new QLabel(QStringLiteral("Sound File to Play"), this);
    soundLabel->setBuddy(eEventSound);
    auto* pictureLabel = new QLabel(QStringLiteral("Picture"), this);
    pictureLabel->setBuddy(eBitmap);
    fields->addWidget(soundLabel, 1, 0);
    fields->addWidget(eEventSound, 1, 1, 1, 3);
    fields->addWidget(SpeedButton8, 2, 1);
    fields->addWidget(Button2, 2, 2);
    fields->addWidget(pictureLabel, 3, 0);
    fields->addWidget(eBitmap, 3, 1, 1, 3);
    fields->addWidget(SpeedButton5, 4, 1);
    fields->addWidget(SpeedButton1, 4, 2);
    fields->addWidget(Image1, 5, 1, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    fields->setColumnStretch(3, 1);
    fields->setRowStretch(6, 1);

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
    platform::NameControlsAfterLabels(*this);
}

void TfrmEventEditor::FormCreate() {
    const QString fileName = QDir::currentPath() + QLatin1Char('/') + kStoreFileName;
    QDBEvents.setFileName(fileName.toStdString());
    QDBEvents.setCacheSize(editors::kStoreCacheBytes);
    FillKeyList();
    if (EntryCount() > 0) {
        SelectEntry(0);
        ShowSelectedEventType();
    }
    MarkShown(SelectedEventKey());
}

void TfrmEventEditor::SetEditBoxColor(platform::TColor color) {
    editBoxColor_ = color;
    if (!WindowBuilt()) return;
    for (QLineEdit* edit : {eName, eEventSound, eBitmap}) settings::ApplyEditColor(*edit, color);
}

void TfrmEventEditor::SetName(const QString& text) {
    values_.Name = text;
    if (eName) eName->setText(text);
}

void TfrmEventEditor::SetSound(const QString& text) {
    values_.EventSound = text;
    if (eEventSound) eEventSound->setText(text);
}

void TfrmEventEditor::SetBitmap(const QString& fileName) {
    const bool changed = values_.Bitmap != fileName;
    values_.Bitmap = fileName;
    if (!eBitmap) return;
    eBitmap->setText(fileName);
    // The same text again is no change to the box, but the file may have changed meanwhile.
    if (!changed) eBitmapChange();
}

std::string TfrmEventEditor::SelectedEventKey() const {
    if (values_.Row < 0 || values_.Row >= EntryCount()) return {};
    return values_.Keys[static_cast<std::size_t>(values_.Row)];
}

std::optional<TEventTypeTexts> TfrmEventEditor::ReadType(const std::string& key) {
    if (key.empty() || !QDBEvents.FindKey(key)) return std::nullopt;
    std::string block(static_cast<std::size_t>(QDBEvents.ItemSize()), '\0');
    QDBEvents.GetItem(block.data());
    const model::TEventTypeFields fields = model::ParseEventBlock(block);
    return TEventTypeTexts{platform::TextOfStored(fields.EventSound),
                           platform::TextOfStored(fields.Name),
                           platform::TextOfStored(fields.Bitmap)};
}

std::vector<std::string> TfrmEventEditor::EventTypeNames() {
    std::vector<std::string> keys;
    QDBEvents.ListKeys(keys);
    return keys;
}

std::optional<TEventTypeTexts> TfrmEventEditor::FindEventType(const std::string& name) {
    return ReadType(name);
}

void TfrmEventEditor::ShowSelectedEventType() {
    const std::optional<TEventTypeTexts> type = ReadType(SelectedEventKey());
    if (type) {
        SetSound(type->EventSound);
        SetName(type->Name);
        SetBitmap(type->Bitmap);
    } else {
        ClearEventFields();
    }
    MarkShown(type ? SelectedEventKey() : std::string());
}

void TfrmEventEditor::ClearEventFields() {
    SetName({});
    SetBitmap({});
    SetSound({});
}

std::string TfrmEventEditor::BuildEventBlock() const {
    return model::BuildEventBlock({values_.EventSound.toStdString(), values_.Name.toStdString(),
                                   values_.Bitmap.toStdString()});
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
    // Made only for a window that shows it: an editor never shown reads no picture file.
    if (!Image1) return;
    Image1->clear();
    const QImage picture = editors::PictureOrNone(values_.Bitmap);
    if (picture.isNull()) return;
    Image1->setPixmap(QPixmap::fromImage(picture).scaled(
        Image1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmEventEditor::FillKeyList() {
    values_.Keys.clear();
    QDBEvents.ListKeys(values_.Keys);
    values_.Row = -1;  // a refilled list has no current entry
    if (KeyList) ShowKeys();
}

void TfrmEventEditor::StoreMerged() {
    const std::string selected = SelectedEventKey();
    FillKeyList();
    const auto found = std::find(values_.Keys.begin(), values_.Keys.end(), selected);
    if (!selected.empty() && found != values_.Keys.end())
        SelectEntry(static_cast<int>(found - values_.Keys.begin()));
    emit EventTypesChanged();
}

void TfrmEventEditor::ShowKeys() {
    const QSignalBlocker quiet(KeyList);
    KeyList->clear();
    for (const std::string& key : values_.Keys) KeyList->addItem(platform::TextOfStored(key));
}

void TfrmEventEditor::SelectEntry(int row) {
    values_.Row = row < 0 || row >= EntryCount() ? -1 : row;
    ShowSelection();
}

void TfrmEventEditor::ShowSelection() {
    if (KeyList) editors::ShowRowQuietly(*KeyList, values_.Row);
}

void TfrmEventEditor::StartBlinking() {
    blinker_.Start();
}

void TfrmEventEditor::StopBlinking() {
    blinker_.Stop();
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
    MarkShown({});
    DisableEventButtons();
}

void TfrmEventEditor::sbAcceptClick() {
    BuildWindow();
    StopBlinking();
    if (values_.Name.isEmpty()) {
        platform::dialogs().Message(QStringLiteral("You must specify a name!!!!"));
    } else {
        const std::string key = model::EventTypeKey(values_.Name.toStdString());
        const std::string block = BuildEventBlock();
        const auto size = static_cast<std::int32_t>(block.size());
        if (key == SelectedEventKey()) {
            if (QDBEvents.FindKey(key)) QDBEvents.ChangeItem(block.data(), size);
        } else {
            QDBEvents.AddItem(block.data(), size, key);
            FillKeyList();
            const auto found = std::find(values_.Keys.begin(), values_.Keys.end(), key);
            SelectEntry(found == values_.Keys.end()
                            ? -1
                            : static_cast<int>(std::distance(values_.Keys.begin(), found)));
        }
        EnableEventButtons();
        MarkShown(key);
    }
    FileSave();
    emit EventTypesChanged();
}

void TfrmEventEditor::sbRejectClick() {
    BuildWindow();
    StopBlinking();
    ShowSelectedEventType();
    EnableEventButtons();
}

void TfrmEventEditor::sbDeleteClick() {
    BuildWindow();
    if (!editors::ConfirmDelete(SelectedEventKey())) return;
    const int position = values_.Row;
    if (position != -1) {
        if (QDBEvents.FindKey(SelectedEventKey())) {
            QDBEvents.DeleteItem();
            FillKeyList();
        }
    }
    SelectEntry(position < EntryCount() ? position : position - 1);
    ShowSelectedEventType();
}

void TfrmEventEditor::SpeedButton8Click() {
    BuildWindow();
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Select a Sound for this Event Type");
    request.nameFilters = {
        QStringLiteral("Sound Files (*.oga *.ogg *.wav *.flac *.OGA *.OGG *.WAV *.FLAC)"),
        QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("wav");
    request.initialDirectory = QStringLiteral("/usr/share/sounds");
    request.mustExist = true;
    const std::optional<QString> chosen = platform::dialogs().OpenFile(request);
    if (!chosen) return;
    StartBlinking();
    SetSound(*chosen);
}

void TfrmEventEditor::Button2Click() {
    platform::soundPlayer().PlayAsync(values_.EventSound.toStdString());
}

void TfrmEventEditor::SpeedButton5Click() {
    BuildWindow();
    platform::OpenFileRequest request;
    request.title = QStringLiteral("Select A Picture for this type of Event");
    request.nameFilters = {
        QStringLiteral("Picture Files (*.bmp *.BMP *.png *.PNG *.jpg *.JPG *.jpeg)"),
        QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("bmp");
    request.initialDirectory = QDir::currentPath();
    request.mustExist = true;
    const std::optional<QString> chosen = platform::dialogs().OpenFile(request);
    if (!chosen) return;
    StartBlinking();
    SetBitmap(*chosen);
    if (!Image1->pixmap().isNull()) return;
    try {
        (void)editors::LoadPictureFile(*chosen);
    } catch (const platform::Exception& error) {
        platform::dialogs().Error({}, QString::fromStdString(error.Message()));
    }
}

void TfrmEventEditor::SpeedButton1Click() {
    BuildWindow();
    StartBlinking();
    SetBitmap({});
}

void TfrmEventEditor::Timer1Timer() {
    BuildWindow();
    blinker_.Tick();
}

void TfrmEventEditor::SpeedButton9Click() {
    platform::helpViewer().ShowContext(kEventEditorHelpContext);
}

void TfrmEventEditor::SpeedButton6Click() {
    close();
}

model::TEditorTexts TfrmEventEditor::TypedTexts() const {
    return {values_.Name.toStdString(), values_.EventSound.toStdString(),
            values_.Bitmap.toStdString()};
}

void TfrmEventEditor::MarkShown(const std::string& key) {
    unsaved_.Shown(key, TypedTexts());
}

bool TfrmEventEditor::HasUnsavedTyping() const {
    return unsaved_.Unsaved(TypedTexts());
}

std::optional<model::TEditorTyping> TfrmEventEditor::UnsavedTyping() const {
    if (!HasUnsavedTyping()) return std::nullopt;
    return model::TEditorTyping{model::TEditorKind::EventTypes, unsaved_.Key(), TypedTexts()};
}

void TfrmEventEditor::RestoreTyping(const model::TEditorTyping& typing) {
    BuildWindow();
    const auto found = std::find(values_.Keys.begin(), values_.Keys.end(), typing.Key);
    if (!typing.Key.empty() && found != values_.Keys.end()) {
        SelectEntry(static_cast<int>(std::distance(values_.Keys.begin(), found)));
        sbRejectClick();  // the stored type, as Reject shows it
    } else {
        sbAddClick();
    }
    const auto text = [&](std::size_t at) {
        return at < typing.Texts.size() ? platform::TextOfStored(typing.Texts[at]) : QString();
    };
    SetName(text(0));
    SetSound(text(1));
    SetBitmap(text(2));
    StartBlinking();
    show();
    raise();
    activateWindow();
}

void TfrmEventEditor::closeEvent(QCloseEvent* event) {
    const bool mayClose = editors::MayClose(
        model::TEditorKind::EventTypes, unsaved_.Key(), [this] { return HasUnsavedTyping(); },
        [this] { sbAcceptClick(); }, [this] { sbRejectClick(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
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
    QWidget* focused = focusWidget();
    const bool listFocused = focused == KeyList;
    if (listFocused) StopBlinking();
    // A text field keeps its keys: moving to another type there would drop what was typed.
    if (IsTextField(focused)) return;
    const int last = EntryCount() - 1;
    switch (key.key()) {
        case Qt::Key_Up:
            if (listFocused) return;  // the list moves itself
            SelectEntry(std::max(values_.Row - 1, -1));
            ShowSelectedEventType();
            if (SelectedEventKey().empty()) {
                SelectEntry(0);
                ShowSelectedEventType();
            }
            break;
        case Qt::Key_Down:
            if (listFocused) return;
            SelectEntry(std::min(values_.Row + 1, last));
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
    listInput_.Filter(watched, event);
    if (keyPreview_.Filter(
            *this, watched, event, [this](QKeyEvent& key) { FormKeyDown(key); },
            [this](QKeyEvent& key) { FormKeyUp(key); }))
        return true;
    if (watched == eName && event->type() == QEvent::KeyPress) {
        if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) eNameKeyPress();
    }
    return QWidget::eventFilter(watched, event);
}
