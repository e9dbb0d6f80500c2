// Walking every reminder of a store: unreadable records are reported with their key and the walk
// goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DateText.h"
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

// The walk reads the working data file once: items added out of key order, one replaced (its new
// bytes after the old ones) and one removed are still each seen once, in key order, with their
// current bytes and their positions; the Filter leaves the others out.
TEST_F(WalkingTheStore, VisitsEachItemOnceInKeyOrderFromTheWorkingFile) {
    Store("03.07.2026 C", Fields("28.06.2026", "03.07.2026"));
    Store("01.07.2026 A", Fields("26.06.2026", "01.07.2026"));
    Store("04.07.2026 D", Fields("29.06.2026", "04.07.2026"));
    Store("02.07.2026 B", Fields("27.06.2026", "02.07.2026"));
    ASSERT_TRUE(store_.FindKey("03.07.2026 C"));
    const std::string changed = model::BuildReminderBlock(Fields("2026-06-28", "03.07.2026"));
    store_.ChangeItem(changed.data(), std::int32_t(changed.size()));
    ASSERT_TRUE(store_.FindKey("04.07.2026 D"));
    store_.DeleteItem();
    ASSERT_TRUE(store_.FindKey("01.07.2026 A"));

    std::vector<std::string> seen;
    const int failures = model::VisitStoredReminders(
        store_, model::ReminderTexts::AllTexts,
        [&](std::int32_t i, const std::string& key, const model::TDatabaseData& record) {
            seen.push_back(std::to_string(i) + " " + key + " " +
                           model::FormatDateText("dd.mm.yyyy", record.NextReminderDate));
        },
        [&](std::int32_t i, const std::string& key, const std::string& message) {
            seen.push_back(std::to_string(i) + " " + key + ": " + message);
        });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"0 01.07.2026 A 26.06.2026", "1 02.07.2026 B 27.06.2026",
                                        "2 03.07.2026 C: '2026-06-28' is not a valid date"}));
    EXPECT_EQ(store_.CurrentKey(), "01.07.2026 A");  // the current item stays

    store_.setFilter("<02.07.2026>");
    seen.clear();
    model::ForEachStoredReminder(
        store_, [&](const std::string& key, const model::TDatabaseData&) { seen.push_back(key); },
        [&](const std::string& key, const std::string&) { seen.push_back(key); });
    EXPECT_EQ(seen, std::vector<std::string>{"02.07.2026 B"});
}

}  // namespace
