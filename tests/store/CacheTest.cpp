// The read cache: its budget, eviction order and statistics, alone and inside the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "store/Cache.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/FixedClock.h"

namespace store_tests {
namespace {

using store::TQDB;

class Cache : public StoreTest {
  protected:
    testing_support::FixedClock clock_;
};

TEST_F(Cache, FourthItemEvictsTheLeastRecentlyUsed) {
    store::TRecordCache cache;
    const std::string block(5000, 'x');
    std::string buffer(5000, '\0');
    for (const char* k : {"a", "b", "c"}) ASSERT_TRUE(cache.Add(k, block.data(), 5000));
    ASSERT_TRUE(cache.Read("a", buffer.data()));  // "b" is now the oldest
    ASSERT_TRUE(cache.Add("d", block.data(), 5000));
    EXPECT_EQ(cache.CacheUsed(), 15000);
    EXPECT_FALSE(cache.Read("b", buffer.data()));
    for (const char* k : {"a", "c", "d"}) EXPECT_TRUE(cache.Read(k, buffer.data())) << k;
}

TEST_F(Cache, EqualStampsEvictTheLowestKey) {
    // A clock that stands still: every copy has the same stamp.
    struct StillClock final : platform::Clock {
        double Now() const override { return 0; }
        std::uint64_t TickCount() const override { return 5; }
    } still;
    platform::setClockForTesting(&still);
    store::TRecordCache cache;
    cache.setCacheSize(2);
    cache.Add("b", "1", 1);
    cache.Add("a", "2", 1);
    cache.Add("c", "3", 1);
    char byte = 0;
    EXPECT_FALSE(cache.Read("a", &byte));
    EXPECT_TRUE(cache.Read("b", &byte));
    platform::setClockForTesting(&clock_);
}

// The cache as its rules state it, kept the simple way: copies in ascending key order, the
// victim found by walking them for the stamp strictly below the current tick.
class ReferenceCache {
  public:
    explicit ReferenceCache(std::int32_t size) : size_(size) {}
    bool Add(const std::string& key, const std::string& bytes, double now) {
        const auto n = static_cast<std::int32_t>(bytes.size());
        if (n > size_) return true;
        while (used_ + n > size_ && !copies_.empty()) Evict(now);
        const auto at =
            std::lower_bound(copies_.begin(), copies_.end(), key,
                             [](const Copy& c, const std::string& k) { return c.key < k; });
        if (at != copies_.end() && at->key == key) return false;
        copies_.insert(at, Copy{key, bytes, now});
        used_ += n;
        return true;
    }
    void Remove(const std::string& key) {
        for (auto it = copies_.begin(); it != copies_.end(); ++it)
            if (it->key == key) {
                used_ -= static_cast<std::int32_t>(it->bytes.size());
                copies_.erase(it);
                return;
            }
    }
    // The copy's bytes, stamped now, or nullptr.
    const std::string* Read(const std::string& key, double now) {
        for (Copy& c : copies_)
            if (c.key == key) {
                c.stamp = now;
                return &c.bytes;
            }
        return nullptr;
    }
    std::int32_t Used() const { return used_; }

