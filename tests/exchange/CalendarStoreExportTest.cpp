// The export of a whole store file (pellmark-qdb's export-ics) read from a walk over it: the same
// calendar as the reminders written in key order, however the walk reads the file (held whole,
// or in runs read in the order the items lie), with a reminder that cannot be read left out and
// named, and a date text that a store from elsewhere repeats still given a UID of its own.
#include <gtest/gtest.h>

#include "exchange/ReminderCalendar.h"
#include "exchange/StoredCalendar.h"
#include "model/ReminderBlock.h"
#include "store/StoreWalk.h"
#include "tests/exchange/CalendarFileFixture.h"

namespace {

using exchange_tests::CalendarFileFixture;
using model::TReminderFields;

TEST_F(CalendarFileFixture, StoreExportIsTheCalendarOfItsReminders) {
    std::vector<TReminderFields> stored;
    for (int i = 0; i < 7; ++i) {
        TReminderFields fields;
        fields.EventDate = "1" + std::to_string(i) + "/07/2026";
        fields.DateText = "Reminder " + std::to_string(6 - i);
        fields.EventFrequency = i % 2 ? model::efMonthly : model::efAnnually;
        fields.FirstReminder = i % 3;
        stored.push_back(Add(fields));
    }
    // Another program's store: a repeated date text, and an item that cannot be read.
    TReminderFields again = stored[2];
    again.EventDate = "30/07/2026";
    const std::string block = model::BuildReminderBlock(again);
    source_.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                    model::ReminderKey(again.EventDate, again.DateText));
    const std::string broken = "x";
    source_.AddItem(broken.data(), 1, "20/07/2026 Broken");
    sourceService_.FileSave();
    stored.push_back(again);

    const std::string expected = exchange::WriteReminderCalendar(stored, model::Now());
    for (const store::StoreWalkLimits limits :
         {store::StoreWalkLimits{}, store::StoreWalkLimits{2, 0}, store::StoreWalkLimits{3, 0}}) {
        const store::StoreWalk walk(dir_.File("reminder.qdb"), platform::fileSystem(), limits);
        std::string calendar;
        std::vector<std::string> unreadable;
        const int left = exchange::WriteStoredCalendar(
            walk, model::Now(), [&](std::string_view part) { calendar += part; },
            [&](std::string_view key, const std::string&) { unreadable.emplace_back(key); });
        EXPECT_EQ(left, 1);
        EXPECT_EQ(unreadable, std::vector<std::string>{"20/07/2026 Broken"});
        EXPECT_EQ(calendar, expected) << limits.runEntries;
    }
    EXPECT_NE(expected.find("UID:Reminder%204-2@reminder.pellmark\r\n"), std::string::npos)
        << expected;
}

}  // namespace
