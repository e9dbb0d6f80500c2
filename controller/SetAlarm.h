// TfrmAlarm: the set-an-alarm window of the tray menu's "Set An Alarm". It opens at the current
// time, an alarm is mostly set for a little later; the hour and minute show as two digits, can be
// typed, and the arrows step them and wrap (24 is 0, 60 is 0). OK queues a hand-set alarm with the
// memo's text, at the shown time today (at once when that is the current minute) or tomorrow when
// it has gone by. The window keeps its text for the next time it is shown. The alarm is queued by
// the controller, which the application connects to AlarmSet.
// The hour, minute and text are held as values, the one truth; the controls are made when the
// window is first shown (an edit box lays out its text when made, which would load the fonts into
// a program that sits in the tray), then show the values and hand every change back to them.
// Every control pointer is null until BuildWindow has run.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "model/Reminder.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTwoDigitSpinBox;

class TfrmAlarm : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmAlarm(QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    // Makes the controls and shows the values in them; does nothing once done.
    void BuildWindow();
    bool WindowBuilt() const { return SpinEdit1 != nullptr; }
    void setVisible(bool visible) override;

    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    QString Text() const { return text_; }
    // "hh:nn", the time OK queues the alarm for.
    std::string AlarmTime() const;

    TTwoDigitSpinBox* SpinEdit1 = nullptr;  // hours
    TTwoDigitSpinBox* SpinEdit2 = nullptr;  // minutes
    QLineEdit* MaskEdit1 = nullptr;         // the hour's two digits
    QLineEdit* MaskEdit2 = nullptr;         // the minute's two digits
    QLabel* Label1 = nullptr;               // hidden: the alarm time "hh:nn"
    QPlainTextEdit* Memo1 = nullptr;        // the alarm text
    QPushButton* BitBtn1 = nullptr;         // OK
    QPushButton* BitBtn2 = nullptr;         // Cancel

    void FormActivate();
    void SpinEdit1Change(int value);
    void SpinEdit2Change(int value);
    void BitBtn1Click();
    void BitBtn2Click();

  signals:
    // OK: a hand-set alarm for record.AlarmTime ("hh:nn") with the memo's text as its
    // description, for the controller to queue.
    void AlarmSet(const model::TDatabaseData& record);

  protected:
    void showEvent(QShowEvent* event) override;
    // Return or Enter that no control takes (the memo takes it for a new line) presses OK.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildLayout();
    // Puts the hour and minute into the spin boxes and the time label.
    void MirrorTime();

    int hour_ = 0;
    int minute_ = 0;
    QString text_;
    bool centred_ = false;
};
