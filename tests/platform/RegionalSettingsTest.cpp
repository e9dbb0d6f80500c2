#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/LocalePatterns.h"
#include "tests/support/LocaleDates.h"
#include "tests/support/TempDir.h"

namespace {

using platform::PatternKind;

struct PatternCase {
    const char* label;
    const char* strftime;
    const char* dateSeparator;
    const char* timeSeparator;
    PatternKind kind;
    const char* expected;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.label;
}

class StrftimeToPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(StrftimeToPattern, GivesThePatternLetters) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(platform::PatternFromStrftime(c.strftime, c.dateSeparator, c.timeSeparator, c.kind),
              c.expected);
}

constexpr PatternKind kDate = PatternKind::Date;
constexpr PatternKind kTime = PatternKind::Time;

INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeToPattern,
    ::testing::Values(
        PatternCase{"PosixShortDate", "%m/%d/%y", "/", ":", kDate, "mm/dd/yy"},
        PatternCase{"GermanShortDate", "%d.%m.%Y", ".", ":", kDate, "dd/mm/yyyy"},
        PatternCase{"BritishShortDate", "%d/%m/%y", "/", ":", kDate, "dd/mm/yy"},
        PatternCase{"IsoDate", "%Y-%m-%d", "-", ":", kDate, "yyyy/mm/dd"},
        PatternCase{"UnpaddedFlags", "%-d.%-m.%Y", ".", ":", kDate, "d/m/yyyy"},
        PatternCase{"SpacePaddedDay", "%e.%m.%Y", ".", ":", kDate, "d/mm/yyyy"},
        PatternCase{"ZeroPaddedSpaceDay", "%0e/%m", "/", ":", kDate, "dd/mm"},
        PatternCase{"ShorthandD", "%D", "/", ":", kDate, "mm/dd/yy"},
        PatternCase{"ShorthandF", "%F", "-", ":", kDate, "yyyy/mm/dd"},
        PatternCase{"Names", "%A, %d %B %Y (%a %b %h)", "/", ":", kDate,
                    "dddd, dd mmmm yyyy (ddd mmm mmm)"},
        PatternCase{"LettersAreQuoted", "%e de %B de %Y", "/", ":", kDate,
                    "d \"de\" mmmm \"de\" yyyy"},
        PatternCase{"NonAsciiSeparators", "%Y年%m月%d日", "年", ":", kDate, "yyyy/mm月dd日"},
        PatternCase{"SlashThatIsNoSeparator", "%d.%m.%Y / %H", ".", ":", kDate,
                    "dd/mm/yyyy \"/\" hh"},
        PatternCase{"QuoteCharacters", "%Y\"%m'%d", "-", ":", kDate, "yyyy'\"'mm\"'\"dd"},
        PatternCase{"PercentAndUnknownConversions", "%d %j %% %m", "/", ":", kDate, "dd  % mm"},
        PatternCase{"Modifiers", "%Ey/%Om/%Od", "/", ":", kDate, "yy/mm/dd"},
        PatternCase{"TrailingPercent", "%d/%", "/", ":", kDate, "dd/%"},
        PatternCase{"TwentyFourHours", "%H:%M:%S", "/", ":", kTime, "hh:nn:ss"},
        PatternCase{"TwelveHours", "%I:%M:%S %p", "/", ":", kTime, "hh:nn:ss AMPM"},
        PatternCase{"ShorthandR", "%r", "/", ":", kTime, "hh:nn:ss AMPM"},
        PatternCase{"ShorthandT", "%T", "/", ":", kTime, "hh:nn:ss"},
        PatternCase{"SpacePaddedHour", "%k.%M", ".", ".", kTime, "h:nn"},
        PatternCase{"UnpaddedTime", "%-H:%-M:%-S", "/", ":", kTime, "h:n:s"},
        PatternCase{"SameSeparatorInADate", "%d.%m.%Y", ".", ".", kDate, "dd/mm/yyyy"},
        PatternCase{"HourWord", "%H h %M", "/", " ", kTime, "hh:\"h\":nn"}),
    [](const auto& info) { return std::string(info.param.label); });

struct SeparatorCase {
    const char* label;
    const char* strftime;
    PatternKind kind;
    const char* expected;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
    *os << c.label;
}

