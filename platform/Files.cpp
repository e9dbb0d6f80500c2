#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <vector>

namespace platform {

int FileErrorCodeFromErrno(int err) {
    switch (err) {
        case ENOENT:
            return kFileNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case EWOULDBLOCK:
            return kFileInUse;
        case EACCES:
        case EPERM:
        case EROFS:
            return kAccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDiskFull;
        default:
            return -(1000 + err);
    }
}

std::string CauseInWords(int code, int err) {
    if (err == 0 && code <= -1000) err = -(code + 1000);
    if (err != 0) {
        std::string text = std::strerror(err);
        // "Input/output error" reads as part of a sentence; a name such as "I/O" would not.
        if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
            std::islower(static_cast<unsigned char>(text[1])))
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }
    switch (code) {
        case kFileNotFound:
            return "no such file";
        case kPathNotFound:
            return "no such folder";
        case kTooManyOpenFiles:
            return "too many open files";
        case kFileInUse:
            return "in use by another program";
        case kAccessDenied:
            return "permission denied";
        case kTempDirMissing:
            return "the temporary folder does not exist";
        case kNotRegularFile:
            return "not a regular file";
        case kDiskFull:
            return "no space left on device";
        default:
            return "cause unknown";
    }
}

std::string CauseInWords(const FileError& error) {
    return CauseInWords(error.Code(), error.Errno());
}

void RaiseWriteError(const File& file) {
    const int err = file.WriteErrno() ? file.WriteErrno() : (file.WriteError() ? 0 : ENOSPC);
    const int code = file.WriteError() ? file.WriteError() : kDiskFull;
    throw FileError(code, "write " + file.Path() + ": " + CauseInWords(code, err), file.Path(),
                    err);
}

void RaiseErrno(const std::string& what, const std::string& path, int err) {
    throw FileError(FileErrorCodeFromErrno(err), what + " " + path + ": " + std::strerror(err),
                    path, err);
}

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    RaiseErrno(what, path, err);
}

[[noreturn]] void FailNotRegular(const std::string& path) {
    throw FileError(kNotRegularFile, "The file " + path + " is not a regular file", path);
}

// Refuses anything but a regular file: opened with O_NONBLOCK, a FIFO or a device does not hang
// the open, and is turned away here before anything reads from it.
void RequireRegular(int fd, const std::string& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        Fail("stat", path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        FailNotRegular(path);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Whether the open file fd is still the one at path (a lock file removed and made anew by
// another process between our open and our lock is not the lock any longer).
bool StillAt(int fd, const std::string& path) {
    struct stat held {
    }, there{};
    if (::fstat(fd, &held) != 0 || ::lstat(path.c_str(), &there) != 0) return false;
    return held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

// The process id written in a lock file; 0 when there is none yet.
long ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    return std::strtol(text, nullptr, 10);
}

// Keeps its own position and reads and writes at it (pread, pwrite), so that a seek costs no
// system call: the store seeks before every item it reads.
class PosixFile final : public File {
  public:
    PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixFile() override { ::close(fd_); }  // closing drops the advisory lock
    int Descriptor() const override { return fd_; }

    const std::string& Path() const override { return path_; }

    std::size_t Read(void* buffer, std::size_t n) override {
        std::size_t done = 0;
        while (done < n) {
            ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + done, n - done,
                                static_cast<off_t>(position_ + static_cast<std::int64_t>(done)));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) Fail("read", path_, errno);
            if (r == 0) break;
            done += static_cast<std::size_t>(r);
        }
        position_ += static_cast<std::int64_t>(done);
        return done;
    }

    std::size_t Write(const void* buffer, std::size_t n) override {
        std::size_t done = 0;
        writeError_ = 0;
        writeErrno_ = 0;
        while (done < n) {
            ssize_t w = ::pwrite(fd_, static_cast<const char*>(buffer) + done, n - done,
                                 static_cast<off_t>(position_ + static_cast<std::int64_t>(done)));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                writeErrno_ = w < 0 ? errno : ENOSPC;
                writeError_ = FileErrorCodeFromErrno(writeErrno_);
                break;
            }
            done += static_cast<std::size_t>(w);
        }
        position_ += static_cast<std::int64_t>(done);
        return done;
    }

    int WriteError() const override { return writeError_; }
    int WriteErrno() const override { return writeErrno_; }

    void Seek(std::int64_t position) override {
        if (position < 0) Fail("seek", path_, EINVAL);
        position_ = position;
    }

    std::int64_t Position() override { return position_; }

    std::int64_t Size() override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) Fail("stat", path_, errno);
        return st.st_size;
    }

    void Sync() override {
        if (::fsync(fd_) != 0) Fail("sync", path_, errno);
    }

  private:
    int fd_;
    std::string path_;
    std::int64_t position_ = 0;
    int writeError_ = 0;
    int writeErrno_ = 0;
};

