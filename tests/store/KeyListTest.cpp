// The sorted key lists under the store's index and cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "store/KeyList.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

using store::TMyStringList;

std::vector<std::string> KeysOf(const TMyStringList& list) {
    std::vector<std::string> keys;
    for (std::int32_t i = 0; i < list.Count(); ++i) keys.push_back(list.Get(i));
    return keys;
}

std::string ListErrorOf(const std::function<void()>& f) {
    return ErrorOf<store::EQDBListError>(f);
}

class KeyList : public StoreTest {};

TEST_F(KeyList, DuplicatePolicies) {
    TMyStringList list;
    list.setSorted(true);
    list.Add("aBC");
    list.Add("b");
    list.setDuplicates(store::dupError);
    EXPECT_EQ(ListErrorOf([&] { list.Add("Abc"); }), "Duplicate keys are not allowed");
    EXPECT_EQ(KeysOf(list), (std::vector<std::string>{"aBC", "b"}));
    list.setDuplicates(store::dupIgnore);
    EXPECT_EQ(list.Add("Abc"), 0);
    EXPECT_EQ(list.Count(), 2);
    list.setDuplicates(store::dupAccept);
    list.Add("ABC");
    EXPECT_EQ(list.Count(), 3);
    std::int32_t at = -1;
    ASSERT_TRUE(list.Find("abc", at));
    EXPECT_EQ(at, 0);  // the leftmost equal key
}

struct FindCase {
    std::vector<std::string> keys;
    std::string text;
    bool found;
    std::int32_t index;
};

class KeyListFind : public StoreTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(KeyListFind, ResultIndexIsFoundPlaceOrInsertionPlace) {
    TMyStringList list;
    list.setSorted(true);
    list.setDuplicates(store::dupError);
    for (const auto& k : GetParam().keys) list.Add(k);
    std::int32_t index = -1;
    EXPECT_EQ(list.Find(GetParam().text, index), GetParam().found);
    EXPECT_EQ(index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyListFind,
                         ::testing::Values(FindCase{{}, "a", false, 0},
                                           FindCase{{"b", "d", "f"}, "a", false, 0},
                                           FindCase{{"b", "d", "f"}, "B", true, 0},
                                           FindCase{{"b", "d", "f"}, "e", false, 2},
                                           FindCase{{"b", "d", "f"}, "F", true, 2},
                                           FindCase{{"b", "d", "f"}, "z", false, 3},
                                           // accents count, letter case does not
                                           FindCase{{"cote", "côte"}, "CÔTE", true, 1},
                                           FindCase{{"cote", "côte"}, "coté", false, 1}));

TEST_F(KeyList, InsertChecksSortingAndBounds) {
    TMyStringList list;
    list.Insert(0, "x");
    list.Insert(1, "y");  // at count: appends
    EXPECT_EQ(KeysOf(list), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ListErrorOf([&] { list.Insert(3, "z"); }), "The list index is out of bounds");
    EXPECT_EQ(ListErrorOf([&] { list.Insert(-1, "z"); }), "The list index is out of bounds");
    EXPECT_EQ(ListErrorOf([&] { list.Get(2); }), "The list index is out of bounds");
    EXPECT_EQ(ListErrorOf([&] { list.Delete(-1); }), "The list index is out of bounds");
    list.setSorted(true);
    EXPECT_EQ(ListErrorOf([&] { list.Insert(0, "w"); }), "Cannot insert into a sorted list");
    EXPECT_EQ(ListErrorOf([&] { list.Put(0, "w"); }), "Cannot insert into a sorted list");
}

TEST_F(KeyList, GrowthSteps) {
    TMyStringList list;
    std::vector<std::int32_t> capacities;
    for (int i = 0; i < 40; ++i) {
        list.Add("k" + std::to_string(i));
        if (capacities.empty() || capacities.back() != list.Capacity())
            capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::int32_t>{4, 8, 16, 32, 48}));
}

struct ReverseCase {
    std::vector<std::string> keys;
    bool sorted;
    std::vector<std::string> expected;
};

