#include "controller/SetAlarm.h"

TfrmAlarm::TfrmAlarm(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmAlarm");
    setWindowTitle("Set Alarm");
    resize(342, 230);
}

void TfrmAlarm::FormCreate() {}
