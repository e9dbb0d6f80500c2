#include "calendar/pikdate.h"

TfrmPickADate::TfrmPickADate(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmPickADate");
    setWindowTitle("Select The Date When the Event Occurs");
}

void TfrmPickADate::FormCreate() {}