class KeyListReverse : public StoreTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(KeyListReverse, ReversesOnlyUnsortedLists) {
    TMyStringList list;
    for (const auto& k : GetParam().keys) list.Add(k);
    if (GetParam().sorted) list.MarkSorted();
    list.Reverse();
    EXPECT_EQ(KeysOf(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyListReverse,
    ::testing::Values(ReverseCase{{}, false, {}}, ReverseCase{{"a"}, false, {"a"}},
                      ReverseCase{{"a", "b", "c", "d", "e"}, false, {"e", "d", "c", "b", "a"}},
                      ReverseCase{{"a", "b", "c", "d"}, false, {"d", "c", "b", "a"}},
                      ReverseCase{{"a", "b", "c"}, true, {"a", "b", "c"}}));

TEST_F(KeyList, TurningSortingOnSortsCaseInsensitively) {
    TMyStringList list;
    for (const char* k : {"b", "A", "c", "B1", "a0", "10", "9"}) list.Add(k);
    list.setSorted(true);
    EXPECT_EQ(KeysOf(list), (std::vector<std::string>{"10", "9", "A", "a0", "b", "B1", "c"}));
    std::int32_t at = -1;
    EXPECT_TRUE(list.Find("b1", at));
    EXPECT_EQ(at, 5);
}

TEST_F(KeyList, IndexOfWorksSortedAndUnsorted) {
    TMyStringList list;
    for (const char* k : {"Zed", "alpha", "Mid"}) list.Add(k);
    EXPECT_EQ(list.IndexOf("mid"), 2);
    EXPECT_EQ(list.IndexOf("none"), -1);
    list.setSorted(true);
    EXPECT_EQ(list.IndexOf("ZED"), 2);
    EXPECT_EQ(list.IndexOf("none"), -1);
}

TEST_F(KeyList, NotificationsSurroundEachChange) {
    TMyStringList list;
    std::string trace;
    list.OnChanging = [&] { trace += "<"; };
    list.OnChange = [&] { trace += ">"; };
    list.Add("a");
    list.Add("b");
    list.Exchange(0, 1);
    list.Delete(0);
    list.Clear();
    list.Clear();  // empty: nothing happens
    EXPECT_EQ(trace, "<><><><><>");
}

TEST_F(KeyList, ManyDeletionsKeepTheKeysIntact) {
    // Deleted keys' bytes are reclaimed from time to time; the remaining keys must survive it.
    TMyStringList list;
    list.setSorted(true);
    for (int i = 0; i < 3000; ++i) list.Add("key number " + std::to_string(i));
    for (int i = 0; i < 3000; i += 3) list.Delete(list.IndexOf("key number " + std::to_string(i)));
    ASSERT_EQ(list.Count(), 2000);
    for (int i = 0; i < 3000; ++i)
        EXPECT_EQ(list.IndexOf("key number " + std::to_string(i)) >= 0, i % 3 != 0) << i;
}

TEST_F(KeyList, PrefixOrderAgreesWithFullComparison) {
    // The short sort-key prefixes decide most comparisons; they must never contradict the
    // collation, also for keys that share long beginnings or differ only in case or accents.
    const std::vector<std::string> keys = {"",
                                           "a",
                                           "A",
                                           "ab",
                                           "abcdefghijklmnop",
                                           "ABCDEFGHIJKLMNOP",
                                           "abcdefghijklmnoq",
                                           "abcdefghijklmnop1",
                                           "01/02/1999 Birthday",
                                           "01/02/1999 birthday of Ann",
                                           "côte",
                                           "cote",
                                           "Côté",
                                           "zzzzzzzzzzzzzzzzzzzz",
                                           "\xE9t\xE9",
                                           "été",
                                           "\xC3",
                                           "-",
                                           " "};
    const platform::Collation& c = platform::collation();
    // Keys whose texts settle their order are compared as texts while their prefixes are not
    // made; prefixes made beforehand must give the same order.
    for (const bool made : {false, true}) {
        for (const auto& a : keys) {
            for (const auto& b : keys) {
                store::KeyPrefix pa, pb;
                if (made) {
                    store::ComputePrefix(a, pa);
                    store::ComputePrefix(b, pb);
                }
                int fast = store::CompareKeys(a, pa, b, pb);
                int full = c.Compare(a, b);
                EXPECT_EQ((fast > 0) - (fast < 0), (full > 0) - (full < 0))
                    << a << " vs " << b << (made ? " (prefixes made)" : "");
            }
        }
    }
}

}  // namespace
}  // namespace store_tests

