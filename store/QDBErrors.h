// The record store's errors: one family under EQDBError, each carrying a message from the store's
// numbered message table. Raised by the key list (EQDBListError), the file procedures
// (EQDBFileError) and the store's index work (EQDBIndexError). Owned by the record store.
#pragma once

#include <string>

#include "platform/Exception.h"

namespace platform {
class FileError;
}

namespace store {

class EQDBError : public platform::Exception {
  public:
    using platform::Exception::Exception;
};

class EQDBFileError : public EQDBError {
  public:
    using EQDBError::EQDBError;
};

class EQDBIndexError : public EQDBError {
  public:
    using EQDBError::EQDBError;
};

class EQDBListError : public EQDBError {
  public:
    using EQDBError::EQDBError;
};

// Message numbers of the table; the numbers are part of the program's messages and never change.
enum TQDBMessage : int {
    qmFileNotFound = 1,
    qmNotValidFile = 2,
    qmDriveNotReady = 3,
    qmNoFileHandles = 5,
    qmFileInUse = 6,
    qmDriveFull = 7,
    qmUnidentified = 8,
    qmIndexMemory = 9,
    qmCannotExtend = 11,
    qmDuplicateKey = 12,
    qmSortedInsert = 13,
    qmListBounds = 14,
    qmNoTempFile = 15,
};

// The message text of number n with "%s" filled in by arg (the store's FileName for most).
std::string QDBMessage(int n, const std::string& arg = std::string());

// Raises EQDBFileError for a failed file operation. code is one of platform's file error codes
// (platform/Files.h); -1 means "no cause known" and takes the message numbered fallback.
[[noreturn]] void RaiseFileError(int code, int fallback, const std::string& fileName);

// Raises EQDBFileError for a failed file operation as the one above does from its code, and
// adds what the platform says of it (the operation, the file and the errno's meaning) when it
// names a file: "The file F seems to be in use by another program (lock F.lock: held by process
// 1234)". A missing temporary directory and a file that is not a regular one are told as such.
[[noreturn]] void RaiseFileError(const platform::FileError& error, int fallback,
                                 const std::string& fileName);

// The message of a change refused because the file cannot be written: it names the file and
// the cause ("Access to the file F is denied (it is read-only)").
std::string AccessDeniedMessage(const std::string& fileName, const std::string& cause);

// Raises EQDBIndexError with message n.
[[noreturn]] void RaiseIndexError(int n, const std::string& fileName);

// Raises EQDBListError with message n (the list's messages carry no file name).
[[noreturn]] void RaiseListError(int n);

}  // namespace store
