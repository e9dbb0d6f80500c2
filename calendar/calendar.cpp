#include "calendar/calendar.h"

TfrmCalendar::TfrmCalendar(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmCalendar");
    setWindowTitle("Calendar");
}

void TfrmCalendar::FormCreate() {}
