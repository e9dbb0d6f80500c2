// The table entries of the calendar commands, export-ics and import-ics. Their actions need
// libical, which loads ICU as it starts: they run in a program of their own, pellmark-qdb-ics
// (tools/CalendarCommands.cpp), and pellmark-qdb hands them over to it
// (tools/CalendarHandOver.cpp), so that its other commands start without either. Owned by the
// tool.
#pragma once

#include <vector>

#include "tools/Commands.h"

namespace tools {

// Their actions are left empty: each program gives its own.
inline std::vector<Command> CalendarCommandEntries() {
    return {
        {"export-ics", "FILE|-",
         "every reminder as an event of an iCalendar file (- : standard output)", 1, 1, nullptr},
        {"import-ics", "FILE [--replace]",
         "a calendar file's events as reminders; --replace: over stored date texts", 1, 2, nullptr},
    };
}

}  // namespace tools
