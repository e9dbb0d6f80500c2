// The keyed three-way merge by its default rules (items matched by key): each way two sides can
// change an item, and the name a conflict's other version is kept under.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/StoreMerge.h"
#include "tests/support/MergeCase.h"

namespace {

using store::TMergeNotice;
using store::TStoreItem;
using store::TStoreItems;
using testing_support::MergeCase;
using testing_support::Sorted;

class StoreMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(StoreMerge, KeepsEveryChangeAndTellsOfConflicts) {
    const MergeCase& c = GetParam();
    const store::TMergeResult result =
        store::MergeStoreItems(c.base, c.theirs, c.ours, store::TMergeRules());
    EXPECT_EQ(Sorted(result.Items), Sorted(c.merged));
    EXPECT_EQ(result.Notices, c.notices);
}

const TStoreItem a{"Anna", "1"}, b{"Ben", "1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreMerge,
    ::testing::Values(
        MergeCase{"nothing_changed", {a, b}, {a, b}, {a, b}, {a, b}, {}},
        MergeCase{"changed_there", {a, b}, {{"Anna", "2"}, b}, {a, b}, {{"Anna", "2"}, b}, {}},
        MergeCase{"changed_here", {a, b}, {a, b}, {{"Anna", "2"}, b}, {{"Anna", "2"}, b}, {}},
        MergeCase{"deleted_there", {a, b}, {b}, {a, b}, {b}, {}},
        MergeCase{"deleted_here", {a, b}, {a, b}, {b}, {b}, {}},
        MergeCase{"deleted_on_both", {a, b}, {b}, {b}, {b}, {}},
        MergeCase{"added_on_each_side", {}, {a}, {b}, {a, b}, {}},
        MergeCase{
            "same_change_on_both", {a}, {{"Anna", "2"}}, {{"Anna", "2"}}, {{"Anna", "2"}}, {}},
        MergeCase{"letter_case_is_no_new_item", {a}, {{"ANNA", "1"}}, {a}, {{"ANNA", "1"}}, {}},
        MergeCase{"deleted_there_changed_here",
                  {a},
                  {},
                  {{"Anna", "2"}},
                  {{"Anna", "2"}},
                  {{TMergeNotice::EditedHere, "Anna", ""}}},
        MergeCase{"deleted_here_changed_there",
                  {a},
                  {{"Anna", "3"}},
                  {},
                  {{"Anna", "3"}},
                  {{TMergeNotice::EditedThere, "", "Anna"}}},
        MergeCase{"changed_differently",
                  {a},
                  {{"Anna", "3"}},
                  {{"Anna", "2"}},
                  {{"Anna", "2"}, {"Anna (2)", "3"}},
                  {{TMergeNotice::BothKept, "Anna", "Anna (2)"}}},
        MergeCase{"added_differently_on_both",
                  {},
                  {{"Anna", "3"}},
                  {{"Anna", "2"}},
                  {{"Anna", "2"}, {"Anna (2)", "3"}},
                  {{TMergeNotice::BothKept, "Anna", "Anna (2)"}}},
        MergeCase{"next_free_number",
                  {a, {"anna (2)", "x"}},
                  {{"Anna", "3"}, {"anna (2)", "x"}},
                  {{"Anna", "2"}, {"anna (2)", "x"}},
                  {{"Anna", "2"}, {"anna (2)", "x"}, {"Anna (3)", "3"}},
                  {{TMergeNotice::BothKept, "Anna", "Anna (3)"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberedName, IsCutSoThatTheNumberStays) {
    EXPECT_EQ(store::NumberedName("Anna", 2, 20), "Anna (2)");
    EXPECT_EQ(store::NumberedName("Grandmother's birthday", 2, 20), "Grandmother's bi (2)");
    EXPECT_EQ(store::NumberedName("Grandmother's birthday", 10, 20), "Grandmother's b (10)");
    // Not inside a character: "ä" is two bytes.
    EXPECT_EQ(store::NumberedName("aaaaaaaaaaaaaaaä", 2, 20), "aaaaaaaaaaaaaaa (2)");
}

TEST(DescribeMerge, NamesTheFileAndBothVersions) {
    const std::string text = store::DescribeMerge(
        "/d/reminder.qdb", {{TMergeNotice::BothKept, "01/06/2027 Anna", "01/06/2027 Anna (2)"}});
    EXPECT_NE(text.find("/d/reminder.qdb"), std::string::npos) << text;
    EXPECT_NE(text.find("\"01/06/2027 Anna\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"01/06/2027 Anna (2)\""), std::string::npos) << text;
    EXPECT_EQ(store::DescribeMerge("/d/reminder.qdb", {}), "");
}

// The path is UTF-8 already; an old program's key is Windows-1252 and must not turn the whole
// message into bytes no reader can decode.
TEST(DescribeMerge, DecodesWindows1252KeysBesideAUtf8Path) {
    const std::string text = store::DescribeMerge(
        "/d/r\xC3\xA9minder.qdb", {{TMergeNotice::EditedHere, "01/06/2027 Caf\xE9", ""},
                                   {TMergeNotice::EditedThere, "", "02/06/2027 Caf\xC3\xA9"}});
    EXPECT_NE(text.find("/d/r\xC3\xA9minder.qdb"), std::string::npos) << text;
    EXPECT_NE(text.find("\"01/06/2027 Caf\xC3\xA9\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"02/06/2027 Caf\xC3\xA9\""), std::string::npos) << text;
    EXPECT_EQ(text.find('\xE9'), std::string::npos) << text;
}

}  // namespace
