#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/DateText.h"
#include "model/DateTime.h"
#include "platform/Exception.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/FixedClock.h"

namespace {

using model::EncodeDate;
using model::EncodeTime;
using model::FormatDateText;
using model::ParseDateText;
using model_tests::PinnedRegion;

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
    // The date read back, or nothing when reading fails.
    std::optional<model::DateParts> readBack;
};

class ChosenFormatUnderSystem : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ChosenFormatUnderSystem, WritesAndReadsBack) {
    const RoundTripCase c = GetParam();
    testing_support::FixedClock clock;
    clock.Set(2026, 6, 15);
    PinnedRegion region(c.separator, c.systemShortFormat);
    const std::string written = FormatDateText(c.theDateFormat, EncodeDate(c.y, c.m, c.d));
    EXPECT_EQ(written, c.written);
    if (c.readBack) {
        const model::DateParts parts = model::DecodeDate(ParseDateText(written));
        EXPECT_EQ(parts.year, c.readBack->year);
        EXPECT_EQ(parts.month, c.readBack->month);
        EXPECT_EQ(parts.day, c.readBack->day);
    } else {
        EXPECT_THROW(ParseDateText(written), platform::EConvertError);
    }
}

constexpr model::DateParts k17May1996{1996, 5, 17};

INSTANTIATE_TEST_SUITE_P(
    OfferedFormats, ChosenFormatUnderSystem,
    ::testing::Values(
        RoundTripCase{"/", "dd/mm/yy", "dd/mm/yyyy", 1996, 5, 17, "17/05/1996", k17May1996},
        RoundTripCase{".", "dd/mm/yyyy", "dd/mm/yyyy", 1996, 5, 17, "17.05.1996", k17May1996},
        RoundTripCase{"-", "d/m/yy", "dd/mm/yyyy", 1996, 5, 17, "17-05-1996", k17May1996},
        RoundTripCase{"/", "m/d/yy", "mm/dd/yyyy", 1996, 5, 17, "05/17/1996", k17May1996},
        RoundTripCase{".", "mm/dd/yy", "mm/dd/yyyy", 1996, 5, 17, "05.17.1996", k17May1996},
        RoundTripCase{"-", "yyyy/mm/dd", "yyyy/mm/dd", 1996, 5, 17, "1996-05-17", k17May1996},
        RoundTripCase{"/", "yy/mm/dd", "yyyy/mm/dd", 1996, 5, 17, "1996/05/17", k17May1996},
        RoundTripCase{"-", "dd/mm/yy", "dd-mm-yyyy", 1996, 5, 17, "17-05-1996", k17May1996},
        RoundTripCase{"-", "m/d/yy", "mm-dd-yyyy", 1996, 5, 17, "05-17-1996", k17May1996},
        RoundTripCase{"-", "yyyy/m/d", "yyyy-mm-dd", 1996, 5, 17, "1996-05-17", k17May1996},
        // The hyphen of a pattern is no separator: on a "/" or "." system the text is unreadable.
        RoundTripCase{"/", "dd/mm/yy", "dd-mm-yyyy", 1996, 5, 17, "17-05-1996", std::nullopt},
        RoundTripCase{".", "yyyy/mm/dd", "yyyy-mm-dd", 1996, 5, 17, "1996-05-17", std::nullopt},
        // A format in another order than the system's: month 17, or day and month swapped.
        RoundTripCase{"/", "dd/mm/yy", "mm/dd/yyyy", 1996, 5, 17, "05/17/1996", std::nullopt},
        RoundTripCase{"/", "dd/mm/yy", "mm/dd/yyyy", 1996, 5, 6, "05/06/1996",
                      model::DateParts{1996, 6, 5}},
        RoundTripCase{"/", "m/d/yy", "yyyy/mm/dd", 1996, 5, 17, "1996/05/17", std::nullopt}));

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
    if (!c.expected) {
        try {
            ParseDateText(c.text);
            FAIL() << "'" << c.text << "' was read";
        } catch (const platform::EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(c.text) + "' is not a valid date");
        }
        return;
    }
    const model::TDateTime value = ParseDateText(c.text);
    EXPECT_EQ(value, model::DateOf(value)) << "a date text carries no time of day";
    const model::DateParts parts = model::DecodeDate(value);
    EXPECT_EQ(parts.year, c.expected->year);
    EXPECT_EQ(parts.month, c.expected->month);
    EXPECT_EQ(parts.day, c.expected->day);
}

using model::DateParts;

INSTANTIATE_TEST_SUITE_P(
    Accepted, ReadingDateText,
    ::testing::Values(ReadCase{"/", "dd/mm/yy", "17/05/1996", DateParts{1996, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", " 17/05/1996/  ", DateParts{1996, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17 / 5 /1996", DateParts{1996, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/5", DateParts{2026, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/05/96", DateParts{2096, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/05/5", DateParts{2005, 5, 17}},
                      ReadCase{"/", "dd/mm/yy", "17/05/0096", DateParts{2096, 5, 17}},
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
    if (!c.expected) {
        try {
            ParseDateText(text);
            FAIL() << "'" << text << "' was read";
        } catch (const platform::EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid date");
        }
        return;
    }
    const model::DateParts parts = model::DecodeDate(ParseDateText(text));
    EXPECT_EQ(parts.year, c.expected->year);
    EXPECT_EQ(parts.month, c.expected->month);
    EXPECT_EQ(parts.day, c.expected->day);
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
