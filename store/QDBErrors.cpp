#include "store/QDBErrors.h"

#include <filesystem>

#include "platform/Files.h"

namespace store {

namespace {
const char* Template(int n) {
    switch (n) {
        case qmFileNotFound:
            return "Could not find the file %s";
        case qmNotValidFile:
            return "The file %s is not a valid QDB file";
        case qmDriveNotReady:
            return "The drive you are trying to access is not ready";
        case qmNoFileHandles:
            return "No more file handles are available";
        case qmFileInUse:
            return "The file %s seems to be in use by another program";
        case qmDriveFull:
            return "The drive is full";
        case qmUnidentified:
            return "Unidentified problem -  %s";
        case qmIndexMemory:
            return "Not enough memory to extend the index to %s";
        case qmCannotExtend:
            return "Unable to extend the file %s";
        case qmDuplicateKey:
            return "Duplicate keys are not allowed";
        case qmSortedInsert:
            return "Cannot insert into a sorted list";
        case qmListBounds:
            return "The list index is out of bounds";
        case qmNoTempFile:
            return "Could not create a necessary temporary file";
        default:
            return "Unidentified problem -  %s";
    }
}
}  // namespace

std::string QDBMessage(int n, const std::string& arg) {
    std::string text = Template(n);
    auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, arg);
    return text;
}

namespace {

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// The message of a failed file operation on fileName; folder is where it was writing, named
// when that is full.
std::string FileErrorMessage(int code, int fallback, const std::string& fileName,
                             const std::string& folder) {
    switch (code) {
        case platform::kFileNoCause:
            return QDBMessage(fallback, fileName);
        case platform::kFileNotFound:
            return QDBMessage(qmFileNotFound, fileName);
        case platform::kPathNotFound:
            return QDBMessage(qmDriveNotReady);
        case platform::kTooManyOpenFiles:
            return QDBMessage(qmNoFileHandles);
        case platform::kFileInUse:
            return QDBMessage(qmFileInUse, fileName);
        case platform::kAccessDenied:
            return "Access to the file " + fileName + " is denied";
        case platform::kDiskFull:
            return QDBMessage(qmDriveFull) + ": the folder " + folder + " has no room left";
        case platform::kNotRegularFile:
            return "The file " + fileName + " is not a regular file";
        default:
            return "The file " + fileName +
                   " could not be used: " + platform::CauseInWords(code, 0);
    }
}

}  // namespace

void RaiseFileError(int code, int fallback, const std::string& fileName) {
    throw EQDBFileError(FileErrorMessage(code, fallback, fileName, FolderOf(fileName)));
}

void RaiseFileError(const platform::FileError& error, int fallback, const std::string& fileName) {
    const int code = error.Code();
    // These texts already name the file and the cause.
    if (code == platform::kTempDirMissing || code == platform::kNotRegularFile)
        throw EQDBFileError(error.what());
    const std::string folder = FolderOf(error.Path().empty() ? fileName : error.Path());
    const std::string message = FileErrorMessage(code, fallback, fileName, folder);
    // An error that names no file (a fault a test injects) says no more.
    if (error.Path().empty()) throw EQDBFileError(message);
    throw EQDBFileError(message + " (" + error.what() + ")");
}

std::string AccessDeniedMessage(const std::string& fileName, const std::string& cause) {
    return "Access to the file " + fileName + " is denied (" + cause + ")";
}

void RaiseIndexError(int n, const std::string& fileName) {
    throw EQDBIndexError(QDBMessage(n, fileName));
}

void RaiseListError(int n) {
    throw EQDBListError(QDBMessage(n));
}

}  // namespace store