// Opens and locks; a file another opener holds is refused rather than waited for.
std::unique_ptr<File> OpenLocked(const std::string& path, int flags, mode_t mode) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW))
        throw FileError(kAccessDenied, "open " + path + ": a symbolic link stands at its name",
                        path, ELOOP);
    if (fd < 0) Fail("open", path, errno);
    RequireRegular(fd, path);
    // Readers share the file (two reading commands at once); a writer has it alone.
    const int lock = (flags & O_ACCMODE) == O_RDONLY ? LOCK_SH : LOCK_EX;
    if (::flock(fd, lock | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        Fail("lock", path, err);
    }
    if ((flags & O_CREAT) && ::ftruncate(fd, 0) != 0) {
        // Truncated only once the lock is ours, so a file in use is never cut short.
        int err = errno;
        ::close(fd);
        Fail("truncate", path, err);
    }
    return std::make_unique<PosixFile>(fd, path);
}

std::string RandomSuffix() {
    static std::mt19937_64 engine{std::random_device{}()};
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s;
    for (int i = 0; i < 6; ++i) s += kDigits[engine() % 36];
    return s;
}

}  // namespace

std::unique_ptr<File> PosixFileSystem::OpenExclusive(const std::string& path, OpenMode mode) {
    switch (mode) {
        case OpenMode::Read:
            return OpenLocked(path, O_RDONLY, 0);
        case OpenMode::ReadWrite:
            return OpenLocked(path, O_RDWR, 0);
        case OpenMode::Create:
            return OpenLocked(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    }
    return nullptr;
}

namespace {
// Locks a file just created as fd; one that cannot be locked is removed again.
std::unique_ptr<File> LockNewFile(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(path.c_str());
        Fail("lock", path, err);
    }
    return std::make_unique<PosixFile>(fd, path);
}
}  // namespace

std::unique_ptr<File> PosixFileSystem::CreateUnique(const std::string& dir,
                                                    const std::string& prefix, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = (std::filesystem::path(dir) / (prefix + RandomSuffix() + ".TMP"));
        int fd =
            ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0 && errno == ENOENT) Fail("create", dir, ENOENT);
        if (fd < 0) Fail("create", candidate, errno);
        path = candidate;
        return LockNewFile(fd, candidate);
    }
    Fail("create", dir + "/" + prefix, EEXIST);
}

std::unique_ptr<File> PosixFileSystem::CreateNew(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) Fail("create", path, errno);
    return LockNewFile(fd, path);
}

namespace {
[[noreturn]] void FailDangling(const std::string& path) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(path, ec).string();
    throw FileError(
        kFileNotFound,
        "The file " + path + " is a symbolic link to " + target + ", which does not exist", path,
        ENOENT);
}
}  // namespace

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        Fail("look at", path, errno);
    }
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) FailDangling(path);
        Fail("look at", path, errno);
    }
    return true;
}

namespace {
FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    return stamp;
}
}  // namespace

FileStamp PosixFileSystem::Stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return FileStamp{};
        Fail("look at", path, errno);
    }
    return StampOf(st);
}

