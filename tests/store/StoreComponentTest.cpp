// TQDB's operations: their order of checks, their events and their errors.
#include <gtest/gtest.h>

#include "store/Filter.h"
#include "store/StoreFile.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

using store::TQDB;

// Records every event of a store as one word each.
struct EventLog {
    explicit EventLog(TQDB& db) {
        auto on = [this](const char* name) { return [this, name](TQDB&) { Add(name); }; };
        db.OnNavigate = on("Navigate");
        db.OnAdded = on("Added");
        db.OnDeleted = on("Deleted");
        db.OnChanged = on("Changed");
        db.OnFound = on("Found");
        db.OnFileAssigned = on("FileAssigned");
        db.WarnOutOfBounds = on("OutOfBounds");
        db.WarnNoData = on("NoData");
        db.WarnReadOnly = on("ReadOnly");
        db.WarnCannotCache = on("CannotCache");
    }
    void Add(const std::string& e) { text += (text.empty() ? "" : " ") + e; }
    std::string Take() { return std::exchange(text, std::string()); }
    std::string text;
};

std::string IndexErrorOf(const std::function<void()>& f) {
    return ErrorOf<store::EQDBIndexError>(f);
}

class Store : public StoreTest {
  protected:
    Store() : log(db) { db.setFileName(File("s.qdb")); }
    TQDB db;
    EventLog log;
};

TEST_F(Store, AddFindGetAndTheirEvents) {
    EXPECT_EQ(log.Take(), "FileAssigned");
    Add(db, {{"b", "bee"}, {"a", "ay"}});
    EXPECT_EQ(log.Take(), "Added Navigate Added Navigate");
    EXPECT_EQ(db.Count(), 2);
    EXPECT_EQ(db.ItemIndex(), 0);  // "a" sorts first
    EXPECT_EQ(db.CurrentKey(), "a");
    EXPECT_TRUE(db.FindKey("B"));
    EXPECT_EQ(log.Take(), "Navigate Found");
    EXPECT_EQ(db.ItemIndex(), 1);
    EXPECT_EQ(db.ItemSize(), 3);
    EXPECT_EQ(Item(db), "bee");
    EXPECT_FALSE(db.FindKey("c"));
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(db.ItemIndex(), 1);
}

TEST_F(Store, DuplicateInAnotherCaseIsRefusedAndWritesNothing) {
    Add(db, {{"abc", "one"}});
    const std::int64_t before = db.DataBytes();
    EXPECT_EQ(IndexErrorOf([&] { db.AddItem("two", 3, "ABC"); }), "Duplicate keys are not allowed");
    EXPECT_EQ(db.DataBytes(), before);
    EXPECT_EQ(db.Count(), 1);
    EXPECT_EQ(ItemOf(db, "ABC"), "one");
}

struct BadKeyCase {
    std::string key;
    std::string message;
};

class StoreBadKey : public Store, public ::testing::WithParamInterface<BadKeyCase> {};

