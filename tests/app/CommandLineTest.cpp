// The program's command line: where its files are kept (a folder named with --data-dir, a folder
// that holds a store, else the user's data directory), and --help and --version, which need no
// display and make no file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "store/QDB.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using TWhy = TDataDirectoryChoice::TWhy;

struct ChoiceCase {
    const char* name;
    std::optional<std::string> named;
    const char* storeInCurrent;  // a file made in the current folder first, or null
    const char* xdgDataHome;
    const char* home;
    TWhy why;
    const char* dir;  // expected, absolute
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirectoryChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DataDirectoryChoiceTest, ChoosesTheFolder) {
    const ChoiceCase& c = GetParam();
    testing_support::TempDir dir;
    const fs::path current = dir.Path() / "cur";
    fs::create_directory(current);
    if (c.storeInCurrent) std::ofstream(current / c.storeInCurrent) << "QDB";
    const TDataDirectoryChoice choice =
        ChooseDataDirectory(c.named, current, c.xdgDataHome, c.home);
    EXPECT_EQ(c.why, choice.why);
    const std::string expected = std::string(c.dir) == "./" ? current.string()
                                 : c.dir[0] == '.'          ? (current / (c.dir + 2)).string()
                                                            : c.dir;
    EXPECT_EQ(expected, choice.dir.string());
    EXPECT_EQ(c.why == TWhy::None, !choice.error.empty()) << choice.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryChoiceTest,
    ::testing::Values(
        ChoiceCase{"named_absolute", "/srv/r", "reminder.qdb", "/x", "/h", TWhy::Named, "/srv/r"},
        // "./" marks a path under the current folder
        ChoiceCase{"named_relative", "mine/../data", nullptr, "/x", "/h", TWhy::Named, "./data"},
        ChoiceCase{"current_with_reminders", std::nullopt, "reminder.qdb", "/x", "/h",
                   TWhy::CurrentFolder, "./"},
        ChoiceCase{"current_with_addresses_only", std::nullopt, "address.qdb", "/x", "/h",
                   TWhy::CurrentFolder, "./"},
        ChoiceCase{"current_with_other_files", std::nullopt, "notes.txt", "/x/", "/h",
                   TWhy::UserDataDirectory, "/x/pellmark"},
        ChoiceCase{"home_when_unset", std::nullopt, nullptr, nullptr, "/h", TWhy::UserDataDirectory,
                   "/h/.local/share/pellmark"},
        ChoiceCase{"relative_data_home_ignored", std::nullopt, nullptr, "rel", "/h",
                   TWhy::UserDataDirectory, "/h/.local/share/pellmark"},
        ChoiceCase{"nothing_to_go_by", std::nullopt, nullptr, nullptr, nullptr, TWhy::None, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramOptionsTest, TakesItsOwnOptionsAndLeavesTheRestForQt) {
    char program[] = "pellmark", style[] = "-style", fusion[] = "fusion", dataDir[] = "--data-dir",
         dir[] = "/d", version[] = "--version";
    char* argv[] = {program, style, fusion, dataDir, dir, version};
    const TProgramOptions options = ReadProgramOptions(6, argv);
    EXPECT_TRUE(options.error.empty());
    EXPECT_TRUE(options.version);
    EXPECT_FALSE(options.help);
    EXPECT_EQ("/d", options.dataDir.value_or(""));
    ASSERT_EQ(4u, options.rest.size());
    EXPECT_STREQ("-style", options.rest[1]);
    EXPECT_STREQ("fusion", options.rest[2]);
    EXPECT_EQ(nullptr, options.rest[3]);

    char joined[] = "--data-dir=/e";
    char* argv2[] = {program, joined};
    EXPECT_EQ("/e", ReadProgramOptions(2, argv2).dataDir.value_or(""));
    char* argv3[] = {program, dataDir};
    EXPECT_FALSE(ReadProgramOptions(2, argv3).error.empty());
}

// The built program, as a separate process.
class ProgramCommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(app_tests::ProgramPath()));
        fs::create_directory(empty_);
    }

    // Everything under the test's folder apart from what the harness itself makes.
    std::vector<std::string> MadeFiles() const {
        std::vector<std::string> made;
        for (const auto& e : fs::recursive_directory_iterator(dir_.Path())) {
            const std::string name = e.path().filename().string();
            if (name != "stdout.txt" && name != "stderr.txt" && !e.is_directory())
                made.push_back(e.path().string());
        }
        return made;
    }

    int RunToEnd(std::vector<std::string> arguments, bool withDisplay) {
        const pid_t pid = program_.StartWith(std::move(arguments), empty_, withDisplay);
        int status = 0;
        EXPECT_TRUE(app_tests::ProgramProcess::WaitForExit(pid, status));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Started without options in the folder empty_, it comes up with its store in data and ends on
    // a termination signal.
    bool StartsAndEnds(const fs::path& data) {
        const pid_t pid = program_.StartWith({}, empty_);
        if (pid <= 0 || !program_.WaitUntilUp(pid, data)) return false;
        int status = 0;
        return ::kill(pid, SIGTERM) == 0 && app_tests::ProgramProcess::WaitForExit(pid, status);
    }

    testing_support::TempDir dir_;
    app_tests::ProgramProcess program_{dir_.Path()};
    fs::path empty_ = dir_.Path() / "somewhere";
};

