// The built program ends cleanly on a termination signal: it exits normally, its stores are
// written back and none of its working files is left in its temporary directory.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "store/QDB.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The program beside this test binary's build tree (app/pellmark), or PELLMARK_BINARY.
fs::path ProgramPath() {
    if (const char* given = std::getenv("PELLMARK_BINARY")) return given;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "pellmark";
}

// Working files anywhere under dir (the program keeps them in a folder of its own there).
bool HasWorkingFiles(const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("QDB", 0) == 0 || name.rfind("QIX", 0) == 0) return true;
    }
    return false;
}

class ShutdownTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        for (const char* sub : {"data", "tmp", "config"}) fs::create_directory(dir_.Path() / sub);
    }

    // Starts the program in the data directory with its own temporary and settings directories.
    pid_t Start() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("TMPDIR=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
                entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
                entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("TMPDIR=" + (dir_.Path() / "tmp").string());
        env.push_back("XDG_CONFIG_HOME=" + (dir_.Path() / "config").string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = ProgramPath().string();
        char* argv[] = {program.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, (dir_.Path() / "data").c_str());
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // Up means: the reminder store exists and the program works on it in its temporary directory.
    bool WaitUntilUp(pid_t pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(dir_.Path() / "data" / "reminder.qdb") &&
                HasWorkingFiles(dir_.Path() / "tmp"))
                return true;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;  // it ended by itself
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // False when it has not ended within a minute (then it is killed): it hung, on a question
    // nobody can answer, say.
    static bool WaitForExit(pid_t pid, int& status) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return false;
    }

    testing_support::TempDir dir_;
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
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilUp(pid));

    ASSERT_EQ(0, ::kill(pid, GetParam()));
    int status = 0;
    ASSERT_TRUE(WaitForExit(pid, status));

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_FALSE(HasWorkingFiles(dir_.Path() / "tmp"));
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
    EXPECT_FALSE(HasWorkingFiles(dir_.Path() / "tmp"));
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
