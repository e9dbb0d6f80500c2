// TfrmAlarm: the set-an-alarm window of the tray menu's "Set An Alarm". The hour and minute show
// as two digits and wrap (24 is 0, 60 is 0); OK queues a hand-set alarm with the memo's text, at
// the shown time today (at once when that is the current minute) or tomorrow when it has gone by.
// The window keeps its hour, minute and text for the next time it is shown.
#pragma once

#include <QWidget>

#include "controller/Forms.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTwoDigitSpinBox;

class TfrmAlarm : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmAlarm(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();

    TTwoDigitSpinBox* SpinEdit1;  // hours
    TTwoDigitSpinBox* SpinEdit2;  // minutes
    QLineEdit* MaskEdit1;         // the hour's two digits
    QLineEdit* MaskEdit2;         // the minute's two digits
    QLabel* Label1;               // hidden: the alarm time "hh:nn"
    QPlainTextEdit* Memo1;        // the alarm text
    QPushButton* BitBtn1;         // OK
    QPushButton* BitBtn2;         // Cancel

    void FormActivate();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void BitBtn1Click();
    void BitBtn2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TForms& forms_;
    bool centred_ = false;
};
