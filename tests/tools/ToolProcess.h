// Starting pellmark-qdb (or any program) as a process of its own, for the tests that kill it,
// race several against each other or run it as another user. The tool is found beside the test
// binary's folder in the build tree (build/tools/pellmark-qdb).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

inline std::filesystem::path ToolBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" /
           "pellmark-qdb";
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits (up to about five seconds) until process pid sits in a read of its standard input, as a
// writing command does once it has opened its store; false when it never got there.
inline bool WaitUntilReadingInput(pid_t pid) {
    const std::string syscall = "/proc/" + std::to_string(pid) + "/syscall";
    for (int i = 0; i < 5000; ++i) {
        // "0 0x0 ...": the read system call on descriptor 0.
        if (ReadWhole(syscall).rfind("0 0x0 ", 0) == 0) return true;
        ::usleep(1000);
    }
    return false;
}

// How a process ended.
struct Ending {
    bool killed = false;  // by a signal
    int status = -1;      // the exit status when not killed
};

// A started process with its standard input from a file (or the read end of a pipe) and its
// output and errors in files.
class Process {
  public:
    // argv[0] is the program; env entries ("NAME=value") are added to this process's own.
    // stdinFd, when not -1, becomes the child's standard input (else inPath is opened).
    Process(const std::vector<std::string>& argv, const std::string& dir, const std::string& inPath,
            const std::string& outPath, const std::string& errPath,
            const std::vector<std::string>& env = {}, int stdinFd = -1)
        : outPath_(outPath), errPath_(errPath) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdinFd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
        } else {
            posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        std::vector<std::string> args = argv;
        std::vector<char*> a;
        for (std::string& s : args) a.push_back(s.data());
        a.push_back(nullptr);
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) vars.emplace_back(*e);
        vars.insert(vars.end(), env.begin(), env.end());
        std::vector<char*> e;
        for (std::string& s : vars) e.push_back(s.data());
        e.push_back(nullptr);
        if (const int rc =
                posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, a.data(), e.data());
            rc != 0) {
            pid_ = -1;
            spawnError_ = rc;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    pid_t Pid() const { return pid_; }
    void Kill() const { ::kill(pid_, SIGKILL); }
    Ending Wait() {
        if (waited_) return ending_;
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
            ending_.killed = WIFSIGNALED(status);
            ending_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        waited_ = true;
        return ending_;
    }
    // The errno of a failed start, 0 when it started.
    int SpawnError() const { return spawnError_; }
    std::string Out() const { return ReadWhole(outPath_); }
    std::string Err() const { return ReadWhole(errPath_); }

  private:
    pid_t pid_ = -1;
    int spawnError_ = 0;
    bool waited_ = false;
    Ending ending_;
    std::string outPath_;
    std::string errPath_;
};

}  // namespace testing_support
