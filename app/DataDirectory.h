// Where the program keeps its files: the directory named on the command line; else the current
// folder, when it holds one of the program's stores (a data directory someone started it in);
// else the user's data directory, $XDG_DATA_HOME/pellmark (~/.local/share/pellmark when unset),
// where the menu entry starts it. No Qt here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct TDataDirectoryChoice {
    enum class TWhy { Named, CurrentFolder, UserDataDirectory, None };
    TWhy why = TWhy::None;
    std::filesystem::path dir;  // absolute; empty when none could be chosen
    std::string error;          // why none could be chosen
};

// named: --data-dir as given; xdgDataHome and home: the environment's values (null when unset).
TDataDirectoryChoice ChooseDataDirectory(const std::optional<std::string>& named,
                                         const std::filesystem::path& current,
                                         const char* xdgDataHome, const char* home);

// The user's data directory, $XDG_DATA_HOME/pellmark (~/.local/share/pellmark when that is unset or
// relative); empty when neither names an absolute folder.
std::filesystem::path UserDataDirectory(const char* xdgDataHome, const char* home);

// Whether dir is the user's data directory (the same folder, by whatever path), which holds the
// program's name on the session bus.
bool IsUserDataDirectory(const std::filesystem::path& dir, const char* xdgDataHome,
                         const char* home);

// Makes the directory when missing (private, mode 0700: it holds a person's reminders and
// addresses) and makes it the current directory; false with the cause in error otherwise.
bool EnterDataDirectory(const std::filesystem::path& dir, std::string& error);
