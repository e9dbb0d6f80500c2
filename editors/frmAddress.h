// TAddress: the address book window. It owns the address store Addresses (address.qdb in the
// directory current at start-up) and exists only while it is open: the tray menu and the tray
// click have the application create it when none exists, and it deletes itself when closed
// (Closed, then destroyed). Its store is kept by the controller (controller/StoreKeeping.h).
// What the window shows is held as values (Values()): the list of names, the selected entry and
// the 21 texts; the controls mirror them, and every change made in a control goes back into the
// values. Each accept and delete leaves address.qdb on disk holding the book as it now is, so
// that neither a crash nor an ending without a goodbye loses an entry.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/UnsavedBlinker.h"
#include "model/AddressBlock.h"
#include "model/UnsavedChanges.h"
#include "store/QDB.h"

class QCloseEvent;

namespace settings {
class TShape;
}

// What the address book shows.
struct TAddressValues {
    std::vector<std::string> Keys;  // the stored names in list order
    int Row = -1;                   // the selected entry; -1 for none
    // Text n of the entry at position n - 1 (model::AddressText).
    std::array<QString, model::kAddressTextCount> Texts;
};

class TStoreKeeping;

class TAddress : public QWidget {
    Q_OBJECT
  public:
    // Deletes itself when closed. keeping, when given, opens, watches and closes the store, telling
    // every failure; without it the window opens and closes the file itself.
    explicit TAddress(TStoreKeeping* keeping, QWidget* parent = nullptr);
    ~TAddress() override;
    // Opens the store, fills the list and shows the first entry. A store that cannot be opened
    // is told to the user (by the store's keeper); the window then shows an empty book and stores
    // nothing.
    void FormCreate();
    // Another program's version of the store was merged in: the list shows what it now holds,
    // the selected entry staying selected.
    void StoreMerged();

    const TAddressValues& Values() const { return values_; }
    // Sets one text as typing in its control would.
    void SetText(model::AddressText field, const QString& text);

    store::TQDB Addresses;

    QListWidget* KeyList = nullptr;
    // Edit[i] shows text i (model::AddressText) and is the control named Edit<i + 1>;
    // Edit[atNotes] stays null, the notes being Memo1.
    std::array<QLineEdit*, model::kAddressTextCount> Edit{};
    QPlainTextEdit* Memo1 = nullptr;  // text 21, the notes
    QTabWidget* PageControl1 = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnAccept = nullptr;
    QToolButton* SpeedButton5 = nullptr;  // cancel changes
    QToolButton* SpeedButton4 = nullptr;  // help
    QToolButton* SpeedButton2 = nullptr;  // close
    QToolButton* btnImport = nullptr;     // read entries from a vCard file
    QToolButton* btnExport = nullptr;     // write every entry to a vCard file
    QPushButton* Button1 = nullptr;       // copy home e-mail
    QPushButton* Button2 = nullptr;       // copy home web page
    QPushButton* Button3 = nullptr;       // copy business e-mail
    QPushButton* Button4 = nullptr;       // copy business web page
    QPushButton* Button5 = nullptr;       // copy home address
    QPushButton* Button6 = nullptr;       // copy business address
    settings::TShape* Shape1 = nullptr;   // blinks behind btnAccept while edits are unsaved
    QTimer* Timer1 = nullptr;             // the blinker's, from construction

    // The selected entry's key; empty when nothing is selected.
    std::string SelectedKey() const;
    // Stops the blinking and fills the texts from the stored entry under the selected key, or
    // empties them.
    void ShowSelectedEntry();
    // The texts as stored (UTF-8).
    model::TAddressTexts StoredTexts() const;
    // Whether the texts differ from the entry they were filled from, or a new entry from how it
    // began (empty): what closing the window asks about.
    bool HasUnsavedTyping() const;
    // The unsaved typing, to be kept where nobody can be asked about it; nothing without any.
    std::optional<model::TEditorTyping> UnsavedTyping() const;
    // Brings kept typing back: onto the stored entry it began from, or, where that is gone or the
    // typing began a new one, as after Add.
    void RestoreTyping(const model::TEditorTyping& typing);
    // Writes the store's current state to address.qdb.
    void FileSave();
    // Re-reads the names from the store and selects `key` when it is one of them.
    void FillKeyList(const std::string& key = {});

    void KeyListClick();
    void SpeedButton5Click();
    void btnAddClick();
    // An empty name is refused with a message and the typing stays; so is an entry too long to
    // store, the message naming its longest field.
    void btnAcceptClick();
    void btnDeleteClick();
    void Edit9KeyPress();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void SpeedButton4Click();
    void SpeedButton2Click();
    // Reads the cards of a chosen vCard file into the book as accept would store them, asks
    // before replacing entries whose names are stored already, saves once and tells what was
    // added, replaced, kept and skipped.
    void btnImportClick();
    // Writes every stored entry to a chosen file as vCards.
    void btnExportClick();

  signals:
    // The window was closed; it is deleted next.
    void Closed();

  protected:
    void showEvent(QShowEvent* event) override;
    // Asks before unsaved typing is lost; a window that closes writes its store back.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    void ConnectControls();
    void SetTexts(const model::TAddressTexts& texts);
    void SelectEntry(int row);
    void StartBlinking();
    void StopBlinking();
    void CopyText(const QString& text);
    // Selects the whole field and copies it.
    void CopyField(model::AddressText field);
    int EntryCount() const { return static_cast<int>(values_.Keys.size()); }
    // Whether the store is open; when it is not (it could not be opened), tells the user that
    // nothing can be stored.
    bool StoreOpenOrTold();
    // Closes the store once: written back, a failure told.
    void CloseAddresses();
    model::TEditorTexts TypedTexts() const;
    // The texts now show the stored entry under key, or a new one (key empty): the unsaved typing
    // starts from them.
    void MarkShown(const std::string& key);

    TStoreKeeping* keeping_;
    editors::TUnsavedBlinker blinker_;
    TAddressValues values_;
    bool closed_ = false;
    bool placed_ = false;
    model::TUnsavedChanges unsaved_;
};
