#include "editors/frmAddress.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <filesystem>

#include "controller/StoreKeeping.h"
#include "editors/DeleteQuestion.h"
#include "editors/EditorConventions.h"
#include "editors/ListInput.h"
#include "editors/UnsavedTypingQuestion.h"
#include "model/NameMerge.h"
#include "model/TextBlock.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HandlerTable.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/StoredText.h"
#include "platform/gui/WindowConventions.h"
#include "settings/ui/Shape.h"

namespace {

constexpr int kAddressHelpContext = 6;
constexpr const char* kStoreFileName = "address.qdb";

}  // namespace

TAddress::TAddress(TStoreKeeping* keeping, QWidget* parent)
    : QWidget(parent), keeping_(keeping), blinker_(*this, Shape1) {
    setObjectName("Address");
    setWindowTitle(QStringLiteral("Address Book"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(643, 399);
    Addresses.setMergeRules(&model::AddressMergeRules());
    platform::FollowDesktopConventions(*this, [this] { SpeedButton2Click(); });

    // Runs from the start: an empty book blinks until its first accept or cancel.
    Timer1 = blinker_.Timer();

    BuildLayout();
    ConnectControls();
    Timer1->start();
}

TAddress::~TAddress() {
    CloseAddresses();
}

void TAddress::FormCreate() {
    const std::string path = (std::filesystem::current_path() / kStoreFileName).string();
    if (keeping_) {
        if (keeping_->OpenStore(Addresses, path))
            keeping_->WatchWrites(Addresses, [this] { StoreMerged(); });
    } else {
        Addresses.OpenFile(path);
    }
    if (!Addresses.FileName().empty()) Addresses.setCacheSize(editors::kStoreCacheBytes);
    FillKeyList();
    if (EntryCount() > 0) {
        SelectEntry(0);
        ShowSelectedEntry();
    }
}

void TAddress::ConnectControls() {
    connect(KeyList, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem* item = KeyList->currentItem();
        values_.Row = item && item->isSelected() ? KeyList->currentRow() : -1;
        // The program's own selections are made with the list's signals blocked: this is the
        // user moving through the list, by mouse or keys.
        if (values_.Row >= 0) KeyListClick();
    });
    // A click on the entry already selected shows it again (dropping the typing), as a cancel.
    connect(KeyList, &QListWidget::itemClicked, this, [this] { KeyListClick(); });
    for (std::size_t n = 0; n < model::atNotes; ++n) {
        connect(Edit[n], &QLineEdit::textChanged, this,
                [this, n](const QString& text) { values_.Texts[n] = text; });
        // A paste or a cut through the field's own menu changes it as typing does.
        connect(Edit[n], &QLineEdit::textEdited, this, [this] { Edit9KeyPress(); });
        Edit[n]->installEventFilter(this);
    }
    connect(Memo1, &QPlainTextEdit::textChanged, this,
            [this] { values_.Texts[model::atNotes] = Memo1->toPlainText(); });
    Memo1->installEventFilter(this);

    const std::pair<QAbstractButton*, void (TAddress::*)()> handlers[] = {
        {btnAdd, &TAddress::btnAddClick},
        {btnDelete, &TAddress::btnDeleteClick},
        {btnAccept, &TAddress::btnAcceptClick},
        {SpeedButton5, &TAddress::SpeedButton5Click},
        {SpeedButton4, &TAddress::SpeedButton4Click},
        {SpeedButton2, &TAddress::SpeedButton2Click},
        {btnImport, &TAddress::btnImportClick},
        {btnExport, &TAddress::btnExportClick},
        {Button1, &TAddress::Button1Click},
        {Button2, &TAddress::Button2Click},
        {Button3, &TAddress::Button3Click},
        {Button4, &TAddress::Button4Click},
        {Button5, &TAddress::Button5Click},
        {Button6, &TAddress::Button6Click},
    };
    platform::ConnectHandlers(*this, handlers);
}

bool TAddress::eventFilter(QObject* watched, QEvent* event) {
    // Typing in any field or the notes counts; moving the cursor does not.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        Edit9KeyPress();
    return QWidget::eventFilter(watched, event);
}

void TAddress::SetText(model::AddressText field, const QString& text) {
    values_.Texts[field] = text;
    if (field == model::atNotes) {
        if (Memo1->toPlainText() != text) Memo1->setPlainText(text);
    } else {
        Edit[field]->setText(text);
    }
}

void TAddress::SetTexts(const model::TAddressTexts& texts) {
    for (std::size_t n = 0; n < model::kAddressTextCount; ++n)
        SetText(static_cast<model::AddressText>(n), platform::TextOfStored(texts[n]));
}

model::TAddressTexts TAddress::StoredTexts() const {
    model::TAddressTexts texts;
    for (std::size_t n = 0; n < model::kAddressTextCount; ++n)
        texts[n] = values_.Texts[n].toStdString();
    return texts;
}

std::string TAddress::SelectedKey() const {
    if (values_.Row < 0 || values_.Row >= EntryCount()) return {};
    return values_.Keys[static_cast<std::size_t>(values_.Row)];
}

void TAddress::StoreMerged() {
    FillKeyList(SelectedKey());
}

void TAddress::FillKeyList(const std::string& key) {
    values_.Keys.clear();
    if (!Addresses.FileName().empty()) Addresses.ListKeys(values_.Keys);
    {
        const QSignalBlocker quiet(KeyList);
        KeyList->clear();
        for (const std::string& name : values_.Keys) KeyList->addItem(platform::TextOfStored(name));
    }
    const auto found = std::find(values_.Keys.begin(), values_.Keys.end(), key);
    SelectEntry(key.empty() || found == values_.Keys.end()
                    ? -1
                    : static_cast<int>(std::distance(values_.Keys.begin(), found)));
}

void TAddress::SelectEntry(int row) {
    values_.Row = row < 0 || row >= EntryCount() ? -1 : row;
    editors::ShowRowQuietly(*KeyList, values_.Row);
}

void TAddress::ShowSelectedEntry() {
    StopBlinking();
    const std::string key = SelectedKey();
    if (key.empty() || Addresses.FileName().empty() || !Addresses.FindKey(key)) {
        SetTexts({});
        MarkShown({});
        return;
    }
    std::string block(static_cast<std::size_t>(Addresses.ItemSize()), '\0');
    Addresses.GetItem(block.data());
    SetTexts(model::ParseAddressBlock(block));
    MarkShown(key);
}

model::TEditorTexts TAddress::TypedTexts() const {
    const model::TAddressTexts texts = StoredTexts();
    return {texts.begin(), texts.end()};
}

void TAddress::MarkShown(const std::string& key) {
    unsaved_.Shown(key, TypedTexts());
}

bool TAddress::HasUnsavedTyping() const {
    return unsaved_.Unsaved(TypedTexts());
}

std::optional<model::TEditorTyping> TAddress::UnsavedTyping() const {
    if (!HasUnsavedTyping()) return std::nullopt;
    return model::TEditorTyping{model::TEditorKind::Addresses, unsaved_.Key(), TypedTexts()};
}

void TAddress::RestoreTyping(const model::TEditorTyping& typing) {
    const auto found = std::find(values_.Keys.begin(), values_.Keys.end(), typing.Key);
    if (!typing.Key.empty() && found != values_.Keys.end()) {
        SelectEntry(static_cast<int>(std::distance(values_.Keys.begin(), found)));
        ShowSelectedEntry();
    } else {
        btnAddClick();
    }
    model::TAddressTexts texts;
    std::copy_n(typing.Texts.begin(), std::min(typing.Texts.size(), texts.size()), texts.begin());
    SetTexts(texts);
    StartBlinking();
}

void TAddress::FileSave() {
    Addresses.SaveIndex();
    Addresses.Pack();
}

void TAddress::StartBlinking() {
    blinker_.Start();
}

void TAddress::StopBlinking() {
    blinker_.Stop();
}

void TAddress::KeyListClick() {
    ShowSelectedEntry();
}

void TAddress::SpeedButton5Click() {
    ShowSelectedEntry();
}

void TAddress::btnAddClick() {
    SetTexts({});
    MarkShown({});
}

bool TAddress::StoreOpenOrTold() {
    if (!Addresses.FileName().empty()) return true;
    platform::dialogs().Message(
        QStringLiteral("The address book's file %1 is not open, so nothing can be stored. Close "
                       "the address book and open it again to try once more.")
            .arg(QLatin1String(kStoreFileName)));
    return false;
}

void TAddress::btnAcceptClick() {
    if (!StoreOpenOrTold()) return;
    const QString& name = values_.Texts[model::atName];
    if (name.isEmpty()) {
        // What was typed stays in the fields, to be given a name.
        platform::dialogs().Message(QStringLiteral("No address to add"));
        return;
    }
    std::string block;
    try {
        block = model::BuildAddressBlock(StoredTexts());
    } catch (const model::EBlockTooLong& tooLong) {
        platform::dialogs().Message(QString::fromStdString(tooLong.Message()));
        return;
    }
    const std::string key = model::AddressKey(name.toStdString());
    const auto size = static_cast<std::int32_t>(block.size());
    if (key != SelectedKey()) {
        // A new name is a new entry: renaming one keeps the old, which is how an entry is copied.
        Addresses.AddItem(block.data(), size, key);
        FileSave();
        FillKeyList(key);
    } else if (Addresses.FindKey(key)) {
        Addresses.ChangeItem(block.data(), size);
        FileSave();
    }
    ShowSelectedEntry();
}

void TAddress::btnDeleteClick() {
    if (!editors::ConfirmDelete(SelectedKey())) return;
    if (!StoreOpenOrTold()) return;
    const int position = values_.Row;
    if (position != -1 && Addresses.FindKey(SelectedKey())) {
        Addresses.DeleteItem();
        FileSave();
        FillKeyList();
    }
    SelectEntry(position < EntryCount() ? position : position - 1);
    ShowSelectedEntry();
}

void TAddress::Edit9KeyPress() {
    StartBlinking();
}

void TAddress::Timer1Timer() {
    blinker_.Tick();
}

void TAddress::CopyText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void TAddress::CopyField(model::AddressText field) {
    Edit[field]->selectAll();
    CopyText(values_.Texts[field]);
}

void TAddress::Button1Click() {
    CopyField(model::atHomeEmail);
}

void TAddress::Button2Click() {
    CopyField(model::atHomeWebPage);
}

void TAddress::Button3Click() {
    CopyField(model::atBusinessEmail);
}

void TAddress::Button4Click() {
    CopyField(model::atBusinessWebPage);
}

void TAddress::Button5Click() {
    CopyText(QString::fromStdString(model::AddressLinesText(StoredTexts(), model::atHomeAddress1)));
}

void TAddress::Button6Click() {
    CopyText(
        QString::fromStdString(model::AddressLinesText(StoredTexts(), model::atBusinessAddress1)));
}

void TAddress::SpeedButton4Click() {
    platform::helpViewer().ShowContext(kAddressHelpContext);
}

void TAddress::SpeedButton2Click() {
    close();
}

void TAddress::showEvent(QShowEvent* event) {
    if (!placed_) {
        // Centred on the screen the first time it comes up.
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size().expandedTo(sizeHint()));
            frame.moveCenter(screen->availableGeometry().center());
            setGeometry(frame);
        }
    }
    QWidget::showEvent(event);
}

void TAddress::closeEvent(QCloseEvent* event) {
    const bool mayClose = editors::MayClose(
        model::TEditorKind::Addresses, unsaved_.Key(), [this] { return HasUnsavedTyping(); },
        [this] { btnAcceptClick(); }, [this] { SpeedButton5Click(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    CloseAddresses();
    emit Closed();
    QWidget::closeEvent(event);
}

void TAddress::CloseAddresses() {
    if (closed_) return;
    closed_ = true;
    Timer1->stop();
    if (Addresses.FileName().empty()) return;
    if (keeping_) {
        keeping_->CloseStore(Addresses);
    } else {
        Addresses.Close();
    }
}
