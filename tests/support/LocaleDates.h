// The date formats (LC_TIME's D_FMT) of the locales the date tests run on, as glibc ships them,
// so that tests can inject a locale's regional settings without the locale being installed.
#pragma once

#include <ostream>

namespace testing_support {

struct LocaleDates {
    const char* name;        // the locale, without its character set
    const char* dateFormat;  // D_FMT
};

inline constexpr LocaleDates kLocaleDates[] = {
    {"C", "%m/%d/%y"},     {"en_US", "%m/%d/%Y"},     {"en_GB", "%d/%m/%y"}, {"de_DE", "%d.%m.%Y"},
    {"fr_FR", "%d/%m/%Y"}, {"ja_JP", "%Y年%m月%d日"}, {"sv_SE", "%Y-%m-%d"}};

// Test names and messages show the locale's name.
inline void PrintTo(const LocaleDates& locale, std::ostream* os) {
    *os << locale.name;
}

}  // namespace testing_support
