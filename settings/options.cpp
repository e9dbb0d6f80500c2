#include "settings/options.h"

TfrmOptions::TfrmOptions(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmOptions");
    setWindowTitle("Options");
}

void TfrmOptions::FormCreate() {}
