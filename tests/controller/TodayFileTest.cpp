// Reading back today's list: which bytes become which lines, and where the separating blank lines
// go; and which files count as left from an earlier day.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <thread>

#include "controller/TodayFile.h"
#include "platform/Exception.h"
#include "platform/gui/StoredText.h"
#include "tests/controller/FileStamp.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// CTest names the case by its name, not by its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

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

// A FIFO at the name must not hold the start-up: a reader that blocked is freed by a writer after
// a few seconds, and the test then fails instead of hanging.
TEST(ReadTodayFile, AFifoIsRefusedAtOnceWithoutWaitingForAWriter) {
    testing_support::TempDir dir;
    const std::string fifo = dir.File("today.txt");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    std::atomic<bool> done{false};
    std::atomic<bool> freed{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done) return;
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            freed = true;
            ::close(fd);
        }
    });
    EXPECT_THROW(controller::ReadTodayFile(fifo), platform::EInOutError);
    done = true;
    watchdog.join();
    EXPECT_FALSE(freed) << "the read waited for a writer";
}

struct WriteCase {
    const char* name;
    // Puts something at the name before the write; the other path it made, if any.
    std::function<std::string(const testing_support::TempDir&)> plant;
};

// CTest names the case by its name, not by its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteTodayFileTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTodayFileTest, ReplacesWhateverStandsAtTheNameWithAPrivateRegularFile) {
    testing_support::TempDir dir;
    const std::string file = dir.File("today.txt");
    const std::string other = GetParam().plant(dir);
    const std::string otherBytes = other.empty() ? "" : ReadAll(other);

    controller::WriteTodayFile(file, {"Today is: 24/12/2026   Reminder set for : x", "Bring cake"});

    struct stat st {};
    ASSERT_EQ(0, ::lstat(file.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_EQ("Today is: 24/12/2026   Reminder set for : x\r\nBring cake\r\n", ReadAll(file));
    // What the name led to before is left as it was.
    if (!other.empty()) {
        EXPECT_EQ(otherBytes, ReadAll(other));
    }
    // Nothing else is left in the folder.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(other.empty() ? 1u : 2u, entries);
}

const WriteCase kWriteCases[] = {
    {"Nothing", [](const testing_support::TempDir&) { return std::string(); }},
    {"AnOldList",
     [](const testing_support::TempDir& d) {
         std::ofstream(d.File("today.txt")) << "old\r\n";
         return std::string();
     }},
    {"AFifo",
     [](const testing_support::TempDir& d) {
         ::mkfifo(d.File("today.txt").c_str(), 0600);
         return std::string();
     }},
    {"ALinkToAnotherFile",
     [](const testing_support::TempDir& d) {
         std::ofstream(d.File("elsewhere")) << "not to be written\n";
         std::filesystem::create_symlink(d.File("elsewhere"), d.File("today.txt"));
         return d.File("elsewhere");
     }},
    {"AHardLinkedFile",
     [](const testing_support::TempDir& d) {
         std::ofstream(d.File("elsewhere")) << "not to be written\n";
         std::filesystem::create_hard_link(d.File("elsewhere"), d.File("today.txt"));
         return d.File("elsewhere");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, WriteTodayFileTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteTodayFile, AFolderAtTheNameIsAnInputOutputErrorNamingTheFile) {
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir.File("today.txt"));
    try {
        controller::WriteTodayFile(dir.File("today.txt"), {"x"});
        FAIL() << "no error";
    } catch (const platform::EInOutError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(dir.File("today.txt"))) << e.what();
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    EXPECT_EQ(1u, entries);
}

struct StaleCase {
    const char* name;
    double writtenDaysBeforeToday;  // and the fraction is the time of day of the write
    bool deleted;
};

// CTest names the case by its name, not by its bytes.
void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}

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

TEST(DeleteStaleTodayFile, AFifoOfAnEarlierDayIsLeftAlone) {
    testing_support::TempDir dir;
    const std::string fifo = dir.File("today.txt");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    ASSERT_TRUE(controller_tests::SetLastWrite(fifo, model::EncodeDate(2026, 2, 1)));
    EXPECT_FALSE(controller::DeleteStaleTodayFile(fifo, model::EncodeDate(2026, 3, 1)));
    EXPECT_TRUE(std::filesystem::exists(fifo));
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    QString text;
};

// CTest names the case by its name, not by its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class TodayLineTextTest : public ::testing::TestWithParam<DecodeCase> {};

// A line of the file as the list of reminders shows it.
TEST_P(TodayLineTextTest, DecodesUtf8ElseWindows1252) {
    EXPECT_EQ(GetParam().text, platform::TextOfStored(GetParam().bytes));
}

const DecodeCase kDecodeCases[] = {
    {"Ascii", "Today", "Today"},
    {"Utf8Apostrophe", "Today\xE2\x80\x99s", QString::fromUtf8("Today\u2019s")},
    {"OldApostrophe", "Today\x92s", QString::fromUtf8("Today\u2019s")},
    {"OldEuroAndEAcute", "\x80 caf\xE9", QString::fromUtf8("\u20AC caf\u00E9")},
};

INSTANTIATE_TEST_SUITE_P(Cases, TodayLineTextTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
