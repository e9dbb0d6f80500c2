// The alarm check and what feeds it: queueing a reminder's alarm under its stored key, a
// hand-set alarm, a snooze, and the once-a-second check (the controller's Timer2) that brings up
// every alarm whose due moment has come, late ones included. Works on the controller's alarm
// table, the pop-up and the reminder service; hand-set and snoozed alarms are written to the
// alarms file at each change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/DateTime.h"
#include "model/PopupContent.h"
#include "model/Reminder.h"

class TController;

namespace controller {

// Queues the alarm of the reminder stored under key for today at its alarm time.
std::size_t QueueReminderAlarm(TController& controller, const model::TDatabaseData& record,
                               const std::string& key);
// The reminder's own alarm (queued for its alarm time and not fired yet) under key is given the
// record's texts and alarm time today; the row, or nothing when the key has none.
std::optional<std::size_t> MoveReminderAlarm(TController& controller,
                                             const model::TDatabaseData& record,
                                             const std::string& key);
// Takes away the reminder's own alarm under key: the reminder is gone or rings no more today.
// Hand-set and snoozed alarms stay.
void DropReminderAlarms(TController& controller, const std::string& key);
// Queues a hand-set alarm ("hh:nn" in record.AlarmTime): at the current minute it fires at the
// next tick, at an earlier minute it means tomorrow.
std::size_t QueueHandSetAlarm(TController& controller, const model::TDatabaseData& record);
// The pop-up's snooze: the alarm row it shows is given the new time; a reminder pop-up (no row)
// queues a new alarm for the reminder it shows, which moves nothing when it fires.
void SnoozeAlarm(TController& controller, const model::TPopupSubject& subject,
                 model::TDateTime due);

// Queues again the hand-set and snoozed alarms the last run kept (those gone by fire at the next
// tick, late), each with the program of its stored reminder. An alarms file another user made or
// could have changed is not read, and the user is told. Throws platform::EInOutError when the
// alarms file cannot be read.
void RestoreKeptAlarms(TController& controller);

// One tick of the alarm check: brings up, in row order, every queued alarm whose due moment now
// has reached; while a pop-up is open (the controller's pop-up queue is busy) the tick waits for
// the next one. A done alarm (fired and not snoozed) leaves the table; its reminder is moved on
// once, by its stored key. Ends with the check's timer on exactly while alarms are queued.
void CheckAlarms(TController& controller);

// After the store's keys changed under the program (a new date format, a file replaced by a sync
// program): each queued alarm whose key the store no longer holds follows its reminder to the key
// with the same date text. One whose reminder is gone is taken away when it waits for the
// reminder's alarm time; a snoozed one still rings but moves nothing.
void FollowStoreChange(TController& controller);

}  // namespace controller
