// Program launch: how a command line is split into arguments, and that the real launcher starts
// the program directly (no shell), hands it every argument intact, reports what cannot start and
// leaves no zombie behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Launcher.h"
#include "tests/support/TempDir.h"

namespace {

using Args = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string line;
    bool ok;
    Args expected;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsAsAShellWouldWithoutExpanding) {
    const SplitCase& c = GetParam();
    Args arguments{"left over"};
    EXPECT_EQ(platform::SplitCommandLine(c.line, arguments), c.ok);
    if (c.ok) {
        EXPECT_EQ(arguments, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"ProgramAlone", "xdg-open", true, {"xdg-open"}},
        SplitCase{"ProgramAndFile", "xdg-open file.pdf", true, {"xdg-open", "file.pdf"}},
        SplitCase{"RunsOfBlanksAndTabs", "  a \t b\n c  ", true, {"a", "b", "c"}},
        SplitCase{"SingleQuotesKeepEverything", "a 'b c \\ \" $x'", true, {"a", "b c \\ \" $x"}},
        SplitCase{"DoubleQuotesKeepBlanks", "a \"b  c\"", true, {"a", "b  c"}},
        SplitCase{"DoubleQuotesEscapeFour", R"(a "\" \\ \$ \`")", true, {"a", R"(" \ $ `)"}},
        SplitCase{"DoubleQuotesKeepOtherBackslashes", R"(a "\n\q")", true, {"a", R"(\n\q)"}},
        SplitCase{"BackslashOutsideQuotes", R"(a\ b c\"d \')", true, {"a b", "c\"d", "'"}},
        SplitCase{"QuotesJoinWithNeighbours", "pre'mid'\"post\"x", true, {"premidpostx"}},
        SplitCase{"EmptyQuotesAreAnArgument", "a '' \"\"", true, {"a", "", ""}},
        SplitCase{"NothingIsExpanded",
                  "echo $HOME ~ *.txt `id` $(id) ; | &",
                  true,
                  {"echo", "$HOME", "~", "*.txt", "`id`", "$(id)", ";", "|", "&"}},
        SplitCase{"EightBitTextPassesThrough",
                  "\xc3\xa9t\xc3\xa9 caf\xe9",
                  true,
                  {"\xc3\xa9t\xc3\xa9", "caf\xe9"}},
        SplitCase{"Empty", "", false, {}}, SplitCase{"OnlyBlanks", " \t ", false, {}},
        SplitCase{"UnterminatedSingleQuote", "a 'b", false, {}},
        SplitCase{"UnterminatedDoubleQuote", "a \"b", false, {}},
        SplitCase{"EscapedClosingQuoteLeavesItOpen", R"(a "b\")", false, {}},
        SplitCase{"TrailingBackslash", "a b\\", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitCommandLine, KeepsAVeryLongArgumentWhole) {
    std::string longArgument(100000, 'x');
    Args arguments;
    ASSERT_TRUE(platform::SplitCommandLine("prog '" + longArgument + "' end", arguments));
    EXPECT_EQ(arguments, (Args{"prog", longArgument, "end"}));
}

// Children of this process that have ended but were not waited for.
int zombieChildren() {
    int count = 0;
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (comm) state ppid ...": the command may hold blanks, so read after its last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int ppid = 0;
        if (rest >> state >> ppid && ppid == getpid() && state == 'Z') ++count;
    }
    closedir(proc);
    return count;
}

// Polls, with a generous bound, for something a started program does on its own time.
template <typename Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

std::string singleQuoted(const std::string& text) {
    return "'" + text + "'";
}

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(dir_.Path().string().find('\''), std::string::npos);
        helper_ = dir_.File("write-args");
        // Writes each argument on its own line, then renames, so a reader never sees half a file.
        std::ofstream(helper_)
            << "#!/bin/sh\n"
               "out=\"$1\"; shift\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n";
        std::filesystem::permissions(helper_, std::filesystem::perms::owner_all);
        output_ = dir_.File("args.txt");
    }

    // The arguments the helper received, once it has written them.
    Args received() {
        EXPECT_TRUE(eventually([&] { return std::filesystem::exists(output_); }))
            << "the started program never wrote its arguments";
        std::ifstream in(output_);
        Args lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    testing_support::TempDir dir_;
    std::string helper_;
    std::string output_;
};

