// The user's login entry, ~/.config/autostart/org.pellmark.Pellmark.desktop: named as the menu
// entry and the program's bus name are. Earlier versions wrote it as pellmark.desktop; an entry of
// that name which starts our launcher is ours, and is renamed to the new name (keeping what the
// user or their desktop changed in it), or removed where the new one is there already, so that
// the program never starts twice at login. An entry of that name starting anything else is left
// alone. No Qt here.
#pragma once

#include <filesystem>
#include <string>

inline constexpr const char* kAutostartEntryName = "org.pellmark.Pellmark.desktop";
inline constexpr const char* kOldAutostartEntryName = "pellmark.desktop";

// The user's autostart folder: $XDG_CONFIG_HOME/autostart, ~/.config/autostart when that is
// unset or relative; empty when neither names an absolute folder.
std::filesystem::path AutostartDirectory(const char* xdgConfigHome, const char* home);

// Whether the desktop entry's Exec starts the launcher the desktop entries use (pellmark-launch,
// from any folder).
bool StartsOurLauncher(const std::string& entryText);

// Replaces the old entry in dir as described above. Returns what was done, in words, for the
// caller to say (empty when nothing was there to replace); error receives the cause when the
// file system refused.
std::string ReplaceOldAutostartEntry(const std::filesystem::path& dir, std::string& error);
