// Reading every reminder of a reminder store the way the start-up scan does (key list, then
// ReadReminder for each key), for pellmark-qdb's "reminders" and "due" commands and the scan
// benchmark: a record that cannot be read is reported with its key and the walk goes on. Also
// the one-line forms those commands print. Owned by the reminder model; changes nothing stored.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "model/DueRules.h"
#include "model/Reminder.h"

namespace store {
class TQDB;
class StoreSnapshot;
}  // namespace store

namespace model {

using TReminderVisitor = std::function<void(const std::string& key, const TDatabaseData& record)>;
using TUnreadableVisitor = std::function<void(const std::string& key, const std::string& message)>;

// Every stored reminder in key order (the store's Filter applies). Returns the number of records
// that could not be read; each of them went to onUnreadable instead of onRecord.
int ForEachStoredReminder(store::TQDB& store, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable);
// The same over a read-only snapshot of a store file: position i is key i, so every block is
// read where it lies, in store order, without looking its key up. Dates shared with the
// previous record are not read again, so the regional settings must not change during the walk.
int ForEachStoredReminder(const store::StoreSnapshot& snapshot, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable);

// key, event date and next reminder date as yyyy-mm-dd, event frequency index, first-reminder
// days, reminder-frequency days, alarm time, and the show-bitmap, cancelled and show-text flags
// as Y or N, separated by tabs.
std::string ReminderListLine(const std::string& key, const TDatabaseData& record);

// "missed", "due" or "alarm hh:nn", a tab, the key.
std::string ScanFindingLine(const TScanFinding& finding, const std::string& key);

// The two reports of pellmark-qdb on out: one ReminderListLine per readable reminder, or one
// ScanFindingLine per finding of a start-up scan at `now`. Records that cannot be read go to
// onUnreadable. Return the number of unreadable records.
int WriteReminderList(store::TQDB& store, std::ostream& out,
                      const TUnreadableVisitor& onUnreadable);
int WriteDueReport(store::TQDB& store, TDateTime now, std::ostream& out,
                   const TUnreadableVisitor& onUnreadable);
int WriteReminderList(const store::StoreSnapshot& snapshot, std::ostream& out,
                      const TUnreadableVisitor& onUnreadable);
int WriteDueReport(const store::StoreSnapshot& snapshot, TDateTime now, std::ostream& out,
                   const TUnreadableVisitor& onUnreadable);

}  // namespace model
