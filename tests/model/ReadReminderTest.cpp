#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ReminderBlock.h"
#include "platform/Exception.h"
#include "store/QDB.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

namespace {

class ReadingAStoredReminder : public ::testing::Test {
  protected:
    ReadingAStoredReminder() : region_("/", "dd/mm/yy") {
        clock_.Set(2026, 6, 15);
        store_.setFileName(dir_.File("reminder.qdb"));
    }

    void Store(const std::string& key, const std::string& block) {
        store_.AddItem(block.data(), std::int32_t(block.size()), key);
    }

    static model::TReminderFields Weekly(const char* next, const char* event,
                                         const char* dateText) {
        model::TReminderFields f;
        f.NextReminderDate = next;
        f.EventDate = event;
        f.DateText = dateText;
        f.EventFrequency = model::efWeekly;
        f.FirstReminder = 2;
        f.ReminderFrequency = 0;
        return f;
    }

    testing_support::TempDir dir_;
    testing_support::FixedClock clock_;
    model_tests::PinnedRegion region_;
    store::TQDB store_;
};

TEST_F(ReadingAStoredReminder, ReadsTheItemUnderTheListedKey) {
    Store("17/06/2026 Bins", model::BuildReminderBlock(Weekly("15/06/2026", "17/06/2026", "Bins")));
    Store("20/06/2026 Rent", model::BuildReminderBlock(Weekly("18/06/2026", "20/06/2026", "Rent")));
    const std::vector<std::string> keys{"17/06/2026 Bins", "20/06/2026 Rent"};

    const model::TDatabaseData r = model::ReadReminder(store_, keys, 1, {});
    EXPECT_EQ(r.DateText, "Rent");
    EXPECT_EQ(r.EventDate, model::EncodeDate(2026, 6, 20));
    EXPECT_EQ(r.NextReminderDate, model::EncodeDate(2026, 6, 18));
    EXPECT_EQ(r.FirstReminderDays, 2);
    EXPECT_EQ(r.ReminderFrequencyDays, 1);
}

TEST_F(ReadingAStoredReminder, AKeyNoLongerStoredGivesThePreviousRecord) {
    Store("17/06/2026 Bins", model::BuildReminderBlock(Weekly("15/06/2026", "17/06/2026", "Bins")));
    model::TDatabaseData previous;
    previous.DateText = "previous";
    previous.EventDate = 12345;
    const std::vector<std::string> keys{"17/06/2026 Bins", "01/01/2026 Gone"};
    EXPECT_EQ(model::ReadReminder(store_, keys, 1, previous), previous);
    EXPECT_EQ(model::ReadReminder(store_, keys, 2, previous), previous);
    EXPECT_EQ(model::ReadReminder(store_, keys, -1, previous), previous);
}

TEST_F(ReadingAStoredReminder, AnUnreadableDateReachesTheCaller) {
    // Written under another date order: month 17 cannot be read on a day-month-year system.
    Store("06/17/2026 Bins", model::BuildReminderBlock(Weekly("06/15/2026", "06/17/2026", "Bins")));
    const std::vector<std::string> keys{"06/17/2026 Bins"};
    EXPECT_THROW(model::ReadReminder(store_, keys, 0, {}), platform::EConvertError);
}

}  // namespace
