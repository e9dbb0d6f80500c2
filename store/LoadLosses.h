// What opening a store file could not load: entries skipped, an index cut short, keys that had
// to change, and the name of the copy of the file's original bytes kept beside it. A store that
// lost anything keeps that copy before anything is written over the file, so its owner can tell
// the user once, naming both files. Owned by the record store; filled by TQDB's loader.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class File;
}

namespace store {

struct TLoadLosses {
    // Entries whose bytes lie outside the data section (or have a negative position or size).
    std::int64_t EntriesOutside = 0;
    // Entries with an empty key: a zero byte where a key's first character belongs, with more
    // index bytes after it.
    std::int64_t EmptyKeys = 0;
    // Entries under a key an earlier entry already has (letter case not counted).
    std::int64_t DuplicateKeys = 0;
    // Keys longer than 255 bytes, cut to 255 on a character boundary.
    std::int64_t KeysCut = 0;
    // The index section runs past the end of the file or ends inside an entry.
    bool IndexCutShort = false;
    // The entry count at the index's start and the entries the section actually holds.
    std::int64_t CountInFile = 0;
    std::int64_t EntriesInFile = 0;
    // Bytes after the index section, which the next write-back would drop.
    std::int64_t BytesAfterIndex = 0;

    // The copy of the file's original bytes (for example reminder.qdb.damaged-20261224-0915);
    // empty when nothing was lost or no copy was asked for.
    std::string DamagedCopyPath;

    bool CountDisagrees() const { return CountInFile != EntriesInFile; }
    bool Any() const {
        return EntriesOutside || EmptyKeys || DuplicateKeys || KeysCut || IndexCutShort ||
               CountDisagrees() || BytesAfterIndex;
    }
    // One plain sentence naming what was dropped, such as "2 entries pointing outside the data
    // section were skipped, and the index counts 5 entries but holds 3."; empty when nothing was.
    std::string Describe() const;
};

// Copies the first size bytes of in, from its start, to out (at its start) for the copy a damaged
// file leaves beside it, and returns the bytes copied (fewer when in ends first). The holes of a
// sparse file stay holes, so the copy takes no more room than the bytes really there: a store
// extended to terabytes by a stray write is kept at the size it had. A short write throws
// FileError with its code.
std::int64_t CopyKeepingHoles(platform::File& in, platform::File& out, std::int64_t size);

}  // namespace store
