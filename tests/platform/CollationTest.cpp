// The key order: case-insensitive, accent-sensitive, the user's locale, and a place for bytes
// that are not UTF-8.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// The order a comparison gives without the collator is the collator's own, in every locale that
// is let give it: checked against full ICU sort keys on texts made to share long beginnings.
class PlainAsciiOrderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PlainAsciiOrderTest, AgreesWithTheCollator) {
    const platform::Collation c(GetParam());
    std::mt19937 random(7);
    const std::string alphabet = "aAbBcChHiIjJkKlLnNsSvVwWyYzZ0129 /.-_";
    const auto text = [&](std::size_t length) {
        std::string t;
        for (std::size_t i = 0; i < length; ++i) t += alphabet[random() % alphabet.size()];
        return t;
    };
    const auto sortKey = [&](const std::string& t) {
        std::vector<std::uint8_t> key(512);
        c.SortKeyPrefix(t, key.data(), key.size());
        return key;
    };
    int answered = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string a = text(random() % 10);
        std::string b = a.substr(0, random() % (a.size() + 1)) + text(random() % 6);
        if (!b.empty() && random() % 2) {  // the other letter case somewhere
            char& ch = b[random() % b.size()];
            if (std::isalpha(static_cast<unsigned char>(ch))) ch ^= 0x20;
        }
        const std::optional<int> plain = platform::PlainAsciiOrder(a, b);
        if (!plain) continue;
        ++answered;
        const int byKeys = Sign(std::memcmp(sortKey(a).data(), sortKey(b).data(), 512));
        ASSERT_EQ(*plain, byKeys) << GetParam() << ": '" << a << "' / '" << b << "'";
        ASSERT_EQ(Sign(c.Compare(a, b)), byKeys);
    }
    EXPECT_GT(answered, 1000) << "the texts hardly ever differ in a letter or digit";
}

INSTANTIATE_TEST_SUITE_P(Locales, PlainAsciiOrderTest,
                         ::testing::Values("", "en_US", "de_DE", "fr_FR", "it_IT", "pt_BR", "nl_NL",
                                           "ja_JP", "zh_CN", "ru_RU", "pl_PL", "el_GR"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.empty() ? std::string("Root") : name;
                         });

struct LocaleOrderCase {
    const char* locale;
    const char* a;
    const char* b;
    int order;
};

class TailoredLocaleTest : public ::testing::TestWithParam<LocaleOrderCase> {};

// Where a locale orders ASCII otherwise, its own collator decides.
TEST_P(TailoredLocaleTest, AsksTheCollator) {
    const platform::Collation c(GetParam().locale);
    EXPECT_EQ(Sign(c.Compare(GetParam().a, GetParam().b)), GetParam().order);
    EXPECT_NE(platform::PlainAsciiOrder(GetParam().a, GetParam().b), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Locales, TailoredLocaleTest,
                         ::testing::Values(LocaleOrderCase{"cs_CZ", "chata", "cizi", 1},
                                           LocaleOrderCase{"da_DK", "aarhus", "zebra", 1},
                                           LocaleOrderCase{"lt_LT", "yra", "jis", -1},
                                           LocaleOrderCase{"et_EE", "zoo", "tee", -1}),
                         [](const auto& info) { return std::string(info.param.locale); });

}  // namespace