TEST_P(StoreBadKey, KeysTheFileCannotCarryAreRefused) {
    EXPECT_EQ(IndexErrorOf([&] { db.AddItem("x", 1, GetParam().key); }).substr(0, 30),
              GetParam().message.substr(0, 30));
    EXPECT_EQ(db.Count(), 0);
    EXPECT_EQ(db.DataBytes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBadKey,
    ::testing::Values(BadKeyCase{"", "The key is empty"},
                      BadKeyCase{std::string("a\0b", 3), "The key contains a zero byte"},
                      BadKeyCase{std::string(256, 'k'), "The key is longer than 255 bytes"}));

TEST_F(Store, KeyOfExactly255BytesSurvivesReopening) {
    const std::string key = std::string(253, 'k') + "\xC3\xA9";
    Add(db, {{key, "v"}});
    db.Close();
    db.setFileName(File("s.qdb"));
    EXPECT_EQ(Keys(db), std::vector<std::string>{key});
}

TEST_F(Store, FindIsCaseInsensitiveButFilterIsNot) {
    Add(db, {{"abc", "1"}});
    EXPECT_TRUE(db.FindKey("ABC"));
    db.setFilter("ABC");
    EXPECT_TRUE(Keys(db).empty());
    db.setFilter("abc");
    EXPECT_EQ(Keys(db), std::vector<std::string>{"abc"});
    db.setFilter("");
    EXPECT_EQ(Keys(db), std::vector<std::string>{"abc"});
}

TEST_F(Store, ChangeReplacesTheCurrentItemAndLeavesDeadSpace) {
    Add(db, {{"a", "1"}, {"b", "22"}, {"c", "333"}});
    ASSERT_TRUE(db.FindKey("b"));
    log.Take();
    db.ChangeItem("changed", 7);
    EXPECT_EQ(log.Take(), "Changed");
    EXPECT_EQ(db.ItemIndex(), 1);
    EXPECT_EQ(db.ItemSize(), 7);
    EXPECT_EQ(db.DataBytes(), 6 + 7);
    EXPECT_EQ(ItemOf(db, "b"), "changed");
    EXPECT_EQ(ItemOf(db, "c"), "333");
}

struct DeleteCase {
    std::int32_t at;
    std::int32_t after;
    std::string key;
};

class StoreDelete : public Store, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(StoreDelete, PositionMovesToThePreviousItem) {
    Add(db, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    db.setItemIndex(GetParam().at);
    log.Take();
    db.DeleteItem();
    EXPECT_EQ(log.Take(), "Navigate Deleted");
    EXPECT_EQ(db.Count(), 2);
    EXPECT_EQ(db.ItemIndex(), GetParam().after);
    EXPECT_EQ(db.CurrentKey(), GetParam().key);
    EXPECT_EQ(Item(db), GetParam().key == "a" ? "1" : GetParam().key == "b" ? "2" : "3");
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreDelete,
                         ::testing::Values(DeleteCase{0, 0, "b"}, DeleteCase{1, 0, "a"},
                                           DeleteCase{2, 1, "b"}));

TEST_F(Store, DeletingTheOnlyItemWarnsNoDataThenDeleted) {
    Add(db, {{"only", "x"}});
    log.Take();
    db.DeleteItem();
    EXPECT_EQ(log.Take(), "NoData Deleted");
    EXPECT_EQ(db.Count(), 0);
    db.DeleteItem();
    EXPECT_EQ(log.Take(), "NoData");
}

TEST_F(Store, ItemIndexOutsideTheItemsWarnsAndKeepsThePosition) {
    db.setItemIndex(0);
    EXPECT_EQ(log.Take(), "FileAssigned NoData");
    Add(db, {{"a", "1"}, {"b", "2"}});
    db.setItemIndex(1);
    log.Take();
    for (std::int32_t i : {2, -1}) {
        db.setItemIndex(i);
        EXPECT_EQ(log.Take(), "OutOfBounds");
        EXPECT_EQ(db.ItemIndex(), 1);
    }
}

TEST_F(Store, ReadOnlyRefusesChangesButReads) {
    Add(db, {{"a", "1"}});
    db.setReadOnly(true);
    log.Take();
    db.AddItem("2", 1, "b");
    db.ChangeItem("9", 1);
    db.DeleteItem();
    EXPECT_EQ(log.Take(), "ReadOnly ReadOnly ReadOnly");
    EXPECT_EQ(Keys(db), std::vector<std::string>{"a"});
    EXPECT_EQ(ItemOf(db, "a"), "1");
    db.setFileName(File("other.qdb"));
    EXPECT_FALSE(db.ReadOnly());
}

TEST_F(Store, EmptyStoreChecksComeInTheirOrder) {
    db.setReadOnly(true);
    log.Take();
    db.ChangeItem("x", 1);  // emptiness is checked first
    db.DeleteItem();        // read-only is checked first
    std::string untouched = "keep";
    db.GetItem(untouched.data());
    EXPECT_EQ(log.Take(), "NoData ReadOnly NoData");
    EXPECT_EQ(untouched, "keep");
}

TEST_F(Store, WithoutAFileAddRaisesAndReadsWarn) {
    TQDB none;
    EventLog events(none);
    try {
        none.AddItem("x", 1, "k");
        FAIL() << "added without a file";
    } catch (const store::EQDBFileError& e) {
        EXPECT_EQ(e.Message(), "The file  is not a valid QDB file");
    }
    none.ChangeItem("x", 1);
    none.DeleteItem();
    EXPECT_EQ(events.Take(), "NoData NoData");
}

TEST_F(Store, SettingTheOpenNameAgainDoesNothing) {
    Add(db, {{"a", "1"}});
    log.Take();
    testing_support::ScopedCurrentDir here(dir_.Path());
    db.setFileName("s.qdb");  // relative, same file
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(db.Count(), 1);
}

TEST_F(Store, NameWithoutExtensionGetsQdb) {
    Add(db, {{"k", "v"}});
    db.setFileName("data");
    EXPECT_EQ(db.FileName(), File("data.QDB"));
    EXPECT_TRUE(std::filesystem::exists(File("data.QDB")));
    // the previous file was written back on the way
    EXPECT_EQ(ReadFile(File("s.qdb")), StoreBytes().Data("v").Entry("k", 0, 1).Build());
}

TEST_F(Store, InvalidFileLeavesTheNameEmptyWithoutError) {
    WriteFile(File("bad.qdb"), AsBytes("not a store"));
    log.Take();
    db.setFileName(File("bad.qdb"));
    EXPECT_EQ(db.FileName(), "");
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(ReadFile(File("bad.qdb")), AsBytes("not a store"));
}

TEST_F(Store, StoreInUseByAnotherOpenerIsRefusedDuringItsOpening) {
    auto held = platform::fileSystem().OpenExclusive(File("held.qdb"), platform::OpenMode::Create);
    held->Write(store::kEmptyStoreFile, sizeof store::kEmptyStoreFile);
    db.setFileName(File("held.qdb"));
    EXPECT_EQ(db.FileName(), "");
    held.reset();
    db.setFileName(File("held.qdb"));
    EXPECT_EQ(db.FileName(), File("held.qdb"));
}

TEST_F(Store, ListKeysReportsProgressInTenths) {
    for (int i = 0; i < 25; ++i) Add(db, {{"k" + std::to_string(100 + i), "v"}});
    std::vector<int> reports;
    db.ProgressUpdate = [&](TQDB&, store::TPercentage p, store::TProgressOrigin kind) {
        EXPECT_EQ(kind, store::poListKeys);
        reports.push_back(p);
    };
    const std::int32_t before = db.ItemIndex();
    std::vector<std::string> keys;
    db.ListKeys(keys);
    EXPECT_EQ(keys.size(), 25u);
    // step 25 div 10 + 1 = 3: reports at items 3, 6, ..., 24
    EXPECT_EQ(reports, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 0}));
    EXPECT_EQ(db.ItemIndex(), before);
    db.ProgressUpdate = nullptr;
}

