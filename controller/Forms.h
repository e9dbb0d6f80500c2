// The program's windows, created once at start-up in a fixed order by the application object
// (app/), which hands this table to every window so that each can reach the others it works on.
// A pointer is null until its window exists; the address book exists only while it is open.
#pragma once

class TController;
class TfrmOptions;
class TfrmEventEditor;
class TfrmPickADate;
class TfrmDatabase;
class TDetailForm;
class TfrmListOfRems;
class TfrmCalendar;
class TfrmAlarm;
class TfrmQueuedAlarms;
class TAddress;

struct TForms {
    TController* Controller = nullptr;
    TfrmOptions* Options = nullptr;
    TfrmEventEditor* EventEditor = nullptr;
    TfrmPickADate* PickADate = nullptr;
    TfrmDatabase* Database = nullptr;
    TDetailForm* Details = nullptr;
    TfrmListOfRems* ListOfRems = nullptr;
    TfrmCalendar* Calendar = nullptr;
    TfrmAlarm* Alarm = nullptr;
    TfrmQueuedAlarms* QueuedAlarms = nullptr;
    TAddress* AddressBook = nullptr;
};

// The ten windows in the order the program creates them at start-up: each one's start-up share
// uses those made before it (the calendar's start-up scan needs the controller, the options, the
// editors, the pop-up and the list of reminders). visit is called with each of the table's slots
// (a reference to its pointer) in that order; the address book, made on demand, is not among
// them. The application object creates the windows through this, and so do tests that make them.
template <class Visit>
void ForEachWindowSlot(TForms& forms, Visit&& visit) {
    visit(forms.Controller);
    visit(forms.Options);
    visit(forms.EventEditor);
    visit(forms.PickADate);
    visit(forms.Database);
    visit(forms.Details);
    visit(forms.ListOfRems);
    visit(forms.Calendar);
    visit(forms.Alarm);
    visit(forms.QueuedAlarms);
}
