// Walking every reminder of a store: unreadable records are reported with their key and the walk
// goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/StoredReminders.h"
#include "tests/model/ReminderStoreFixture.h"

namespace {

using model_tests::Fields;
using model_tests::WalkingTheStore;

TEST_F(WalkingTheStore, ReportsUnreadableRecordsAndGoesOn) {
    Store("01.07.2026 A", Fields("26.06.2026", "01.07.2026"));
    Store("02.07.2026 B", Fields("2026-06-27", "02.07.2026"));  // not readable on this system
    Store("03.07.2026 C", Fields("28.06.2026", "03.07.2026"));

    std::vector<std::string> read, unreadable;
    const int failures = model::ForEachStoredReminder(
        store_, [&](const std::string& key, const model::TDatabaseData&) { read.push_back(key); },
        [&](const std::string& key, const std::string& message) {
            unreadable.push_back(key + ": " + message);
        });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(read, (std::vector<std::string>{"01.07.2026 A", "03.07.2026 C"}));
    EXPECT_EQ(unreadable,
              std::vector<std::string>{"02.07.2026 B: '2026-06-27' is not a valid date"});
}

}  // namespace