  private:
    struct Copy {
        std::string key, bytes;
        double stamp;
    };
    void Evict(double now) {
        double oldest = now;
        std::size_t victim = 0;
        for (std::size_t i = 0; i < copies_.size(); ++i)
            if (copies_[i].stamp < oldest) oldest = copies_[i].stamp, victim = i;
        used_ -= static_cast<std::int32_t>(copies_[victim].bytes.size());
        copies_.erase(copies_.begin() + static_cast<std::ptrdiff_t>(victim));
    }
    std::vector<Copy> copies_;
    std::int32_t size_;
    std::int32_t used_ = 0;
};

// A clock whose ticks move only when told, so that copies share stamps.
struct SteppedClock final : platform::Clock {
    double Now() const override { return 0; }
    std::uint64_t TickCount() const override { return ticks; }
    std::uint64_t ticks = 100;
};

TEST_F(Cache, ManyReadsAndWritesKeepWhatTheRulesKeep) {
    SteppedClock clock;
    platform::setClockForTesting(&clock);
    // Keys that byte order and a case-blind order sort differently, of several lengths.
    const std::vector<std::string> keys = {"a",  "B", "ab", "Ab", "b",  "b1", "C", "c",
                                           "cc", "D", "d",  "e",  "E2", "f",  "g", "h"};
    std::mt19937 random(7);
    for (const std::int32_t budget : {1, 40, 100, 300}) {
        store::TRecordCache cache;
        cache.setCacheSize(budget);
        ReferenceCache reference(budget);
        for (int step = 0; step < 4000; ++step) {
            const std::string& key = keys[random() % keys.size()];
            const std::string bytes(random() % 41, static_cast<char>('a' + step % 26));
            clock.ticks += random() % 2;  // about half the steps share the tick before them
            const double now = static_cast<double>(clock.ticks);
            switch (random() % 4) {
                case 0:
                case 1: {  // a read, and on a miss the copy the store then offers
                    std::string buffer(64, '\0');
                    const std::string* expected = reference.Read(key, now);
                    ASSERT_EQ(cache.Read(key, buffer.data()), expected != nullptr) << step;
                    if (expected) {
                        ASSERT_EQ(buffer.substr(0, expected->size()), *expected) << step;
                    } else {
                        ASSERT_EQ(cache.Add(key, bytes.data(), std::int32_t(bytes.size())),
                                  reference.Add(key, bytes, now))
                            << step;
                    }
                    break;
                }
                case 2:  // a change: the old copy dropped, the new bytes offered
                    cache.Remove(key);
                    reference.Remove(key);
                    ASSERT_EQ(cache.Add(key, bytes.data(), std::int32_t(bytes.size())),
                              reference.Add(key, bytes, now))
                        << step;
                    break;
                case 3:  // an offer of a key that may be cached already
                    ASSERT_EQ(cache.Add(key, bytes.data(), std::int32_t(bytes.size())),
                              reference.Add(key, bytes, now))
                        << step;
                    break;
            }
            ASSERT_EQ(cache.CacheUsed(), reference.Used()) << step;
            ASSERT_LE(cache.CacheUsed(), budget) << step;
        }
    }
    platform::setClockForTesting(&clock_);
}

TEST_F(Cache, ItemLargerThanTheBudgetIsSkippedSilently) {
    TQDB db;
    int cannot = 0;
    db.WarnCannotCache = [&](TQDB&) { ++cannot; };
    db.setFileName(File("c.qdb"));
    db.setCacheSize(100);
    Add(db, {{"big", std::string(101, 'b')}});
    EXPECT_EQ(db.CacheUsed(), 0);
    Item(db);
    Item(db);
    EXPECT_EQ(cannot, 0);
    EXPECT_EQ(db.CacheFrequency(), 0);
    EXPECT_EQ(db.CacheReads(), 2);
}

struct FrequencyCase {
    std::vector<std::string> reads;  // keys read in order, after the statistics were reset
    int frequency;
};

class CacheFrequency : public Cache, public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(CacheFrequency, CountsHitsAmongReads) {
    TQDB db;
    db.setFileName(File("c.qdb"));
    Add(db, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    db.setCacheSize(8192);  // empty again: only reads fill it
    for (const std::string& k : GetParam().reads) ItemOf(db, k);
    EXPECT_EQ(db.CacheFrequency(), GetParam().frequency);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CacheFrequency,
    ::testing::Values(FrequencyCase{{}, 0}, FrequencyCase{{"a", "a"}, 50},
                      FrequencyCase{{"a", "b", "a"}, 33}, FrequencyCase{{"a", "a", "a"}, 67},
                      FrequencyCase{{"a", "b", "c", "d", "a"}, 20},
                      FrequencyCase{{"a", "b", "c", "d", "a", "b", "c", "d"}, 50}));

TEST_F(Cache, CachedItemReadTwiceGivesOneHundred) {
    TQDB db;
    db.setFileName(File("c.qdb"));
    Add(db, {{"a", "1"}});  // written: cached
    db.setCacheFrequency(7);
    EXPECT_EQ(db.CacheUsed(), 1);
    Item(db);
    Item(db);
    EXPECT_EQ(db.CacheFrequency(), 100);
}

TEST_F(Cache, HalvesRoundToEven) {
    store::TRecordCache cache;
    char byte = 0;
    cache.Add("a", "1", 1);
    // 1 hit in 8 reads: 12.5 rounds to 12; 3 in 8: 37.5 rounds to 38
    cache.Read("a", &byte);
    for (int i = 0; i < 7; ++i) cache.Read("zz", &byte);
    EXPECT_EQ(cache.Frequency(), 12);
    cache.ResetStatistics();
    for (int i = 0; i < 3; ++i) cache.Read("a", &byte);
    for (int i = 0; i < 5; ++i) cache.Read("zz", &byte);
    EXPECT_EQ(cache.Frequency(), 38);
}

TEST_F(Cache, ChangedItemIsReadBackFromTheCache) {
    TQDB db;
    db.setFileName(File("c.qdb"));
    Add(db, {{"a", "old"}});
    db.ChangeItem("new!", 4);
    db.setCacheFrequency(0);
    EXPECT_EQ(Item(db), "new!");
    EXPECT_EQ(db.CacheHits(), 1);
}

TEST_F(Cache, SizeChangeClearsButEqualSizeKeeps) {
    TQDB db;
    db.setFileName(File("c.qdb"));
    Add(db, {{"a", "1"}});
    Item(db);
    db.setCacheSize(db.CacheSize());
    EXPECT_EQ(db.CacheUsed(), 1);
    EXPECT_EQ(db.CacheReads(), 1);
    db.setCacheFrequency(3);
    EXPECT_EQ(db.CacheUsed(), 1);
    EXPECT_EQ(db.CacheReads(), 0);
    db.setCacheSize(8192);
    EXPECT_EQ(db.CacheUsed(), 0);
}

TEST_F(Cache, DeletedItemLeavesTheCache) {
    TQDB db;
    db.setFileName(File("c.qdb"));
    Add(db, {{"a", "1"}, {"b", "22"}});
    ASSERT_TRUE(db.FindKey("b"));
    db.DeleteItem();
    EXPECT_EQ(db.CacheUsed(), 1);
    // a new item under the deleted key must not meet the old copy
    Add(db, {{"B", "new"}});
    db.setCacheFrequency(0);
    EXPECT_EQ(ItemOf(db, "b"), "new");
}

TEST_F(Cache, ClosingEmptiesTheCache) {
    TQDB db;
    db.setFileName(File("c.qdb"));
    Add(db, {{"a", "1"}});
    db.Close();
    EXPECT_EQ(db.CacheUsed(), 0);
    EXPECT_EQ(db.CacheReads(), 0);
}

}  // namespace
}  // namespace store_tests
