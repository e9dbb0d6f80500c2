#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "store/StoreKeys.h"
#include "tests/support/TempDir.h"

namespace {

using Keys = std::vector<std::string>;

class StoreKeysTest : public ::testing::Test {
  protected:
    StoreKeysTest() {
        platform::setCollationLocaleForTesting("en_US");
        store_.OpenFile(dir_.File("reminder.qdb"));
        for (const char* key : {"03/06/2026 Bins", "01/07/2026 Rent", "20/06/2026 Party"})
            store_.AddItem("x", 1, key);
    }
    ~StoreKeysTest() override {
        store_.Discard();
        platform::setCollationLocaleForTesting("");
    }

    testing_support::TempDir dir_;
    store::TQDB store_;
    store::TStoreKeys keys_{store_};
};

TEST_F(StoreKeysTest, HoldsEveryKeyInOrderWhateverTheFilter) {
    store_.setFilter("</07/>");
    EXPECT_EQ(keys_, (Keys{"01/07/2026 Rent", "03/06/2026 Bins", "20/06/2026 Party"}));
    EXPECT_EQ(keys_.Copy(), (Keys{"01/07/2026 Rent", "03/06/2026 Bins", "20/06/2026 Party"}));
}

TEST_F(StoreKeysTest, FollowsTheStoreWithoutMovingItsCurrentItem) {
    ASSERT_TRUE(store_.FindKey("20/06/2026 Party"));
    store_.AddItem("y", 1, "15/06/2026 Dentist");
    ASSERT_TRUE(store_.FindKey("01/07/2026 rent"));
    store_.DeleteItem();
    ASSERT_TRUE(store_.FindKey("20/06/2026 Party"));
    EXPECT_EQ(keys_, (Keys{"03/06/2026 Bins", "15/06/2026 Dentist", "20/06/2026 Party"}));
    EXPECT_EQ(store_.CurrentKey(), "20/06/2026 Party");
    EXPECT_EQ(keys_.size(), 3u);
    EXPECT_THROW(keys_[3], store::EQDBError);
}

TEST_F(StoreKeysTest, EmptyWithoutAFile) {
    store_.Discard();
    EXPECT_TRUE(keys_.empty());
    EXPECT_EQ(keys_.begin(), keys_.end());
}

}  // namespace
