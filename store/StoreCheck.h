// A strict reading of a store file, for tools that must say whether a file is sound: every
// rule a correct writer keeps is checked, where opening a store only loads what it can use.
// Owned by the record store; used by pellmark-qdb's check command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/LoadLosses.h"

namespace store {

struct StoreCheckReport {
    bool valid = false;
    std::int64_t items = 0;
    std::int64_t dataBytes = 0;
    std::int64_t liveBytes = 0;  // bytes the entries point at
    std::int64_t deadBytes = 0;  // data bytes no entry points at
    std::vector<std::string> problems;
    // What opening the file as a store would not load (DamagedCopyPath stays empty).
    TLoadLosses losses;
};

// Reads the file at path; a file that cannot be read is reported as a problem. A file that does
// not begin with the data section's mark is reported without being read further.
StoreCheckReport CheckStoreFile(const std::string& path);
// The same over bytes already in memory.
StoreCheckReport CheckStoreBytes(const std::vector<char>& bytes);

}  // namespace store
