#include "model/StoredReminders.h"

#include <vector>

#include "store/QDB.h"

namespace model {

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