struct ArgumentCase {
    const char* name;
    std::string tail;  // what follows the helper and its output file on the command line
    Args expected;
};

class LauncherArgumentTest : public LauncherTest,
                             public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(LauncherArgumentTest, ArgumentsArriveAsSplit) {
    ASSERT_TRUE(platform::launcher().Start(singleQuoted(helper_) + " " + singleQuoted(output_) +
                                           " " + GetParam().tail));
    EXPECT_EQ(received(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, LauncherArgumentTest,
    ::testing::Values(ArgumentCase{"Plain", "one two", {"one", "two"}},
                      ArgumentCase{
                          "BlanksInsideQuotes", "'a file.pdf' \"b  c\"", {"a file.pdf", "b  c"}},
                      ArgumentCase{"ShellWordsStayText",
                                   "'$HOME' '*' ';' touch pwned '`id`'",
                                   {"$HOME", "*", ";", "touch", "pwned", "`id`"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, NothingOnTheLineReachesAShell) {
    std::string marker = dir_.File("pwned");
    ASSERT_TRUE(platform::launcher().Start(singleQuoted(helper_) + " " + singleQuoted(output_) +
                                           " x; touch " + singleQuoted(marker) + " && touch " +
                                           singleQuoted(marker)));
    EXPECT_EQ(received(), (Args{"x;", "touch", marker, "&&", "touch", marker}));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(LauncherTest, FindsTheProgramOnThePath) {
    ASSERT_TRUE(platform::launcher().Start("sh " + singleQuoted(helper_) + " " +
                                           singleQuoted(output_) + " x"));
    EXPECT_EQ(received(), (Args{"x"}));
}

TEST_F(LauncherTest, HandsOverAVeryLongArgumentWhole) {
    std::string longArgument(50000, 'y');
    ASSERT_TRUE(platform::launcher().Start(singleQuoted(helper_) + " " + singleQuoted(output_) +
                                           " " + longArgument));
    EXPECT_EQ(received(), (Args{longArgument}));
}

TEST_F(LauncherTest, LeavesNoZombieBehind) {
    ASSERT_TRUE(
        platform::launcher().Start(singleQuoted(helper_) + " " + singleQuoted(output_) + " x"));
    received();
    EXPECT_TRUE(eventually([] { return zombieChildren() == 0; }));
}

TEST_F(LauncherTest, KeepsThisProgramsOpenFilesToItself) {
    // An inherited descriptor would let the child hold a data file (and its lock) open after this
    // program has closed it.
    constexpr int kLeaked = 57;
    int fd = open(helper_.c_str(), O_RDONLY);  // deliberately without close-on-exec
    ASSERT_GE(fd, 0);
    ASSERT_EQ(dup2(fd, kLeaked), kLeaked);
    close(fd);
    bool started = platform::launcher().Start(
        "sh -c 'for f in /proc/$$/fd/*; do echo \"${f##*/}\"; done > \"$0.part\"; "
        "mv \"$0.part\" \"$0\"' " +
        singleQuoted(output_));
    close(kLeaked);
    ASSERT_TRUE(started);
    Args descriptors = received();
    EXPECT_NE(std::find(descriptors.begin(), descriptors.end(), "0"), descriptors.end());
    EXPECT_EQ(std::find(descriptors.begin(), descriptors.end(), std::to_string(kLeaked)),
              descriptors.end());
}

TEST_F(LauncherTest, ReportsWhatCannotStart) {
    std::string notExecutable = dir_.File("plain.txt");
    std::ofstream(notExecutable) << "not a program\n";
    std::filesystem::permissions(
        notExecutable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string lines[] = {
        singleQuoted(dir_.File("no-such-program")) + " arg",
        "pellmark-test-no-such-program-on-path",
        singleQuoted(notExecutable),
        singleQuoted(dir_.Path().string()),
        "",
        "   ",
        singleQuoted(helper_) + " 'unterminated",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(platform::launcher().Start(line));
    }
}

}  // namespace
