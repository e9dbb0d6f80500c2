// A store file read for walks over its keys and items in key order that hold little of it,
// whatever its size. A small file is mapped whole (platform/MappedFile.h) and read in key order;
// a larger one is read in blocks: its index is checked and walked by the loader's own code
// (store::IndexWalk) a piece at a time, and its items come in runs of up to
// StoreWalkLimits::runEntries positions, each run's index bytes read again and its items read in
// the order they lie in the file, a stretch at a time. Positions, keys, items and losses are
// exactly those of a snapshot (store/StoreSnapshot.h) of the same file, which holds the whole file
// and a slot per key; pellmark-qdb's reports over every reminder walk this instead. A file whose
// keys are not in the store's order is sorted as the store sorts it, and then held whole. Owned by
// the record store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "store/KeyList.h"
#include "store/LoadLosses.h"
#include "store/StoreFile.h"

namespace platform {
class MappedFile;
}

namespace store {

// Positions per run of a large file, and the size up to which a file is held whole and read in
// key order (smaller ones for the tests).
struct StoreWalkLimits {
    std::int32_t runEntries = 16384;
    std::size_t wholeFileBytes = std::size_t(4) << 20;
};

class StoreWalk {
  public:
    // Opens the store file under name as StoreSnapshot does, with the same errors, and walks its
    // index once. The file stays open (and shared-locked) until the walk is destroyed.
    explicit StoreWalk(const std::string& name,
                       platform::FileSystem& files = platform::fileSystem(),
                       StoreWalkLimits limits = {});
    ~StoreWalk();
    StoreWalk(const StoreWalk&) = delete;
    StoreWalk& operator=(const StoreWalk&) = delete;

    const std::string& FileName() const { return fileName_; }
    std::int32_t Count() const { return count_; }
    // What opening the file as a store would not load.
    const TLoadLosses& LoadLosses() const { return losses_; }

    // One run of consecutive positions: Key(i) and Item(i) for i below Count(), keys ascending.
    class Run {
      public:
        std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
        std::string_view Key(std::int32_t i) const { return entries_[std::size_t(i)].key; }
        // True when the whole file is held and the run is read in key order through Item(i);
        // otherwise only ForEachByPosition reads its items.
        bool InKeyOrder() const { return inKeyOrder_; }
        std::string_view Item(std::int32_t i) const {
            const TIndex& where = entries_[std::size_t(i)].where;
            return data_.substr(std::size_t(where.Pos), std::size_t(where.Size));
        }
        // visit(i, item i's bytes) for every i, in the order the items lie in the file, read a
        // stretch of the data at a time.
        template <class Visit>
        void ForEachByPosition(Visit&& visit) const {
            std::size_t k = 0;
            while (k < byPosition_.size()) {
                const std::size_t end = ReadStretch(k);
                for (; k < end; ++k) {
                    const std::int32_t i = byPosition_[k];
                    const TIndex& where = entries_[std::size_t(i)].where;
                    visit(i, std::string_view(stretch_).substr(std::size_t(where.Pos - stretchAt_),
                                                               std::size_t(where.Size)));
                }
            }
        }

      private:
        friend class StoreWalk;
        struct Entry {
            std::string_view key;
            TIndex where;
        };
        // Reads the data of the items byPosition_[k ..] that begin within one stretch into
        // stretch_; returns the end of those.
        std::size_t ReadStretch(std::size_t k) const;

        std::vector<Entry> entries_;
        std::vector<std::int32_t> byPosition_;
        std::string_view data_;  // the whole data section, where it is held
        std::string index_;      // the run's index bytes, where the file is read in blocks
        const StoreWalk* walk_ = nullptr;
        bool inKeyOrder_ = true;
        mutable std::string stretch_;
        mutable std::int64_t stretchAt_ = 0;  // the data position of stretch_'s first byte
    };

    // Calls visit(const Run&) for each run in ascending key order, position 0 first.
    template <class Visit>
    void ForEachRun(Visit&& visit) const {
        Run run;
        for (std::size_t r = RunCount(); r-- > 0;) {
            FillRun(r, run);
            visit(static_cast<const Run&>(run));
        }
    }

    // Calls visit(std::string_view key) for every key in descending order until it returns
    // false.
    void ForEachKey(const std::function<bool(std::string_view)>& visit) const;

  private:
    std::size_t RunCount() const { return whole_ ? (count_ > 0 ? 1 : 0) : runStarts_.size(); }
    void FillRun(std::size_t r, Run& run) const;
    // Holds the file's data and index sections in memory (mapped where it can be).
    void Hold();
    // Walks the index section's entries from the section offset `from` to `to` (both at entry
    // boundaries, or `to` the section's end when last), calling take(key, TIndex, offset of the
    // entry) until it returns false.
    template <class Take>
    void WalkIndex(IndexWalk& walk, std::int64_t from, std::int64_t to, bool last,
                   Take&& take) const;
    // Reads length bytes at offset of the file into buffer, resized to what was read.
    void ReadAt(std::int64_t offset, std::size_t length, std::string& buffer) const;

    std::string fileName_;
    StoreWalkLimits limits_;
    std::unique_ptr<platform::File> file_;
    std::unique_ptr<platform::MappedFile> map_;
    std::string read_;  // the file's bytes where it cannot be mapped (a test's fake file)
    // Held, for a small file or a sorted one.
    std::string_view data_;
    std::string_view indexSection_;  // from its count on
    // Where they lie in the file, and the index section's length.
    std::int64_t dataSize_ = 0;
    std::int64_t indexAt_ = 0;
    std::int64_t indexSize_ = 0;
    TLoadLosses losses_;
    std::int32_t count_ = 0;
    // Where each run's first entry starts in the index section.
    std::vector<std::int64_t> runStarts_;
    // The store's own sorted index, for a file whose keys are not in order.
    std::unique_ptr<TIndexList> sorted_;
    // One run for the whole file, in key order: a small file, or a sorted one.
    bool whole_ = true;
};

}  // namespace store