namespace store_tests {
namespace {

// Regression: setting the capacity before loading once released the room it had just reserved,
// so a loaded index grew by doubling and kept up to twice the slots it needed.
TEST_F(StoreTest, LoadedIndexTakesTheKeyBytesAndLittleMore) {
    std::size_t keyBytes = 0;
    {
        store::TQDB db;
        db.setFileName(File("m.qdb"));
        for (int i = 0; i < 5000; ++i) {
            const std::string key = "01/01/2000 memory " + std::to_string(100000 + i);
            keyBytes += key.size();
            db.AddItem("v", 1, key);
        }
    }
    store::TQDB db;
    db.setFileName(File("m.qdb"));
    ASSERT_EQ(db.Count(), 5000);
    // A slot per key (36 bytes) beside the key bytes; doubling would take twice the slots.
    EXPECT_LE(db.IndexMemoryBytes(), keyBytes + 40 * 5000u);
}

TEST_F(StoreTest, KeysThatAreNotUtf8KeepTheirBytesAndOrder) {
    // Windows-1252 bytes from an older installation: "Été" and "eta".
    const std::string old = "\xC9t\xE9";
    {
        store::TQDB db;
        db.setFileName(File("w.qdb"));
        Add(db, {{old, "1"}, {"eta", "2"}, {"ezz", "3"}});
        EXPECT_EQ(store_tests::StoreTest::ItemOf(db, "\xE9T\xC9"), "1");
    }
    store::TQDB db;
    db.setFileName(File("w.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"eta", old, "ezz"}));
    EXPECT_EQ(ItemOf(db, "été"), "1");  // the same letters in UTF-8
}

// Lookups of keys as they are stored go by their exact bytes once a store has been searched
// often; positions must stay right when keys are added and removed, and a key in other letter
// case is still found. Plain keys are ordered by their texts; keys with an accent in their
// shared beginning by sort-key prefixes and, as those tie, whole sort keys.
class StoreLookups : public StoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StoreLookups, FindTheRightPositionBeforeAndAfterKeysMove) {
    const std::string item = GetParam();
    store::TQDB db;
    db.setFileName(File("x.qdb"));
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i)
        keys.push_back("01/01/2000 " + item + " " + std::to_string(1000 + i));
    for (const std::string& k : keys) db.AddItem(k.data(), static_cast<std::int32_t>(k.size()), k);
    const auto everyKeyAt = [&](const std::vector<std::string>& expected) {
        for (int pass = 0; pass < 3; ++pass)
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_TRUE(db.FindKey(expected[i])) << expected[i];
                EXPECT_EQ(db.ItemIndex(), static_cast<std::int32_t>(i)) << expected[i];
                std::string item(static_cast<std::size_t>(db.ItemSize()), '\0');
                db.GetItem(item.data());
                EXPECT_EQ(item, expected[i]);
            }
    };
    everyKeyAt(keys);
    std::string upper = keys[50];
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(db.FindKey(upper));
    EXPECT_EQ(db.ItemIndex(), 50);
    EXPECT_FALSE(db.FindKey(keys[50] + "x"));
    const std::string added = keys[0] + "a";
    db.AddItem(added.data(), static_cast<std::int32_t>(added.size()), added);
    keys.insert(keys.begin() + 1, added);
    ASSERT_TRUE(db.FindKey(keys[11]));
    db.DeleteItem();
    keys.erase(keys.begin() + 11);
    everyKeyAt(keys);
}

INSTANTIATE_TEST_SUITE_P(Keys, StoreLookups, ::testing::Values("item", "\xC3\xA9l\xC3\xA9ment"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Plain" : "Accented");
                         });

// What opens the collator: a store of plain keys (a date, words and numbers, some keys the
// beginnings of others) is written, loaded with its order checked, searched for every key
// before and after the exact-bytes table is made and in other letter case, read, changed and
// packed without it; keys with an accent in their shared beginning need it.
struct CollatorUseCase {
    const char* stem;
    bool needsCollator;
};

class CollatorUse : public StoreTest, public ::testing::WithParamInterface<CollatorUseCase> {};

TEST_P(CollatorUse, OnlyKeysBeyondPlainAsciiOpenIt) {
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back(GetParam().stem + std::to_string(i));
    keys.push_back(GetParam().stem);
    keys.push_back(std::string(GetParam().stem) + "-1");
    keys.push_back(std::string(GetParam().stem) + "Mum");
    {
        store::TQDB db;
        db.setFileName(File("c.qdb"));
        for (const std::string& k : keys)
            db.AddItem(k.data(), static_cast<std::int32_t>(k.size()), k);
    }
    // The order the store must keep, from sort keys of a collator of the test's own.
    const platform::Collation own("en_US");
    const auto sortKey = [&](const std::string& k) {
        std::string key(256, '\0');
        own.SortKeyPrefix(k, reinterpret_cast<std::uint8_t*>(key.data()), key.size());
        return key;
    };
    std::sort(keys.begin(), keys.end(),
              [&](const std::string& a, const std::string& b) { return sortKey(a) < sortKey(b); });

    store::TQDB db;
    db.setFileName(File("c.qdb"));
    EXPECT_EQ(Keys(db), keys);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(db.FindKey(keys[i])) << keys[i];
            EXPECT_EQ(db.ItemIndex(), static_cast<std::int32_t>(i));
            EXPECT_EQ(Item(db), keys[i]);
        }
    }
    std::string upper = keys[7];
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(ItemOf(db, upper), keys[7]);
    ASSERT_TRUE(db.FindKey(keys[3]));
    db.ChangeItem("changed", 7);
    db.DeleteItem();
    const std::string added = std::string(GetParam().stem) + "new";
    db.AddItem("new", 3, added);
    db.Pack();
    EXPECT_EQ(ItemOf(db, keys[3]), "<missing>");
    EXPECT_EQ(ItemOf(db, added), "new");
    EXPECT_EQ(platform::collation().Opened(), GetParam().needsCollator);
}

INSTANTIATE_TEST_SUITE_P(Keys, CollatorUse,
                         ::testing::Values(CollatorUseCase{"01/01/2040 Reminder ", false},
                                           CollatorUseCase{"Birthday", false},
                                           CollatorUseCase{"01/01/2040 R\xC3\xA9union ", true}),
                         [](const auto& info) {
                             return std::string(info.param.needsCollator ? "Accented" : "Plain") +
                                    std::to_string(info.index);
                         });

}  // namespace
}  // namespace store_tests
