#include "editors/Events.h"

TfrmEventEditor::TfrmEventEditor(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmEventEditor");
    setWindowTitle("Event Editor");
}

void TfrmEventEditor::FormCreate() {}
