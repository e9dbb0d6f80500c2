// Storing the events of a calendar file as reminders: each mapped event goes through the reminder
// service's accept as a new reminder (keys in the chosen date format, a past date rolled on, the
// next reminder date computed, date texts unique), all in one save. A date text already stored is
// left alone unless the import replaces, and then the stored reminder gives way to the event.
// Used by pellmark-qdb's import-ics and by the reminder editor's import. Owned by the exchange
// library.
#pragma once

#include <string>
#include <vector>

#include "exchange/ReminderCalendar.h"

class TReminderService;

namespace exchange {

struct TCalendarImport {
    std::vector<std::string> Stored;     // the keys the imported reminders were stored under
    std::vector<std::string> Replaced;   // the keys of the stored reminders that gave way
    std::vector<TCalendarNote> Skipped;  // the file's unmapped events, then those accept refused
    std::vector<TCalendarNote> Dropped;  // parts of stored events that were left out
    // Stored events whose first reminder had gone by: where their next reminder is instead.
    std::vector<TCalendarNote> Moved;
};

// Stores what `read` mapped. replace: an event whose date text is stored replaces the stored
// reminder (both the old item and the new one are written in the same save); otherwise the
// event is skipped and the stored reminder stays as it was. Store errors propagate with nothing
// saved.
TCalendarImport ImportCalendar(TReminderService& service, const TCalendarRead& read, bool replace);

// The report of an import for the user: a line for each event stored, replaced or skipped, each
// part left out and each first reminder that had gone by, then a count.
std::string DescribeImport(const TCalendarImport& import);

}  // namespace exchange