FileStamp StampOfOpenFile(FileSystem& files, const File& file) {
    const int fd = file.Descriptor();
    if (fd < 0) return files.Stamp(file.Path());
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail("look at", file.Path(), errno);
    return StampOf(st);
}

void PosixFileSystem::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("remove", path, errno);
}

void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename", from, errno);
}

void PosixFileSystem::SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("open", dir, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0) Fail("sync", dir, err);
}

void PosixFileSystem::MatchPermissions(const std::string& path, const std::string& like) {
    struct stat st {};
    mode_t mode = 0;
    if (::stat(like.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode = 0600;
    }
    if (::chmod(path.c_str(), mode) != 0) Fail("chmod", path, errno);
}

std::string PosixFileSystem::TempDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

bool PosixFileSystem::ReadOnlyFile(const std::string& path) {
    const std::string target = ResolveTarget(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        // No write bit at all counts for root as well, who would pass the access check.
        if ((st.st_mode & 0222) == 0) return true;
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return true;
    }
    // Every write-back makes a new file beside the old one and renames it into place.
    std::string dir = std::filesystem::path(target).parent_path().string();
    if (dir.empty()) dir = ".";
    return ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

namespace {

class PosixFileLock final : public FileLock {
  public:
    PosixFileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixFileLock() override {
        // Removed while still held: whoever opened the old file finds it gone once it has the
        // lock (StillAt) and tries again with a new one.
        if (::ftruncate(fd_, 0) != 0) {
            // The id stays in the file; the lock is released all the same.
        }
        if (StillAt(fd_, path_)) ::unlink(path_.c_str());
        ::close(fd_);
    }
    const std::string& Path() const override { return path_; }

  private:
    int fd_;
    std::string path_;
};

// Opens the lock file at path, creating it when missing; a symbolic link is refused.
int OpenLockFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0 && errno == ELOOP)
        throw FileError(kAccessDenied, "open " + path + ": a symbolic link stands at its name",
                        path, ELOOP);
    if (fd < 0) return -1;
    RequireRegular(fd, path);
    return fd;
}

// The holder's id, read again for a moment when the holder has not yet written it.
long WaitForHolder(int fd) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (long pid = ReadHolder(fd); pid > 0) return pid;
        ::usleep(1000);
    }
    return 0;
}

}  // namespace

std::unique_ptr<FileLock> PosixFileSystem::Lock(const std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = OpenLockFile(path, O_RDWR | O_CREAT);
        if (fd < 0) Fail("create the lock", path, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err != EWOULDBLOCK) {
                ::close(fd);
                Fail("lock", path, err);
            }
            const long holder = WaitForHolder(fd);
            ::close(fd);
            throw FileError(kFileInUse,
                            "lock " + path + ": held by " +
                                (holder > 0 ? "process " + std::to_string(holder)
                                            : std::string("another process")),
                            path, err, holder);
        }
        if (!StillAt(fd, path)) {
            ::close(fd);
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            const int err = errno;
            ::close(fd);
            Fail("write the lock", path, err);
        }
        return std::make_unique<PosixFileLock>(fd, path);
    }
    Fail("lock", path, EAGAIN);
}

long LockHolder(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 0;
    long holder = 0;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
    } else {
        holder = WaitForHolder(fd);
        if (holder == 0) holder = -1;
    }
    ::close(fd);
    return holder;
}

std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        if (errno == ENOENT) FailDangling(path);
        Fail("follow the link", path, errno);
    }
    std::string resolved(real);
    std::free(real);
    return resolved;
}

std::string StoreLockPath(const std::string& storePath) {
    const std::filesystem::path target(ResolveTarget(storePath));
    return (target.parent_path() / ("." + target.filename().string() + ".lock")).string();
}

// --- the private working directories ---

