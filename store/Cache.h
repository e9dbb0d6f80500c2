// The record store's read cache: copies of recently read or written items under their keys,
// within a byte budget (CacheSize), giving up the least recently used copy first, with hit and
// read counters. An optimisation only: a copy that cannot be kept is reported, never an error.
// Owned by each TQDB.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "store/KeyList.h"

namespace store {

// One cached copy.
struct TCache {
    std::unique_ptr<char[]> Data;
    std::int32_t Size = 0;
    double LastUsed = 0;  // tick count when made or last read
};

// The cached copies by key: sorted, duplicates refused, owning its TCache objects.
class TCacheList : public TKeyList<std::unique_ptr<TCache>> {
  public:
    TCacheList() {
        setSorted(true);
        setDuplicates(dupError);
    }
};

class TRecordCache {
  public:
    static constexpr std::int32_t kDefaultSize = 16384;

    std::int32_t CacheSize() const { return size_; }
    // A different value empties the cache and its statistics; an equal one changes nothing.
    void setCacheSize(std::int32_t bytes);
    std::int32_t CacheUsed() const { return used_; }
    std::int32_t CacheHits() const { return hits_; }
    std::int32_t CacheReads() const { return reads_; }
    // hits × 100 / reads, rounded to the nearest integer with halves to even; 0 without reads.
    int Frequency() const;
    void ResetStatistics() { hits_ = reads_ = 0; }

    // Keeps a copy of n bytes under key, evicting the least recently used copies to make room.
    // Returns false when the copy could not be kept (no memory, key already cached); an item
    // larger than the budget is skipped and counts as kept.
    // prefix: key's sort-key prefix when the caller has it (kPrefixUnknown: computed here).
    bool Add(std::string_view key, const void* bytes, std::int32_t n, KeyPrefix prefix = {});
    // Drops key's copy, if any.
    void Remove(std::string_view key, KeyPrefix prefix = {});
    // Drops the least recently used copy (ties: the lowest key).
    void Evict();
    // Drops all copies and resets the statistics.
    void Clear();
    // On a hit copies key's bytes into buffer and stamps the copy. Counts the read either way.
    bool Read(std::string_view key, void* buffer, KeyPrefix prefix = {});

  private:
    TCacheList list_;
    std::int32_t size_ = kDefaultSize;
    std::int32_t used_ = 0;
    std::int32_t hits_ = 0;
    std::int32_t reads_ = 0;
};

}  // namespace store
