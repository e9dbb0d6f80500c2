// TfrmQueuedAlarms: the question put when the program is closed while alarms are still queued. It
// lists them and leaves the answer in the controller's CloseConfirmed. Created once at start-up,
// shown modally by TController::FormCloseQuery.
#pragma once

#include <QDialog>

#include "controller/Forms.h"

class QListWidget;
class QPushButton;

class TfrmQueuedAlarms : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmQueuedAlarms(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; it has none beyond its construction.
    void FormCreate();

    QListWidget* ListBox1;
    QPushButton* BitBtn1;  // "OK, Close"
    QPushButton* BitBtn2;  // "Cancel Close"

    // Each showing starts unconfirmed and lists the alarms queued at that moment.
    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TForms& forms_;
};
