// A read-only view of a store file for programs that only read it (pellmark-qdb's reading
// commands): the file is read once into memory, its sections are checked and its index is
// parsed by the same code the store's loader uses, and no working file is made, so the
// temporary directory is never needed. Keys and items are views into those bytes, in the
// store's order (position i holds the i-th key in ascending order), and a damaged file gives
// exactly the keys, or the error, that opening it as a store gives. Owned by the record store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "store/KeyList.h"
#include "store/LoadLosses.h"

namespace store {

class StoreSnapshot {
  public:
    // Reads the store file under name (named as the store names it: absolute, ".QDB" added when
    // there is no extension). A file that is not a store file raises EQDBFileError "not a valid
    // QDB file"; one that cannot be read raises the store's file error for its cause.
    explicit StoreSnapshot(const std::string& name,
                           platform::FileSystem& files = platform::fileSystem());
    ~StoreSnapshot();
    StoreSnapshot(const StoreSnapshot&) = delete;
    StoreSnapshot& operator=(const StoreSnapshot&) = delete;

    const std::string& FileName() const { return fileName_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
    // The key and the item bytes at position i; EQDBListError 14 outside 0..Count()-1.
    std::string_view Key(std::int32_t i) const { return At(i).key; }
    std::string_view Item(std::int32_t i) const {
        const Entry& e = At(i);
        return data_.substr(static_cast<std::size_t>(e.where.Pos),
                            static_cast<std::size_t>(e.where.Size));
    }
    // Looks key up with the store's own comparison (letter case ignored, locale order): true
    // with its position, or false with the position it would take.
    bool Find(std::string_view key, std::int32_t& index) const;
    std::int64_t DataBytes() const { return static_cast<std::int64_t>(data_.size()); }
    // What opening the file as a store would not load (no copy is made: a snapshot writes
    // nothing).
    const TLoadLosses& LoadLosses() const { return losses_; }

  private:
    struct Entry {
        std::string_view key;
        TIndex where;
    };
    const Entry& At(std::int32_t i) const {
        if (i < 0 || i >= Count()) RaiseListError(qmListBounds);
        return entries_[static_cast<std::size_t>(i)];
    }

    struct Unmap {
        std::size_t length;
        void operator()(char* bytes) const;
    };

    std::string fileName_;
    TLoadLosses losses_;
    std::unique_ptr<char, Unmap> bytes_;
    std::string_view data_;
    std::string_view indexSection_;
    std::vector<Entry> entries_;
    // The store's own key index over the same section, built on the first lookup only: a walk
    // over every item never needs it.
    mutable std::unique_ptr<TIndexList> lookup_;
};

}  // namespace store
