#include "controller/frmQueue.h"

TfrmQueuedAlarms::TfrmQueuedAlarms(TForms& forms, QWidget* parent) : QDialog(parent), forms_(forms) {
    setObjectName("frmQueuedAlarms");
    setWindowTitle("You have Queued Alarms");
}

void TfrmQueuedAlarms::FormCreate() {}