namespace {

// Private directories are kPrivatePrefix + six characters (mkdtemp's): nothing else is swept.
constexpr char kPrivatePrefix[] = "pellmark-work.";
constexpr std::size_t kPrivateNameLength = sizeof kPrivatePrefix - 1 + 6;
constexpr char kOwnerLock[] = "owner.lock";

// Whether name is one a private directory holds: the working files and the owner's lock.
bool OursInside(const char* name) {
    return std::strncmp(name, "QDB", 3) == 0 || std::strncmp(name, "QIX", 3) == 0 ||
           std::strcmp(name, kOwnerLock) == 0;
}

// Empties and removes the private directory dir of a run that no longer runs. Only regular
// files of our names go; the directory stays when anything else is in it.
void RemoveAbandoned(int base, const char* name) {
    const int dir = ::openat(base, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    struct stat st {};
    if (::fstat(dir, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(dir);
        return;
    }
    const int lock = ::openat(dir, kOwnerLock, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // Without an owner's lock the directory is being made (its maker makes the lock before
    // any working file, and tries again when the directory goes) or its maker died at once.
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        ::close(dir);
        return;
    }
    if (DIR* listing = ::fdopendir(::dup(dir))) {
        while (const dirent* e = ::readdir(listing)) {
            if (!OursInside(e->d_name) || std::strcmp(e->d_name, kOwnerLock) == 0) continue;
            struct stat f {};
            if (::fstatat(dir, e->d_name, &f, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(f.st_mode))
                ::unlinkat(dir, e->d_name, 0);
        }
        ::closedir(listing);
    }
    if (lock >= 0) {
        ::unlinkat(dir, kOwnerLock, 0);
        ::close(lock);
    }
    ::close(dir);
    ::unlinkat(base, name, AT_REMOVEDIR);
}

// Removes the private directories in base left by runs of this user that were killed.
void SweepAbandoned(const std::string& base) {
    const int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    std::vector<std::string> names;
    if (DIR* listing = ::fdopendir(::dup(fd))) {
        while (const dirent* e = ::readdir(listing))
            if (std::strncmp(e->d_name, kPrivatePrefix, sizeof kPrivatePrefix - 1) == 0 &&
                std::strlen(e->d_name) == kPrivateNameLength)
                names.emplace_back(e->d_name);
        ::closedir(listing);
    }
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        RemoveAbandoned(fd, name.c_str());
    }
    ::close(fd);
}

bool HasRoom(const std::string& dir, std::int64_t room) {
    struct statvfs vfs {};
    if (::statvfs(dir.c_str(), &vfs) != 0) return false;
    const auto available = static_cast<long double>(vfs.f_bavail) * vfs.f_frsize;
    return available >= static_cast<long double>(room);
}

// The live private directory of each base this process made one in.
struct PrivateDirectories {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<PrivateDirectory>> live;
    std::set<std::string> swept;
};

PrivateDirectories& privateDirectories() {
    static PrivateDirectories* dirs = new PrivateDirectories;  // outlives every holder
    return *dirs;
}

std::shared_ptr<PrivateDirectory> MakePrivateDirectory(const std::string& base) {
    struct stat st {};
    if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw FileError(kTempDirMissing, "The temporary directory " + base + " does not exist",
                        base, ENOENT);
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string pattern = (std::filesystem::path(base) / kPrivatePrefix).string() + "XXXXXX";
        if (!::mkdtemp(pattern.data())) Fail("make a private directory in", base, errno);
        const std::string lockPath = pattern + "/" + kOwnerLock;
        const int fd =
            ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) continue;  // swept away by another run's start: make another
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillAt(fd, lockPath)) {
            ::close(fd);
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            // Only informative; the lock is what counts.
        }
        return std::make_shared<PrivateDirectory>(pattern, fd);
    }
    Fail("make a private directory in", base, EAGAIN);
}

std::string RuntimeDirectory() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    return dir && *dir == '/' ? dir : "";
}

}  // namespace

PrivateDirectory::PrivateDirectory(std::string path, int lockFd)
    : path_(std::move(path)), lockFd_(lockFd) {}

