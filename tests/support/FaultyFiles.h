// File services for tests that fail on purpose: a disk that fills up after so many bytes (or a
// folder whose drive is full), a write that stops half-way, an operation that fails (an open, a
// stat, a lock, the sync of a folder after a rename, ...), and a crash that loses every byte not
// yet synced to the disk. Wraps the real file services; install it with
// platform::setFileSystemForTesting or hand it to a TQDB.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/Files.h"

namespace testing_support {

class FaultyFileSystem final : public platform::FileSystem {
  public:
    enum class Op {
        OpenExclusive,
        CreateUnique,
        CreateNew,
        Remove,
        Rename,
        Sync,           // a file's sync
        SyncDirectory,  // a folder's sync, as after a rename into it
        Stat,           // Exists and Stamp
        Lock,
    };

    // From now on, writes stop after this many more bytes in all, as on a full disk.
    void FillDiskAfter(std::int64_t bytes) { spaceLeft_ = bytes; }
    // From now on, writes to the files right in folder (not in its subfolders) put nothing down,
    // as when the drive that holds that folder alone is full.
    void FillFolder(const std::string& folder) { fullFolders_.insert(folder); }
    // The n-th write call from now (1 = the next) writes half its bytes and then fails.
    void FailWriteHalfWay(int n) { halfWayAt_ = writes_ + n; }
    // The n-th call of op from now fails with code (and errno err, which a real failure would
    // carry, for the message).
    void FailOperation(Op op, int n, int code = platform::kAccessDenied, int err = 0) {
        failures_[op] = Failure{counts_[op] + n, code, err};
    }
    // Stops injecting faults.
    void Heal();
    // What a power cut would leave: every file written through this object loses what was
    // written to it since its last sync.
    void Crash();

    std::int64_t BytesWritten() const { return written_; }

    std::unique_ptr<platform::File> OpenExclusive(const std::string& path,
                                                  platform::OpenMode mode) override;
    std::unique_ptr<platform::File> CreateUnique(const std::string& dir, const std::string& prefix,
                                                 std::string& path) override;
    std::unique_ptr<platform::File> CreateNew(const std::string& path) override;
    bool Exists(const std::string& path) override {
        Count(Op::Stat, path);
        return real_.Exists(path);
    }
    platform::FileStamp Stamp(const std::string& path) override {
        Count(Op::Stat, path);
        return real_.Stamp(path);
    }
    bool ReadOnlyFile(const std::string& path) override { return real_.ReadOnlyFile(path); }
    std::unique_ptr<platform::FileLock> Lock(const std::string& path) override {
        Count(Op::Lock, path);
        return real_.Lock(path);
    }
    std::shared_ptr<platform::PrivateDirectory> WorkingDirectory(std::int64_t room) override {
        return real_.WorkingDirectory(room);
    }
    void Remove(const std::string& path) override;
    void Rename(const std::string& from, const std::string& to) override;
    void SyncDirectory(const std::string& dir) override {
        Count(Op::SyncDirectory, dir);
        real_.SyncDirectory(dir);
    }
    void MatchPermissions(const std::string& path, const std::string& like) override {
        real_.MatchPermissions(path, like);
    }
    std::string TempDirectory() override { return real_.TempDirectory(); }

  private:
    class FaultyFile;
    struct Failure {
        int at = 0;
        int code = 0;
        int err = 0;
    };
    // Counts a call of op on path and throws the failure due at it.
    void Count(Op op, const std::string& path = std::string());
    // How many of n bytes the next write to path may put down (and whether it then fails).
    std::size_t Allow(const std::string& path, std::size_t n, bool& fail);

    platform::PosixFileSystem real_;
    std::map<Op, int> counts_;
    std::map<Op, Failure> failures_;
    std::int64_t spaceLeft_ = -1;  // -1: unlimited
    std::set<std::string> fullFolders_;
    int writes_ = 0;
    int halfWayAt_ = -1;
    std::int64_t written_ = 0;
    // Per path, the bytes known to be on the disk (the file's size at its last sync).
    std::map<std::string, std::int64_t> durable_;
};

}  // namespace testing_support
