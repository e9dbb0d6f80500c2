// The bytes of a store file and the procedures that read and write them: the empty file, the
// working files an open store works in, splitting a store file into its sections, parsing and
// writing an index section, and writing a store file back. TQDB (store/QDB.h) strings these
// together; the procedures know nothing of events except the progress callback they are handed.
//
// Layout (integers 32-bit little-endian): "QDB\0", D, D data bytes, "QIX\0", I, I index bytes.
// The index section is N followed by entries key, 0, Pos, Size, reserved 0, in descending key
// order. Owned by the record store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "store/KeyList.h"

namespace store {

inline constexpr char kDataMagic[4] = {'Q', 'D', 'B', '\0'};
inline constexpr char kIndexMagic[4] = {'Q', 'I', 'X', '\0'};
// The largest part of an entry the parser needs at once: key, zero byte, Pos and Size.
inline constexpr std::size_t kEntryMargin = 255 + 1 + 4 + 4;

// The file a missing store file is created as: no data, an index of N = 0 and a terminator.
extern const unsigned char kEmptyStoreFile[21];

using TProgressSink = std::function<void(int percent)>;

// Writes the 21-byte empty store file at path (replacing it in one step).
void CreateEmptyFile(platform::FileSystem& files, const std::string& path);

// The two working files of an open store: a unique "QDB" data file in the temporary directory,
// held open, and its "QIX" partner (created empty, so the pair is ours).
struct WorkingFiles {
    std::string dataPath;
    std::string indexPath;
    std::unique_ptr<platform::File> data;
};
WorkingFiles CreateWorkingFiles(platform::FileSystem& files);
// Removes both working files, ignoring failures (they only waste room in the temporary dir).
void RemoveWorkingFiles(platform::FileSystem& files, const std::string& dataPath,
                        const std::string& indexPath);

// Reads the store file at path: copies its data section into data and returns its index
// section. Throws EQDBFileError 2 (fileName filled in) for a file that is not a store file:
// wrong magic, a data section that is negative or runs past the end, an index section shorter
// than its count. An index section that runs past the end is cut to the bytes present.
std::vector<char> SplitFile(platform::FileSystem& files, const std::string& path,
                            platform::File& data, const std::string& fileName);

// Loads an index section into list (emptied first, left marked sorted in ascending order).
// Entries whose bytes lie outside a data section of dataSize bytes, and whatever follows an
// entry that is cut short, are left out. Reports progress as entries are appended.
void ParseIndex(const std::vector<char>& section, std::int64_t dataSize, TIndexList& list,
                const TProgressSink& progress);

// Writes list as an index section to out (descending order), reporting progress before entries.
void WriteIndex(const TIndexList& list, platform::File& out, const TProgressSink& progress);

// Writes a store file to target from the data file's bytes and the index file's bytes, beside
// the target first and renamed over it once complete and synced.
void JoinFiles(platform::FileSystem& files, const std::string& target, platform::File& data,
               platform::File& index);

// Copies n bytes from the position of from to the position of to in blocks; returns the bytes
// copied (fewer when from ends first). A short write throws FileError with its code.
std::int64_t CopyBytes(platform::File& from, platform::File& to, std::int64_t n);

}  // namespace store
