// The key order: case-insensitive, accent-sensitive, the user's locale, and a place for bytes
// that are not UTF-8.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Collation.h"

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

struct OrderCase {
    std::string a;
    std::string b;
    int order;
};

class CollationOrder : public ::testing::TestWithParam<OrderCase> {
  protected:
    platform::Collation c_{"en_US"};
};

TEST_P(CollationOrder, ComparesWithoutCaseButWithAccents) {
    EXPECT_EQ(Sign(c_.Compare(GetParam().a, GetParam().b)), GetParam().order);
    EXPECT_EQ(Sign(c_.Compare(GetParam().b, GetParam().a)), -GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollationOrder,
                         ::testing::Values(OrderCase{"abc", "ABC", 0}, OrderCase{"Abc", "aBC", 0},
                                           OrderCase{"a", "B", -1}, OrderCase{"B", "c", -1},
                                           OrderCase{"cote", "côte", -1},
                                           OrderCase{"ÉTÉ", "été", 0}, OrderCase{"", "a", -1},
                                           OrderCase{"a", "ab", -1},
                                           OrderCase{"01/02/1999", "01/03/1999", -1},
                                           // Windows-1252 e-acute sorts as the UTF-8 one
                                           OrderCase{"caf\xE9", "café", 0},
                                           OrderCase{"caf\xE9", "CAFÉ", 0}));

TEST(Collation, CLocaleStaysCaseInsensitive) {
    platform::Collation root("");
    EXPECT_EQ(root.Compare("abc", "ABC"), 0);
    EXPECT_LT(root.Compare("a", "B"), 0);
}

TEST(Collation, PrefixesOrderAsTheirTexts) {
    platform::Collation c("en_US");
    const std::vector<std::string> texts = {
        "a",    "A",    "b", "ab", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyZ",
        "côte", "cote", ""};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            std::uint8_t pa[8], pb[8];
            std::size_t la = c.SortKeyPrefix(a, pa, 8);
            std::size_t lb = c.SortKeyPrefix(b, pb, 8);
            int byPrefix = Sign(std::memcmp(pa, pb, 8));
            int full = Sign(c.Compare(a, b));
            if (byPrefix != 0) {
                EXPECT_EQ(byPrefix, full) << a << " / " << b;
            } else if (la < 8 && lb < 8) {
                EXPECT_EQ(full, 0) << a << " / " << b;
            }
        }
    }
}

}  // namespace
