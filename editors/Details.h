// TDetailForm: the borderless pop-up in which a due reminder, a missed one or a firing alarm is
// shown. Created once at start-up and reused: the scan and the alarm check hand it what to show
// as one value (TPopupShowing, model/PopupContent.h), from which it fills its own texts and
// timers, and show it modally; the tray shows it again when one reminder was brought up. OK
// acknowledges (and "Disable" switches off the remaining reminders before the event), the snooze
// area at the bottom (revealed by resting the pointer in the band at the bottom left corner)
// queues the alarm again, and the right-click menu drops today's list or closes.
// The snooze area's controls (its captions, spin boxes and button) are made when the window is
// first shown: a spin box lays out its text when made, which would load the fonts into a program
// that sits in the tray. The snooze hours and minutes are values, the one truth, which the spin
// boxes show and change once made; until BuildWindow has run their pointers are null. The other
// controls exist from construction on, as what the pop-up holds is shown in them while hidden.
#pragma once

#include <QDialog>
#include <string>

#include "editors/PopupShowing.h"
#include "model/PopupContent.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTimer;
class QToolButton;
class TColorButton;
class TDragPanel;
class TReminderService;

class TDetailForm : public QDialog, public TPopupShowing {
    Q_OBJECT
  public:
    // The width at every showing; OK closes the window without resizing it.
    static constexpr int kWidth = 426;
    // Shown: everything below the description line is hidden ("Disable" stays visible).
    static constexpr int kShownHeight = 184;
    // The snooze area revealed.
    static constexpr int kSnoozeHeight = 292;
    // The drag panel under everything, the snooze area included.
    static constexpr int kPanelHeight = 318;
    static constexpr int kFlashInterval = 300;  // ms
    // The snooze's spin boxes: hours 0 to 12, minutes 5 to 55 in steps of 5.
    static constexpr int kSnoozeHoursMax = 12;
    static constexpr int kSnoozeMinutesMin = 5;
    static constexpr int kSnoozeMinutesMax = 55;
    static constexpr int kSnoozeMinutesStep = 5;
    static constexpr int kDefaultSnoozeMinutes = 15;

    // service: where "Disable" switches the remaining reminders off.
    explicit TDetailForm(TReminderService& service, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    // Makes the snooze area's controls and shows the values in them; does nothing once done.
    void BuildWindow();
    bool WindowBuilt() const { return SpinEdit1 != nullptr; }
    void setVisible(bool visible) override;

    TDragPanel* Blotter1;
    QLabel* Label1;  // status line
    QLabel* Label2;  // "Today’s Date: " and today's date
    QLabel* Label3;  // the description
    QLabel* Label4;  // event type and date
    QCheckBox* cbxDisable;
    TColorButton* ColorButton1;           // OK
    QLabel* Label5 = nullptr;             // "Set Snooze Alarm"
    QLabel* Label6 = nullptr;             // "Hours"
    QLabel* Label7 = nullptr;             // "Minutes"
    QSpinBox* SpinEdit2 = nullptr;        // snooze hours
    QSpinBox* SpinEdit1 = nullptr;        // snooze minutes
    QToolButton* SpeedButton1 = nullptr;  // snooze
    QTimer* Timer1;                       // flashes the description
    QMenu* PopupMenu1;
    QAction* Dontshowthisreminderagain1;
    QAction* Cancel1;

    void Hold(const model::TPopupContent& content) override;
    void ShowModal() override;
    void ShowAgain() override;
    bool Snoozed() const override { return snoozed_; }
    void CameUpQuietly() override {}
    void Acknowledge() override { ColorButton1Click(); }
    void SnoozeBySetLength() override { SpeedButton1Click(); }
    int SnoozeLength() const override { return snoozeMinutes_ + 60 * snoozeHours_; }

    // The panel's and the OK button's colour (the pop-up colour option).
    void SetPanelColor(const QColor& color);

    void FormShow();
    void Timer1Timer();
    // Pointer position on the panel.
    void Blotter1MouseMove(int x, int y);
    void ColorButton1MouseMove();
    void ColorButton1Click();
    void SpeedButton1Click();
    void Dontshowthisreminderagain1Click();
    void Cancel1Click();

  signals:
    // Shown, and hidden again (whichever way it closed): the alarm check waits while it is up, so
    // that no alarm fires inside its showing.
    void Shown();
    void Hidden();
    // OK was pressed.
    void Acknowledged();
    // The snooze: the alarm of subject (or a new one for the reminder it names) is to go off
    // again at due.
    void SnoozeAsked(const model::TPopupSubject& subject, model::TDateTime due);
    // "Dont show this reminder again": today's list was dropped, and the tray's click is not to
    // bring the pop-up up again.
    void DontShowAgainChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // The status line turns yellow (a missed reminder, an alarm) and stays so for the run.
    void SetStatusAlert();
    void SetHeight(int height);
    void OpenMenu(const QPoint& global);

    TReminderService& service_;
    // What it holds: its commands act on its subject, whoever showed the window last.
    model::TPopupContent content_;
    // The right-click menu opens only after OK was pressed once in the run.
    bool autoPopup_ = false;
    bool snoozed_ = false;
    int snoozeHours_ = 0;
    int snoozeMinutes_ = kDefaultSnoozeMinutes;
};