PrivateDirectory::~PrivateDirectory() {
    bool empty = true;
    if (DIR* listing = ::opendir(path_.c_str())) {
        while (const dirent* e = ::readdir(listing)) {
            const char* n = e->d_name;
            if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0 &&
                std::strcmp(n, kOwnerLock) != 0)
                empty = false;
        }
        ::closedir(listing);
    }
    // Working files still here (a write-back that failed) are left for the next run's sweep.
    if (empty) {
        ::unlink((path_ + "/" + kOwnerLock).c_str());
        ::rmdir(path_.c_str());
    }
    ::close(lockFd_);
}

std::shared_ptr<PrivateDirectory> PosixFileSystem::WorkingDirectory(std::int64_t room) {
    std::string base = RuntimeDirectory();
    if (base.empty() || !HasRoom(base, room)) base = TempDirectory();
    PrivateDirectories& dirs = privateDirectories();
    std::lock_guard<std::mutex> hold(dirs.mutex);
    if (auto live = dirs.live[base].lock()) {
        struct stat st {};
        if (::lstat(live->Path().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return live;
    }
    if (dirs.swept.insert(base).second) SweepAbandoned(base);
    auto made = MakePrivateDirectory(base);
    dirs.live[base] = made;
    return made;
}

namespace {
FileSystem* installed = nullptr;
}

FileSystem& fileSystem() {
    static PosixFileSystem real;
    return installed ? *installed : real;
}

void setFileSystemForTesting(FileSystem* files) {
    installed = files;
}

std::string PartnerIndexName(const std::string& dataPath) {
    std::filesystem::path p(dataPath);
    std::string name = p.filename().string();
    std::string partner = "QIX";
    if (name.size() > 3) partner.append(name, 3);
    return (p.parent_path() / partner).string();
}

std::string FullPath(const std::string& path) {
    if (path.empty()) return path;
    return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
}

Replacement::Replacement(FileSystem& files, const std::string& target)
    : files_(files), target_(ResolveTarget(target)) {
    // Beside the file that is replaced, not beside a link to it: a rename never crosses from
    // one file system to another (a store linked into a synced folder elsewhere).
    std::filesystem::path t(target_);
    std::string dir = t.parent_path().string();
    std::string prefix = ".";
    prefix.append(t.filename().string()).append(".");
    file_ = files_.CreateUnique(dir.empty() ? "." : dir, prefix, temp_);
    files_.MatchPermissions(temp_, target_);
}

Replacement::~Replacement() {
    if (!committed_) {
        file_.reset();
        try {
            files_.Remove(temp_);
        } catch (const FileError&) {
            // Nothing more can be done; the target is untouched either way.
        }
    }
}

void Replacement::Commit(FileStamp* written) {
    file_->Sync();
    file_.reset();
    FileStamp stamp = files_.Stamp(temp_);
    files_.Rename(temp_, target_);
    committed_ = true;
    // The rename gave the file a new change time; taken when the file there is still this one.
    try {
        const FileStamp renamed = files_.Stamp(target_);
        if (renamed.exists && renamed.inode == stamp.inode && renamed.device == stamp.device)
            stamp = renamed;
    } catch (const FileError&) {
    }
    if (written) *written = stamp;
    std::string dir = std::filesystem::path(target_).parent_path().string();
    files_.SyncDirectory(dir.empty() ? "." : dir);
}

void RemoveAbandonedReplacements(const std::string& target) {
    std::string resolved;
    try {
        resolved = ResolveTarget(target);
    } catch (const FileError&) {
        return;
    }
    const std::filesystem::path t(resolved);
    std::string dir = t.parent_path().string();
    if (dir.empty()) dir = ".";
    // The names Replacement makes: "." + name + "." + six characters + ".TMP".
    const std::string prefix = "." + t.filename().string() + ".";
    const std::size_t length = prefix.size() + 6 + 4;
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    while (const dirent* e = ::readdir(listing)) {
        const std::string name = e->d_name;
        if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(length - 4, 4, ".TMP") != 0)
            continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(listing);
}

}  // namespace platform
