// The date rules of a reminder as functions of plain values: the first next-reminder date, the
// roll of a past event date to its next occurrence, month arithmetic, one recurrence step on the
// event day, and the move of the next reminder date after a reminder was brought up. The editor
// calls them with its parsed fields and writes the results back in TheDateFormat. All dates are
// whole days. Owned by the reminder model.
#pragma once

#include <cstdint>
#include <optional>

#include "model/DateTime.h"

namespace model {

// The same day `months` months later (earlier when negative). A day that the target month lacks
// becomes its last day (31 January + 1 month = 28 or 29 February). Raises platform::EConvertError
// "Invalid argument to date encode" when the result would leave the years 1 to 9999.
TDateTime AddMonths(TDateTime date, std::int32_t months);

// The first reminder: the event date less the days of the RadioFirstReminder index (no choice
// and unknown indices count 0 days), but never earlier than today (then the event date).
TDateTime ComputeNextReminderDate(TDateTime eventDate, std::int32_t firstReminderIndex,
                                  TDateTime today);

// The event date moved by its event frequency until it lies after `now` (date and time, so an
// event date of today moves too): one day at a time for a one-off, 7 or 14 days, 1, 6 or 12
// months. An index outside 0..5 leaves the date as it is. The caller clears the cancelled flag.
TDateTime RollEventDateForward(TDateTime eventDate, std::int32_t eventFrequency, TDateTime now);

// The next occurrence, one step, after the event day: none for a one-off or an unknown index;
// 7 or 14 days; 1, 6 or 12 months with the missing-day rule of AddMonths.
std::optional<TDateTime> NextOccurrence(TDateTime eventDate, std::int32_t eventFrequency);

// The next reminder date after a reminder was brought up: the event date for 0 days, that many
// days later for 1, 2, 3 or 7, unchanged for any other value; never later than the event date.
TDateTime AdvanceNextReminderDate(TDateTime nextReminderDate, TDateTime eventDate,
                                  std::int32_t reminderFrequencyDays);

}  // namespace model
