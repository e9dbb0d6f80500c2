#include "editors/Details.h"

TDetailForm::TDetailForm(TForms& forms, QWidget* parent) : QDialog(parent), forms_(forms) {
    setObjectName("DetailForm");
    setWindowTitle("Reminder");
}

void TDetailForm::FormCreate() {}
