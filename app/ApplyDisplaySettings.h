// ApplyDisplaySettings: copies the display options of the applied options (colours and fonts) to
// the windows that show them. It reaches into every window, so it lives beside their
// owner: run at start-up and after each "Save Options".
//
// It applies the window colour of the options dialog, the event-type editor, the date picker and
// the reminder editor, the event-type editor's edit boxes, the reminder editor's list and edit
// boxes, the pop-up colour of the list of reminders and of the detail pop-up, and the monthly
// schedule's colours and fonts (its grid, title panel and status line).
#pragma once

#include "app/Forms.h"
#include "settings/AppliedOptions.h"

// Applies to every window that exists.
void ApplyDisplaySettings(TForms& forms, const settings::TAppliedOptions& applied);

// What "Save Options" passes on to the windows once the applied options were replaced: the
// display settings to every window, and a newly chosen date format to the controller
// (ChangeDateFormat).
void TakeSavedOptions(TForms& forms, const settings::TAppliedOptions& applied);
// Makes the options dialog's "Save Options" pass its results on through TakeSavedOptions.
void ConnectOptions(TForms& forms, const settings::TAppliedOptions& applied);
