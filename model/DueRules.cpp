#include "model/DueRules.h"

#include "model/DecimalText.h"

namespace model {

bool AlarmReached(const std::string& alarmTime, TDateTime now) {
    if (alarmTime == kNoAlarm) return false;
    const std::string_view text = alarmTime;
    const std::int32_t hour = DecimalToInt(text.substr(0, 2));
    const std::int32_t minute = DecimalToInt(text.size() > 3 ? text.substr(3, 2) : "");
    const TimeParts clock = DecodeTime(now);
    return clock.hour > hour || (clock.hour == hour && clock.minute >= minute);
}

bool IsMissedReminder(const TDatabaseData& record, TDateTime today, TDateTime now) {
    if (record.NextReminderDate < today) return true;
    return record.NextReminderDate == today && AlarmReached(record.AlarmTime, now);
}

bool IsDueReminder(const TDatabaseData& record, TDateTime today) {
    return record.NextReminderDate == today;
}

bool QueuesAlarm(const TDatabaseData& record, TDateTime today, TDateTime now) {
    return IsDueReminder(record, today) && record.EventDate == today &&
           record.AlarmTime != kNoAlarm && !AlarmReached(record.AlarmTime, now);
}

std::vector<TScanFinding> ScanFindings(const TDatabaseData& record, TDateTime today,
                                       TDateTime now) {
    std::vector<TScanFinding> findings;
    VisitScanFindings(record, today, now, [&](TScanFinding::Kind what) {
        findings.push_back({what, what == TScanFinding::Alarm ? record.AlarmTime : std::string()});
    });
    return findings;
}

}  // namespace model
