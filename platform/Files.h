// File services for the record store: exclusive opens of regular files, working files in a
// private directory of the process's own, the lock file beside each store, last-write stamps and
// atomic replacement. The store reaches the disk only through a FileSystem, so tests can put a
// fake in its place that runs out of space, fails a write half-way, fails a stat, a lock or an
// open, or loses what was never synced. Owned by the platform layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Exception.h"

namespace platform {

// Codes a failed file operation reports; the store turns them into its messages.
// Any other failure is -(1000 + errno).
inline constexpr int kFileNoCause = -1;
inline constexpr int kFileNotFound = -2;
inline constexpr int kPathNotFound = -3;
inline constexpr int kTooManyOpenFiles = -4;
inline constexpr int kFileInUse = -5;       // a lock another process (or open) holds
inline constexpr int kAccessDenied = -6;    // permissions, a read-only file or file system
inline constexpr int kTempDirMissing = -7;  // the temporary or runtime directory is not there
inline constexpr int kNotRegularFile = -8;  // a FIFO, device, directory or socket
inline constexpr int kDiskFull = -101;

int FileErrorCodeFromErrno(int err);

// A failed file operation. Code() is one of the codes above; what() names the operation, the
// file and the cause ("open /home/u/reminder.qdb: Permission denied"). Path() is the file the
// operation failed on, Errno() its errno (0 when there was none); for kFileInUse, Holder() is
// the process id written in the lock (0 when it could not be read).
class FileError : public Exception {
  public:
    FileError(int code, const std::string& what, std::string path = std::string(), int err = 0,
              long holder = 0)
        : Exception(what), code_(code), path_(std::move(path)), errno_(err), holder_(holder) {}
    int Code() const { return code_; }
    const std::string& Path() const { return path_; }
    int Errno() const { return errno_; }
    long Holder() const { return holder_; }

  private:
    int code_;
    std::string path_;
    int errno_;
    long holder_;
};

// The cause of a failed file operation in words, without a number: errno's meaning in lower
// case when there is one ("no space left on device", "invalid cross-device link",
// "input/output error"), else the meaning of the code.
std::string CauseInWords(int code, int err);
std::string CauseInWords(const FileError& error);

// An open file with its own position. Every operation but Write throws FileError on failure.
class File {
  public:
    virtual ~File() = default;
    // The name the file was opened or created under.
    virtual const std::string& Path() const = 0;
    // Reads up to n bytes at the position; fewer only at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
    // Writes n bytes at the position and returns how many were written: fewer when the disk is
    // full or the write failed part-way (WriteError() then tells the code). Never throws.
    virtual std::size_t Write(const void* buffer, std::size_t n) = 0;
    virtual int WriteError() const = 0;
    // The errno of the last short write (0 when there was none, or none is known).
    virtual int WriteErrno() const = 0;
    virtual void Seek(std::int64_t position) = 0;
    virtual std::int64_t Position() = 0;
    virtual std::int64_t Size() = 0;
    // Forces what was written to the disk.
    virtual void Sync() = 0;
    // The system's descriptor of the open file, for mapping it (platform/MappedFile.h); -1 for a
    // file that has none (a test's fake), which is then read instead.
    virtual int Descriptor() const { return -1; }
};

// Raises FileError for the operation what on path that failed with errno err:
// "what path: strerror", its code from the errno.
[[noreturn]] void RaiseErrno(const std::string& what, const std::string& path, int err);

// Raises FileError for the last short write to file: its code, the file's name and the cause.
[[noreturn]] void RaiseWriteError(const File& file);

enum class OpenMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file
    Create,     // created or truncated, read and write
};

