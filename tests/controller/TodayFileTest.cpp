// Reading back today's list: which bytes become which lines, and where the separating blank lines
// go; and which files count as left from an earlier day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controller/TodayFile.h"
#include "platform/Exception.h"
#include "tests/controller/FileStamp.h"
#include "tests/support/TempDir.h"

namespace {

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class ReadTodayFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTodayFileTest, GivesTheListLines) {
    testing_support::TempDir dir;
    std::ofstream(dir.File("today.txt"), std::ios::binary) << GetParam().bytes;
    EXPECT_EQ(GetParam().lines, controller::ReadTodayFile(dir.File("today.txt")));
}

const ReadCase kReadCases[] = {
    {"Empty", "", {}},
    {"OnlyBlanksAndBreaks", " \t\r\n\r\n  \n", {}},
    {"OneEntryNoSeparator", "Today is: a\r\nb\r\n", {"Today is: a", "b"}},
    {"SecondEntryGetsTwoBlanksBefore",
     "Today is: a\r\nb\r\nToday is: c\r\nd\r\n",
     {"Today is: a", "b", "  ", "Today is: c", "d"}},
    {"EmptyLinesVanishAndLeadingBlanksGo", "x\r\n\r\n\t  y  \r\n", {"x", "y  "}},
    {"AnEntryAfterBlankLinesStillSeparated",
     "first\r\n\r\n   Today is: c\r\n",
     {"first", "  ", "Today is: c"}},
    {"AnEntryFirstInTheFileHasNoSeparator", "  Today is: c\r\n", {"Today is: c"}},
    {"OnlyTheExactEntryStartCounts",
     "a\r\nToday is:x\r\ntoday is: y\r\n",
     {"a", "Today is:x", "today is: y"}},
    {"LastLineWithoutBreak", "a\r\nb", {"a", "b"}},
    {"BareLineFeedsAndCarriageReturns", "a\nb\rc", {"a", "b", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadTodayFileTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTodayFile, AFileThatCannotBeOpenedIsAnInputOutputError) {
    testing_support::TempDir dir;
    EXPECT_THROW(controller::ReadTodayFile(dir.File("today.txt")), platform::EInOutError);
}

struct StaleCase {
    const char* name;
    double writtenDaysBeforeToday;  // and the fraction is the time of day of the write
    bool deleted;
};

class StaleTodayFileTest : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleTodayFileTest, OnlyAFileOfAnEarlierDayIsDeleted) {
    testing_support::TempDir dir;
    const std::string file = dir.File("today.txt");
    std::ofstream(file) << "x\n";
    const model::TDateTime today = model::EncodeDate(2026, 3, 1);
    const model::TDateTime written = today - GetParam().writtenDaysBeforeToday;
    ASSERT_TRUE(controller_tests::SetLastWrite(file, written));

    EXPECT_EQ(GetParam().deleted, controller::DeleteStaleTodayFile(file, today + 0.75));
    EXPECT_EQ(!GetParam().deleted, std::filesystem::exists(file));
}

const StaleCase kStaleCases[] = {
    {"LateTheDayBefore", 0.001, true},  // 23:58 on 28 February
    {"AYearAgo", 365, true},
    {"JustAfterMidnight", -0.001, false},
    {"LaterToday", -0.5, false},
    {"Tomorrow", -1.5, false},  // a clock set back: the file is not older than today
};

INSTANTIATE_TEST_SUITE_P(Cases, StaleTodayFileTest, ::testing::ValuesIn(kStaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeleteStaleTodayFile, AMissingFileIsLeftAlone) {
    testing_support::TempDir dir;
    EXPECT_FALSE(
        controller::DeleteStaleTodayFile(dir.File("today.txt"), model::EncodeDate(2026, 3, 1)));
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    QString text;
};

class TextOfFileLineTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TextOfFileLineTest, DecodesUtf8ElseWindows1252) {
    EXPECT_EQ(GetParam().text, controller::TextOfFileLine(GetParam().bytes));
}

const DecodeCase kDecodeCases[] = {
    {"Ascii", "Today", "Today"},
    {"Utf8Apostrophe", "Today\xE2\x80\x99s", QString::fromUtf8("Today\u2019s")},
    {"OldApostrophe", "Today\x92s", QString::fromUtf8("Today\u2019s")},
    {"OldEuroAndEAcute", "\x80 caf\xE9", QString::fromUtf8("\u20AC caf\u00E9")},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextOfFileLineTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