class FieldSeparatorOf : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(FieldSeparatorOf, IsTheFirstNonLetterBetweenFields) {
    const SeparatorCase& c = GetParam();
    EXPECT_EQ(platform::FieldSeparator(c.strftime, c.kind), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FieldSeparatorOf,
    ::testing::Values(SeparatorCase{"Slash", "%m/%d/%y", kDate, "/"},
                      SeparatorCase{"Dot", "%d.%m.%Y", kDate, "."},
                      SeparatorCase{"DotAndBlank", "%d. %m. %Y", kDate, "."},
                      SeparatorCase{"Shorthand", "%D", kDate, "/"},
                      SeparatorCase{"NoneBetweenFields", "%Y%m%d", kDate, ""},
                      SeparatorCase{"WordsAreSkipped", "%e de %B de %Y", kDate, " "},
                      SeparatorCase{"WeekdayIsNoDateField", "%a, %d", kDate, ""},
                      SeparatorCase{"AfterAFieldPairWithoutOne", "%Y%m-%d", kDate, "-"},
                      SeparatorCase{"NonAscii", "%Y年%m年%d", kDate, "年"},
                      SeparatorCase{"DifferentBetweenFields", "%Y年%m月%d日", kDate, ""},
                      SeparatorCase{"DifferentAfterAPairWithoutOne", "%Y%m-%d.%H", kDate, "-"},
                      SeparatorCase{"DotThenSlash", "%d.%m/%Y", kDate, ""},
                      SeparatorCase{"TimeColon", "%H:%M:%S", kTime, ":"},
                      SeparatorCase{"TimeDot", "%H.%M", kTime, "."},
                      SeparatorCase{"TimeFieldsOnlyCount", "%d/%m %H.%M", kTime, "."},
                      SeparatorCase{"TimeWord", "%H h %M", kTime, " "}),
    [](const auto& info) { return std::string(info.param.label); });

struct DatePartCase {
    const char* label;
    const char* dateTime;
    const char* expected;
};

void PrintTo(const DatePartCase& c, std::ostream* os) {
    *os << c.label;
}

class DatePart : public ::testing::TestWithParam<DatePartCase> {};

TEST_P(DatePart, LeavesTheTimeOut) {
    EXPECT_EQ(platform::DatePartOf(GetParam().dateTime), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DatePart,
    ::testing::Values(DatePartCase{"TextAfterTheLastField", "%d.%m.%Y. %H:%M", "%d.%m.%Y."},
                      DatePartCase{"TimeInsideTheDate", "%a %b %e %H:%M:%S %Y", "%a %b %e %Y"},
                      DatePartCase{"TimeAfterTheDate", "%a %d %b %Y %r %Z", "%a %d %b %Y"},
                      DatePartCase{"ShorthandTime", "%a %d %b %Y %T %Z", "%a %d %b %Y"},
                      DatePartCase{"TimeBeforeTheDate", "%H:%M %d.%m.%Y", "%d.%m.%Y"},
                      DatePartCase{"NonAscii", "%Y年%m月%d日 %H時%M分%S秒", "%Y年%m月%d日"},
                      DatePartCase{"NoDate", "%H:%M", ""}, DatePartCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

// A locale's three formats and the settings made of them.
struct LocaleCase {
    const char* label;
    const char* dateFormat;
    const char* dateTimeFormat;
    const char* timeFormat;
    const char* dateSeparator;
    const char* shortDate;
    const char* longDate;
    const char* timeSeparator;
    const char* longTime;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.label;
}

class SettingsFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SettingsFromLocale, TakesFormatsAndSeparators) {
    const LocaleCase& c = GetParam();
    platform::LocaleTimeTexts texts;
    texts.DateFormat = c.dateFormat;
    texts.DateTimeFormat = c.dateTimeFormat;
    texts.TimeFormat = c.timeFormat;
    const platform::RegionalSettings s = platform::RegionalSettingsFromLocale(texts);
    EXPECT_EQ(s.DateSeparator, c.dateSeparator);
    EXPECT_EQ(s.ShortDateFormat, c.shortDate);
    EXPECT_EQ(s.LongDateFormat, c.longDate);
    EXPECT_EQ(s.TimeSeparator, c.timeSeparator);
    EXPECT_EQ(s.LongTimeFormat, c.longTime);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, SettingsFromLocale,
    ::testing::Values(LocaleCase{"Posix", "%m/%d/%y", "%a %b %e %H:%M:%S %Y", "%H:%M:%S", "/",
                                 "mm/dd/yy", "ddd mmm d yyyy", ":", "hh:nn:ss"},
                      LocaleCase{"German", "%d.%m.%Y", "%a %d %b %Y %T %Z", "%T", ".", "dd/mm/yyyy",
                                 "ddd dd mmm yyyy", ":", "hh:nn:ss"},
                      LocaleCase{"British", "%d/%m/%y", "%a %d %b %Y %T %Z", "%T", "/", "dd/mm/yy",
                                 "ddd dd mmm yyyy", ":", "hh:nn:ss"},
                      LocaleCase{"American", "%m/%d/%Y", "%a %d %b %Y %r %Z", "%r", "/",
                                 "mm/dd/yyyy", "ddd dd mmm yyyy", ":", "hh:nn:ss AMPM"},
                      LocaleCase{"Finnish", "%d.%m.%Y", "%a %e. %Bta %Y %H.%M.%S", "%H.%M.%S", ".",
                                 "dd/mm/yyyy", "ddd d/ mmmm\"ta\" yyyy", ".", "hh:nn:ss"},
                      // Different characters between the fields: no separator, the default holds.
                      LocaleCase{"Japanese", "%Y年%m月%d日", "%Y年%m月%d日 %H時%M分%S秒",
                                 "%H時%M分%S秒", "/", "yyyy年mm月dd日", "yyyy年mm月dd日", ":",
                                 "hh時nn分ss秒"},
                      LocaleCase{"Swedish", "%Y-%m-%d", "%a %e %b %Y %H:%M:%S", "%H:%M:%S", "-",
                                 "yyyy/mm/dd", "ddd d mmm yyyy", ":", "hh:nn:ss"},
                      LocaleCase{"NothingOffered", "", "", "", "/", "m/d/yy", "mmmm d, yyyy", ":",
                                 "h:nn:ss AMPM"},
                      LocaleCase{"NoFieldsOffered", "%j", "%Z", "%p", "/", "m/d/yy", "mmmm d, yyyy",
                                 ":", "h:nn:ss AMPM"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SettingsFromLocaleNames, TakesTheNamesOfferedAndKeepsTheDefaultsForTheRest) {
    platform::LocaleTimeTexts texts;
    texts.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                            "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    texts.ShortMonthNames[2] = "Mär";
    texts.LongDayNames[0] = "Sonntag";
    texts.ShortDayNames[6] = "Sa";
    texts.PMString = "nachm.";
    const platform::RegionalSettings s = platform::RegionalSettingsFromLocale(texts);
    EXPECT_EQ(s.LongMonthNames[2], "März");
    EXPECT_EQ(s.LongMonthNames[11], "Dezember");
    EXPECT_EQ(s.ShortMonthNames[2], "Mär");
    EXPECT_EQ(s.ShortMonthNames[3], "Apr");
    EXPECT_EQ(s.LongDayNames[0], "Sonntag");
    EXPECT_EQ(s.LongDayNames[1], "Monday");
    EXPECT_EQ(s.ShortDayNames[6], "Sa");
    EXPECT_EQ(s.TimeAMString, "AM");
    EXPECT_EQ(s.TimePMString, "nachm.");
}

// The reader itself, on the locales every system has and on one that does not exist.
struct InstalledLocaleCase {
    const char* label;
    const char* lcAll;
    const char* shortDate;
    const char* longMonth;
    const char* shortDay;
};

void PrintTo(const InstalledLocaleCase& c, std::ostream* os) {
    *os << c.label;
}

class ReadLocale : public ::testing::TestWithParam<InstalledLocaleCase> {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv("LC_ALL")) saved_ = value;
    }
    void TearDown() override {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

  private:
    std::optional<std::string> saved_;
};

TEST_P(ReadLocale, ReadsTheTimeLocaleOfTheEnvironment) {
    const InstalledLocaleCase& c = GetParam();
    setenv("LC_ALL", c.lcAll, 1);
    const platform::RegionalSettings s = platform::ReadLocaleRegionalSettings();
    EXPECT_EQ(s.ShortDateFormat, c.shortDate);
    EXPECT_EQ(s.DateSeparator, "/");
    EXPECT_EQ(s.LongMonthNames[0], c.longMonth);
    EXPECT_EQ(s.ShortDayNames[0], c.shortDay);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ReadLocale,
    ::testing::Values(InstalledLocaleCase{"Posix", "C", "mm/dd/yy", "January", "Sun"},
                      InstalledLocaleCase{"PosixUtf8", "C.UTF-8", "mm/dd/yy", "January", "Sun"},
                      InstalledLocaleCase{"Missing", "xx_NOWHERE.UTF-8", "m/d/yy", "January",
                                          "Sun"}),
    [](const auto& info) { return std::string(info.param.label); });

// The locales the date tests inject, built with localedef into a folder of the test's own: what
// the reader takes from the real locale data is what the tests inject.
class GeneratedLocale : public ::testing::TestWithParam<testing_support::LocaleDates> {
  protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LOCPATH"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        locale_ = GetParam().name;
        if (locale_ == "C") return;
        locale_ += ".UTF-8";
        const std::string command = "localedef -i " + std::string(GetParam().name) + " -f UTF-8 " +
                                    dir_.File(locale_) + " >/dev/null 2>&1";
        // localedef warns (and exits 1) on some shipped sources; the locale is still built, which
        // is what counts.
        [[maybe_unused]] const int status = std::system(command.c_str());
        ASSERT_TRUE(std::filesystem::exists(dir_.File(locale_)))
            << "localedef could not build " << locale_
            << " (the locales package holds its sources)";
        setenv("LOCPATH", dir_.Path().c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    testing_support::TempDir dir_;
    std::string locale_;

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(GeneratedLocale, GivesTheDateSettingsItsDateFormatMakes) {
    setenv("LC_ALL", locale_.c_str(), 1);
    const platform::RegionalSettings read = platform::ReadLocaleRegionalSettings();
    platform::LocaleTimeTexts texts;
    texts.DateFormat = GetParam().dateFormat;
    const platform::RegionalSettings injected = platform::RegionalSettingsFromLocale(texts);
    EXPECT_EQ(read.ShortDateFormat, injected.ShortDateFormat);
    EXPECT_EQ(read.DateSeparator, injected.DateSeparator);
}

INSTANTIATE_TEST_SUITE_P(Locales, GeneratedLocale,
                         ::testing::ValuesIn(testing_support::kLocaleDates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
