// The date rules of a reminder as functions of plain values: the first next-reminder date, the
// roll of a past event date to its next occurrence, month arithmetic and the day of the month a
// reminder keeps, one recurrence step on the event day, and the move of the next reminder date
// after a reminder was brought up. The editor
// calls them with its parsed fields and writes the results back in TheDateFormat. All dates are
// whole days. Owned by the reminder model.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/DateTime.h"

namespace model {

// The same day `months` months later (earlier when negative). A day that the target month lacks
// becomes its last day (31 January + 1 month = 28 or 29 February). Raises platform::EConvertError
// "Invalid argument to date encode" when the result would leave the years 1 to 9999.
TDateTime AddMonths(TDateTime date, std::int32_t months);

// The event date less the days of the RadioFirstReminder index; no choice and unknown indices
// count 0 days.
TDateTime FirstReminderDate(TDateTime eventDate, std::int32_t firstReminderIndex);

// The first reminder of an occurrence: FirstReminderDate, but never earlier than today (then the
// event date). The moves after a reminder was brought up use it; accept uses
// FirstReminderFromToday, which keeps the reminders of the series still to come.
TDateTime ComputeNextReminderDate(TDateTime eventDate, std::int32_t firstReminderIndex,
                                  TDateTime today);

// Whether the event frequency moves a reminder by months: monthly, six-monthly, annually.
bool MovesByMonths(std::int32_t eventFrequency);

// The day of the month that a reminder moving by months keeps on every move, so that one on the
// 31st comes back to the 31st after a shorter month (31 January, 28 February, 31 March) and one
// on 29 February to it in leap years. keptDay is what the reminder stored (0 for nothing); it
// counts only where it explains the event date, that is where the event date is the last day
// of a month too short for keptDay. Otherwise the event date's own day is kept.
std::int32_t KeptDayOf(TDateTime eventDate, std::int32_t keptDay);

// What a reminder on eventDate keeping keptDay (as for KeptDayOf) stores as its kept day: 0
// (nothing) unless its frequency moves by months and the event date falls short of the kept
// day. A reminder whose event date shows its day stores nothing, so its block stays as the
// program always wrote it.
std::int32_t KeptDayToStore(TDateTime eventDate, std::int32_t eventFrequency, std::int32_t keptDay);

// The first date of a reminder's series before its event that is `from` or later: `next` moved
// on by AdvanceNextReminderDate (steps of reminderFrequencyDays, never past the event date)
// until it gets there; the event date when the steps do not get there.
TDateTime ReminderDateFrom(TDateTime next, TDateTime eventDate, std::int32_t reminderFrequencyDays,
                           TDateTime from);

// The first reminder of an event on eventDate (today or later) entered on `today`:
// FirstReminderDate. When that has gone by, the first date of its series that is today or later
// (ReminderDateFrom), or today itself without a reminder frequency (0 days): no reminder between
// then and the event is lost.
TDateTime FirstReminderFromToday(TDateTime eventDate, std::int32_t firstReminderIndex,
                                 std::int32_t reminderFrequencyDays, TDateTime today);

// The event date moved by its event frequency until it lies after `now` (date and time, so an
// event date of today moves too): one day at a time for a one-off, 7 or 14 days, 1, 6 or 12
// months onto the kept day (KeptDayOf), or the month's last day when the month is shorter. An
// index outside 0..5 leaves the date as it is. The caller clears the cancelled flag.
TDateTime RollEventDateForward(TDateTime eventDate, std::int32_t eventFrequency, TDateTime now,
                               std::int32_t keptDay = 0);

// The next occurrence, one step, after the event day: none for a one-off or an unknown index;
// 7 or 14 days; 1, 6 or 12 months onto the kept day as RollEventDateForward moves it (the two
// agree: stepping occurrence by occurrence reaches the dates the roll reaches at once).
std::optional<TDateTime> NextOccurrence(TDateTime eventDate, std::int32_t eventFrequency,
                                        std::int32_t keptDay = 0);

// The next reminder date after a reminder was brought up: the event date for 0 days, that many
// days later for 1, 2, 3 or 7, unchanged for any other value; never later than the event date.
TDateTime AdvanceNextReminderDate(TDateTime nextReminderDate, TDateTime eventDate,
                                  std::int32_t reminderFrequencyDays);

// The days of an event's series that fall in year/month, in order: its event date and the
// occurrences its event frequency gives after it (NextOccurrence's steps, each counted from the
// event date, so month ends land as the moves land them), never a day before the event date. A
// one-off or an unknown frequency has its event date alone. The monthly schedule marks these.
std::vector<TDateTime> OccurrencesInMonth(TDateTime eventDate, std::int32_t eventFrequency,
                                          std::int32_t keptDay, int year, int month);

}  // namespace model
