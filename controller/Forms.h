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
