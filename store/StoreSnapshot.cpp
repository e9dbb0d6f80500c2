#include "store/StoreSnapshot.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

#include "store/QDBErrors.h"
#include "store/StoreFile.h"

namespace store {

namespace {

[[noreturn]] void NotValid(const std::string& fileName) {
    RaiseFileError(platform::kFileNoCause, qmNotValidFile, fileName);
}

// Room for the file's bytes, asked of the system directly and in huge pages where it has them:
// a store is read once and walked in key order, which jumps about its data, so with small pages
// both filling the room (a fault per 4 KiB) and the walk (a TLB miss per item) cost more than
// the reading itself.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t RoomFor(std::size_t bytes) {
    return std::max<std::size_t>(bytes, 1);
}

char* TakeRoom(std::size_t length) {
    // Small rooms are filled in at once (MAP_POPULATE): the read that follows writes every page,
    // and one request for all of them costs less than a fault for each.
    const int populate = length < kHugePage ? MAP_POPULATE : 0;
    void* room = ::mmap(nullptr, length, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (room == MAP_FAILED) throw std::bad_alloc();
    if (length >= kHugePage) ::madvise(room, length, MADV_HUGEPAGE);  // a hint; refusal is harmless
    return static_cast<char*>(room);
}

}  // namespace

void StoreSnapshot::Unmap::operator()(char* bytes) const {
    ::munmap(bytes, length);
}

StoreSnapshot::StoreSnapshot(const std::string& name, platform::FileSystem& files)
    : fileName_(StoreFilePath(name)) {
    std::size_t size = 0;
    try {
        // Opened as the store opens it, so a file another program holds is refused alike.
        auto in = files.OpenExclusive(fileName_, platform::OpenMode::Read);
        size = static_cast<std::size_t>(in->Size());
        // The first bytes say whether this is a store file at all, before room is taken for it.
        char head[8];
        if (size < 8 || in->Read(head, 8) != 8) NotValid(fileName_);
        DataSectionSize(head, static_cast<std::int64_t>(size), fileName_);
        in->Seek(0);
        const std::size_t room = RoomFor(size);
        bytes_ = std::unique_ptr<char, Unmap>(TakeRoom(room), Unmap{room});
        size = in->Read(bytes_.get(), size);
    } catch (const platform::FileError& e) {
        RaiseFileError(e.Code(), qmNotValidFile, fileName_);
    } catch (const std::bad_alloc&) {
        RaiseIndexError(qmNotValidFile, fileName_);
    }
    const char* bytes = bytes_.get();
    const auto fileSize = static_cast<std::int64_t>(size);
    if (size < 8) NotValid(fileName_);
    const std::int64_t d = DataSectionSize(bytes, fileSize, fileName_);
    const std::int64_t i = IndexSectionSize(bytes + 8 + d, d, fileSize, fileName_);
    data_ = std::string_view(bytes + 8, static_cast<std::size_t>(d));
    indexSection_ = std::string_view(bytes + 16 + d, static_cast<std::size_t>(i));
    TLoadLosses& losses = losses_;
    if (i < ReadFileInt(bytes + 12 + d)) losses.IndexCutShort = true;
    losses.BytesAfterIndex = fileSize - (16 + d + i);

    entries_.reserve(static_cast<std::size_t>(ShapeOfIndex(indexSection_).entries));
    const bool inOrder = ForEachIndexEntry(
        indexSection_, d,
        [this](std::string_view key, TIndex where) {
            entries_.push_back(Entry{key, where});
        },
        losses);
    if (inOrder) {
        // The file holds the keys in descending order.
        std::reverse(entries_.begin(), entries_.end());
        return;
    }
    // Keys in another order (a file written under another collation): the positions follow
    // the store's own sorted index, as opening the file as a store gives.
    auto list = std::make_unique<TIndexList>();
    TLoadLosses again;  // the same walk: only the keys it drops as repeated are news
    ParseIndex(indexSection_, d, *list, TProgressSink(), again);
    losses.DuplicateKeys = again.DuplicateKeys;
    entries_.clear();
    for (std::int32_t i = 0; i < list->Count(); ++i)
        entries_.push_back(Entry{list->Key(i), list->GetObject(i)});
    lookup_ = std::move(list);
}

StoreSnapshot::~StoreSnapshot() = default;

bool StoreSnapshot::Find(std::string_view key, std::int32_t& index) const {
    if (!lookup_) {
        auto list = std::make_unique<TIndexList>();
        TLoadLosses losses;
        ParseIndex(indexSection_, DataBytes(), *list, TProgressSink(), losses);
        lookup_ = std::move(list);
    }
    return lookup_->Find(key, index);
}

}  // namespace store
