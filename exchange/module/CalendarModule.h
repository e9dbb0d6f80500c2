// Where the program finds the iCalendar code it loads on the first import or export: the module
// pellmark-ical.so in the program's library directory, <program>/../lib/pellmark once installed
// and the same place relative to the executables of the build tree. Owned by the exchange
// library; the program links it through pellmark_exchange.
#pragma once

#include <string>

namespace exchange {

// The module's file: the one given to UseCalendarModule, else the one beside the program.
// Raises ECalendarUnavailable (exchange/ReminderCalendar.h) when the program's own file cannot be
// found.
std::string CalendarModuleFile();

// Loads the calendar code from file from now on (empty: beside the program again). For tests
// that show what the user is told when the module is missing or broken; a module loaded before
// stays loaded, and is used again once its file is named again.
void UseCalendarModule(std::string file);

}  // namespace exchange
