// TfrmEventEditor: the event-type editor and the program's only reader of event types. It owns
// the event-type store QDBEvents (Events.qdb in the directory current at start-up); other windows
// look a type up by selecting it here (ShowEventType) and reading EventSound() or Bitmap(), which
// changes what the window shows. Created once at start-up, third after the controller and the
// options dialog; closing only hides it. Its start-up also loads the options into the options
// dialog.
// The window's controls are made when it is first shown (or when a handler that works on them
// runs), not at start-up: an edit box lays out its text when made, which loads the font database
// into a program that may never show this window. Until then the list entries, the selection, the
// three texts and the picture are kept as values; once built, the controls hold them. Every
// control pointer is null until BuildWindow has run.
#pragma once

#include <QImage>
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

#include "controller/Forms.h"
#include "platform/gui/Colors.h"
#include "settings/ui/Shape.h"
#include "store/QDB.h"

class QKeyEvent;

class TfrmEventEditor : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmEventEditor(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction, when the options
    // dialog exists.
    void FormCreate();

    // Makes the controls and puts the kept values into them; does nothing once done.
    void BuildWindow();
    bool WindowBuilt() const { return KeyList != nullptr; }
    void setVisible(bool visible) override;

    // The shown type's texts, whether or not the window has been built.
    QString Name() const;
    QString EventSound() const;
    QString Bitmap() const;
    // The background of the three edit boxes, kept for when they are made.
    void SetEditBoxColor(platform::TColor color);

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
    QTimer* Timer1 = nullptr;

    // The selected entry's text; empty when the list is empty or nothing is selected.
    std::string SelectedEventKey() const;
    // Fills the fields from the stored type under the selected key, or empties them. Raises the
    // picture errors (editors/PictureFile.h) when the picture cannot be shown; the texts are set
    // by then.
    void ShowSelectedEventType();
    void ClearEventFields();
    // Raises model::EBlockTooLong when the texts do not fit into one stored item.
    std::string BuildEventBlock() const;
    void EnableEventButtons();
    void DisableEventButtons();
    void FileSave();
    void eBitmapChange();

    // The lookup other windows make: when the store holds the type, selects the entries that
    // equal the name exactly, shows the type and returns true; otherwise changes nothing.
    bool ShowEventType(const std::string& name);

    void KeyListClick();
    void KeyListMouseUp();
    void eNameKeyPress();
    void sbAddClick();
    void sbAcceptClick();
    void sbRejectClick();
    void sbDeleteClick();
    void SpeedButton8Click();
    void Button2Click();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void Timer1Timer();
    void SpeedButton9Click();
    void SpeedButton6Click();
    void FormKeyDown(QKeyEvent& key);
    void FormKeyUp(QKeyEvent& key);

  protected:
    // The form sees every key before the control that has the focus (edit boxes keep the keys
    // they get), and the list's mouse releases and the name box's typing.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    void ConnectControls();
    int EntryCount() const;
    std::string EntryKey(int row) const;
    int CurrentRow() const;
    void SetNameText(const QString& text);
    void SetSoundText(const QString& text);
    void ShowPicture(const QImage& picture);
    void FillKeyList();
    // Puts the kept keys into the list, which then has no current entry.
    void ShowKeys();
    // Selects a row (-1: none) without counting as the user's click.
    void SelectEntry(int row);
    void SetBitmapText(const QString& fileName);
    void StartBlinking();
    void StopBlinking();
    void RefillReminderTypes();

    TForms& forms_;
    // Set when the list's own selection change ran KeyListClick, so that the click that
    // follows it does not run it twice.
    bool clickHandled_ = false;
    // While a mouse button or a key is down in the list, its selection changes are the user's.
    bool listInput_ = false;

    // The window's contents while its controls do not exist yet.
    std::vector<std::string> keys_;  // the stored keys in list order
    int row_ = -1;                   // the selected entry, -1 for none
    QString name_;
    QString eventSound_;
    QString bitmap_;
    QImage picture_;
    std::optional<platform::TColor> editBoxColor_;
};
