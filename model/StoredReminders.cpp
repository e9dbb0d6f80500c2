#include "model/StoredReminders.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "platform/Exception.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"

namespace model {

namespace {

constexpr const char* kIsoDate = "yyyy\"-\"mm\"-\"dd";

constexpr std::int32_t kPrefetchAhead = 16;
constexpr std::size_t kPrefetchBytes = 256;  // a reminder's block seldom holds more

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

int ForEachStoredReminder(const store::StoreSnapshot& snapshot, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable) {
    int unreadable = 0;
    // Kept from record to record, so that their texts reuse the room of the previous ones.
    std::string key;
    TDatabaseData record;
    const std::int32_t count = snapshot.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        // Key order is not the order of the bytes in the file, so each block would be a cache
        // miss; asking for the blocks a few records ahead hides most of that wait.
        if (i + kPrefetchAhead < count) {
            const std::string_view ahead = snapshot.Item(i + kPrefetchAhead);
            const std::size_t reach = std::min<std::size_t>(ahead.size(), kPrefetchBytes);
            for (std::size_t line = 0; line < reach; line += 64)
                __builtin_prefetch(ahead.data() + line);
        }
        key.assign(snapshot.Key(i));
        try {
            ParseReminderBlock(snapshot.Item(i), record);
        } catch (const platform::Exception& error) {
            ++unreadable;
            onUnreadable(key, error.Message());
            continue;
        }
        onRecord(key, record);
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

namespace {

template <class Source>
int WriteListOf(Source& source, std::ostream& out, const TUnreadableVisitor& onUnreadable) {
    return ForEachStoredReminder(
        source,
        [&out](const std::string& key, const TDatabaseData& record) {
            out << ReminderListLine(key, record) << '\n';
        },
        onUnreadable);
}

template <class Source>
int WriteDueReportOf(Source& source, TDateTime now, std::ostream& out,
                     const TUnreadableVisitor& onUnreadable) {
    const TDateTime today = DateOf(now);
    return ForEachStoredReminder(
        source,
        [&](const std::string& key, const TDatabaseData& record) {
            for (const TScanFinding& finding : ScanFindings(record, today, now))
                out << ScanFindingLine(finding, key) << '\n';
        },
        onUnreadable);
}

}  // namespace

int WriteReminderList(store::TQDB& store, std::ostream& out,
                      const TUnreadableVisitor& onUnreadable) {
    return WriteListOf(store, out, onUnreadable);
}

int WriteDueReport(store::TQDB& store, TDateTime now, std::ostream& out,
                   const TUnreadableVisitor& onUnreadable) {
    return WriteDueReportOf(store, now, out, onUnreadable);
}

int WriteReminderList(const store::StoreSnapshot& snapshot, std::ostream& out,
                      const TUnreadableVisitor& onUnreadable) {
    return WriteListOf(snapshot, out, onUnreadable);
}

int WriteDueReport(const store::StoreSnapshot& snapshot, TDateTime now, std::ostream& out,
                   const TUnreadableVisitor& onUnreadable) {
    return WriteDueReportOf(snapshot, now, out, onUnreadable);
}

}  // namespace model
