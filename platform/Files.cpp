#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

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
        case EACCES:
        case EPERM:
        case EWOULDBLOCK:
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

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw FileError(FileErrorCodeFromErrno(err), what + " " + path + ": " + std::strerror(err));
}

// Keeps its own position and reads and writes at it (pread, pwrite), so that a seek costs no
// system call: the store seeks before every item it reads.
class PosixFile final : public File {
  public:
    PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixFile() override { ::close(fd_); }  // closing drops the advisory lock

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
        while (done < n) {
            ssize_t w = ::pwrite(fd_, static_cast<const char*>(buffer) + done, n - done,
                                 static_cast<off_t>(position_ + static_cast<std::int64_t>(done)));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                writeError_ = FileErrorCodeFromErrno(w < 0 ? errno : ENOSPC);
                break;
            }
            done += static_cast<std::size_t>(w);
        }
        position_ += static_cast<std::int64_t>(done);
        return done;
    }

    int WriteError() const override { return writeError_; }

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
};

// Opens and locks; a file another opener holds is refused rather than waited for.
std::unique_ptr<File> OpenLocked(const std::string& path, int flags, mode_t mode) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0) Fail("open", path, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
            return OpenLocked(path, O_RDWR | O_CREAT, 0644);
    }
    return nullptr;
}

std::unique_ptr<File> PosixFileSystem::CreateUnique(const std::string& dir,
                                                    const std::string& prefix, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = (std::filesystem::path(dir) / (prefix + RandomSuffix() + ".TMP"));
        int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) Fail("create", candidate, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            ::close(fd);
            ::unlink(candidate.c_str());
            Fail("lock", candidate, err);
        }
        path = candidate;
        return std::make_unique<PosixFile>(fd, candidate);
    }
    Fail("create", dir + "/" + prefix, EEXIST);
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileStamp PosixFileSystem::Stamp(const std::string& path) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    return stamp;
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
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::chmod(path.c_str(), mode) != 0) Fail("chmod", path, errno);
}

std::string PosixFileSystem::TempDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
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
    : files_(files), target_(target) {
    std::filesystem::path t(target);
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

void Replacement::Commit() {
    file_->Sync();
    file_.reset();
    files_.Rename(temp_, target_);
    committed_ = true;
    std::string dir = std::filesystem::path(target_).parent_path().string();
    files_.SyncDirectory(dir.empty() ? "." : dir);
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

}  // namespace platform
