// Where the program keeps what a run could not put in its own files and what must outlive that
// run: changes a store could not write back, typing kept at an ending that could not ask. The
// state folder ($XDG_STATE_HOME/pellmark, else ~/.local/state/pellmark) survives logout and
// reboot; when it takes nothing, the data folder's own ".pellmark-state" is tried. Both folders
// are the user's alone (mode 0700, made and checked as platform/FileTrust.h says), and so is
// every file kept in them (0600). A keep that no
// folder takes names every folder tried and why each refused. Owned by the platform layer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace platform {

// The fallback's name inside the data folder.
inline constexpr const char* kDataStateFolderName = ".pellmark-state";

// $XDG_STATE_HOME/pellmark when XDG_STATE_HOME is an absolute path, else
// $HOME/.local/state/pellmark; empty when HOME is not set either.
std::string StateFolder();

// The folders a keep tries, in order: StateFolder() when known, then
// dataFolder/.pellmark-state.
std::vector<std::string> KeepFolders(const std::string& dataFolder);

// A folder that took nothing, and why, in words ("no space left on device").
struct RefusedFolder {
    std::string folder;
    std::string cause;
};

struct KeepResult {
    std::string path;                    // what was made; empty when no folder took it
    std::vector<RefusedFolder> refused;  // the folders that refused it, in the order tried
    bool Kept() const { return !path.empty(); }
};

// Keeps a new file in the first of KeepFolders(dataFolder) that takes it whole: write fills it
// (mode 0600) under a temporary name, and once it is complete and synced it is given name, or
// name-2, name-3 ... when that is taken. A folder where any step fails (write throws FileError)
// is left as it was, and the next one is tried. replacing, when given, is an earlier keep that
// the new one holds all of: it goes once the new one is complete, and when it is in the same
// folder the new one takes its name, so that what was told of it stays true.
KeepResult KeepFile(FileSystem& files, const std::string& dataFolder, const std::string& name,
                    const std::function<void(File& out)>& write,
                    const std::string& replacing = std::string());

// The same for a folder of files: fill makes them in the new folder (mode 0700) it is handed,
// and the folder takes name (or replacing's) once fill has returned.
KeepResult KeepFolder(FileSystem& files, const std::string& dataFolder, const std::string& name,
                      const std::function<void(const std::string& folder)>& fill,
                      const std::string& replacing = std::string());

// The refusals in one line: "/home/u/.local/state/pellmark (no space left on device);
// /home/u/data/.pellmark-state (permission denied)".
std::string DescribeRefused(const std::vector<RefusedFolder>& refused);

// What is kept under names starting with prefix in KeepFolders(dataFolder), in the order of the
// folders and, in each, of the names. Only what another local user cannot have planted or
// changed is listed (platform/FileTrust.h: an entry that is no symbolic link, in a folder, both
// trusted); the temporary names of keeps under way are not.
std::vector<std::string> KeptEntries(const std::string& dataFolder, const std::string& prefix);

// Removes a kept file, or a kept folder with the files in it; what is gone already is no error.
// Throws FileError naming what could not be removed.
void RemoveKept(const std::string& path);

}  // namespace platform
