// TfrmEventEditor: the event-type editor. It owns the event-type store QDBEvents (Events.qdb in
// the directory current at start-up) and answers the other windows' lookups of a type by name
// (editors/EventTypeLookup.h) from the store alone: a scan sound, an alarm or a calendar repaint
// never changes what the window shows. Created once at start-up, third after the controller and the
// options dialog; closing only hides it.
// What the window shows is held as values (Values()): the list of keys, the selected entry and
// the three texts. The controls are made when the window is first shown (or when a handler that
// works on them runs), not at start-up: an edit box lays out its text when made, which loads the
// font database into a program that may never show this window. Once made, the controls show the
// values and every change made in them goes back into the values, so that the values are the one
// truth whether or not the window was ever shown. Every control pointer is null until
// BuildWindow has run.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "editors/EventTypeLookup.h"
#include "editors/KeyPreview.h"
#include "editors/ListInput.h"
#include "editors/UnsavedBlinker.h"
#include "model/UnsavedChanges.h"
#include "platform/gui/Colors.h"
#include "settings/ui/Shape.h"
#include "store/QDB.h"

class QCloseEvent;
class QKeyEvent;

// What the event-type editor shows.
struct TEventEditorValues {
    std::vector<std::string> Keys;  // the stored keys in list order
    int Row = -1;                   // the selected entry; -1 for none
    QString Name;
    QString EventSound;
    QString Bitmap;
};

class TfrmEventEditor : public QWidget, public TEventTypeLookup {
    Q_OBJECT
  public:
    explicit TfrmEventEditor(QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction: shows the first
    // stored type. A type whose picture cannot be shown stops nothing.
    void FormCreate();
    // Another program's version of the store was merged in: the list shows what it now holds,
    // the selected type staying selected, and the change is announced.
    void StoreMerged();

    // Makes the controls and shows the values in them; does nothing once done.
    void BuildWindow();
    bool WindowBuilt() const { return KeyList != nullptr; }
    void setVisible(bool visible) override;

    const TEventEditorValues& Values() const { return values_; }
    QString Name() const { return values_.Name; }
    QString EventSound() const { return values_.EventSound; }
    QString Bitmap() const { return values_.Bitmap; }
    // The background of the three edit boxes, kept for when they are made.
    void SetEditBoxColor(platform::TColor color);

    // Read from the store only: the window's selection, texts and picture stay as they are.
    std::vector<std::string> EventTypeNames() override;
    std::optional<TEventTypeTexts> FindEventType(const std::string& name) override;

    store::TQDB QDBEvents;

    QListWidget* KeyList = nullptr;
    QLineEdit* eName = nullptr;
    QLineEdit* eEventSound = nullptr;     // set only through SpeedButton8
    QLineEdit* eBitmap = nullptr;         // set through SpeedButton5, emptied by SpeedButton1
    QToolButton* SpeedButton8 = nullptr;  // choose the sound
    QPushButton* Button2 = nullptr;       // "Test Sound"
    QToolButton* SpeedButton5 = nullptr;  // choose the picture
    QToolButton* SpeedButton1 = nullptr;  // "Delete Bitmap"
    QLabel* Image1 = nullptr;             // the picture, scaled to fit
    QToolButton* sbAdd = nullptr;
    QToolButton* sbDelete = nullptr;
    QToolButton* sbAccept = nullptr;
    QToolButton* sbReject = nullptr;
    QToolButton* SpeedButton9 = nullptr;  // help
    QToolButton* SpeedButton6 = nullptr;  // close
    settings::TShape* Shape1 = nullptr;   // blinks behind sbAccept while edits are unsaved
    QTimer* Timer1 = nullptr;             // the blinker's, from construction

    // The selected entry's key; empty when the list is empty or nothing is selected.
    std::string SelectedEventKey() const;
    // Fills the texts from the stored type under the selected key, or empties them. A picture
    // that cannot be shown shows as none.
    void ShowSelectedEventType();
    void ClearEventFields();
    // Whether the texts differ from the type they were filled from, or a new type from how it
    // began (empty): what closing the window asks about.
    bool HasUnsavedTyping() const;
    // The unsaved typing, to be kept where nobody can be asked about it; nothing without any.
    std::optional<model::TEditorTyping> UnsavedTyping() const;
    // Brings kept typing back: onto the stored type it began from, or, where that is gone or the
    // typing began a new one, as after Add. The window comes up with it, unsaved.
    void RestoreTyping(const model::TEditorTyping& typing);
    void EnableEventButtons();
    void DisableEventButtons();
    void FileSave();
    // Shows the picture the picture text names, or none when it cannot be shown.
    void eBitmapChange();

    void KeyListClick();
    void KeyListMouseUp();
    void eNameKeyPress();
    void sbAddClick();
    void sbAcceptClick();
    void sbRejectClick();
    void sbDeleteClick();
    void SpeedButton8Click();
    void Button2Click();
    // A picked file that cannot be shown is kept as the picture text, and the user is told why
    // it shows no picture.
    void SpeedButton5Click();
    void SpeedButton1Click();
    void Timer1Timer();
    void SpeedButton9Click();
    void SpeedButton6Click();
    void FormKeyDown(QKeyEvent& key);
    // The list keys (arrows, Page Up, Page Down) move through the types when the list or no text
    // field has the focus; in the name box they stay with the text.
    void FormKeyUp(QKeyEvent& key);

  signals:
    // The stored types changed: one was accepted, or another program's were merged in. A delete
    // announces nothing: reminders naming the type keep the name, and so does their type list.
    void EventTypesChanged();

  protected:
    // The form sees every key before the control that has the focus (edit boxes keep the keys
    // they get), and the list's mouse releases and the name box's typing.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks before unsaved typing is lost; closing only hides the window.
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildLayout();
    void ConnectControls();
    // The controls report every change into the values, whoever makes it.
    void FollowControls();
    // The stored texts under a key, read from the store alone.
    std::optional<TEventTypeTexts> ReadType(const std::string& key);
    int EntryCount() const { return static_cast<int>(values_.Keys.size()); }
    void SetName(const QString& text);
    void SetSound(const QString& text);
    void SetBitmap(const QString& fileName);
    void FillKeyList();
    // Puts the keys into the list, which then has no current entry.
    void ShowKeys();
    // Selects a row (-1: none) without counting as the user's click.
    void SelectEntry(int row);
    // Shows the selected row in the list.
    void ShowSelection();
    void StartBlinking();
    void StopBlinking();
    model::TEditorTexts TypedTexts() const;
    // Raises model::EBlockTooLong when the texts do not fit into one stored item.
    std::string BuildEventBlock() const;
    // The texts now show the stored type under key, or a new one (key empty): the unsaved typing
    // starts from them.
    void MarkShown(const std::string& key);

    TEventEditorValues values_;
    editors::TUnsavedBlinker blinker_;
    std::optional<platform::TColor> editBoxColor_;
    editors::TKeyPreview keyPreview_;
    editors::TListInput listInput_;
    model::TUnsavedChanges unsaved_;
};
