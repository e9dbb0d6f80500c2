// The key order: case-insensitive, accent-sensitive, the user's locale, and a place for bytes
// that are not UTF-8.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <optional>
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

// Every pair of texts of up to three characters from an alphabet with each kind of character the
// order tells apart (letters in both cases, digits, the space, punctuation, symbols, control
// characters, a letter and a combining mark beyond ASCII): whatever the comparison answers
// without the collator is what the collator's full sort keys say.
TEST_P(PlainAsciiOrderTest, AgreesWithTheCollatorOnEveryShortText) {
    const platform::Collation c(GetParam());
    // "_" and "$" sort apart from their byte values: "_" before "~", "$" after it.
    const std::vector<std::string> alphabet = {"a", "B", "0",    "9",  " ",        "_",
                                               "~", "$", "\x01", "\t", "\xC3\xA9", "\xCC\x81"};
    std::vector<std::string> texts = {""};
    for (std::size_t from = 0, length = 1; length <= 3; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i)
            for (const std::string& ch : alphabet) texts.push_back(texts[i] + ch);
        from = to;
    }
    std::vector<std::string> keys;
    for (const std::string& t : texts) {
        std::uint8_t key[64];
        const std::size_t n = c.SortKeyPrefix(t, key, sizeof key);
        ASSERT_LT(n, sizeof key) << "a sort key longer than its room";
        keys.emplace_back(reinterpret_cast<const char*>(key), n);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < texts.size(); ++j) {
            const std::optional<int> plain = platform::PlainAsciiOrder(texts[i], texts[j]);
            if (plain) {
                ASSERT_EQ(*plain, Sign(keys[i].compare(keys[j])))
                    << GetParam() << ": '" << texts[i] << "' / '" << texts[j] << "'";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, PlainAsciiOrderTest,
                         ::testing::Values("", "en_US", "de_DE", "fr_FR", "it_IT", "pt_BR", "nl_NL",
                                           "ja_JP", "zh_CN", "ru_RU", "pl_PL", "el_GR"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.empty() ? std::string("Root") : name;
                         });

// Keys as a store holds them, which the comparison orders without the collator, and pairs it
// leaves to the collator as their order is not certain without it.
TEST(PlainAsciiOrder, AnswersForPlainKeysAndLeavesTheRest) {
    const struct {
        const char* a;
        const char* b;
        std::optional<int> order;
    } cases[] = {
        {"Birthday", "Birthday Mum", -1},
        {"Reminder 1", "Reminder 10", -1},
        {"01/01/2040 Reminder 1260", "01/01/2040 Reminder 126", 1},
        {"01/01/2040 Reminder 99", "01/01/2040 Reminder 100", 1},
        {"12/05/2031 Dentist", "12/05/2031 dentist", 0},
        {"Reminder 1", "Reminder-1", std::nullopt},      // the space and '-' have their own order
        {"Reminder 1", "Reminder 1\x01", std::nullopt},  // control characters may be ignored
        {"Reminder", "Reminder\xC3\xA9", std::nullopt},  // nothing beyond ASCII
        {"12/05/2031 caf\xC3\xA9 a", "12/05/2031 caf\xC3\xA9 b", std::nullopt},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(platform::PlainAsciiOrder(k.a, k.b), k.order) << k.a << " / " << k.b;
        const std::optional<int> back = platform::PlainAsciiOrder(k.b, k.a);
        EXPECT_EQ(back, k.order ? std::optional<int>(-*k.order) : std::nullopt)
            << k.b << " / " << k.a;
    }
}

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
