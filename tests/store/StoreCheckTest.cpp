// The strict reading of store files behind the tool's check command.
#include <gtest/gtest.h>

#include "store/StoreCheck.h"

#include <unistd.h>
#include "store/StoreFile.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

struct CheckCase {
    const char* name;
    Bytes bytes;
    std::string problem;  // the first problem; empty for a sound file
    std::int64_t items, live, dead;
    std::string losses;  // what opening the file as a store would say it lost
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreCheck : public StoreTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StoreCheck, NamesTheFirstProblemAndCountsTheBytes) {
    const CheckCase& c = GetParam();
    const store::StoreCheckReport r =
        store::CheckStoreBytes(std::vector<char>(c.bytes.begin(), c.bytes.end()));
    EXPECT_EQ(r.valid, c.problem.empty() && c.losses.empty());
    EXPECT_EQ(r.problems.empty() ? std::string() : r.problems.front(), c.problem);
    EXPECT_EQ(r.losses.Describe(), c.losses);
    EXPECT_EQ(r.items, c.items);
    EXPECT_EQ(r.liveBytes, c.live);
    EXPECT_EQ(r.deadBytes, c.dead);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreCheck,
    ::testing::Values(
        CheckCase{"sound", StoreBytes().Data("aaXbb").Entry("b", 3, 2).Entry("a", 0, 2).Build(), "",
                  2, 4, 1, ""},
        CheckCase{"empty_created",
                  Bytes(std::begin(store::kEmptyStoreFile), std::end(store::kEmptyStoreFile)), "",
                  0, 0, 0, ""},
        CheckCase{"count_differs", StoreBytes().Data("a").N(3).Entry("a", 0, 1).Build(),
                  "the index counts 3 entries but holds 1", 1, 1, 0,
                  "The index counts 3 entries but holds 1."},
        CheckCase{"ascending", StoreBytes().Data("ab").Entry("a", 0, 1).Entry("b", 1, 1).Build(),
                  "entry 2 (b): not in descending key order", 2, 2, 0, ""},
        CheckCase{"same_key_in_another_case",
                  StoreBytes().Data("ab").Entry("K", 0, 1).Entry("k", 1, 1).Build(),
                  "entry 2 (k): same key as the entry before it", 2, 2, 0,
                  "1 entry under a key already loaded was skipped."},
        CheckCase{"outside_the_data", StoreBytes().Data("ab").Entry("k", 1, 5).Build(),
                  "entry 1 (k): item outside the data section", 1, 0, 2,
                  "1 entry pointing outside the data section was skipped."},
        CheckCase{"shared_bytes",
                  StoreBytes().Data("abc").Entry("b", 1, 2).Entry("a", 0, 2).Build(),
                  "items share data bytes", 2, 4, 0, ""},
        // An empty item shares no byte, even where it stands inside another.
        CheckCase{"empty_item_inside_another",
                  StoreBytes().Data("abc").Entry("b", 1, 0).Entry("a", 0, 3).Build(), "", 2, 3, 0,
                  ""},
        CheckCase{"bytes_after_the_index",
                  [] {
                      Bytes b = StoreBytes().Data("a").Entry("a", 0, 1).Build();
                      b.push_back('z');
                      return b;
                  }(),
                  "", 1, 1, 0, "1 byte after the index section was left out."},
        CheckCase{"no_mark", AsBytes("QDX"), "no data section mark at the start", 0, 0, 0, ""},
        CheckCase{"data_too_long", StoreBytes().Data("ab").DataLength(50).Build(),
                  "data section length 50 does not fit the file of 22 bytes", 0, 0, 0, ""},
        CheckCase{"index_too_long", StoreBytes().Data("ab").IndexLength(9).Build(),
                  "index section length 9 does not fit the 4 bytes after its mark", 0, 0, 0,
                  "The index was cut short."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, WhatTheStoreWritesPassesTheCheck) {
    {
        store::TQDB db;
        db.setFileName(File("w.qdb"));
        Add(db, {{"b", "1"}, {"A", "22"}, {"c", "333"}});
        ASSERT_TRUE(db.FindKey("a"));
        db.ChangeItem("4444", 4);
    }
    const store::StoreCheckReport r = store::CheckStoreFile(File("w.qdb"));
    EXPECT_TRUE(r.valid) << (r.problems.empty() ? "" : r.problems.front());
    EXPECT_EQ(r.items, 3);
    EXPECT_EQ(r.dataBytes, 10);
    EXPECT_EQ(r.deadBytes, 2);
}

// A sound store stretched by a stray write to a terabyte, nearly all of it a hole: the check reads
// the sections it names, not the file, and says what opening it would leave out.
TEST_F(StoreTest, ASparseFileOfATerabyteIsCheckedByItsSections) {
    const Bytes bytes = StoreBytes().Data("aaXbb").Entry("b", 3, 2).Entry("a", 0, 2).Build();
    WriteFile(File("big.qdb"), bytes);
    constexpr std::int64_t kTerabyte = std::int64_t(1) << 40;
    ASSERT_EQ(::truncate(File("big.qdb").c_str(), kTerabyte), 0);
    const store::StoreCheckReport r = store::CheckStoreFile(File("big.qdb"));
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.problems, std::vector<std::string>{});
    EXPECT_EQ(r.items, 2);
    EXPECT_EQ(r.liveBytes, 4);
    EXPECT_EQ(r.losses.BytesAfterIndex, kTerabyte - static_cast<std::int64_t>(bytes.size()));
}

}  // namespace
}  // namespace store_tests
