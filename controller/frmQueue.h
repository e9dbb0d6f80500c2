// TfrmQueuedAlarms: scaffolding. The window exists so that the start-up order, the menu and the tray
// click work; its own behaviour is not written yet.
#pragma once

#include <QDialog>

#include "controller/Forms.h"

class TfrmQueuedAlarms : public QDialog {
    Q_OBJECT
public:
    explicit TfrmQueuedAlarms(TForms& forms, QWidget* parent = nullptr);
    // The window's share of the start-up; run once, right after construction.
    void FormCreate();


private:
    TForms& forms_;
};
