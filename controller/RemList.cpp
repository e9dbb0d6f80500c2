#include "controller/RemList.h"

TfrmListOfRems::TfrmListOfRems(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmListOfRems");
    setWindowTitle("Reminders");
}

void TfrmListOfRems::FormCreate() {}
