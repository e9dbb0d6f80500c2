#include "platform/ReplaceFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/FileTrust.h"

namespace platform {
namespace {

// Links followed at most on the way to the file, as the system's own limit for a path.
constexpr int kMostLinks = 40;
constexpr std::size_t kBufferBytes = 64 * 1024;

std::function<bool(const struct stat&)>& belongsRule() {
    static std::function<bool(const struct stat&)> rule;
    return rule;
}

// "PATH: why", the export refused before anything is written.
[[noreturn]] void Refuse(int code, const std::string& path, const std::string& why, int err = 0) {
    throw FileError(code, path + ": " + why, path, err);
}

[[noreturn]] void FailWith(const std::string& what, const std::string& path, int err) {
    throw FileError(FileErrorCodeFromErrno(err), what + " " + path + ": " + CauseInWords(0, err),
                    path, err);
}

std::string FolderOf(const std::string& file) {
    const std::string dir = std::filesystem::path(file).parent_path().string();
    return dir.empty() ? "." : dir;
}

std::string NameIn(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

}  // namespace

bool BelongsToUser(const struct stat& status) {
    if (belongsRule()) return belongsRule()(status);
    return status.st_uid == ::geteuid();
}

void setBelongsToUserForTesting(std::function<bool(const struct stat&)> rule) {
    belongsRule() = std::move(rule);
}

ExportTarget ExportTarget::Of(const std::string& target) {
    const std::string name = NameIn(target);
    if (name.empty() || name == "." || name == "..")
        Refuse(kNotRegularFile, target, "names a folder, not a file");
    ExportTarget result;
    std::string at = target;
    bool throughLink = false;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            const int err = errno;
            if (err != ENOENT) FailWith("cannot look at", at, err);
            if (throughLink)
                Refuse(kFileNotFound, target, "a symbolic link to " + at + ", which does not exist",
                       ENOENT);
            result.Path = at;
            return result;  // a new file, the user's alone
        }
        if (S_ISLNK(st.st_mode)) {
            if (!BelongsToUser(st))
                Refuse(kAccessDenied, target,
                       (throughLink ? "the symbolic link " + at + " on its way belongs"
                                    : std::string("a symbolic link that belongs")) +
                           " to user " + UserName(st.st_uid) +
                           "; an export follows only links of the user's own");
            if (links == kMostLinks)
                Refuse(kAccessDenied, target, "its symbolic links lead round in a circle", ELOOP);
            std::error_code ec;
            const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
            if (ec) FailWith("cannot read the symbolic link", at, ec.value());
            at = next.is_absolute() ? next.string()
                                    : (std::filesystem::path(FolderOf(at)) / next).string();
            throughLink = true;
            continue;
        }
        const std::string what = throughLink ? "a symbolic link to " + at + ", which is " : "";
        if (S_ISDIR(st.st_mode)) Refuse(kNotRegularFile, target, what + "a folder");
        if (!S_ISREG(st.st_mode))
            Refuse(kNotRegularFile, target, what + "not a regular file (a device or a pipe)");
        const bool own = BelongsToUser(st);
        if (throughLink && !own)
            Refuse(kAccessDenied, target,
                   "a symbolic link to " + at + ", which belongs to user " + UserName(st.st_uid) +
                       "; an export does not write into another user's file");
        result.Path = at;
        // The user's own file keeps who may read it, never who may write it; another user's
        // file gives its place to one of the user's alone.
        result.Mode = own ? (st.st_mode & 0755) : 0600;
        return result;
    }
}

ReplaceFile::ReplaceFile(const std::string& target)
    : files_(fileSystem()), target_(ExportTarget::Of(target)), folder_(FolderOf(target_.Path)) {
    // Named as the store's replacements are, so that a killed export's file is recognised.
    try {
        file_ = files_.CreateUnique(folder_, "." + NameIn(target_.Path) + ".", temp_);
    } catch (const FileError& e) {
        throw FileError(e.Code(),
                        "cannot make a file in the folder " + folder_ + ": " + CauseInWords(e),
                        folder_, e.Errno());
    }
    const int fd = file_->Descriptor();
    if ((fd >= 0 ? ::fchmod(fd, target_.Mode) : ::chmod(temp_.c_str(), target_.Mode)) != 0) {
        const int err = errno;
        Discard();
        FailWith("cannot set the permissions of", temp_, err);
    }
    buffer_.reserve(kBufferBytes);
}

ReplaceFile::~ReplaceFile() {
    if (!committed_) Discard();
}

void ReplaceFile::Discard() {
    file_.reset();
    try {
        files_.Remove(temp_);
    } catch (const FileError&) {
        // Nothing more can be done; the target is untouched either way.
    }
}

void ReplaceFile::Write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() <= kBufferBytes) {
        buffer_.append(bytes);
        return;
    }
    Flush();
    if (bytes.size() < kBufferBytes)
        buffer_.append(bytes);
    else
        WriteOut(bytes);
}

void ReplaceFile::Flush() {
    WriteOut(buffer_);
    buffer_.clear();
}

void ReplaceFile::WriteOut(std::string_view bytes) {
    if (file_->Write(bytes.data(), bytes.size()) == bytes.size()) return;
    const int err = file_->WriteErrno() ? file_->WriteErrno() : (file_->WriteError() ? 0 : ENOSPC);
    const int code = file_->WriteError() ? file_->WriteError() : kDiskFull;
    throw FileError(code, "cannot write " + target_.Path + ": " + CauseInWords(code, err),
                    target_.Path, err);
}

void ReplaceFile::Commit() {
    Flush();
    file_->Sync();
    file_.reset();
    try {
        files_.Rename(temp_, target_.Path);
    } catch (const FileError& e) {
        throw FileError(e.Code(), "cannot replace " + target_.Path + ": " + CauseInWords(e),
                        target_.Path, e.Errno());
    }
    committed_ = true;
    files_.SyncDirectory(folder_);
}

void ReplaceFileWith(const std::string& target, std::string_view contents) {
    ReplaceFile file(target);
    file.Write(contents);
    file.Commit();
}

}  // namespace platform
