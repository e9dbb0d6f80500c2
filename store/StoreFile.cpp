#include "store/StoreFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "store/QDB.h"

namespace store {

const unsigned char kEmptyStoreFile[21] = {0x51, 0x44, 0x42, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x51, 0x49, 0x58, 0x00, 0x05, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

namespace {

constexpr std::size_t kCopyBlock = 1 << 20;
constexpr std::size_t kIndexBlock = 65536;

void PutInt(char* at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

void WriteAll(platform::File& out, const void* bytes, std::size_t n) {
    if (out.Write(bytes, n) != n) platform::RaiseWriteError(out);
}

void WriteInt(platform::File& out, std::int32_t v) {
    char b[4];
    PutInt(b, v);
    WriteAll(out, b, 4);
}

[[noreturn]] void NotValid(const std::string& fileName) {
    RaiseFileError(platform::kFileNoCause, qmNotValidFile, fileName);
}

}  // namespace

void CreateEmptyFile(platform::FileSystem& files, const std::string& path) {
    platform::Replacement file(files, path);
    WriteAll(file.Out(), kEmptyStoreFile, sizeof kEmptyStoreFile);
    file.Commit();
}

WorkingFiles CreateWorkingFiles(platform::FileSystem& files, std::int64_t room) {
    WorkingFiles w;
    w.dir = files.WorkingDirectory(room);
    w.data = files.CreateUnique(w.dir->Path(), "QDB", w.dataPath);
    w.indexPath = platform::PartnerIndexName(w.dataPath);
    try {
        files.CreateNew(w.indexPath);
    } catch (...) {
        w.data.reset();
        RemoveWorkingFiles(files, w.dataPath, std::string());
        throw;
    }
    return w;
}

void RemoveWorkingFiles(platform::FileSystem& files, const std::string& dataPath,
                        const std::string& indexPath) {
    for (const std::string* p : {&dataPath, &indexPath}) {
        if (p->empty()) continue;
        try {
            files.Remove(*p);
        } catch (const platform::FileError&) {
        }
    }
}

namespace {

// The clock's local date and time as YYYYMMDD-HHMM.
std::string ClockStamp() {
    using namespace std::chrono;
    const double now = platform::clock().Now();  // days since 30 December 1899
    const auto minutes = static_cast<std::int64_t>(std::floor(now * 1440.0 + 0.5));
    const std::int64_t day = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
    const std::int64_t minute = minutes - day * 1440;
    const year_month_day date{sys_days{1899y / December / 30} + days{day}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(minute / 60), static_cast<int>(minute % 60));
    return text;
}

}  // namespace

std::string KeepDamagedCopy(platform::FileSystem& files, const std::string& path) {
    return KeepCopy(files, path, "damaged");
}

std::string KeepCopy(platform::FileSystem& files, const std::string& path, const std::string& tag) {
    const std::string base = path + "." + tag + "-" + ClockStamp();
    std::string copy = base;
    for (int n = 2; files.Exists(copy); ++n) copy = base + "-" + std::to_string(n);
    try {
        platform::Replacement file(files, copy);
        CopyWholeFile(files, path, file.Out());
        file.Commit();
    } catch (const platform::FileError& e) {
        throw EQDBFileError("Could not keep a copy of the " +
                            (tag == "damaged" ? std::string("damaged ") : std::string()) + "file " +
                            path + " as " + copy + ": " + e.what());
    }
    return copy;
}

bool SameFileBytes(platform::FileSystem& files, const std::string& a, const std::string& b) {
    try {
        auto x = files.OpenExclusive(a, platform::OpenMode::Read);
        auto y = files.OpenExclusive(b, platform::OpenMode::Read);
        if (x->Size() != y->Size()) return false;
        std::vector<char> p(kCopyBlock), q(kCopyBlock);
        for (;;) {
            const std::size_t n = x->Read(p.data(), p.size());
            if (y->Read(q.data(), n) != n || std::memcmp(p.data(), q.data(), n) != 0) return false;
            if (n < p.size()) return true;
        }
    } catch (const platform::FileError&) {
        return false;
    }
}

void CopyWholeFile(platform::FileSystem& files, const std::string& path, platform::File& out) {
    auto in = files.OpenExclusive(path, platform::OpenMode::Read);
    const std::int64_t size = in->Size();
    if (CopyKeepingHoles(*in, out, size) != size)
        throw platform::FileError(platform::kFileNoCause, "short read");
}

std::string StoreFilePath(const std::string& name) {
    const std::string full = platform::FullPath(name);
    if (full.empty() || std::filesystem::path(full).has_extension()) return full;
    return full + ".QDB";
}

std::int64_t DataSectionSize(const char head[8], std::int64_t fileSize,
                             const std::string& fileName) {
    if (std::memcmp(head, kDataMagic, 4) != 0) NotValid(fileName);
    const std::int64_t d = ReadFileInt(head + 4);
    if (d < 0 || 8 + d + 8 > fileSize) NotValid(fileName);
    return d;
}

std::int64_t IndexSectionSize(const char head[8], std::int64_t dataSize, std::int64_t fileSize,
                              const std::string& fileName) {
    if (std::memcmp(head, kIndexMagic, 4) != 0) NotValid(fileName);
    std::int64_t i = ReadFileInt(head + 4);
    if (i < 4) NotValid(fileName);
    i = std::min<std::int64_t>(i, fileSize - (16 + dataSize));
    if (i < 4) NotValid(fileName);
    return i;
}

StoreSections ReadSectionHeads(platform::File& in, const std::string& fileName,
                               TLoadLosses& losses) {
    const std::int64_t fileSize = in.Size();
    char head[8];
    in.Seek(0);
    if (in.Read(head, 8) != 8) NotValid(fileName);
    StoreSections sections;
    sections.dataSize = DataSectionSize(head, fileSize, fileName);
    in.Seek(8 + sections.dataSize);
    if (in.Read(head, 8) != 8) NotValid(fileName);
    sections.indexLength = IndexSectionSize(head, sections.dataSize, fileSize, fileName);
    if (sections.indexLength < ReadFileInt(head + 4)) losses.IndexCutShort = true;
    losses.BytesAfterIndex =
        std::max<std::int64_t>(0, fileSize - (16 + sections.dataSize + sections.indexLength));
    return sections;
}

namespace {

IndexSectionShape ShapeOf(std::int64_t claimed, std::size_t size) {
    IndexSectionShape shape;
    shape.claimed = claimed;
    const std::int64_t room = static_cast<std::int64_t>(size / 14);
    shape.entries = std::clamp<std::int64_t>(shape.claimed, 0, room);
    // An entry is its key and 13 more bytes; with an honest count that is all the key bytes.
    shape.keyBytes = static_cast<std::size_t>(
        std::max<std::int64_t>(0, static_cast<std::int64_t>(size) - 4 - 13 * shape.entries));
    return shape;
}

// Fills the store's index list from the entries of a walk, in the file's order, and puts it in
// ascending order at the end.
class ListFiller {
  public:
    ListFiller(TIndexList& list, const TProgressSink& progress, std::int64_t claimed,
               std::size_t sectionSize)
        : list_(list), progress_(progress) {
        list.Clear();
        list.setSorted(false);
        const IndexSectionShape shape = ShapeOf(claimed, sectionSize);
        list.setCapacity(static_cast<std::int32_t>(shape.entries));
        const auto entries = static_cast<std::size_t>(shape.entries);
        list.ReserveRoom(entries + entries / 32 + 16, shape.keyBytes + shape.keyBytes / 32 + 256);
        step_ = std::max<std::int64_t>(shape.claimed, 0) / 10 + 1;
    }
    void operator()(std::string_view key, TIndex entry) {
        list_.AddObject(key, entry);
        if (progress_ && list_.Count() % step_ == 0)
            progress_(static_cast<int>(list_.Count() * 10 / step_));
    }
    bool Finish(bool inOrder, TLoadLosses& losses) {
        list_.Reverse();
        if (inOrder) {
            list_.MarkSorted();
            return false;
        }
        // A file written under another collation (another language, an older program) holds
        // its keys in an order lookups cannot use: such an index is sorted here, not refused.
        losses.DuplicateKeys += list_.SortLoaded();
        return true;
    }

  private:
    TIndexList& list_;
    const TProgressSink& progress_;
    std::int64_t step_ = 1;
};

}  // namespace

IndexSectionShape ShapeOfIndex(std::string_view section) {
    return ShapeOf(section.size() >= 4 ? ReadFileInt(section.data()) : 0, section.size());
}

bool ParseIndex(std::string_view bytes, std::int64_t dataSize, TIndexList& list,
                const TProgressSink& progress, TLoadLosses& losses) {
    ListFiller fill(list, progress, bytes.size() >= 4 ? ReadFileInt(bytes.data()) : 0,
                    bytes.size());
    return fill.Finish(ForEachIndexEntry(bytes, dataSize, fill, losses), losses);
}

bool LoadIndexSection(platform::File& in, std::int64_t length, std::int64_t dataSize,
                      TIndexList& list, const TProgressSink& progress, TLoadLosses& losses,
                      const std::string& fileName, std::size_t block) {
    char count[4];
    if (length < 4 || in.Read(count, 4) != 4) NotValid(fileName);
    losses.CountInFile = ReadFileInt(count);
    ListFiller fill(list, progress, losses.CountInFile, static_cast<std::size_t>(length));
    IndexWalk walk(dataSize, losses);
    // The section is read a block at a time, so that only the list it fills is held whole;
    // what a block ends inside of goes in front of the next.
    std::vector<char> buffer;
    std::size_t kept = 0;
    std::int64_t left = length - 4;
    block = std::max<std::size_t>(block, 1);
    do {
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(block)));
        buffer.resize(kept + want);
        const std::size_t got = in.Read(buffer.data() + kept, want);
        buffer.resize(kept + got);
        left = got < want ? 0 : left - static_cast<std::int64_t>(got);
        const std::size_t used =
            walk.Walk(std::string_view(buffer.data(), buffer.size()), left == 0, fill);
        kept = buffer.size() - used;
        if (kept > 0) std::memmove(buffer.data(), buffer.data() + used, kept);
    } while (left > 0);
    return fill.Finish(walk.InOrder(), losses);
}

void WriteIndex(const TIndexList& list, platform::File& out, const TProgressSink& progress) {
    const std::int32_t count = list.Count();
    const std::int32_t step = count / 10 + 1;
    WriteInt(out, count);
    std::vector<char> buffer(kIndexBlock);
    std::size_t used = 0;
    std::int32_t k = 0;
    for (std::int32_t i = count - 1; i >= 0; --i, ++k) {
        if (progress && k % step == 0) progress(k / step * 10);
        std::string_view key = list.Key(i);
        if (used + kEntryMargin + 4 > buffer.size()) {
            WriteAll(out, buffer.data(), used);
            used = 0;
        }
        std::memcpy(buffer.data() + used, key.data(), key.size());
        used += key.size();
        buffer[used++] = '\0';
        const TIndex& e = list.GetObject(i);
        PutInt(buffer.data() + used, e.Pos);
        PutInt(buffer.data() + used + 4, e.Size);
        PutInt(buffer.data() + used + 8, 0);
        used += 12;
    }
    WriteAll(out, buffer.data(), used);
}

void JoinFiles(platform::FileSystem& files, const std::string& target, platform::File& data,
               platform::File& index, platform::FileStamp* written) {
    platform::Replacement file(files, target);
    WriteStoreSections(file.Out(), data, index);
    file.Commit(written);
}

void WriteStoreSections(platform::File& out, platform::File& data, platform::File& index) {
    const std::int64_t d = data.Size();
    const std::int64_t i = index.Size();
    WriteAll(out, kDataMagic, 4);
    WriteInt(out, static_cast<std::int32_t>(d));
    data.Seek(0);
    CopyBytes(data, out, d);
    WriteAll(out, kIndexMagic, 4);
    WriteInt(out, static_cast<std::int32_t>(i));
    index.Seek(0);
    CopyBytes(index, out, i);
}

std::int64_t CopyBytes(platform::File& from, platform::File& to, std::int64_t n) {
    std::vector<char> block(static_cast<std::size_t>(
        std::clamp<std::int64_t>(n, 1024, static_cast<std::int64_t>(kCopyBlock))));
    std::int64_t done = 0;
    while (done < n) {
        std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n - done, block.size()));
        std::size_t got = from.Read(block.data(), want);
        if (got == 0) break;
        WriteAll(to, block.data(), got);
        done += static_cast<std::int64_t>(got);
        if (got < want) break;
    }
    return done;
}

