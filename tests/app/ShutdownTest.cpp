// The built program ends cleanly on a termination signal: it exits normally, its stores are
// written back (a store nothing changed is left as it is) and none of its working files is left
// in its temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/QDB.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ShutdownTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(app_tests::ProgramPath())); }

    pid_t Start() { return program_.Start(); }
    bool WaitUntilUp(pid_t pid) { return program_.WaitUntilUp(pid); }
    static bool WaitForExit(pid_t pid, int& status) {
        return app_tests::ProgramProcess::WaitForExit(pid, status);
    }

    testing_support::TempDir dir_;
    app_tests::ProgramProcess program_{dir_.Path()};
};

TEST_P(ShutdownTest, EndsNormallyWithItsStoresWrittenBack) {
    // A reminder saved by an earlier run must survive this one.
    {
        store::TQDB store;
        store.setFileName((dir_.Path() / "data" / "reminder.qdb").string());
        const std::string block = "x";
        store.AddItem(block.data(), 1, "01/01/2027 Party");
        store.Close();
    }
    const fs::path file = dir_.Path() / "data" / "reminder.qdb";
    const auto written = fs::last_write_time(file);
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilUp(pid));
    // Nothing changed it: the program reads the file itself and makes no working file.
    EXPECT_FALSE(program_.HasWorkingFiles());

    ASSERT_EQ(0, ::kill(pid, GetParam()));
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, status));

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_FALSE(program_.HasWorkingFiles());
    EXPECT_EQ(written, fs::last_write_time(file)) << "a store nothing changed is not written";
    store::TQDB store;
    store.setFileName((dir_.Path() / "data" / "reminder.qdb").string());
    EXPECT_TRUE(store.FindKey("01/01/2027 Party"));
    EXPECT_EQ(1, store.Count());
}

TEST_P(ShutdownTest, AStoreFileReplacedMeanwhileIsKeptWithoutAsking) {
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilUp(pid));
    // Someone else put another store in the file's place while the program had it open.
    const fs::path file = dir_.Path() / "data" / "reminder.qdb";
    {
        store::TQDB theirs;
        theirs.setFileName((dir_.Path() / "theirs.qdb").string());
        theirs.AddItem("y", 1, "02/02/2027 Theirs");
        theirs.Close();
    }
    fs::rename(dir_.Path() / "theirs.qdb", file);

    ASSERT_EQ(0, ::kill(pid, GetParam()));
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, status)) << "it waited for an answer";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_FALSE(program_.HasWorkingFiles());
    store::TQDB store;
    store.setFileName(file.string());
    EXPECT_TRUE(store.FindKey("02/02/2027 Theirs"));
}

INSTANTIATE_TEST_SUITE_P(Signals, ShutdownTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

}  // namespace
