// Reading an event's recurrence rule for a reminder: its frequency (weekly to yearly, the day of
// the month it keeps where it moves by months, exchange/MonthDayRule.h), or why it gives none; and
// the reason in words for a rule libical could not read at all. Part of the calendar module's
// libical side (exchange/ical/); owned by the exchange library.
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace exchange::ical {

// An event of the file that does not become a reminder, thrown while it is read: why, in words
// for the user.
struct Skip {
    std::string reason;
};

// The text libical gives, empty for none.
std::string Text(const char* text);

// The event frequency an RRULE gives, with the day of the month it keeps where it moves by months
// (0 where that is the start's own day), adding to dropped what the reminder means differently
// from the file (a plain rule on the 29th to the 31st). start: as the file writes it, in the
// event's own zone. Throws Skip for a rule no reminder follows.
std::int32_t FrequencyOfRule(const icalrecurrencetype& rule, const icaltimetype& start,
                             std::int32_t& keptDay, std::vector<std::string>& dropped);

// libical drops an RRULE it cannot read and leaves a note of it on the event: the reason in words
// (an unknown frequency, an interval below 1, a weekday that does not exist, escaped semicolons),
// read from the value the note quotes; nothing when the event has no such note.
std::optional<std::string> UnreadableRule(icalcomponent* event);

}  // namespace exchange::ical
