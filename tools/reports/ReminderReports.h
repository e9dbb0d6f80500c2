// The two reminder reports of pellmark-qdb: "reminders", one line per stored reminder, and
// "due", one line per finding of a start-up scan at a given moment. The model walks the store,
// parses the blocks and decides what a scan brings up; these write what it found. Owned by the
// tool.
#pragma once

#include <string>

#include "model/DateTime.h"
#include "model/DueRules.h"
#include "model/Reminder.h"
#include "model/StoredReminders.h"
#include "tools/TextSink.h"

namespace store {
class TQDB;
class StoreSnapshot;
class StoreWalk;
}  // namespace store

namespace tools {

// key, event date and next reminder date as yyyy-mm-dd, event frequency index, first-reminder
// days, reminder-frequency days, alarm time, and the show-bitmap, cancelled and show-text flags
// as Y or N, separated by tabs; then, only for a reminder that keeps a day of the month its event
// date falls short of, that day.
std::string ReminderListLine(const std::string& key, const model::TDatabaseData& record);

// "missed", "due" or "alarm hh:nn", a tab, the key.
std::string ScanFindingLine(const model::TScanFinding& finding, const std::string& key);

// The reports on out: one ReminderListLine per readable reminder, or one ScanFindingLine per
// finding of a start-up scan at `now`. Records that cannot be read go to onUnreadable. Return the
// number of unreadable records.
int WriteReminderList(store::TQDB& store, TextSink& out,
                      const model::TUnreadableVisitor& onUnreadable);
int WriteDueReport(store::TQDB& store, model::TDateTime now, TextSink& out,
                   const model::TUnreadableVisitor& onUnreadable);
int WriteReminderList(const store::StoreSnapshot& snapshot, TextSink& out,
                      const model::TUnreadableVisitor& onUnreadable);
int WriteDueReport(const store::StoreSnapshot& snapshot, model::TDateTime now, TextSink& out,
                   const model::TUnreadableVisitor& onUnreadable);
// The same over a walk that holds little of the file, whatever its size.
int WriteReminderList(const store::StoreWalk& walk, TextSink& out,
                      const model::TUnreadableVisitor& onUnreadable);
int WriteDueReport(const store::StoreWalk& walk, model::TDateTime now, TextSink& out,
                   const model::TUnreadableVisitor& onUnreadable);

}  // namespace tools
