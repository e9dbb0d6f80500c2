// The in-memory reminder record that the start-up scan, the alarm table, the calendar and the
// editor's uniqueness test work on, and the meaning of the editor's three radio groups. Owned by
// the reminder model; built from a stored block by model/ReminderBlock.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/DateTime.h"

namespace model {

// Byte limits of the record's short texts (cut on a UTF-8 character boundary).
inline constexpr std::size_t kDateTextBytes = 20;
inline constexpr std::size_t kEventTypeBytes = 25;
inline constexpr std::size_t kAlarmTimeBytes = 5;

// The alarm time of a reminder without an alarm.
inline constexpr const char* kNoAlarm = "-";

// The most days a month has: a kept day of the month (KeptDay below) lies in 1..31.
inline constexpr std::int32_t kLongestMonthDays = 31;

struct TDatabaseData {
    TDateTime EventDate = 0;         // whole days
    TDateTime NextReminderDate = 0;  // whole days
    std::string DateText;            // at most kDateTextBytes
    std::string EventType;           // at most kEventTypeBytes
    bool ShowBitmap = false;
    std::string Description;
    std::string RunProgram;
    std::int32_t EventFrequency = 0;  // index 0..5, see TEventFrequency
    std::int32_t FirstReminderDays = 0;
    std::int32_t ReminderFrequencyDays = 0;
    bool Cancelled = false;  // reminders before the event are off for this occurrence
    bool ShowText = false;
    std::string AlarmTime;  // "hh:nn" or kNoAlarm, at most kAlarmTimeBytes
    // The day of the month a monthly, six-monthly or annual reminder keeps where its event date
    // falls short of it (31 on 28 February); 0 for none. See model/DateRules.h, KeptDayOf.
    std::int32_t KeptDay = 0;

    bool operator==(const TDatabaseData&) const = default;
};

// The event frequency indices (RadioEventFrequency).
enum TEventFrequency : std::int32_t {
    efOneOff = 0,
    efWeekly = 1,
    efFortnightly = 2,
    efMonthly = 3,
    efSixMonthly = 4,
    efAnnually = 5,
};

// The index of "no choice" in a radio group.
inline constexpr std::int32_t kNoChoice = -1;

// Days before the event for a RadioFirstReminder index 0..7 (0, 1, 2, 3, 5, 7, 14, 28); any other
// value, kNoChoice included, is kept as it is. This is how the stored record is read.
std::int32_t FirstReminderDaysOfIndex(std::int32_t index);
// Days between reminders for a RadioReminderFrequency index 0..3 (1, 2, 3, 7); kNoChoice gives
// 0 and any other value is kept as it is.
std::int32_t ReminderFrequencyDaysOfIndex(std::int32_t index);

// The RadioReminderFrequency index that the editor stores for a first-reminder choice: a
// reminder frequency never longer than the time before the event.
std::int32_t FitReminderFrequency(std::int32_t firstReminderIndex,
                                  std::int32_t reminderFrequencyIndex);

}  // namespace model
