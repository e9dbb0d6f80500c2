#include "calendar/calendar.h"

TfrmCalendar::TfrmCalendar(const TStoredReminders& reminders, TEventTypeLookup* eventTypes,
                           TReminderEditing* editing, QWidget* parent)
    : QWidget(parent), reminders_(reminders), eventTypes_(eventTypes), editing_(editing) {
    setObjectName("frmCalendar");
    setWindowTitle("Monthly Schedule");
    BuildWindow();
}

void TfrmCalendar::FormCreate() {
    hintHandler_ = true;
    ShowMonthTitle();
    ShowToday();
    // The start-up scan runs as the calendar is made: every window it brings up exists by now.
    emit StartedUp();
}
