// The stored reminders as the windows that show them reach them: the reminder store, every key
// it holds in key order (whatever its Filter shows) and the date format the keys are written in.
// The controller owns all three for the program's run; the application hands them to the
// reminder editor, the date picker and the calendar as it makes them.
#pragma once

#include <string>

namespace store {
class TQDB;
class TStoreKeys;
}  // namespace store

struct TStoredReminders {
    store::TQDB& Store;
    const store::TStoreKeys& Keys;
    // Follows the options: a saved new format is read from here from then on.
    const std::string& DateFormat;
};
