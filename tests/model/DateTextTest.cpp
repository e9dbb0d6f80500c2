#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/DateText.h"
#include "model/DateTime.h"
#include "platform/Exception.h"
#include "platform/LocalePatterns.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"
#include "tests/support/LocaleDates.h"

namespace {

using model::DateParts;
using model::EncodeDate;
using model::EncodeTime;
using model::FormatDateText;
using model::ParseDateText;
using model_tests::PinnedReading;
using model_tests::PinnedRegion;

// Reads the text and checks the date it gives, or, for no date, the refusal and its message.
void ExpectReading(std::string_view text, const std::optional<model::DateParts>& expected) {
    if (!expected) {
        try {
            ParseDateText(text);
            ADD_FAILURE() << "'" << text << "' was read";
        } catch (const platform::EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid date");
        }
        return;
    }
    const model::TDateTime value = ParseDateText(text);
    EXPECT_EQ(value, model::DateOf(value)) << "a date text carries no time of day";
    const model::DateParts parts = model::DecodeDate(value);
    EXPECT_EQ(parts.year, expected->year) << text;
    EXPECT_EQ(parts.month, expected->month) << text;
    EXPECT_EQ(parts.day, expected->day) << text;
}

// ---- writing by pattern, system settings left at their defaults (m/d/yy, "/", h:nn:ss AMPM) ----

struct PatternCase {
    const char* pattern;
    int y, m, d, hour, minute, second;
    const char* expected;
};

class WritingByPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(WritingByPattern, WritesEachSpecifier) {
    PinnedRegion region("/", "m/d/yy");
    const PatternCase c = GetParam();
    const model::TDateTime value =
        EncodeDate(c.y, c.m, c.d) + EncodeTime(c.hour, c.minute, c.second);
    EXPECT_EQ(FormatDateText(c.pattern, value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Specifiers, WritingByPattern,
    ::testing::Values(PatternCase{"d/m/yy", 2007, 3, 5, 0, 0, 0, "5/3/07"},
                      PatternCase{"dd/mm/yyyy", 2007, 3, 5, 0, 0, 0, "05/03/2007"},
                      PatternCase{"DD/MM/YYYY", 2007, 3, 5, 0, 0, 0, "05/03/2007"},
                      PatternCase{"ddd dddd", 2007, 3, 5, 0, 0, 0, "Mon Monday"},
                      PatternCase{"mmm mmmm mmmmm", 2007, 3, 5, 0, 0, 0, "Mar March March"},
                      PatternCase{"mmmm yyyy", 1996, 12, 1, 0, 0, 0, "December 1996"},
                      PatternCase{"ddddd", 2007, 3, 5, 0, 0, 0, "3/5/07"},
                      PatternCase{"dddddd", 2007, 3, 5, 0, 0, 0, "March 5, 2007"},
                      PatternCase{"y yy yyy yyyy", 2007, 3, 5, 0, 0, 0, "07 07 2007 2007"},
                      PatternCase{"yy", 2000, 1, 1, 0, 0, 0, "00"},
                      PatternCase{"yyyy", 33, 1, 1, 0, 0, 0, "0033"},
                      PatternCase{"h:nn:ss", 2007, 3, 5, 9, 4, 3, "9:04:03"},
                      PatternCase{"hh:mm", 2007, 3, 5, 9, 4, 3, "09:04"},
                      PatternCase{"hh mm", 2007, 3, 5, 9, 4, 3, "09 04"},
                      PatternCase{"mm hh", 2007, 3, 5, 9, 4, 3, "03 09"},
                      PatternCase{"n s", 2007, 3, 5, 9, 4, 3, "4 3"},
                      PatternCase{"h:nn AM/PM", 2007, 3, 5, 14, 5, 0, "2:05 PM"},
                      PatternCase{"h:nn am/pm", 2007, 3, 5, 0, 5, 0, "12:05 am"},
                      PatternCase{"h a/p", 2007, 3, 5, 12, 0, 0, "12 p"},
                      PatternCase{"hh AMPM", 2007, 3, 5, 14, 0, 0, "02 PM"},
                      PatternCase{"hh", 2007, 3, 5, 14, 0, 0, "14"},
                      PatternCase{"t", 2007, 3, 5, 14, 5, 9, "2:05 PM"},
                      PatternCase{"tt", 2007, 3, 5, 14, 5, 9, "2:05:09 PM"},
                      PatternCase{"c", 1996, 5, 17, 14, 5, 9, "5/17/96 2:05:09 PM"},
                      PatternCase{"c", 1996, 5, 17, 0, 0, 0, "5/17/96"},
                      PatternCase{"", 1996, 5, 17, 0, 0, 0, "5/17/96"},
                      PatternCase{"", 1996, 5, 17, 8, 30, 0, "5/17/96 8:30:00 AM"},
                      PatternCase{"'dd' \"mm\" dd", 2007, 3, 5, 0, 0, 0, "dd mm 05"},
                      PatternCase{"'unclosed dd", 2007, 3, 5, 0, 0, 0, "unclosed dd"},
                      PatternCase{"dd-mm-yyyy", 2007, 3, 5, 0, 0, 0, "05-03-2007"},
                      PatternCase{"[dd] q! e z", 2007, 3, 5, 0, 0, 0, "[05] q! e z"},
                      PatternCase{"a", 2007, 3, 5, 0, 0, 0, "a"}));

TEST(WritingByPattern, SeparatorsComeFromTheSystem) {
    PinnedRegion region(".", "dd/mm/yyyy");
    region.Settings().TimeSeparator = "h";
    const model::TDateTime value = EncodeDate(1996, 5, 17) + EncodeTime(9, 30, 0);
    EXPECT_EQ(FormatDateText("dd/mm/yyyy hh:nn", value), "17.05.1996 09h30");
    EXPECT_EQ(model::ShortDateText(value), "17.05.1996");
}

TEST(WritingByPattern, RegionalFormatsThatNameThemselvesStayFinite) {
    PinnedRegion region("/", "ddddd");
    region.Settings().LongDateFormat = "dddddd";
    // What a looping format writes does not matter; that it returns does.
    EXPECT_NO_THROW(FormatDateText("ddddd dddddd c", EncodeDate(1996, 5, 17)));
    EXPECT_NO_THROW(model::ShortDateText(EncodeDate(1996, 5, 17)));
}

// ---- chosen format written and read back under different systems ----

struct RoundTripCase {
    const char* separator;
    const char* systemShortFormat;
    const char* theDateFormat;
    int y, m, d;
    const char* written;
};

class ChosenFormatUnderSystem : public ::testing::TestWithParam<RoundTripCase> {};

// Whatever the system's order and separator, a date written with the chosen format reads back
// as that date: the hyphen formats on a "/" system, and a month-first format on a day-first one.
TEST_P(ChosenFormatUnderSystem, WritesAndReadsBack) {
    const RoundTripCase c = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region(c.separator, c.systemShortFormat);
    PinnedReading reading(c.theDateFormat);
    const model::TDateTime date = EncodeDate(c.y, c.m, c.d);
    const std::string written = FormatDateText(c.theDateFormat, date);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(ParseDateText(written), date);
}

INSTANTIATE_TEST_SUITE_P(
    OfferedFormats, ChosenFormatUnderSystem,
    ::testing::Values(RoundTripCase{"/", "dd/mm/yy", "dd/mm/yyyy", 1996, 5, 17, "17/05/1996"},
                      RoundTripCase{".", "dd/mm/yyyy", "dd/mm/yyyy", 1996, 5, 17, "17.05.1996"},
                      RoundTripCase{"-", "d/m/yy", "dd/mm/yyyy", 1996, 5, 17, "17-05-1996"},
                      RoundTripCase{"/", "m/d/yy", "mm/dd/yyyy", 1996, 5, 17, "05/17/1996"},
                      RoundTripCase{".", "mm/dd/yy", "mm/dd/yyyy", 1996, 5, 17, "05.17.1996"},
                      RoundTripCase{"-", "yyyy/mm/dd", "yyyy/mm/dd", 1996, 5, 17, "1996-05-17"},
                      RoundTripCase{"-", "m/d/yy", "mm-dd-yyyy", 1996, 5, 17, "05-17-1996"},
                      RoundTripCase{"/", "dd/mm/yy", "dd-mm-yyyy", 1996, 5, 17, "17-05-1996"},
                      RoundTripCase{".", "yyyy/mm/dd", "yyyy-mm-dd", 1996, 5, 17, "1996-05-17"},
                      RoundTripCase{"/", "dd/mm/yy", "mm/dd/yyyy", 1996, 5, 17, "05/17/1996"},
                      RoundTripCase{"/", "dd/mm/yy", "mm/dd/yyyy", 1996, 5, 6, "05/06/1996"},
                      RoundTripCase{"/", "m/d/yy", "yyyy/mm/dd", 1996, 5, 17, "1996/05/17"},
                      RoundTripCase{"/", "m/d/yy", "dd/mm/yyyy", 33, 1, 2, "02/01/0033"}));

class OfferedFormatOnLocale
    : public ::testing::TestWithParam<std::tuple<testing_support::LocaleDates, const char*>> {};

// The six formats on the date formats of real locales, with dates where day and month could be
// swapped, the leap day, and the ends of the years.
TEST_P(OfferedFormatOnLocale, ReadsBackEveryDateItWrites) {
    const auto& [locale, format] = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    platform::LocaleTimeTexts texts;
    texts.DateFormat = locale.dateFormat;
    const platform::RegionalSettings settings = platform::RegionalSettingsFromLocale(texts);
    platform::setRegionalSettingsForTesting(&settings);
    PinnedReading reading(format);
    model::TDateTextMemo memo;
    for (const model::DateParts d :
         {DateParts{1996, 5, 17}, DateParts{1996, 6, 5}, DateParts{2000, 2, 29}, DateParts{1, 1, 1},
          DateParts{99, 12, 31}, DateParts{9999, 12, 31}}) {
        const model::TDateTime date = EncodeDate(d.year, d.month, d.day);
        const std::string written = FormatDateText(format, date);
        EXPECT_EQ(ParseDateText(written), date) << written;
        EXPECT_EQ(memo.Read(written), date) << written;
        const std::string key = written + " Mum 5/6";
        const std::optional<model::TKeyDate> head = model::ReadingDateFormat().ReadKeyDate(key);
        ASSERT_TRUE(head) << key;
        EXPECT_EQ(head->Date, date) << key;
        EXPECT_EQ(head->Length, written.size()) << key;
    }
    platform::setRegionalSettingsForTesting(nullptr);
}

std::string FormatName(const char* format) {
    std::string name(format);
    for (char& c : name)
        if (c == '/' || c == '-') c = c == '/' ? 'S' : 'H';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Locales, OfferedFormatOnLocale,
                         ::testing::Combine(::testing::ValuesIn(testing_support::kLocaleDates),
                                            ::testing::ValuesIn(model::kOfferedDateFormats)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    FormatName(std::get<1>(info.param));
                         });

// A text the chosen format cannot read is read by the system's rule; one it can read is never
// read by the system's rule instead.
struct FallbackCase {
    const char* separator;
    const char* systemShortFormat;
    const char* theDateFormat;
    const char* text;
    std::optional<model::DateParts> expected;
};

class ReadingByChosenFormat : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(ReadingByChosenFormat, FallsBackToTheSystemOnlyWhereTheFormatCannotRead) {
    const FallbackCase c = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region(c.separator, c.systemShortFormat);
    PinnedReading reading(c.theDateFormat);
    ExpectReading(c.text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingByChosenFormat,
    ::testing::Values(
        FallbackCase{"/", "dd/mm/yy", "dd-mm-yyyy", "17/05/1996", DateParts{1996, 5, 17}},
        FallbackCase{"/", "dd/mm/yy", "mm/dd/yyyy", "17/05/1996", DateParts{1996, 5, 17}},
        FallbackCase{"/", "dd/mm/yy", "mm/dd/yyyy", "05/06/1996", DateParts{1996, 5, 6}},
        FallbackCase{".", "dd/mm/yyyy", "yyyy-mm-dd", "17.05.1996", DateParts{1996, 5, 17}},
        FallbackCase{".", "dd/mm/yyyy", "yyyy-mm-dd", "1996.05.17", std::nullopt},
        FallbackCase{"/", "m/d/yy", "dd-mm-yyyy", "17-05-1996x", std::nullopt},
        // Neither an empty nor an unknown format is a rule of its own.
        FallbackCase{"/", "dd/mm/yy", "", "17/05/1996", DateParts{1996, 5, 17}},
        FallbackCase{"/", "dd/mm/yy", "dd.mm.yyyy", "17-05-1996", std::nullopt}));

TEST(ReadingByChosenFormat, AFormatAloneDoesNotFallBack) {
    PinnedRegion region("/", "dd/mm/yy");
    EXPECT_FALSE(model::TDateReading::Only("dd-mm-yyyy").ReadKeyDate("17/05/1996 x"));
    EXPECT_FALSE(model::TDateReading::Only("mm/dd/yyyy").ReadKeyDate("17/05/1996 x"));
    EXPECT_FALSE(model::TDateReading::Only("dd.mm.yyyy").ReadKeyDate("17/05/1996 x"));
    EXPECT_TRUE(model::TDateReading::Only("dd/mm/yyyy").ReadKeyDate("17/05/1996 x"));
}

// The date at the head of a key ends at a blank or at the key's end; what follows is the date
// text, which may hold digits and separators of its own.
struct KeyCase {
    const char* separator;
    const char* key;
    std::optional<std::size_t> length;
};

class ReadingKeyDate : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReadingKeyDate, FindsWhereTheDateEnds) {
    const KeyCase c = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region(c.separator, "dd/mm/yy");
    const auto head = model::TDateReading("dd/mm/yyyy").ReadKeyDate(c.key);
    ASSERT_EQ(head.has_value(), c.length.has_value()) << c.key;
    if (head) {
        EXPECT_EQ(head->Length, *c.length);
        EXPECT_EQ(head->Date, EncodeDate(1996, 5, 17));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ReadingKeyDate,
                         ::testing::Values(KeyCase{"/", "17/05/1996 Mum", 10},
                                           KeyCase{"/", "17/05/1996", 10},
                                           KeyCase{"/", "17/05/1996 12/05/1996 x", 10},
                                           KeyCase{" ", "17 05 1996 Mum", 10},
                                           KeyCase{"/", "17/05/1996Mum", std::nullopt},
                                           KeyCase{"/", "17/05/1996/ Mum", std::nullopt},
                                           KeyCase{"/", "Mum 17/05/1996", std::nullopt},
                                           KeyCase{"/", "31/02/1996 Mum", std::nullopt}));

// ---- reading ----

struct ReadCase {
    const char* separator;
    const char* systemShortFormat;
    const char* text;
    std::optional<model::DateParts> expected;
};

class ReadingDateText : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingDateText, FollowsTheSystemOrder) {
    const ReadCase c = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15, 13, 45);
    PinnedRegion region(c.separator, c.systemShortFormat);
    ExpectReading(c.text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, ReadingDateText,
    ::testing::Values(ReadCase{"/", "dd/mm/yy", "17/05/1996", DateParts{1996, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", " 17/05/1996/  ", DateParts{1996, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17 / 5 /1996", DateParts{1996, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/5", DateParts{2026, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/05/96", DateParts{2096, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/05/5", DateParts{2005, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/05/096", DateParts{2096, 5, 17}},
                      // Four digits are the year as written: the program writes year 96 so.
                      ReadCase{"/", "dd/mm/yy", "17/05/0096", DateParts{96, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/05/100", DateParts{100, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "29/02/1996", DateParts{1996, 2, 29}},
                      ReadCase{"/", "dd/mm/yy", "29/02/2000", DateParts{2000, 2, 29}},
                      ReadCase{"/", "dd/mm/yy", "31/12/9999", DateParts{9999, 12, 31}},
                      ReadCase{"/", "dd/mm/yy", "00017/05/1996", DateParts{1996, 5, 17}},
                      ReadCase{".", "DD/MM/YYYY", "17.05.1996.", DateParts{1996, 5, 17}},
                      ReadCase{"-", "m/d/yy", "5-17-1996", DateParts{1996, 5, 17}},
                      ReadCase{"/", "m/d/yy", "5/17", DateParts{2026, 5, 17}},
                      ReadCase{"-", "yyyy/mm/dd", "1996-05-17", DateParts{1996, 5, 17}},
                      // Two numbers in year-month-day order are month and day.
                      ReadCase{"-", "yyyy/mm/dd", "05-17", DateParts{2026, 5, 17}},
                      // A system format without d, m or y reads month first.
                      ReadCase{"/", "x", "5/17/1996", DateParts{1996, 5, 17}},
                      ReadCase{"/", "", "5/17/1996", DateParts{1996, 5, 17}},
                      // The separator may be longer than one character.
                      ReadCase{". ", "dd/mm/yyyy", "17. 05. 1996", DateParts{1996, 5, 17}}));

INSTANTIATE_TEST_SUITE_P(Refused, ReadingDateText,
                         ::testing::Values(ReadCase{"/", "dd/mm/yy", "", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "   ", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17/", std::nullopt},
                                           // A separator after two numbers asks for the third.
                                           ReadCase{"/", "dd/mm/yy", "17/5/", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "/05/1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17/05/1996x", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17/05/1996/05", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17/05//", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "05/17/1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "29/02/1997", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "29/02/1900", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "31/04/1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "0/05/1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17/0/1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17/05/12345", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17.05.1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "17 05 1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "-17/05/1996", std::nullopt},
                                           ReadCase{"/", "dd/mm/yy", "5/17/96 8:30:00 AM",
                                                    std::nullopt},
                                           ReadCase{"-", "yyyy/mm/dd", "10000-01-01", std::nullopt},
                                           ReadCase{"", "dd/mm/yy", "17/05/1996", std::nullopt}));

TEST(ReadingDateText, EmptyChosenFormatWithATimeCannotBeReadBack) {
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15, 13, 45);
    PinnedRegion region("/", "m/d/yy");
    const std::string written = FormatDateText("", model::Now());
    EXPECT_EQ(written, "6/15/26 1:45:00 PM");
    EXPECT_THROW(ParseDateText(written), platform::EConvertError);
}

// Stored blocks are read as views into the file's bytes: reading stops at the view's end, and a
// refusal quotes the view alone, even where the bytes beyond it would make another date.
struct ViewCase {
    const char* bytes;
    std::size_t length;
    std::optional<model::DateParts> expected;
};

class ReadingDateView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ReadingDateView, ReadsNoFurtherThanTheView) {
    const ViewCase c = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15, 13, 45);
    PinnedRegion region("/", "mm/dd/yy");
    const std::string_view text(c.bytes, c.length);
    ExpectReading(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Views, ReadingDateView,
                         ::testing::Values(ViewCase{"05/17/19964", 10, DateParts{1996, 5, 17}},
                                           ViewCase{"05/17/1996", 4, DateParts{2026, 5, 1}},
                                           ViewCase{"05/17/1996", 3, std::nullopt},
                                           ViewCase{"05/17/1996 x", 10, DateParts{1996, 5, 17}},
                                           ViewCase{"05/17/1996", 0, std::nullopt}));

// ---- reading many dates through one memo: always what a fresh reading gives at that moment ----

struct MemoStep {
    int clockYear;
    const char* text;
};

struct MemoCase {
    const char* name;
    std::vector<MemoStep> steps;
};

void PrintTo(const MemoCase& c, std::ostream* os) {
    *os << c.name;
}

// The value, or the refusal's message.
std::string Reading(const std::function<model::TDateTime()>& read) {
    try {
        return std::to_string(read());
    } catch (const platform::EConvertError& error) {
        return "refused: " + error.Message();
    }
}

class DateMemo : public ::testing::TestWithParam<MemoCase> {};

TEST_P(DateMemo, ReadsAsAFreshReadingWould) {
    PinnedRegion region("/", "dd/mm/yy");
    testing_support::FixedClock clock;
    model::TDateTextMemo memo;
    for (const MemoStep& step : GetParam().steps) {
        clock.Set(step.clockYear, 6, 15);
        EXPECT_EQ(Reading([&] { return memo.Read(step.text); }),
                  Reading([&] { return ParseDateText(step.text); }))
            << step.text << " in " << step.clockYear;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DateMemo,
    ::testing::Values(MemoCase{"repeated_then_other_then_back",
                               {{2026, "13/03/2027"},
                                {2026, "13/03/2027"},
                                {2026, "20/03/2027"},
                                {2026, "13/03/2027"}}},
                      MemoCase{"year_from_the_clock",
                               {{2026, "1/7"}, {2027, "1/7"}, {2026, "1/7/26"}, {2126, "1/7/26"}}},
                      MemoCase{"refusal_between_equal_texts",
                               {{2026, "13/03/2027"}, {2026, "31/02/2027"}, {2026, "13/03/2027"}}},
                      MemoCase{"longer_text_with_the_same_start",
                               {{2026, "13/03/2027"},
                                {2026, "13/03/2027 "},
                                {2026, "13/03/20271"},
                                {2026, "13/03/2027"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
