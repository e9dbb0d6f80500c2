#include "app/DataDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The stores whose presence makes a folder a data directory.
constexpr const char* kStoreNames[] = {"reminder.qdb", "Events.qdb", "address.qdb"};

bool HoldsAStore(const fs::path& dir) {
    std::error_code ignored;
    for (const char* name : kStoreNames)
        if (fs::is_regular_file(dir / name, ignored)) return true;
    return false;
}

}  // namespace

TDataDirectoryChoice ChooseDataDirectory(const std::optional<std::string>& named,
                                         const fs::path& current, const char* xdgDataHome,
                                         const char* home) {
    TDataDirectoryChoice choice;
    if (named) {
        choice.why = TDataDirectoryChoice::TWhy::Named;
        choice.dir = (current / *named).lexically_normal();
        return choice;
    }
    if (HoldsAStore(current)) {
        choice.why = TDataDirectoryChoice::TWhy::CurrentFolder;
        choice.dir = current;
        return choice;
    }
    choice.dir = UserDataDirectory(xdgDataHome, home);
    if (choice.dir.empty()) {
        choice.error =
            "no data directory: neither XDG_DATA_HOME nor HOME names an absolute folder; "
            "give one with --data-dir DIR";
        return choice;
    }
    choice.why = TDataDirectoryChoice::TWhy::UserDataDirectory;
    return choice;
}

fs::path UserDataDirectory(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    fs::path base;
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        base = xdgDataHome;
    else if (home && fs::path(home).is_absolute())
        base = fs::path(home) / ".local" / "share";
    return base.empty() ? base : (base / "pellmark").lexically_normal();
}

bool IsUserDataDirectory(const fs::path& dir, const char* xdgDataHome, const char* home) {
    const fs::path user = UserDataDirectory(xdgDataHome, home);
    std::error_code missing;
    return !user.empty() && fs::equivalent(dir, user, missing);
}

bool EnterDataDirectory(const fs::path& dir, std::string& error) {
    std::error_code failed;
    if (!fs::is_directory(dir, failed)) {
        if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), failed);
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "the data directory " + dir.string() +
                    " could not be made: " + std::strerror(errno);
            return false;
        }
    }
    if (::chdir(dir.c_str()) != 0) {
        error =
            "the data directory " + dir.string() + " could not be entered: " + std::strerror(errno);
        return false;
    }
    return true;
}
