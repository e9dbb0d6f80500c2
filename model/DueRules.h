// What makes a stored reminder come up at start-up, as predicates over the record with today
// and now passed in: missed (its reminder day has gone by, or is today with its alarm time
// reached), due (its reminder day is today), and whether an alarm is queued for later today
// instead. The scan and pellmark-qdb's "due" command decide with these. Owned by the reminder
// model.
#pragma once

#include <string>
#include <vector>

#include "model/DateTime.h"
#include "model/Reminder.h"

namespace model {

// Whether the clock at `now` has reached the alarm time "hh:nn": a later hour, or the same hour
// at or after the minute. kNoAlarm is never reached. The hour is read from characters 1-2 and
// the minute from characters 4-5; a text that holds no numbers there raises
// platform::EConvertError.
bool AlarmReached(const std::string& alarmTime, TDateTime now);

// The next reminder date is before today, or is today with the alarm time reached.
bool IsMissedReminder(const TDatabaseData& record, TDateTime today, TDateTime now);

// The next reminder date is today.
bool IsDueReminder(const TDatabaseData& record, TDateTime today);

// A due reminder on its event day whose alarm time is still ahead: it waits in the alarm table
// instead of being brought up now.
bool QueuesAlarm(const TDatabaseData& record, TDateTime today, TDateTime now);

// What one reminder brings up in a start-up scan at `now`: a reminder is brought up at most once,
// as missed when it is (also one missed today with its alarm reached), else as due or queued for
// its alarm.
struct TScanFinding {
    enum Kind { Missed, Due, Alarm };
    Kind What;
    std::string AlarmTime;  // for Alarm: the time it is queued for

    bool operator==(const TScanFinding&) const = default;
};
std::vector<TScanFinding> ScanFindings(const TDatabaseData& record, TDateTime today, TDateTime now);

// The same findings handed one by one to visit(TScanFinding::Kind), in the same order; an Alarm
// is queued for record.AlarmTime. For reports over a whole store, which would otherwise build a
// list per reminder.
template <class Visit>
void VisitScanFindings(const TDatabaseData& record, TDateTime today, TDateTime now, Visit visit) {
    if (IsMissedReminder(record, today, now))
        visit(TScanFinding::Missed);
    else if (QueuesAlarm(record, today, now))
        visit(TScanFinding::Alarm);
    else if (IsDueReminder(record, today))
        visit(TScanFinding::Due);
}

}  // namespace model
