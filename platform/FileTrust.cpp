#include "platform/FileTrust.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// The user database is walked with getpwent, which keeps one position for the whole process.
std::mutex userWalk;

std::string GroupName(gid_t gid) {
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> buffer(65536);
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

bool ListedMemberBesides(gid_t gid, uid_t self) {
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> buffer(65536);
    int err = 0;
    // A group of many members needs a larger buffer.
    while ((err = getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (std::size_t{1} << 26))
        buffer.resize(buffer.size() * 4);
    // A group database that cannot be asked could hide another member.
    if (err != 0 && err != ENOENT && err != ESRCH) return true;
    if (!found) return false;
    for (char** member = found->gr_mem; member && *member; ++member) {
        struct passwd user {};
        struct passwd* known = nullptr;
        std::vector<char> userBuffer(16384);
        // A listed name that is no known user could still become one: it counts as another.
        if (getpwnam_r(*member, &user, userBuffer.data(), userBuffer.size(), &known) != 0 ||
            !known || (known->pw_uid != self && known->pw_uid != 0))
            return true;
    }
    return false;
}

bool PrimaryGroupOfAnother(gid_t gid, uid_t self) {
    std::lock_guard lock(userWalk);
    bool another = false;
    setpwent();
    while (const struct passwd* user = getpwent()) {
        if (user->pw_gid == gid && user->pw_uid != self && user->pw_uid != 0) {
            another = true;
            break;
        }
    }
    endpwent();
    return another;
}

// The status of the folder dir, looked at through an open descriptor; an errno value when it
// cannot be opened as a folder.
int FolderStatus(const std::string& dir, struct stat& status) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = fstat(fd, &status) == 0 ? 0 : errno;
    close(fd);
    return err;
}

// text as one word for a shell: quoted when it holds anything but plain path characters.
std::string ShellWord(const std::string& text) {
    const bool plain = !text.empty() && text.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789/._-+,:@%=") == std::string::npos;
    if (plain) return text;
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

[[noreturn]] void Raise(const std::string& path, int err) {
    throw EInOutError(std::strerror(err) + std::string(": ") + path);
}

}  // namespace

std::string UserName(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return std::string(found->pw_name) + " (" + std::to_string(uid) + ")";
    return std::to_string(uid);
}

bool GroupHasOtherMember(gid_t gid, uid_t self) {
    return ListedMemberBesides(gid, self) || PrimaryGroupOfAnother(gid, self);
}

std::string DistrustReason(const struct stat& status) {
    const uid_t self = geteuid();
    const bool folder = S_ISDIR(status.st_mode);
    if (status.st_uid != self && !(folder && status.st_uid == 0))
        return "it belongs to user " + UserName(status.st_uid);
    // In a sticky folder nobody but a file's owner can remove or rename it.
    if (folder && (status.st_mode & S_ISVTX)) return {};
    if (status.st_mode & S_IWOTH) return "every user may write it";
    if ((status.st_mode & S_IWGRP) && GroupHasOtherMember(status.st_gid, self))
        return "members of group " + GroupName(status.st_gid) + " may write it";
    return {};
}

void RequireTrusted(int fd, const std::string& path) {
    struct stat status {};
    if (fstat(fd, &status) != 0) throw EUntrustedFile(path, std::strerror(errno));
    if (std::string reason = DistrustReason(status); !reason.empty())
        throw EUntrustedFile(path, std::move(reason));
}

int OpenTrustedForReading(const std::string& path, Links links) {
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = open(path.c_str(), flags);
    if (fd < 0) return -1;
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int err = errno;
        close(fd);
        Raise(path, err);
    }
    if (!S_ISREG(status.st_mode)) {
        close(fd);
        throw EInOutError("Not a regular file: " + path);
    }
    try {
        RequireTrusted(fd, path);
    } catch (...) {
        close(fd);
        throw;
    }
    const int open = fcntl(fd, F_GETFL);
    if (open >= 0) fcntl(fd, F_SETFL, open & ~O_NONBLOCK);
    return fd;
}

std::string ReadTrustedFile(const std::string& path, Links links) {
    const int fd = OpenTrustedForReading(path, links);
    if (fd < 0) Raise(path, errno);
    std::string text;
    char buffer[8192];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            close(fd);
            Raise(path, err);
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

std::string FolderDistrustReason(const std::string& dir) {
    struct stat status {};
    if (const int err = FolderStatus(dir, status); err != 0) return std::strerror(err);
    return DistrustReason(status);
}

std::string DataFolderRefusal(const std::string& dir) {
    struct stat status {};
    if (FolderStatus(dir, status) != 0) return {};
    const std::string reason = DistrustReason(status);
    if (reason.empty()) return {};
    const std::string remedy = status.st_uid != geteuid()
                                   ? "Keep the files in a folder of your own."
                                   : "Make it yours alone with: chmod go-w " + ShellWord(dir);
    return "The folder " + dir + " is not used: " + reason +
           ", so another user could put files there that make Pellmark run programs as you. " +
           remedy;
}

void MakePrivateFolder(const std::string& dir) {
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) Raise(dir, errno);
    // Opened without following a link, so the folder checked and given its mode is the one at
    // the name, whoever made it.
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP || err == ENOTDIR) throw EUntrustedFile(dir, "it is not a folder");
        Raise(dir, err);
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int err = errno;
        close(fd);
        Raise(dir, err);
    }
    if (status.st_uid != geteuid()) {
        close(fd);
        throw EUntrustedFile(dir, "it belongs to user " + UserName(status.st_uid));
    }
    if ((status.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0) {
        const int err = errno;
        close(fd);
        Raise(dir, err);
    }
    close(fd);
}

}  // namespace platform
