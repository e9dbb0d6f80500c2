// Whether a file or folder may be trusted not to come from another local user. The program's own
// files (its settings, the notes and alarms it leaves for the next start, today's list, the
// changes and typing it keeps) steer what it does, so one that another user made or could have
// changed is never read. Trusted means owned by this process's effective user and writable by no
// other user: not by everyone, and not by a group that has a member besides this user (a group of
// the user's own, as a user-private group is, may write). A folder whose sticky bit is set may be
// writable by others: they can add files there but cannot remove or rename this user's files. The
// checks run on the opened descriptor, so nothing can be swapped in between check and read.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/Exception.h"

namespace platform {

// A file that is not read because another user made it or could have changed it. what() names
// the file and the reason ("/home/u/.pellmark-alarms is not read: it belongs to user nobody").
class EUntrustedFile : public EInOutError {
  public:
    EUntrustedFile(std::string path, std::string reason)
        : EInOutError(path + " is not read: " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

// The user's name and number ("nobody (65534)"), or the number alone for an unknown user.
std::string UserName(uid_t uid);

// Whether a user other than self (and root) is in group gid: listed among its members, or having
// it as primary group.
bool GroupHasOtherMember(gid_t gid, uid_t self);

// Why a file or folder of this status cannot be trusted, in words ("it belongs to user nobody",
// "every user may write it", "members of group staff may write it"); empty when it can. A folder
// of another owner is trusted when root owns it.
std::string DistrustReason(const struct stat& status);

// Throws EUntrustedFile naming path when the file open at fd cannot be trusted (or cannot be
// looked at).
void RequireTrusted(int fd, const std::string& path);

enum class Links {
    Follow,  // a symbolic link is followed; the file it leads to is checked
    Refuse,  // a symbolic link at the name is not opened (ELOOP)
};

// Opens the regular file path for reading and checks it: the descriptor, to be closed by the
// caller, or -1 with errno set when it cannot be opened (ENOENT when nothing is there). Throws
// EUntrustedFile for a file that cannot be trusted and EInOutError for one that is no regular
// file (a FIFO or a device is opened without blocking and turned away).
int OpenTrustedForReading(const std::string& path, Links links);

// The whole of the trusted regular file path. Throws EUntrustedFile, or EInOutError naming the
// file and the cause (a missing file is "No such file or directory").
std::string ReadTrustedFile(const std::string& path, Links links);

// Why the folder dir cannot be trusted (see DistrustReason); empty when it can. A folder that
// cannot be looked at gives the cause ("No such file or directory").
std::string FolderDistrustReason(const std::string& dir);

// The words with which the program and pellmark-qdb refuse to work in the data folder dir that
// another user could write (a planted file there could make the program run something as this
// user): they name the folder, the reason and the remedy ("chmod go-w DIR"). Empty when the
// folder can be trusted, or cannot be looked at (the stores' own errors then tell why).
std::string DataFolderRefusal(const std::string& dir);

// Makes the folder dir (its parent must exist) with mode 0700, or takes the one already there
// when it is a folder of this user's own (not a symbolic link), giving it mode 0700. Throws
// EUntrustedFile when what stands there is not such a folder, EInOutError when it cannot be made.
void MakePrivateFolder(const std::string& dir);

}  // namespace platform
