// Taking a new date format chosen in the options: the stored reminders are rewritten into it
// (keys and dates, one save), dates are read by its rule from then on, and the windows that hold
// keys are told. Owned by the controller, which holds the reminder store and the program's
// format; run by the options' save.
#pragma once

#include <string>

class TController;

// Does nothing for a format that is not offered or is the one in use. Reminders that cannot be
// rewritten keep their keys and dates and are listed to the user, each with the text at fault.
// Store errors propagate (the format in use then stays as it was).
void ChangeDateFormat(TController& controller, const std::string& format);
