#include "model/DateFormatRewrite.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/ReminderBlock.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tests/model/PinnedRegion.h"
#include "tests/model/ReminderStoreFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

std::string Block(const char* next, const char* event, const char* dateText) {
    model::TReminderFields f = model_tests::Fields(next, event);
    f.DateText = dateText;
    f.Description = "Cake\r\nCandles";
    return model::BuildReminderBlock(f);
}

class RewritingTheDates : public ::testing::Test {
  protected:
    RewritingTheDates() : region_("/", "dd/mm/yy") {
        clock_.Set(2026, 6, 15);
        store_.setFileName(path_);
    }

    void Store(const std::string& key, const std::string& block) {
        store_.AddItem(block.data(), std::int32_t(block.size()), key);
    }

    // What the store file holds, read afresh from the disk.
    std::map<std::string, std::string> OnDisk() {
        store_.Discard();
        const store::StoreSnapshot snapshot(path_);
        std::map<std::string, std::string> items;
        for (std::int32_t i = 0; i < snapshot.Count(); ++i)
            items.emplace(snapshot.Key(i), snapshot.Item(i));
        return items;
    }

    model::TRewriteResult Rewrite(const char* from, const char* to) {
        store_.SaveIndex();
        store_.Pack();
        return model::RewriteDateFormat(store_, from, to,
                                        [this](const std::string& key, const std::string& message) {
                                            problems_.push_back(key + ": " + message);
                                        });
    }

    testing_support::TempDir dir_;
    std::string path_ = dir_.File("reminder.qdb");
    testing_support::FixedClock clock_;
    model_tests::PinnedRegion region_;
    store::TQDB store_;
    std::vector<std::string> problems_;
};

TEST_F(RewritingTheDates, RewritesKeysAndDatesAndLeavesWhatItCannotReadAsItIs) {
    // Written with mm/dd/yyyy on a day-first system, one with a further byte after its texts.
    Store("05/17/1996 Mum", Block("05/14/1996", "05/17/1996", "Mum") + "\x01"s);
    // Two reminders whose new keys are each other's old keys.
    Store("05/06/1996 X", Block("05/06/1996", "05/06/1996", "X"));
    Store("06/05/1996 X", Block("06/05/1996", "06/05/1996", "X"));
    // A key without a date, a block date nothing reads, and a new key another reminder keeps.
    const std::string noDate = Block("05/01/1996", "05/01/1996", "list");
    const std::string badDate = Block("tomorrow", "05/18/1996", "Bad");
    const std::string keeps = Block("17-05-1996", "17-05-1996", "Dup");
    const std::string clashes = Block("05/17/1996", "05/17/1996", "Dup");
    Store("Mum's list", noDate);
    Store("05/18/1996 Bad", badDate);
    Store("17-05-1996 Dup", keeps);
    Store("05/17/1996 Dup", clashes);
    store_.setFilter("05*");

    const model::TRewriteResult result = Rewrite("mm/dd/yyyy", "dd-mm-yyyy");

    EXPECT_EQ(result.Rewritten, 3);
    EXPECT_EQ(result.LeftAsTheyWere, 4);
    EXPECT_EQ(store_.Filter(), "05*");
    EXPECT_EQ(problems_, (std::vector<std::string>{
                             "05/18/1996 Bad: 'tomorrow' is not a valid date",
                             "17-05-1996 Dup: '17-05-1996' is not a valid date",
                             "Mum's list: 'Mum's' is not a valid date",
                             "05/17/1996 Dup: its key in the new date format, '17-05-1996 Dup', "
                             "is another reminder's",
                         }));
    const std::map<std::string, std::string> expected{
        {"17-05-1996 Mum", Block("14-05-1996", "17-05-1996", "Mum") + "\x01"s},
        {"06-05-1996 X", Block("06-05-1996", "06-05-1996", "X")},
        {"05-06-1996 X", Block("05-06-1996", "05-06-1996", "X")},
        {"Mum's list", noDate},
        {"05/18/1996 Bad", badDate},
        {"17-05-1996 Dup", keeps},
        {"05/17/1996 Dup", clashes},
    };
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(RewritingTheDates, ReadsBackUnderTheNewFormatWhatItWrote) {
    Store("17/05/1996 Mum", Block("14/05/1996", "17/05/1996", "Mum"));
    ASSERT_EQ(Rewrite("dd/mm/yyyy", "mm/dd/yyyy").Rewritten, 1);
    model_tests::PinnedReading reading("mm/dd/yyyy");
    const std::map<std::string, std::string> items = OnDisk();
    ASSERT_EQ(items.size(), 1u);
    const auto& [key, block] = *items.begin();
    EXPECT_EQ(key, "05/17/1996 Mum");
    model::TDatabaseData record;
    model::ParseReminderBlock(block, record);
    EXPECT_EQ(record.EventDate, model::EncodeDate(1996, 5, 17));
    EXPECT_EQ(record.NextReminderDate, model::EncodeDate(1996, 5, 14));
    EXPECT_TRUE(problems_.empty());
}

TEST_F(RewritingTheDates, KeepsTheDayOfTheMonthAReminderKeeps) {
    model::TReminderFields rent = model_tests::Fields("28/02/1997", "28/02/1997");
    rent.KeptDay = 31;
    Store("28/02/1997 x", model::BuildReminderBlock(rent));
    ASSERT_EQ(Rewrite("dd/mm/yyyy", "mm/dd/yyyy").Rewritten, 1);
    const std::map<std::string, std::string> items = OnDisk();
    ASSERT_EQ(items.count("02/28/1997 x"), 1u);
    EXPECT_EQ(model::ParseReminderFields(items.at("02/28/1997 x")).KeptDay, 31);
}

TEST_F(RewritingTheDates, AFormatThatWritesTheSameChangesNothing) {
    model_tests::PinnedRegion hyphens("-", "dd/mm/yy");
    const std::string block = Block("14-05-1996", "17-05-1996", "Mum");
    Store("17-05-1996 Mum", block);
    EXPECT_EQ(Rewrite("dd/mm/yyyy", "dd-mm-yyyy").Rewritten, 0);
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"17-05-1996 Mum", block}}));
}

}  // namespace
