// The read-only snapshot of a store file: it must read every file exactly as opening it as a
// store does (the same keys in the same order, the same items, the same refusals), find keys by
// the store's comparison, and need nothing but the file itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tests/store/DamagedStoreFiles.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

using store::StoreSnapshot;
using store::TQDB;

std::vector<std::string> KeysOf(const StoreSnapshot& s) {
    std::vector<std::string> keys;
    for (std::int32_t i = 0; i < s.Count(); ++i) keys.emplace_back(s.Key(i));
    return keys;
}

// Every key with its item, as a store opened on the same file reads them.
std::vector<std::pair<std::string, std::string>> ContentsOf(TQDB& db) {
    std::vector<std::pair<std::string, std::string>> all;
    std::vector<std::string> keys;
    db.ListKeys(keys);
    for (const std::string& k : keys) {
        EXPECT_TRUE(db.FindKey(k)) << k;
        std::string bytes(static_cast<std::size_t>(db.ItemSize()), '\0');
        db.GetItem(bytes.data());
        all.emplace_back(k, bytes);
    }
    return all;
}

std::vector<std::pair<std::string, std::string>> ContentsOf(const StoreSnapshot& s) {
    std::vector<std::pair<std::string, std::string>> all;
    for (std::int32_t i = 0; i < s.Count(); ++i)
        all.emplace_back(std::string(s.Key(i)), std::string(s.Item(i)));
    return all;
}

class DamagedSnapshot : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSnapshot, ReadsWhatTheStoreOpensAndRefusesWhatItRefuses) {
    const DamagedCase& c = GetParam();
    WriteFile(File("d.qdb"), c.bytes);
    if (c.opens) {
        const StoreSnapshot snapshot(File("d.qdb"));
        EXPECT_EQ(KeysOf(snapshot), c.keys);
        EXPECT_EQ(snapshot.LoadLosses().Describe(), c.losses);
        TQDB db;
        db.setKeepDamagedCopy(false);
        db.OpenFile(File("d.qdb"));
        EXPECT_EQ(ContentsOf(snapshot), ContentsOf(db));
        db.Discard();
    } else {
        EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { StoreSnapshot snapshot(File("d.qdb")); }),
                  "The file " + File("d.qdb") + " is not a valid QDB file");
    }
    EXPECT_EQ(ReadFile(File("d.qdb")), c.bytes);
    EXPECT_EQ(Files(), std::vector<std::string>{"d.qdb"});  // nothing made beside it
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSnapshot, ::testing::ValuesIn(DamagedCases()),
                         DamagedCaseName());

class Snapshot : public StoreTest {
  protected:
    // A store written by the store itself: keys in mixed case, one beyond ASCII, one empty item.
    void SetUp() override {
        TQDB db;
        db.setFileName(File("s.qdb"));
        Add(db, {{"beta", "2"},
                 {"Alpha", "1"},
                 {"\xC3\xA9t\xC3\xA9", "summer"},
                 {"delta", ""},
                 {"Gamma", std::string("g\0h", 3)}});
        db.Close();
    }
};

TEST_F(Snapshot, HoldsTheStoresKeysAndItemsInStoreOrder) {
    const StoreSnapshot snapshot(File("s.qdb"));
    TQDB db;
    db.OpenFile(File("s.qdb"));
    EXPECT_EQ(ContentsOf(snapshot), ContentsOf(db));
    EXPECT_EQ(snapshot.DataBytes(), db.DataBytes());
    db.Discard();
    EXPECT_EQ(KeysOf(snapshot),
              (std::vector<std::string>{"Alpha", "beta", "delta", "\xC3\xA9t\xC3\xA9", "Gamma"}));
}

struct FindCase {
    const char* key;
    bool found;
    std::int32_t index;  // where it is, or where it would go
};

class SnapshotFind : public Snapshot, public ::testing::WithParamInterface<FindCase> {};

TEST_P(SnapshotFind, FindsByTheStoresComparison) {
    const StoreSnapshot snapshot(File("s.qdb"));
    std::int32_t index = -1;
    EXPECT_EQ(snapshot.Find(GetParam().key, index), GetParam().found);
    EXPECT_EQ(index, GetParam().index);
    TQDB db;
    db.OpenFile(File("s.qdb"));
    EXPECT_EQ(db.FindKey(GetParam().key), GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(db.CurrentKey(), snapshot.Key(index));
    }
    db.Discard();
}

INSTANTIATE_TEST_SUITE_P(Keys, SnapshotFind,
                         ::testing::Values(FindCase{"Alpha", true, 0}, FindCase{"ALPHA", true, 0},
                                           FindCase{"gamma", true, 4},
                                           FindCase{"\xC3\x89T\xC3\x89", true, 3},
                                           FindCase{"aaa", false, 0}, FindCase{"c", false, 2},
                                           FindCase{"zeta", false, 5}));

TEST_F(Snapshot, NeedsNoTemporaryDirectory) {
    // The store would make its working files there; a snapshot must not need it at all.
    setenv("TMPDIR", File("no such directory").c_str(), 1);
    const StoreSnapshot snapshot(File("s.qdb"));
    EXPECT_EQ(snapshot.Count(), 5);
    EXPECT_EQ(Files(), std::vector<std::string>{"s.qdb"});
}

TEST_F(Snapshot, NamesTheFileAsTheStoreDoes) {
    WriteFile(File("plain.QDB"), ReadFile(File("s.qdb")));
    const StoreSnapshot snapshot(File("plain"));
    EXPECT_EQ(snapshot.FileName(), File("plain.QDB"));
    EXPECT_EQ(snapshot.Count(), 5);
}

TEST_F(Snapshot, RefusesAMissingFileAndPositionsOutsideTheList) {
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { StoreSnapshot s(File("none.qdb")); }),
              "Could not find the file " + File("none.qdb"));
    EXPECT_EQ(Files(), std::vector<std::string>{"s.qdb"});
    const StoreSnapshot snapshot(File("s.qdb"));
    for (std::int32_t outside : {-1, 5}) {
        EXPECT_EQ(ErrorOf<store::EQDBListError>([&] { (void)snapshot.Key(outside); }),
                  "The list index is out of bounds");
        EXPECT_EQ(ErrorOf<store::EQDBListError>([&] { (void)snapshot.Item(outside); }),
                  "The list index is out of bounds");
    }
}

// A file that is not a store is known by its first bytes: a huge one is refused without room
// being taken for it or its bytes read (8 TiB, sparse, more than any machine here can hold).
TEST_F(StoreTest, AHugeFileThatIsNotAStoreIsRefusedByItsFirstBytes) {
    {
        std::ofstream out(File("huge.qdb"), std::ios::binary);
        out << "QDX";
    }
    std::filesystem::resize_file(File("huge.qdb"), std::uintmax_t(8) << 40);
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { StoreSnapshot s(File("huge.qdb")); }),
              "The file " + File("huge.qdb") + " is not a valid QDB file");
}

}  // namespace
}  // namespace store_tests
