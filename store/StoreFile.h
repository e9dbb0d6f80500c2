// The bytes of a store file and the procedures that read and write them: the empty file, the
// working files an open store works in, splitting a store file into its sections, parsing and
// writing an index section, and writing a store file back. TQDB (store/QDB.h) strings these
// together; the procedures know nothing of events except the progress callback they are handed.
//
// Layout (integers 32-bit little-endian): "QDB\0", D, D data bytes, "QIX\0", I, I index bytes.
// The index section is N followed by entries key, 0, Pos, Size, reserved 0, in descending key
// order. Owned by the record store.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Collation.h"
#include "platform/Files.h"
#include "platform/TextEncoding.h"
#include "store/KeyList.h"
#include "store/LoadLosses.h"
#include "store/QDB.h"
#include "store/StoreMerge.h"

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

// The two working files of an open store: a unique "QDB" data file in the process's private
// directory, held open, and its "QIX" partner (created empty, so the pair is ours). room is the
// most the two may come to take (the private directory goes where that fits).
struct WorkingFiles {
    std::shared_ptr<platform::PrivateDirectory> dir;
    std::string dataPath;
    std::string indexPath;
    std::unique_ptr<platform::File> data;
};
WorkingFiles CreateWorkingFiles(platform::FileSystem& files, std::int64_t room);
// Removes both working files, ignoring failures (they only waste room in the temporary dir).
void RemoveWorkingFiles(platform::FileSystem& files, const std::string& dataPath,
                        const std::string& indexPath);

// Where the sections of a store file lie: the data section from byte kDataStart, the index
// section (its count first) after the data section's end and the index section's own head.
inline constexpr std::int64_t kDataStart = 8;
struct StoreSections {
    std::int64_t dataSize = 0;
    std::int64_t indexLength = 0;
    std::int64_t IndexStart() const { return kDataStart + dataSize + 8; }
};
// Reads the heads of the store file open as in and leaves in at the index section's count.
// Throws EQDBFileError 2 (fileName filled in) for a file that is not a store file: wrong magic,
// a data section that is negative or runs past the end, an index section shorter than its count.
// An index section that runs past the end is cut to the bytes present; that, and bytes after the
// index section, go into losses.
StoreSections ReadSectionHeads(platform::File& in, const std::string& fileName,
                               TLoadLosses& losses);

// Copies the store file at path, as it stands, to a new file beside it named path +
// ".damaged-" + the clock's local date and time (YYYYMMDD-HHMM; "-2", "-3" ... added when that
// name is taken) and returns the copy's name. Throws EQDBFileError naming the file when the copy
// cannot be made complete.
std::string KeepDamagedCopy(platform::FileSystem& files, const std::string& path);
// The same under path + "." + tag + "-" + the date and time.
std::string KeepCopy(platform::FileSystem& files, const std::string& path, const std::string& tag);

// Whether the two files hold the same bytes; false when either cannot be read.
bool SameFileBytes(platform::FileSystem& files, const std::string& a, const std::string& b);
// Copies the whole of the file at path to out; throws FileError when it cannot be read whole.
void CopyWholeFile(platform::FileSystem& files, const std::string& path, platform::File& out);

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
// on a character boundary. An entry with an empty key is skipped; a zero byte followed by zeros
// only ends the list (the terminator of a newly created file). An entry cut short (a key
// without its zero byte, Pos or Size missing) ends the walk. What could not be taken as it
// stands is counted in losses.
//
// The section may come in pieces: Walk takes the bytes at hand (the section's first 4 bytes, its
// count, already read by the caller) and returns how many it used; the rest begins with an entry
// it needs more bytes for, and goes in front of the next piece. last says that no piece follows.
class IndexWalk {
  public:
    IndexWalk(std::int64_t dataSize, TLoadLosses& losses) : dataSize_(dataSize), losses_(losses) {}

