// The calendar of every reminder of a store file, for pellmark-qdb's export-ics: written a part
// at a time from a walk over the file (store/StoreWalk.h) in key order, so that an export holds
// one run of the file's items and no more of the calendar than a few events, whatever the
// store's size. Dates are read with model::ParseDateText, so the caller sets the reading first.
// Owned by the exchange library.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "exchange/ReminderCalendar.h"
#include "model/DateTime.h"

namespace store {
class StoreWalk;
}

namespace exchange {

// Writes the calendar of walk's reminders to sink. A reminder that cannot be read (its block or
// its event date) is left out and handed to onUnreadable(key, message); the others are written.
// Returns how many were left out. Raises what sink raises, and ECalendarUnavailable before
// anything is written.
int WriteStoredCalendar(
    const store::StoreWalk& walk, model::TDateTime now, const TCalendarSink& sink,
    const std::function<void(std::string_view key, const std::string& message)>& onUnreadable);

}  // namespace exchange