TEST_F(ProgramCommandLineTest, HelpAndVersionNeedNoDisplayAndMakeNoFile) {
    EXPECT_EQ(0, RunToEnd({"--help"}, /*withDisplay=*/false)) << program_.Errors();
    EXPECT_EQ(0, RunToEnd({"--version"}, /*withDisplay=*/false)) << program_.Errors();
    EXPECT_EQ(0u, program_.Output().rfind("Usage: pellmark", 0));
    EXPECT_NE(std::string::npos, program_.Output().find("--data-dir DIR"));
    EXPECT_NE(std::string::npos, program_.Output().find("\npellmark " PELLMARK_VERSION "\n"));
    EXPECT_EQ("", program_.Errors());
    EXPECT_EQ(std::vector<std::string>{}, MadeFiles());
    EXPECT_FALSE(fs::exists(program_.Home() / ".local"));
}

TEST_F(ProgramCommandLineTest, AWrongOptionIsAUsageError) {
    EXPECT_EQ(2, RunToEnd({"--data-dir"}, /*withDisplay=*/false));
    EXPECT_NE(std::string::npos, program_.Errors().find("--data-dir needs a directory"));
    EXPECT_EQ(std::vector<std::string>{}, MadeFiles());
}

// Started by hand in a folder of no data files, the program keeps its files where the menu
// entry's start keeps them, says so, and leaves the folder alone.
TEST_F(ProgramCommandLineTest, AFolderWithoutStoresLeadsToTheUserDataDirectory) {
    const fs::path data = program_.Home() / ".local" / "share" / "pellmark";
    ASSERT_TRUE(StartsAndEnds(data)) << program_.Errors();
    EXPECT_TRUE(fs::is_empty(empty_));
    struct stat st {};
    ASSERT_EQ(0, ::stat(data.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);
    const std::string said = program_.Errors();
    EXPECT_NE(std::string::npos, said.find(empty_.string() + " holds no reminder.qdb")) << said;
    EXPECT_NE(std::string::npos, said.find("kept in " + data.string())) << said;
}

TEST_F(ProgramCommandLineTest, AFolderHoldingTheRemindersIsUsedQuietly) {
    {
        store::TQDB store;
        store.setFileName((empty_ / "reminder.qdb").string());
        store.AddItem("x", 1, "01/01/2027 Party");
        store.Close();
    }
    ASSERT_TRUE(StartsAndEnds(empty_)) << program_.Errors();
    EXPECT_FALSE(fs::exists(program_.Home() / ".local"));
    EXPECT_EQ(std::string::npos, program_.Errors().find("holds no"));
}

}  // namespace