// A file's last-write stamp: the time at full resolution plus the inode and the size, so that a
// replacement within the same second, or by a file of another inode, still shows; and the change
// time, which an edit in place that puts size and modification time back cannot set back.
struct FileStamp {
    bool exists = false;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

class FileSystem;
// The stamp of an open file (fstat of its descriptor): what it holds wherever its name now leads.
// Giving its name to another file, or removing it, moves its change time. A file without a
// descriptor (a test's fake) gives the stamp of its name from files.
FileStamp StampOfOpenFile(FileSystem& files, const File& file);

// A held lock file (see FileSystem::Lock); dropping it removes the file and releases the lock.
class FileLock {
  public:
    virtual ~FileLock() = default;
    virtual const std::string& Path() const = 0;
};

// A directory of this process's own (mode 0700, made with mkdtemp) that working files are made
// in. It lives while anyone holds it; the last holder removes it (when nothing else is left in
// it). A lock file inside, held while it lives, tells a later run whether its owner still runs:
// the directories of runs that were killed are removed, with the working files in them, the
// first time a process makes its own directory beside them.
class PrivateDirectory {
  public:
    PrivateDirectory(std::string path, int lockFd);
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    int lockFd_;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Opens an existing regular file (or creates one with mode 0600 for Create, never through
    // a symbolic link) that no other opener holds: a second exclusive open of the same file
    // fails with kFileInUse until the first is closed (advisory lock); opens for reading only
    // share the file with each other. Anything but a regular file fails with kNotRegularFile,
    // without blocking on a FIFO.
    virtual std::unique_ptr<File> OpenExclusive(const std::string& path, OpenMode mode) = 0;
    // Creates a new file of a unique name prefix + some characters + ".TMP" in dir, mode 0600,
    // never through a symbolic link, opened exclusive for reading and writing; path receives
    // its full name.
    virtual std::unique_ptr<File> CreateUnique(const std::string& dir, const std::string& prefix,
                                               std::string& path) = 0;
    // Creates the file path, which must not exist (not even as a symbolic link), mode 0600,
    // opened exclusive for reading and writing.
    virtual std::unique_ptr<File> CreateNew(const std::string& path) = 0;
    // Whether something stands at path. Only "nothing there" is false: any other failure to
    // look, and a symbolic link whose target is missing, raise FileError naming the file.
    virtual bool Exists(const std::string& path) = 0;
    // The stamp of the file at path (following symbolic links); exists is false only when
    // nothing is there. Other failures raise FileError.
    virtual FileStamp Stamp(const std::string& path) = 0;
    // Whether a change of the file at path could not be written back: the file is not
    // writable for this user, or has no write permission at all, or its directory refuses a
    // new file. False for a missing file whose directory takes one.
    virtual bool ReadOnlyFile(const std::string& path) = 0;
    // Takes the lock file at path (created mode 0600, never through a symbolic link) and
    // writes this process's id into it. A lock another process or another open of this
    // process holds is refused with kFileInUse, the holder's id in FileError::Holder().
    virtual std::unique_ptr<FileLock> Lock(const std::string& path) = 0;
    // This process's private directory for working files, under $XDG_RUNTIME_DIR when that is
    // set and has room for room bytes, else under TempDirectory(). kTempDirMissing when the
    // temporary directory is not there.
    virtual std::shared_ptr<PrivateDirectory> WorkingDirectory(std::int64_t room) = 0;
    // Removes a file; a missing file is no error.
    virtual void Remove(const std::string& path) = 0;
    // Renames from over to (replacing it) in one step.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Forces a directory's entries (a rename into it) to the disk.
    virtual void SyncDirectory(const std::string& dir) = 0;
    // Gives path the permissions of like, or mode 0600 when like does not exist (a replacement
    // must not change who may read the file, and a new file is its owner's alone).
    virtual void MatchPermissions(const std::string& path, const std::string& like) = 0;
    // $TMPDIR when set and not empty, else /tmp.
    virtual std::string TempDirectory() = 0;
};

// The real file services.
class PosixFileSystem final : public FileSystem {
  public:
    std::unique_ptr<File> OpenExclusive(const std::string& path, OpenMode mode) override;
    std::unique_ptr<File> CreateUnique(const std::string& dir, const std::string& prefix,
                                       std::string& path) override;
    std::unique_ptr<File> CreateNew(const std::string& path) override;
    bool Exists(const std::string& path) override;
    FileStamp Stamp(const std::string& path) override;
    bool ReadOnlyFile(const std::string& path) override;
    std::unique_ptr<FileLock> Lock(const std::string& path) override;
    std::shared_ptr<PrivateDirectory> WorkingDirectory(std::int64_t room) override;
    void Remove(const std::string& path) override;
    void Rename(const std::string& from, const std::string& to) override;
    void SyncDirectory(const std::string& dir) override;
    void MatchPermissions(const std::string& path, const std::string& like) override;
    std::string TempDirectory() override;
};

FileSystem& fileSystem();
// Installs file services (nullptr restores the real ones). The caller keeps ownership.
void setFileSystemForTesting(FileSystem* files);

// The partner of a working data file: "QIX" + the file's name without its first three
// characters, in the same directory (/tmp/QDB3A.TMP gives /tmp/QIX3A.TMP).
std::string PartnerIndexName(const std::string& dataPath);

// An absolute, lexically normal form of path (the file need not exist).
std::string FullPath(const std::string& path);

// The file a write to path lands in: path itself, or, when path is a symbolic link, the file it
// leads to (so that a store kept as a link into another folder keeps being updated there).
// A link whose target is missing raises FileError kFileNotFound naming both.
std::string ResolveTarget(const std::string& path);

// The lock file of the store file at path: ".NAME.lock" beside the file the store is written
// to (/home/u/reminder.qdb gives /home/u/.reminder.qdb.lock).
std::string StoreLockPath(const std::string& storePath);

// Who holds the lock file at lockPath: the holder's process id, 0 when nobody holds it (or it
// does not exist), -1 when it is held but the id cannot be read. A lock this process holds
// gives this process's id.
long LockHolder(const std::string& lockPath);

// A file written beside its target and put in the target's place only when complete: Commit()
// syncs it, renames it over the target and syncs the directory. A replacement dropped without
// Commit() removes its file and leaves the target as it was. A target that is a symbolic link
// is followed: the file it leads to is replaced and the link stays. A new target gets mode 0600.
// Hard links to the target are broken: the replaced file takes a new inode.
class Replacement {
  public:
    Replacement(FileSystem& files, const std::string& target);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    File& Out() { return *file_; }
    // written, when given, receives the new file's stamp, taken before the rename and set as
    // soon as the rename succeeded, so that a failure of the directory's sync afterwards still
    // leaves the caller knowing what is now on disk.
    void Commit(FileStamp* written = nullptr);

  private:
    FileSystem& files_;
    std::string target_;
    std::string temp_;
    std::unique_ptr<File> file_;
    bool committed_ = false;
};

// Removes what replacements of target left beside it when their process was killed
// (".NAME.XXXXXX.TMP" files of this user). Only for a caller holding the target's lock, so that
// no replacement of it is under way.
void RemoveAbandonedReplacements(const std::string& target);

}  // namespace platform
