#include "store/StoreSnapshot.h"

#include <algorithm>
#include <new>

#include "store/QDBErrors.h"
#include "store/StoreFile.h"

namespace store {

namespace {

[[noreturn]] void NotValid(const std::string& fileName) {
    RaiseFileError(platform::kFileNoCause, qmNotValidFile, fileName);
}

}  // namespace

StoreSnapshot::StoreSnapshot(const std::string& name, platform::FileSystem& files)
    : fileName_(StoreFilePath(name)) {
    std::size_t size = 0;
    try {
        // Opened as the store opens it, so a file another program holds is refused alike.
        auto in = files.OpenExclusive(fileName_, platform::OpenMode::Read);
        size = static_cast<std::size_t>(in->Size());
        bytes_ = std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(size, 1));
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

    entries_.reserve(static_cast<std::size_t>(ShapeOfIndex(indexSection_).entries));
    ForEachIndexEntry(indexSection_, d, [this](std::string_view key, TIndex where) {
        entries_.push_back(Entry{key, where});
    });
    // The file holds the keys in descending order.
    std::reverse(entries_.begin(), entries_.end());
}

StoreSnapshot::~StoreSnapshot() = default;

bool StoreSnapshot::Find(std::string_view key, std::int32_t& index) const {
    if (!lookup_) {
        auto list = std::make_unique<TIndexList>();
        ParseIndex(indexSection_, DataBytes(), *list, TProgressSink());
        lookup_ = std::move(list);
    }
    return lookup_->Find(key, index);
}

}  // namespace store
