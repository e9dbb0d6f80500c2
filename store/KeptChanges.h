// Changes a store could not write back to its file, kept for the next run in the state folder
// (platform/StateFolder.h) rather than lost with the working files. One keep is a folder
// "changes-NAME-YYYYMMDD-HHMM" holding "store" (the full path of the store file they belong to),
// "ours.qdb" (a store file of what the store held) and, when it could be had, "base.qdb" (the
// file as the store last read or wrote it), so that the next start can merge the three versions
// (store/StoreMerge.h). Owned by the record store.
#pragma once

#include <optional>
#include <string>

#include "platform/StateFolder.h"
#include "store/StoreMerge.h"

namespace store {

class TQDB;

inline constexpr const char* kKeptChangesPrefix = "changes-";

// Every item of store (whatever its Filter shows), in its key order.
TStoreItems ItemsOf(TQDB& store);

// Keeps what store holds for the store file at storePath, with a copy of the file at basePath
// as the base when that is not empty, in place of the earlier keep replacing (see
// platform::KeepFolder). The result names the folder made, or every folder tried.
platform::KeepResult KeepChanges(platform::FileSystem& files, TQDB& store,
                                 const std::string& storePath, const std::string& basePath,
                                 const std::string& dataFolder, const std::string& replacing);

// What the user is told of a keep, to follow the message of the failed write: where the changes
// are (and which folder took nothing before, and why), or that no folder took them and why
// ("Nor could the changes be kept anywhere else: FOLDER (CAUSE); ...").
std::string DescribeKeep(const platform::KeepResult& kept);

// One keep, read back.
struct TKeptChanges {
    std::string Folder;
    std::string StorePath;
    TStoreItems Ours;
    std::optional<TStoreItems> Base;
};

// The keeps for dataFolder's stores, and any other, that another user cannot have planted, in
// the order of platform::KeptEntries.
std::vector<std::string> KeptChangeFolders(const std::string& dataFolder);

// Reads the keep in folder. Throws platform::EUntrustedFile for a file in it another user could
// have written, and another platform::Exception (a store's or a file's error) for one that
// cannot be read.
TKeptChanges ReadKeptChanges(const std::string& folder);

// Makes store hold exactly items: what it holds of them is changed where the bytes differ, what
// it lacks is added and what is not among them is deleted. Does not write the file back.
void HoldItems(TQDB& store, const TStoreItems& items);

}  // namespace store