TEST_F(Store, PackKeepsThePositionAndItems) {
    Add(db, {{"c", "3"}, {"a", "1"}, {"b", "2"}});
    ASSERT_TRUE(db.FindKey("b"));
    db.ChangeItem("two", 3);
    std::vector<std::pair<int, int>> reports;
    db.ProgressUpdate = [&](TQDB&, store::TPercentage p, store::TProgressOrigin kind) {
        reports.emplace_back(p, kind);
    };
    log.Take();
    db.Pack();
    EXPECT_EQ(log.Take(), "Navigate");
    EXPECT_EQ(db.ItemIndex(), 1);
    db.ProgressUpdate = nullptr;
    // step 3 div 10 + 1 = 1: one report per item, then 0
    EXPECT_EQ(
        reports,
        (std::vector<std::pair<int, int>>{
            {10, store::poPack}, {20, store::poPack}, {30, store::poPack}, {0, store::poPack}}));
    EXPECT_EQ(db.DataBytes(), 5);
    EXPECT_EQ(ItemOf(db, "a"), "1");
    EXPECT_EQ(ItemOf(db, "b"), "two");
    EXPECT_EQ(ItemOf(db, "c"), "3");
}

TEST_F(Store, OpeningReportsLoadProgress) {
    for (int i = 0; i < 12; ++i) Add(db, {{"k" + std::to_string(10 + i), "v"}});
    db.Close();
    std::vector<std::pair<int, int>> reports;
    db.ProgressUpdate = [&](TQDB&, store::TPercentage p, store::TProgressOrigin kind) {
        reports.emplace_back(p, kind);
    };
    db.setFileName(File("s.qdb"));
    // step 12 div 10 + 1 = 2: at counts 2, 4, ..., 12
    std::vector<std::pair<int, int>> expected;
    for (int p : {10, 20, 30, 40, 50, 60}) expected.emplace_back(p, store::poLoad);
    expected.emplace_back(0, store::poLoad);
    db.ProgressUpdate = nullptr;
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(db.Count(), 12);
}

struct FilterCase {
    std::string pattern;
    std::string key;
    bool matches;
};

class StoreFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(StoreFilter, Patterns) {
    EXPECT_EQ(store::MatchesFilter(GetParam().pattern, GetParam().key), GetParam().matches)
        << GetParam().pattern << " on " << GetParam().key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFilter,
    ::testing::Values(
        FilterCase{"<>", "anything", true}, FilterCase{">", "anything", true},
        FilterCase{"<", "anything", true}, FilterCase{"", "anything", true},
        FilterCase{"ab", "ab", true}, FilterCase{"ab", "abc", false}, FilterCase{"ab", "AB", false},
        FilterCase{"ab>", "abXab", true}, FilterCase{"ab>", "Xab", false},
        FilterCase{"<ab", "Xab", true}, FilterCase{"<ab", "abX", false},
        FilterCase{"a<b", "xa<b", true}, FilterCase{"a<b", "ab", false},
        FilterCase{"</05/>", "01/05/1999 x", true}, FilterCase{"</05/>", "05/01/1999 x", false},
        FilterCase{"05/>", "05/05/1999 Party", true}, FilterCase{"05/>", "01/05/1999 Party", false},
        FilterCase{"<1999", "01/05/1999", true}, FilterCase{"<1999", "1999/05/01", false},
        // a ">" that is not last stays literal but still opens the end
        FilterCase{"a>b", "a>bcd", true}, FilterCase{"a>b", "xa>b", false}));

TEST_F(Store, FilterListsOneMonth) {
    Add(db, {{"01/05/1999 a", "1"}, {"05/05/1999 b", "2"}, {"05/06/1999 c", "3"}});
    db.setFilter("</05/>");
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"01/05/1999 a", "05/05/1999 b"}));
}

}  // namespace
}  // namespace store_tests
