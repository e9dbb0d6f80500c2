#include "model/StoredReminders.h"

#include <ostream>
#include <vector>

#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "platform/Exception.h"
#include "store/QDB.h"

namespace model {

namespace {

constexpr const char* kIsoDate = "yyyy\"-\"mm\"-\"dd";

const char* Flag(bool on) {
    return on ? "Y" : "N";
}

}  // namespace

int ForEachStoredReminder(store::TQDB& store, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable) {
    std::vector<std::string> keys;
    store.ListKeys(keys);
    int unreadable = 0;
    const TDatabaseData none;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TDatabaseData record;
        try {
            record = ReadReminder(store, keys, int(i), none);
        } catch (const platform::Exception& error) {
            ++unreadable;
            onUnreadable(keys[i], error.Message());
            continue;
        }
        onRecord(keys[i], record);
    }
    return unreadable;
}

std::string ReminderListLine(const std::string& key, const TDatabaseData& record) {
    std::string line = key;
    for (const std::string& field :
         {FormatDateText(kIsoDate, record.EventDate),
          FormatDateText(kIsoDate, record.NextReminderDate), std::to_string(record.EventFrequency),
          std::to_string(record.FirstReminderDays), std::to_string(record.ReminderFrequencyDays),
          record.AlarmTime, std::string(Flag(record.ShowBitmap)),
          std::string(Flag(record.Cancelled)), std::string(Flag(record.ShowText))}) {
        line += '\t';
        line += field;
    }
    return line;
}

std::string ScanFindingLine(const TScanFinding& finding, const std::string& key) {
    switch (finding.What) {
        case TScanFinding::Missed:
            return "missed\t" + key;
        case TScanFinding::Due:
            return "due\t" + key;
        case TScanFinding::Alarm:
            return "alarm " + finding.AlarmTime + "\t" + key;
    }
    return key;
}

int WriteReminderList(store::TQDB& store, std::ostream& out,
                      const TUnreadableVisitor& onUnreadable) {
    return ForEachStoredReminder(
        store,
        [&out](const std::string& key, const TDatabaseData& record) {
            out << ReminderListLine(key, record) << '\n';
        },
        onUnreadable);
}

int WriteDueReport(store::TQDB& store, TDateTime now, std::ostream& out,
                   const TUnreadableVisitor& onUnreadable) {
    const TDateTime today = DateOf(now);
    return ForEachStoredReminder(
        store,
        [&](const std::string& key, const TDatabaseData& record) {
            for (const TScanFinding& finding : ScanFindings(record, today, now))
                out << ScanFindingLine(finding, key) << '\n';
        },
        onUnreadable);
}

}  // namespace model
