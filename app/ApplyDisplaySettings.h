// ApplyDisplaySettings: copies the display options held in the options dialog's values (colours
// and fonts) to the windows that show them. It reaches into every window, so it lives beside their
// owner: run at start-up and after each "Save Options".
//
// Incomplete: it applies what exists so far, that is the window colour of the options dialog,
// the event-type editor, the date picker and the reminder editor, the event-type editor's edit
// boxes, the reminder editor's list and edit boxes, and the pop-up colour of the list of
// reminders. The detail pop-up and the calendar grid and window are to be added here as those
// windows are built.
#pragma once

#include "controller/Forms.h"

// Applies to every window that exists; nothing without the options dialog.
void ApplyDisplaySettings(TForms& forms);

// What "Save Options" passes on to the windows once the registry is written: the display settings
// to every window, and a newly chosen date format to the controller (ChangeDateFormat).
void TakeSavedOptions(TForms& forms);
// Makes the options dialog's "Save Options" pass its results on through TakeSavedOptions.
void ConnectOptions(TForms& forms);
