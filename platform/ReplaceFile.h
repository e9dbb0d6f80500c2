// Exports into files the user names (vCards, calendars): a new file is written in the target's
// own folder and renamed over the target once complete, so that a failure leaves the target as
// it was and no other local user can read the export or steer it elsewhere. A symbolic link at
// the target is followed only when every link on the way and the file it leads to belong to the
// user; any other link, a folder or a device there is refused, naming it. The new file is the
// user's alone (0600), except that it takes the permissions of a target of the user's own, with
// write access for group and others taken away. A target belonging to another user is neither
// written into nor kept: the user's own new file takes its place. Owned by the platform layer.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace platform {

// What an export will replace, decided before anything is written. Raises FileError naming the
// file and why it is refused (kAccessDenied for a link that is not followed, kNotRegularFile for
// a folder or a device, kFileNotFound for a link leading nowhere).
struct ExportTarget {
    std::string Path;    // the file replaced: the target, or where its links lead
    mode_t Mode = 0600;  // the permissions the new file gets
    static ExportTarget Of(const std::string& target);
};

// One export under way. Write() streams the bytes out (buffered); Commit() syncs the file,
// renames it over the target and syncs the folder. Dropped without Commit(), it removes its file
// and leaves the target as it was. Every failure raises FileError naming the file or the folder
// and the cause in words ("cannot make a file in the folder /x: permission denied").
class ReplaceFile {
  public:
    explicit ReplaceFile(const std::string& target);
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    void Write(std::string_view bytes);
    void Commit();
    // The file that is replaced (where the target's links lead).
    const std::string& Replaced() const { return target_.Path; }

  private:
    void Flush();
    void WriteOut(std::string_view bytes);
    void Discard();

    FileSystem& files_;
    ExportTarget target_;
    std::string folder_;
    std::string temp_;  // the new file, beside the one it replaces
    std::unique_ptr<platform::File> file_;
    std::string buffer_;
    bool committed_ = false;
};

// The whole export in one call: contents replace the file at target as ReplaceFile does.
void ReplaceFileWith(const std::string& target, std::string_view contents);

// Whether a file of this status belongs to the user: its owner is the process's effective user.
bool BelongsToUser(const struct stat& status);
// Puts a rule in place of BelongsToUser's for tests that cannot make another user's file (not
// run as root); an empty function restores the real rule.
void setBelongsToUserForTesting(std::function<bool(const struct stat&)> rule);

}  // namespace platform
