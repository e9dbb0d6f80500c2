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
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "store/KeyList.h"
#include "store/QDB.h"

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

// The name a store is kept under: the absolute form of name, with ".QDB" added when it has no
// extension.
std::string StoreFilePath(const std::string& name);

// The size of the data section named by a store file's first 8 bytes, checked against the size
// of the whole file: the magic must be right and the section must leave room for the index
// section's magic and length. Throws EQDBFileError 2 (fileName filled in) otherwise.
std::int64_t DataSectionSize(const char head[8], std::int64_t fileSize,
                             const std::string& fileName);
// The size of the index section named by the 8 bytes after a data section of dataSize bytes,
// cut to the bytes the file holds. Throws EQDBFileError 2 when the magic is wrong or fewer than
// the 4 bytes of the count are left.
std::int64_t IndexSectionSize(const char head[8], std::int64_t dataSize, std::int64_t fileSize,
                              const std::string& fileName);

// A 32-bit little-endian integer of the file format.
inline std::int32_t ReadFileInt(const char* at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(at[i]);
    return static_cast<std::int32_t>(u);
}

// How many entries an index section can hold: the count it claims, believed only as far as its
// bytes allow (each entry takes at least 14 bytes), and the key bytes that count leaves room for.
struct IndexSectionShape {
    std::int64_t claimed = 0;
    std::int64_t entries = 0;
    std::size_t keyBytes = 0;
};
IndexSectionShape ShapeOfIndex(std::string_view section);

// Walks the entries of an index section in file order (descending keys) and hands each one that
// lies within a data section of dataSize bytes to take(key, TIndex), its key cut to kMaxKeyBytes
// on a character boundary. An entry cut short (a key without its zero byte, Pos or Size missing)
// ends the walk. The store's loader and the read-only snapshot both read indexes through this.
template <class Take>
void ForEachIndexEntry(std::string_view section, std::int64_t dataSize, Take&& take) {
    const std::size_t size = section.size();
    const char* bytes = section.data();
    std::size_t at = 4;
    while (at < size && bytes[at] != '\0') {
        const char* key = bytes + at;
        const void* zero = std::memchr(key, '\0', size - at);
        if (!zero) break;  // a key without its zero byte
        const std::size_t keyLength =
            static_cast<std::size_t>(static_cast<const char*>(zero) - key);
        const std::size_t fields = at + keyLength + 1;
        if (fields + 8 > size) break;  // Pos or Size cut off
        const std::int32_t pos = ReadFileInt(bytes + fields);
        const std::int32_t itemSize = ReadFileInt(bytes + fields + 4);
        at = fields + 12;
        if (pos < 0 || itemSize < 0 || static_cast<std::int64_t>(pos) + itemSize > dataSize)
            continue;  // points outside the data section: nothing to load
        std::string_view k(key, keyLength);
        if (keyLength > kMaxKeyBytes) k = k.substr(0, platform::CutUtf8(k, kMaxKeyBytes).size());
        take(k, TIndex{pos, itemSize});
    }
}

// Loads an index section into list (emptied first, left marked sorted in ascending order).
// Entries whose bytes lie outside a data section of dataSize bytes, and whatever follows an
// entry that is cut short, are left out. Reports progress as entries are appended.
void ParseIndex(std::string_view section, std::int64_t dataSize, TIndexList& list,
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
