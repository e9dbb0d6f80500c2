#include "platform/Launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Inside double quotes a backslash only escapes the characters that would otherwise end or change
// the quoted text; before anything else it stays as it is, as a shell keeps it.
bool escapableInDoubleQuotes(char c) {
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

// Waits for exactly this child so that it never lingers as a zombie. A thread per child keeps the
// UI thread free and leaves SIGCHLD alone, which other parts of the process may rely on.
void reapInBackground(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the child is reaped when the program ends, which is all we can do
        // without blocking here.
    }
}

class SpawnAttributes {
  public:
    SpawnAttributes() {
        posix_spawnattr_init(&attr_);
        // The child starts with no blocked signals and default handlers, whatever this process
        // (or a toolkit thread) has set for itself.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr_, &none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigdefault(&attr_, &all);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attr_; }

  private:
    posix_spawnattr_t attr_;
};

class SpawnFileActions {
  public:
    SpawnFileActions() {
        posix_spawn_file_actions_init(&actions_);
        // Only the standard streams go to the child: an inherited data file would keep its lock
        // alive in the child after this program has closed it.
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

class SpawnLauncher final : public Launcher {
  public:
    bool Start(const std::string& commandLine) override {
        std::vector<std::string> arguments;
        if (!SplitCommandLine(commandLine, arguments)) return false;
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);

        SpawnAttributes attributes;
        SpawnFileActions actions;
        pid_t pid = 0;
        // glibc starts the child with a vfork-like clone and hands back the exec's error, so a
        // program that is missing or not executable fails here rather than in a lost child.
        if (posix_spawnp(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ) != 0)
            return false;
        reapInBackground(pid);
        return true;
    }
};

Launcher* installed = nullptr;

}  // namespace

bool SplitCommandLine(const std::string& commandLine, std::vector<std::string>& arguments) {
    arguments.clear();
    std::string current;
    bool inArgument = false;  // an argument has begun, even if it is still empty ("")
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        char c = commandLine[i];
        if (isBlank(c)) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == '\'') {
            std::size_t end = commandLine.find('\'', i + 1);
            if (end == std::string::npos) return false;
            current.append(commandLine, i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            std::size_t j = i + 1;
            for (; j < commandLine.size() && commandLine[j] != '"'; ++j) {
                if (commandLine[j] == '\\' && j + 1 < commandLine.size() &&
                    escapableInDoubleQuotes(commandLine[j + 1]))
                    ++j;
                current += commandLine[j];
            }
            if (j >= commandLine.size()) return false;
            i = j;
        } else if (c == '\\') {
            // A backslash at the very end has nothing to escape: the line is unfinished.
            if (i + 1 >= commandLine.size()) return false;
            current += commandLine[++i];
        } else {
            current += c;
        }
    }
    if (inArgument) arguments.push_back(std::move(current));
    return !arguments.empty();
}

Launcher& launcher() {
    static SpawnLauncher real;
    return installed ? *installed : real;
}

void setLauncherForTesting(Launcher* launcher) {
    installed = launcher;
}

}  // namespace platform
