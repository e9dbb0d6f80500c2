// TfrmQueuedAlarms: the question put when the program is closed while alarms are still queued
// (TCloseQuestion): it lists them and answers whether to close all the same. Created once at
// start-up, shown modally by the controller's FormCloseQuery through that interface.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "controller/CloseQuestion.h"

class QListWidget;
class QPushButton;

class TfrmQueuedAlarms : public QDialog, public TCloseQuestion {
    Q_OBJECT
  public:
    explicit TfrmQueuedAlarms(QWidget* parent = nullptr);
    // The window's share of the start-up; it has none beyond its construction.
    void FormCreate();

    QListWidget* ListBox1;
    QPushButton* BitBtn1;  // "OK, Close"
    QPushButton* BitBtn2;  // "Cancel Close"

    bool ConfirmClose(const std::vector<std::string>& queuedAlarms) override;
    // The answer of the last showing: "OK, Close".
    bool Confirmed() const { return confirmed_; }

    // Each showing starts unconfirmed and lists the alarms it was given.
    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::vector<std::string> alarms_;
    bool confirmed_ = false;
};
