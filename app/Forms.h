// The application's table of the windows it owns, made once at start-up in a fixed order by the
// window builder (app/WindowBuilder.h). The windows never see it: app/ makes each with what it
// needs of those made before it and connects their requests and announcements (app/WindowWiring.h).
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
// them. The window builder makes the windows through this, for the program and its tests alike.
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
