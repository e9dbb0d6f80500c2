#include "editors/DataInput.h"

TfrmDatabase::TfrmDatabase(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmDatabase");
    setWindowTitle("Reminder Entry");
    lblDate = new QLabel(this);
    lblDate->setObjectName("lblDate");
    cboType = new QComboBox(this);
    cboType->setObjectName("cboType");
}

void TfrmDatabase::FormCreate() {}
