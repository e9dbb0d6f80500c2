#include "model/DateFormatChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/LocalePatterns.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"
#include "tests/support/LocaleDates.h"

namespace {

using model_tests::PinnedRegion;

// A first start on an empty store takes the system's order, with "/" for its separator.
TEST(FirstStartOnLocale, TakesTheSystemOrder) {
    const std::map<std::string, std::string> chosen{
        {"C", "mm/dd/yyyy"},     {"en_US", "mm/dd/yyyy"}, {"en_GB", "dd/mm/yyyy"},
        {"de_DE", "dd/mm/yyyy"}, {"fr_FR", "dd/mm/yyyy"}, {"ja_JP", "yyyy/mm/dd"},
        {"sv_SE", "yyyy/mm/dd"}};
    for (const testing_support::LocaleDates& locale : testing_support::kLocaleDates) {
        platform::LocaleTimeTexts texts;
        texts.DateFormat = locale.dateFormat;
        const platform::RegionalSettings settings = platform::RegionalSettingsFromLocale(texts);
        platform::setRegionalSettingsForTesting(&settings);
        EXPECT_EQ(model::ChooseDateFormat({}), chosen.at(locale.name)) << locale.name;
        platform::setRegionalSettingsForTesting(nullptr);
    }
}

// A store that arrives without its settings: the format that reads every key it holds.
struct KeysChoice {
    const char* label;
    const char* separator;
    const char* systemShortFormat;
    std::vector<std::string> keys;
    const char* chosen;
};

void PrintTo(const KeysChoice& c, std::ostream* os) {
    *os << c.label;
}

class FirstStartWithKeys : public ::testing::TestWithParam<KeysChoice> {};

TEST_P(FirstStartWithKeys, ChoosesTheFormatThatReadsEveryKey) {
    const KeysChoice& c = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region(c.separator, c.systemShortFormat);
    EXPECT_STREQ(model::ChooseDateFormat(c.keys), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, FirstStartWithKeys,
    ::testing::Values(
        KeysChoice{"EmptyStore", "/", "dd/mm/yy", {}, "dd/mm/yyyy"},
        KeysChoice{"DayFirst", "/", "m/d/yy", {"05/06/1996 A", "17/05/1996 B"}, "dd/mm/yyyy"},
        KeysChoice{"MonthFirst", "/", "dd/mm/yy", {"05/17/1996 A", "06/05/1996 B"}, "mm/dd/yyyy"},
        KeysChoice{"YearFirst", "/", "dd/mm/yy", {"1996/05/17 A"}, "yyyy/mm/dd"},
        KeysChoice{"DayFirstHyphen", "/", "m/d/yy", {"17-05-1996 A"}, "dd-mm-yyyy"},
        KeysChoice{"MonthFirstHyphen", "/", "dd/mm/yy", {"05-17-1996 A"}, "mm-dd-yyyy"},
        KeysChoice{"YearFirstHyphen", ".", "dd/mm/yyyy", {"1996-05-17 A"}, "yyyy-mm-dd"},
        // Keys that read either way are taken in the system's order.
        KeysChoice{"AmbiguousOnMonthFirst", "/", "m/d/yy", {"05/06/1996 A"}, "mm/dd/yyyy"},
        KeysChoice{"AmbiguousOnDayFirst", "/", "dd/mm/yy", {"05/06/1996 A"}, "dd/mm/yyyy"},
        // On a "-" system a "/" format writes hyphens too; the "/" one is taken.
        KeysChoice{"HyphenSystem", "-", "dd/mm/yyyy", {"17-05-1996 A"}, "dd/mm/yyyy"},
        KeysChoice{"DotSystem", ".", "dd/mm/yyyy", {"17.05.1996 A"}, "dd/mm/yyyy"},
        // No format reads them all: the system's order with "/".
        KeysChoice{"MixedFormats", "/", "m/d/yy", {"17-05-1996 A", "17/05/1996 B"}, "mm/dd/yyyy"},
        KeysChoice{
            "DatesOfTwoOrders", "/", "yyyy/mm/dd", {"17/05/1996 A", "05/17/1996 B"}, "yyyy/mm/dd"},
        // A key without a date does not count.
        KeysChoice{"NotADate", "/", "yyyy/mm/dd", {"17/05/1996 A", "Mum's list"}, "dd/mm/yyyy"},
        KeysChoice{"NoDates", "/", "yyyy/mm/dd", {"Mum's list"}, "yyyy/mm/dd"}),
    [](const auto& info) { return std::string(info.param.label); });

// Key by key, the choice settles only once no later key can change it: a single format left that
// is not the system's is not settled, since a later key it fails leaves none and so the system's.
TEST(DateFormatChoiceKeyByKey, SettlesOnlyWhereNoLaterKeyCanChangeTheOutcome) {
    struct Case {
        const char* systemShortFormat;
        std::vector<std::string> keys;
        int settledAt;  // the key after which Settled() first holds; -1: never
    };
    const Case cases[] = {
        {"dd/mm/yy", {"17/05/1996 A", "05/17/1996 B"}, 0},
        {"m/d/yy", {"17/05/1996 A", "05/17/1996 B"}, 1},
        {"dd/mm/yy", {"05/06/1996 A", "17/05/1996 B", "18/05/1996 C"}, 1},
        {"m/d/yy", {"05/17/1996 A", "Mum's list", "05/18/1996 B"}, 0},
        {"dd/mm/yy", {"Mum's list", "05/06/1996 A"}, -1},
    };
    for (const Case& c : cases) {
        PinnedRegion region("/", c.systemShortFormat);
        model::TDateFormatChoice choice;
        int settledAt = -1;
        std::string atSettling;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            choice.Add(c.keys[i]);
            if (settledAt < 0 && choice.Settled()) {
                settledAt = static_cast<int>(i);
                atSettling = choice.Format();
            }
        }
        EXPECT_EQ(settledAt, c.settledAt) << c.keys[0] << " on " << c.systemShortFormat;
        EXPECT_STREQ(choice.Format(), model::ChooseDateFormat(c.keys));
        if (settledAt >= 0) {
            EXPECT_EQ(atSettling, choice.Format()) << c.keys[0];
        }
    }
}

TEST(DateFormatToUse, TakesAnOfferedStoredFormatAndChoosesForAnythingElse) {
    PinnedRegion region("/", "m/d/yy");
    const std::vector<std::string> keys{"17/05/1996 A"};
    const std::string upper = "DD-MM-YYYY", empty, other = "dd.MM.yyyy", offered = "yyyy/mm/dd";
    EXPECT_STREQ(model::DateFormatToUse(&upper, keys), "dd-mm-yyyy");
    EXPECT_STREQ(model::DateFormatToUse(&offered, keys), "yyyy/mm/dd");
    EXPECT_STREQ(model::DateFormatToUse(&empty, keys), "dd/mm/yyyy");
    EXPECT_STREQ(model::DateFormatToUse(&other, keys), "dd/mm/yyyy");
    EXPECT_STREQ(model::DateFormatToUse(nullptr, keys), "dd/mm/yyyy");
    EXPECT_STREQ(model::DateFormatToUse(nullptr, {}), "mm/dd/yyyy");
}

}  // namespace
