// The walk over a store file that holds little of it: held whole or read in blocks, in one run
// or in many, it must give every file exactly the keys, items, losses and refusals that a
// snapshot of it gives, and change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"
#include "tests/store/DamagedStoreFiles.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

using store::StoreSnapshot;
using store::StoreWalk;
using store::StoreWalkLimits;

using Contents = std::vector<std::pair<std::string, std::string>>;

// Every key with its item in key order, each run read as the walk offers it.
Contents ContentsOf(const StoreWalk& walk) {
    Contents all;
    walk.ForEachRun([&](const StoreWalk::Run& run) {
        std::map<std::int32_t, std::string> items;
        if (run.InKeyOrder()) {
            for (std::int32_t i = 0; i < run.Count(); ++i) items[i] = run.Item(i);
        } else {
            std::int64_t visits = 0;
            run.ForEachByPosition([&](std::int32_t i, std::string_view item) {
                ++visits;
                items[i] = item;
            });
            EXPECT_EQ(visits, run.Count());
        }
        for (std::int32_t i = 0; i < run.Count(); ++i)
            all.emplace_back(std::string(run.Key(i)), items[i]);
    });
    return all;
}

Contents ContentsOf(const StoreSnapshot& s) {
    Contents all;
    for (std::int32_t i = 0; i < s.Count(); ++i)
        all.emplace_back(std::string(s.Key(i)), std::string(s.Item(i)));
    return all;
}

std::vector<std::string> KeysVisited(const StoreWalk& walk, std::size_t stopAfter = SIZE_MAX) {
    std::vector<std::string> keys;
    walk.ForEachKey([&](std::string_view key) {
        keys.emplace_back(key);
        return keys.size() < stopAfter;
    });
    return keys;
}

// Held whole; read in blocks a run of one, two and three positions at a time.
const StoreWalkLimits kWays[] = {{}, {1, 0}, {2, 0}, {3, 0}};

class DamagedWalk : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedWalk, ReadsWhatTheSnapshotReadsAndRefusesWhatItRefuses) {
    const DamagedCase& c = GetParam();
    WriteFile(File("d.qdb"), c.bytes);
    for (const StoreWalkLimits& way : kWays) {
        SCOPED_TRACE(way.runEntries);
        if (c.opens) {
            const StoreSnapshot snapshot(File("d.qdb"));
            const StoreWalk walk(File("d.qdb"), platform::fileSystem(), way);
            EXPECT_EQ(walk.Count(), snapshot.Count());
            EXPECT_EQ(ContentsOf(walk), ContentsOf(snapshot));
            EXPECT_EQ(walk.LoadLosses().Describe(), c.losses);
            // Every key loaded, visited once.
            if (walk.LoadLosses().DuplicateKeys == 0 && !c.keys.empty()) {
                std::vector<std::string> visited = KeysVisited(walk);
                std::sort(visited.begin(), visited.end());
                std::vector<std::string> expected = c.keys;
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(visited, expected);
            }
        } else {
            EXPECT_EQ(ErrorOf<store::EQDBFileError>(
                          [&] { StoreWalk walk(File("d.qdb"), platform::fileSystem(), way); }),
                      "The file " + File("d.qdb") + " is not a valid QDB file");
        }
    }
    EXPECT_EQ(ReadFile(File("d.qdb")), c.bytes);
    EXPECT_EQ(Files(), std::vector<std::string>{"d.qdb"});
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedWalk, ::testing::ValuesIn(DamagedCases()),
                         DamagedCaseName());

// A store the store wrote, its items added out of key order and one changed (so the data holds
// dead bytes and items lie far from their keys' order), walked every way.
TEST_F(StoreTest, AWalkInRunsGivesEveryItemUnderItsKeyInKeyOrder) {
    store::TQDB db;
    db.setFileName(File("s.qdb"));
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < 40; ++i) {
        const int n = (i * 17) % 40;
        items.emplace_back("key " + std::to_string(100 + n),
                           std::string(std::size_t(n % 7), 'a' + char(n % 26)));
    }
    Add(db, items);
    ASSERT_TRUE(db.FindKey("key 105"));
    const std::string longer(5000, 'L');  // longer than the gap between neighbours' reads
    db.ChangeItem(longer.data(), std::int32_t(longer.size()));
    db.Close();
    const StoreSnapshot snapshot(File("s.qdb"));
    for (const StoreWalkLimits& way :
         {StoreWalkLimits{}, StoreWalkLimits{1, 0}, StoreWalkLimits{7, 0}, StoreWalkLimits{40, 0},
          StoreWalkLimits{64, 0}}) {
        const StoreWalk walk(File("s.qdb"), platform::fileSystem(), way);
        EXPECT_EQ(ContentsOf(walk), ContentsOf(snapshot)) << way.runEntries;
        EXPECT_FALSE(walk.LoadLosses().Any());
        // A visit that asks to stop is not called again.
        EXPECT_EQ(KeysVisited(walk, 3).size(), 3u);
    }
}

}  // namespace
}  // namespace store_tests
