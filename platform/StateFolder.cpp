#include "platform/StateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/FileTrust.h"

namespace platform {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    RaiseErrno(what, path, err);
}

// Makes one folder level; an existing one is no error.
void MakeLevel(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("make the folder", folder, errno);
}

// Makes folder and each missing parent with mode 0700 (as the base directory rules want), then
// makes sure that folder is the user's own and private.
void MakeStateFolder(const std::string& folder) {
    const std::filesystem::path full(FullPath(folder));
    std::filesystem::path level;
    for (const auto& part : full) {
        level /= part;
        struct stat st {};
        if (::stat(level.c_str(), &st) == 0) continue;
        if (errno != ENOENT) Fail("look at", level.string(), errno);
        MakeLevel(level.string());
    }
    MakePrivateFolder(full.string());
}

// Whether the entry at path is no symbolic link and another user cannot have planted it.
bool TrustedEntry(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && DistrustReason(st).empty();
}

// A name of path's folder not yet taken: name, then name-2, name-3 ...
std::string FreeName(FileSystem& files, const std::string& folder, const std::string& name) {
    std::string candidate = (std::filesystem::path(folder) / name).string();
    for (int n = 2; files.Exists(candidate); ++n)
        candidate = (std::filesystem::path(folder) / (name + "-" + std::to_string(n))).string();
    return candidate;
}

// Gives the complete keep at temp its name in folder, and removes the earlier keep it replaces:
// a replaced keep in the same folder leaves its name to the new one (so what was told of it
// stays true), any other name taken gets a free one.
std::string Settle(FileSystem& files, const std::string& temp, const std::string& folder,
                   const std::string& name, const std::string& replacing) {
    struct stat st {};
    const bool here = !replacing.empty() &&
                      std::filesystem::path(replacing).parent_path() == folder &&
                      ::lstat(replacing.c_str(), &st) == 0;
    std::string kept;
    if (!here) {
        kept = FreeName(files, folder, name);
        files.Rename(temp, kept);
    } else if (S_ISDIR(st.st_mode)) {
        // A folder cannot be renamed over another. The two trade places in one step where the
        // file system can (a crash leaves one of them under the name, whole); elsewhere the
        // earlier one steps aside first.
        std::error_code ignored;
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, replacing.c_str(), RENAME_EXCHANGE) ==
            0) {
            std::filesystem::remove_all(temp, ignored);
        } else {
            const std::string aside =
                (std::filesystem::path(folder) / ("." + name + ".old")).string();
            std::filesystem::remove_all(aside, ignored);
            files.Rename(replacing, aside);
            try {
                files.Rename(temp, replacing);
            } catch (...) {
                ::rename(aside.c_str(), replacing.c_str());
                throw;
            }
            std::filesystem::remove_all(aside, ignored);
        }
        kept = replacing;
    } else {
        files.Rename(temp, replacing);
        kept = replacing;
    }
    files.SyncDirectory(folder);
    if (!here && !replacing.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(replacing, ignored);
    }
    return kept;
}

// Tries each folder in turn with keepIn, which returns what it made there.
KeepResult KeepInFirst(const std::string& dataFolder,
                       const std::function<std::string(const std::string& folder)>& keepIn) {
    KeepResult result;
    for (const std::string& folder : KeepFolders(dataFolder)) {
        try {
            MakeStateFolder(folder);
            result.path = keepIn(folder);
            return result;
        } catch (const EUntrustedFile& error) {
            result.refused.push_back({folder, error.Reason()});
        } catch (const FileError& error) {
            result.refused.push_back({folder, CauseInWords(error)});
        } catch (const EInOutError& error) {
            result.refused.push_back({folder, error.what()});
        }
    }
    return result;
}

}  // namespace

std::string StateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/') return (std::filesystem::path(state) / "pellmark").string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return (std::filesystem::path(home) / ".local" / "state" / "pellmark").string();
    return std::string();
}

std::vector<std::string> KeepFolders(const std::string& dataFolder) {
    std::vector<std::string> folders;
    const std::string state = StateFolder();
    if (!state.empty()) folders.push_back(state);
    const std::string fallback =
        (std::filesystem::path(FullPath(dataFolder)) / kDataStateFolderName).string();
    if (std::find(folders.begin(), folders.end(), fallback) == folders.end())
        folders.push_back(fallback);
    return folders;
}

KeepResult KeepFile(FileSystem& files, const std::string& dataFolder, const std::string& name,
                    const std::function<void(File& out)>& write, const std::string& replacing) {
    return KeepInFirst(dataFolder, [&](const std::string& folder) {
        std::string temp;
        auto out = files.CreateUnique(folder, "." + name + ".", temp);
        try {
            write(*out);
            out->Sync();
            out.reset();
            return Settle(files, temp, folder, name, replacing);
        } catch (...) {
            out.reset();
            ::unlink(temp.c_str());
            throw;
        }
    });
}

KeepResult KeepFolder(FileSystem& files, const std::string& dataFolder, const std::string& name,
                      const std::function<void(const std::string& folder)>& fill,
                      const std::string& replacing) {
    return KeepInFirst(dataFolder, [&](const std::string& folder) {
        std::string temp = (std::filesystem::path(folder) / ("." + name + ".")).string() + "XXXXXX";
        if (!::mkdtemp(temp.data())) Fail("make a folder in", folder, errno);
        try {
            fill(temp);
            files.SyncDirectory(temp);
            return Settle(files, temp, folder, name, replacing);
        } catch (...) {
            std::error_code ignored;
            std::filesystem::remove_all(temp, ignored);
            throw;
        }
    });
}

std::string DescribeRefused(const std::vector<RefusedFolder>& refused) {
    std::string text;
    for (const RefusedFolder& r : refused) {
        if (!text.empty()) text += "; ";
        text += r.folder + " (" + r.cause + ")";
    }
    return text;
}

std::vector<std::string> KeptEntries(const std::string& dataFolder, const std::string& prefix) {
    std::vector<std::string> entries;
    for (const std::string& folder : KeepFolders(dataFolder)) {
        if (!TrustedEntry(folder)) continue;
        DIR* listing = ::opendir(folder.c_str());
        if (!listing) continue;
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(listing)) {
            const std::string entry = e->d_name;
            // A keep under way has a name of its own that starts with a dot.
            if (entry.empty() || entry[0] == '.' || entry.compare(0, prefix.size(), prefix) != 0)
                continue;
            names.push_back(entry);
        }
        ::closedir(listing);
        std::sort(names.begin(), names.end());
        for (const std::string& entry : names) {
            const std::string path = (std::filesystem::path(folder) / entry).string();
            if (TrustedEntry(path)) entries.push_back(path);
        }
    }
    return entries;
}

void RemoveKept(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) Fail("remove", path, error.value());
}

}  // namespace platform
