// ApplyDisplaySettings: copies the display options held by the options dialog's values (colours
// and fonts) to the windows that show them. Run when the calendar window is
// created at start-up and after each "Save Options".
//
// Incomplete: it applies what exists so far, that is the window colour of the options dialog,
// the event-type editor, the date picker and the reminder editor, the event-type editor's edit
// boxes, the reminder editor's type box, and the pop-up colour of the list of reminders. The
// detail pop-up, the calendar grid and window, and the reminder editor's list and other edit
// boxes are to be added here as those windows are built.
#pragma once

#include <QWidget>

#include "controller/Forms.h"
#include "settings/FontValue.h"

namespace settings {

void ApplyDisplaySettings(TForms& forms);

// The colour of a window's background.
void ApplyFormColor(QWidget& window, TColor color);
// The colour of an edit box's, list's or combo box's field.
void ApplyEditColor(QWidget& control, TColor color);

}  // namespace settings
