// File services for the record store: exclusive opens, unique working files in the temporary
// directory, last-write stamps and atomic replacement. The store reaches the disk only through a
// FileSystem, so tests can put a fake in its place that runs out of space, fails a write half-way
// or loses what was never synced. Owned by the platform layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Exception.h"

namespace platform {

// Codes a failed file operation reports; the store turns them into its numbered messages.
// Any other failure is -(1000 + errno).
inline constexpr int kFileNoCause = -1;
inline constexpr int kFileNotFound = -2;
inline constexpr int kPathNotFound = -3;
inline constexpr int kTooManyOpenFiles = -4;
inline constexpr int kAccessDenied = -5;
inline constexpr int kDiskFull = -101;

int FileErrorCodeFromErrno(int err);

// A failed file operation. Code() is one of the codes above.
class FileError : public Exception {
  public:
    FileError(int code, const std::string& what) : Exception(what), code_(code) {}
    int Code() const { return code_; }

  private:
    int code_;
};

// An open file with its own position. Every operation but Write throws FileError on failure.
class File {
  public:
    virtual ~File() = default;
    // Reads up to n bytes at the position; fewer only at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
    // Writes n bytes at the position and returns how many were written: fewer when the disk is
    // full or the write failed part-way (WriteError() then tells the code). Never throws.
    virtual std::size_t Write(const void* buffer, std::size_t n) = 0;
    virtual int WriteError() const = 0;
    virtual void Seek(std::int64_t position) = 0;
    virtual std::int64_t Position() = 0;
    virtual std::int64_t Size() = 0;
    // Forces what was written to the disk.
    virtual void Sync() = 0;
};

enum class OpenMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file
    Create,     // created or truncated, read and write
};

// A file's last-write stamp: the time at full resolution plus the inode and the size, so that a
// replacement within the same second, or by a file of another inode, still shows.
struct FileStamp {
    bool exists = false;
    std::int64_t mtimeNs = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Opens a file that no other opener holds: a second exclusive open of the same file fails
    // with kAccessDenied until the first is closed (advisory lock).
    virtual std::unique_ptr<File> OpenExclusive(const std::string& path, OpenMode mode) = 0;
    // Creates a new file of a unique name prefix + some characters + ".TMP" in dir, opened
    // exclusive for reading and writing; path receives its full name.
    virtual std::unique_ptr<File> CreateUnique(const std::string& dir, const std::string& prefix,
                                               std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual FileStamp Stamp(const std::string& path) = 0;
    // Removes a file; a missing file is no error.
    virtual void Remove(const std::string& path) = 0;
    // Renames from over to (replacing it) in one step.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Forces a directory's entries (a rename into it) to the disk.
    virtual void SyncDirectory(const std::string& dir) = 0;
    // Gives path the permissions of like, or those a newly created file gets when like does
    // not exist (a replacement must not change who may read the file).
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
    bool Exists(const std::string& path) override;
    FileStamp Stamp(const std::string& path) override;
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

// A file written beside its target and put in the target's place only when complete: Commit()
// syncs it, renames it over the target and syncs the directory. A replacement dropped without
// Commit() removes its file and leaves the target as it was.
class Replacement {
  public:
    Replacement(FileSystem& files, const std::string& target);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    File& Out() { return *file_; }
    void Commit();

  private:
    FileSystem& files_;
    std::string target_;
    std::string temp_;
    std::unique_ptr<File> file_;
    bool committed_ = false;
};

// Cuts text to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace platform
