// How a stored reminder moves on after the program brought it up, as pure decisions over its
// stored fields: after its reminder day (the next reminder date by the reminder frequency, and
// on the event day the event date by one recurrence step), after it was missed, and when the
// pop-up disables the reminders left before its event. The reminder service
// (model/ReminderService.h) reads the stored fields, asks these and stores the result. Dates
// are read with ParseDateText and written with theDateFormat. Owned by the reminder model.
#pragma once

#include <cstdint>
#include <string>

#include "model/DateTime.h"
#include "model/ReminderBlock.h"

namespace model {

struct TReminderMove {
    enum Kind {
        Replace,  // store Fields under the same key
        MoveTo,   // store Fields under Key (a new key) and delete the item under the old key
        Remove,   // the reminder is over (a one-off after its day): delete its item
    };
    Kind What = Replace;
    TReminderFields Fields;  // Replace, MoveTo: the fields to store
    std::string Key;         // the key they are stored under (the old key for Replace, Remove)
};

// After the reminder stored under `key` with these fields was brought up on its reminder day at
// `now`: the next reminder date moves by `days` (its reminder frequency in days: 0 gives the
// event date; 1, 2, 3 and 7 add that many days; others leave it), never past the event date. On
// the event day the cancelled flag is cleared and a recurring reminder moves to its next
// occurrence (a monthly, six-monthly or annual one onto the day of the month it keeps, see
// KeptDayOf in model/DateRules.h), with its next reminder date computed afresh from its first
// reminder (moved on once more when that is today, the day it was just brought up); a one-off is
// removed. An event frequency outside 0..5 only moves the next reminder date. Raises
// platform::EConvertError for a date it cannot read.
TReminderMove AdvanceReminder(const std::string& key, const TReminderFields& stored,
                              std::int32_t days, TDateTime now, const std::string& theDateFormat);

// After the reminder stored under `key` was brought up at `now` as missed. Before its event day
// it stays where it is and its next reminder date moves on by its reminder frequency until it
// lies after today, never past the event date. From its event day on, a recurring reminder rolls
// to its first occurrence after now, its cancelled flag cleared and its next reminder date
// computed afresh (moved on once more when that is today); a one-off is removed.
// Raises platform::EConvertError for a date it cannot read.
TReminderMove MissedReminder(const std::string& key, const TReminderFields& stored, TDateTime now,
                             const std::string& theDateFormat);

// The pop-up's "Disable": the reminders before the event are skipped (cancelled, the next
// reminder date set to the event date); the event day itself still reminds.
TReminderMove DisableReminder(const std::string& key, const TReminderFields& stored);

// Whether two stored reminders are one and the same apart from the state that the moves change
// (the two dates, the cancelled flag and the kept day): a move onto a key held by such a twin
// merges into it.
bool SameReminder(const TReminderFields& a, const TReminderFields& b);

}  // namespace model