void WriteStoreFileOfItems(platform::File& out, const TStoreItems& items) {
    std::int64_t dataSize = 0;
    std::int64_t indexSize = 4;
    for (const TStoreItem& item : items) {
        dataSize += static_cast<std::int64_t>(item.Bytes.size());
        indexSize += static_cast<std::int64_t>(item.Key.size()) + 1 + 12;
    }
    WriteAll(out, kDataMagic, 4);
    WriteInt(out, static_cast<std::int32_t>(dataSize));
    for (const TStoreItem& item : items) WriteAll(out, item.Bytes.data(), item.Bytes.size());
    WriteAll(out, kIndexMagic, 4);
    WriteInt(out, static_cast<std::int32_t>(indexSize));
    WriteInt(out, static_cast<std::int32_t>(items.size()));
    // Positions run in the data's order; the index lists the keys in descending order.
    std::vector<std::int32_t> positions(items.size());
    std::int64_t at = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        positions[i] = static_cast<std::int32_t>(at);
        at += static_cast<std::int64_t>(items[i].Bytes.size());
    }
    for (std::size_t i = items.size(); i-- > 0;) {
        const TStoreItem& item = items[i];
        WriteAll(out, item.Key.data(), item.Key.size());
        WriteAll(out, "", 1);
        WriteInt(out, positions[i]);
        WriteInt(out, static_cast<std::int32_t>(item.Bytes.size()));
        WriteInt(out, 0);
    }
}

}  // namespace store