    template <class Take>
    std::size_t Walk(std::string_view piece, bool last, Take&& take) {
        constexpr std::size_t kEmptyEntry = 1 + 12;
        const std::size_t size = piece.size();
        const char* bytes = piece.data();
        std::string_view previous = previous_;
        std::size_t at = 0;
        while (!ended_ && at < size) {
            if (bytes[at] == '\0') {
                const char* rest = bytes + at;
                if (std::all_of(rest, bytes + size, [](char c) { return c == '\0'; })) {
                    if (!last) break;  // the terminator, or an empty key before more entries
                    ended_ = true;
                    break;
                }
                if (size - at < kEmptyEntry) {
                    if (!last) break;
                    losses_.IndexCutShort = true;
                    ended_ = true;
                    break;
                }
                ++losses_.EntriesInFile;
                ++losses_.EmptyKeys;
                at += kEmptyEntry;
                continue;
            }
            const char* key = bytes + at;
            const void* zero = std::memchr(key, '\0', size - at);
            const std::size_t keyLength =
                zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - key) : 0;
            const std::size_t fields = at + keyLength + 1;
            // A key without its zero byte, or Pos or Size cut off; the reserved bytes of the
            // section's last entry may be missing.
            if (!zero || fields + (last ? 8 : 12) > size) {
                if (!last) break;
                losses_.IndexCutShort = true;
                ended_ = true;
                break;
            }
            const std::int32_t pos = ReadFileInt(bytes + fields);
            const std::int32_t itemSize = ReadFileInt(bytes + fields + 4);
            at = std::min(fields + 12, size);
            ++losses_.EntriesInFile;
            if (pos < 0 || itemSize < 0 || static_cast<std::int64_t>(pos) + itemSize > dataSize_) {
                ++losses_.EntriesOutside;  // nothing to load
                continue;
            }
            std::string_view k(key, keyLength);
            if (keyLength > kMaxKeyBytes) {
                k = k.substr(0, platform::CutUtf8(k, kMaxKeyBytes).size());
                ++losses_.KeysCut;
            }
            // Neighbours share most of their text, which the comparison skips without collating.
            if (inOrder_ && !previous.empty())
                inOrder_ = platform::collation().Compare(previous, k) > 0;
            previous = k;
            take(k, TIndex{pos, itemSize});
        }
        if (previous.data() != previous_.data()) previous_.assign(previous);
        return last ? size : at;
    }

    // Whether the keys taken were in strictly descending order (the store's order, read
    // backwards); false tells the caller to sort them (a file written under another collation,
    // or a key twice).
    bool InOrder() const { return inOrder_; }

  private:
    std::int64_t dataSize_;
    TLoadLosses& losses_;
    std::string previous_;
    bool inOrder_ = true;
    bool ended_ = false;
};

// The whole walk over a section held in memory (the read-only snapshot's); returns InOrder().
template <class Take>
bool ForEachIndexEntry(std::string_view section, std::int64_t dataSize, Take&& take,
                       TLoadLosses& losses) {
    losses.CountInFile = section.size() >= 4 ? ReadFileInt(section.data()) : 0;
    IndexWalk walk(dataSize, losses);
    if (section.size() > 4) walk.Walk(section.substr(4), true, take);
    return walk.InOrder();
}

// Loads an index section into list (emptied first, left sorted in ascending order). Entries
// whose bytes lie outside a data section of dataSize bytes, and whatever follows an entry that
// is cut short, are left out; entries in an order other than the list's are sorted, and of
// equal keys the first in the list order is kept. Reports progress as entries are appended.
// Returns true when the entries had to be sorted or some were left out as duplicates.
bool ParseIndex(std::string_view section, std::int64_t dataSize, TIndexList& list,
                const TProgressSink& progress, TLoadLosses& losses);

// As ParseIndex, for the index section of length bytes at in's position, read in blocks of
// block bytes (so that the section is never held whole). A section without its count throws
// EQDBFileError 2.
bool LoadIndexSection(platform::File& in, std::int64_t length, std::int64_t dataSize,
                      TIndexList& list, const TProgressSink& progress, TLoadLosses& losses,
                      const std::string& fileName, std::size_t block = std::size_t(1) << 20);

// Writes list as an index section to out (descending order), reporting progress before entries.
void WriteIndex(const TIndexList& list, platform::File& out, const TProgressSink& progress);

// Writes a store file to target from the data file's bytes and the index file's bytes, beside
// the target first and renamed over it once complete and synced. written, when given, receives
// the stamp of the file now at target as soon as it is there (see platform::Replacement).
void JoinFiles(platform::FileSystem& files, const std::string& target, platform::File& data,
               platform::File& index, platform::FileStamp* written = nullptr);
// The same bytes written straight to out, from its position, without a replacement: for a
// private copy nothing else reads.
void WriteStoreSections(platform::File& out, platform::File& data, platform::File& index);

// Copies n bytes from the position of from to the position of to in 1 MiB blocks; returns the
// bytes copied (fewer when from ends first). A short write throws FileError with its code. (The
// system's copy_file_range was measured slower on ext4, where it copies 64 KiB at a time.)
std::int64_t CopyBytes(platform::File& from, platform::File& to, std::int64_t n);

// Writes a store file holding items (given in the store's ascending key order, keys unique) to
// out, from its position.
void WriteStoreFileOfItems(platform::File& out, const TStoreItems& items);

}  // namespace store
