#include "app/AutostartEntry.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLauncherName = "pellmark-launch";

// The first word of an Exec value: the program, quoted or not.
std::string ExecProgram(const std::string& value) {
    std::size_t start = value.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    if (value[start] == '"') {
        const std::size_t end = value.find('"', start + 1);
        return value.substr(start + 1, end == std::string::npos ? end : end - start - 1);
    }
    const std::size_t end = value.find_first_of(" \t", start);
    return value.substr(start, end == std::string::npos ? end : end - start);
}

}  // namespace

fs::path AutostartDirectory(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
    if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
        return fs::path(xdgConfigHome) / "autostart";
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".config" / "autostart";
    return {};
}

bool StartsOurLauncher(const std::string& entryText) {
    std::istringstream lines(entryText);
    std::string line;
    bool inMainGroup = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.rfind("Exec", 0) != 0) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || line.find_first_not_of(" \t", 4) != equals) continue;
        return fs::path(ExecProgram(line.substr(equals + 1))).filename() == kLauncherName;
    }
    return false;
}

std::string ReplaceOldAutostartEntry(const fs::path& dir, std::string& error) {
    if (dir.empty()) return {};
    const fs::path old = dir / kOldAutostartEntryName;
    const fs::path current = dir / kAutostartEntryName;
    std::error_code status;
    if (!fs::is_regular_file(fs::symlink_status(old, status))) return {};
    std::ifstream in(old, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error = "cannot read " + old.string();
        return {};
    }
    if (!StartsOurLauncher(text.str())) return {};
    if (fs::exists(fs::symlink_status(current, status))) {
        if (!fs::remove(old, status)) {
            error = "cannot remove " + old.string() + ": " + status.message();
            return {};
        }
        return "removed the old login entry " + old.string() + "; " + current.string() +
               " starts the program";
    }
    fs::rename(old, current, status);
    if (status) {
        error =
            "cannot rename " + old.string() + " to " + current.string() + ": " + status.message();
        return {};
    }
    return "renamed the login entry " + old.string() + " to " + current.string();
}
