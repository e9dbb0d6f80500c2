#include "controller/fInvisible.h"

TController::TController(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("Controller");
    setWindowTitle("Pellmark");
}

void TController::FormCreate() {}
