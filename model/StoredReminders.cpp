#include "model/StoredReminders.h"

#include <vector>

#include "store/QDB.h"

namespace model {

int ForEachStoredReminder(store::TQDB& store, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable) {
    return VisitStoredReminders(
        store, ReminderTexts::AllTexts,
        [&](std::int32_t, const std::string& key, const TDatabaseData& record) {
            onRecord(key, record);
        },
        [&](std::int32_t, const std::string& key, const std::string& message) {
            onUnreadable(key, message);
        });
}

int ForEachStoredReminder(const store::StoreSnapshot& snapshot, const TReminderVisitor& onRecord,
                          const TUnreadableVisitor& onUnreadable) {
    std::string key;  // one string for every key, as the visitors take strings
    return VisitStoredReminders(
        snapshot, ReminderTexts::AllTexts,
        [&](std::string_view view, const TDatabaseData& record) {
            key.assign(view);
            onRecord(key, record);
        },
        [&](std::string_view view, const std::string& message) {
            key.assign(view);
            onUnreadable(key, message);
        });
}

}  // namespace model
