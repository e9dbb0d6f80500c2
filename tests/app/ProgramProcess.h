// Runs the built program as a separate process, the way a desktop would: in a data directory of
// its own, with its own temporary and settings directories (all under one test directory), on the
// offscreen platform unless told otherwise. Its standard error goes to a file the test can read.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"

extern char** environ;

namespace app_tests {

namespace fs = std::filesystem;

// The program beside this test binary's build tree (app/pellmark), or PELLMARK_BINARY.
inline fs::path ProgramPath() {
    if (const char* given = std::getenv("PELLMARK_BINARY")) return given;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "pellmark";
}

// Working files anywhere under dir (the program keeps them in a folder of its own there).
inline bool HasWorkingFiles(const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("QDB", 0) == 0 || name.rfind("QIX", 0) == 0) return true;
    }
    return false;
}

class ProgramProcess {
  public:
    explicit ProgramProcess(const fs::path& root) : root_(root) {
        for (const char* sub : {"data", "tmp", "config", "runtime"})
            fs::create_directory(root_ / sub);
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
    }

    fs::path Data() const { return root_ / "data"; }
    fs::path Tmp() const { return root_ / "tmp"; }

    fs::path Home() const { return root_ / "home"; }

    // Starts the program in the data directory, naming it; -1 when it could not be started. A
    // display is given (the offscreen platform) unless withDisplay is false, which leaves none.
    pid_t Start(bool withDisplay = true) const {
        return StartWith({"--data-dir", Data().string()}, Data(), withDisplay);
    }

    // Starts the program with these arguments in the folder `in`; its home is Home() (made
    // here), its standard output goes to stdout.txt.
    pid_t StartWith(std::vector<std::string> arguments, const fs::path& in,
                    bool withDisplay = true) const {
        fs::create_directories(Home());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool dropped = false;
            for (const char* name :
                 {"TMPDIR=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=", "DISPLAY=",
                  "WAYLAND_DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=", "HOME=", "XDG_DATA_HOME=",
                  "XDG_STATE_HOME="})
                dropped = dropped || entry.rfind(name, 0) == 0;
            if (!dropped) env.push_back(entry);
        }
        env.push_back("TMPDIR=" + Tmp().string());
        env.push_back("XDG_CONFIG_HOME=" + (root_ / "config").string());
        env.push_back("XDG_RUNTIME_DIR=" + (root_ / "runtime").string());
        env.push_back("HOME=" + Home().string());
        if (withDisplay) env.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = ProgramPath().string();
        std::vector<char*> argv = {program.data()};
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, in.c_str());
        const std::string output = (root_ / "stdout.txt").string();
        const std::string errors = (root_ / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        pid_t pid = -1;
        const int rc =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // Working files in its temporary or runtime directory.
    bool HasWorkingFiles() const { return app_tests::HasWorkingFiles(root_); }

    // Up means: the reminder store exists and the program has it open, holding its lock (it
    // makes working files only once it changes the store). The store is looked for in data,
    // Data() unless given.
    bool WaitUntilUp(pid_t pid, const fs::path& data = {}) const {
        const fs::path where = data.empty() ? Data() : data;
        const std::string lock = platform::StoreLockPath((where / "reminder.qdb").string());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(where / "reminder.qdb") && platform::LockHolder(lock) == pid)
                return true;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;  // it ended by itself
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // False when it has not ended within the limit (then it is killed): it hung, on a question
    // nobody can answer, say.
    static bool WaitForExit(pid_t pid, int& status,
                            std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return false;
    }

    std::string Errors() const { return ReadText(root_ / "stderr.txt"); }
    std::string Output() const { return ReadText(root_ / "stdout.txt"); }

  private:
    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
};

}  // namespace app_tests
