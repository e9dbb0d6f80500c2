#include "calendar/calendar.h"

#include "controller/ReminderScan.h"

TfrmCalendar::TfrmCalendar(TForms& forms, QWidget* parent) : QWidget(parent), forms_(forms) {
    setObjectName("frmCalendar");
    setWindowTitle("Monthly Schedule");
    BuildWindow();
}

void TfrmCalendar::FormCreate() {
    hintHandler_ = true;
    ShowMonthTitle();
    ShowToday();
    // The start-up scan runs as the calendar is made: every window it brings up exists by now.
    controller::StartReminderScan(forms_);
}
