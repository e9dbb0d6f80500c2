// The record store's read cache: copies of recently read or written items under their keys,
// within a byte budget (CacheSize), giving up the least recently used copy first, with hit and
// read counters. An optimisation only: a copy that cannot be kept is reported, never an error.
// Owned by each TQDB.
//
// The store only ever hands it keys as its index holds them, so the copies are ordered by the
// keys' bytes, without collation, in one array searched by binary search; a read that misses
// remembers where its key would go, so that the copy the store then adds after reading the item
// from the file needs no second search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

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
    bool Add(std::string_view key, const void* bytes, std::int32_t n);
    // Drops key's copy, if any.
    void Remove(std::string_view key);
    // Drops the least recently used copy (ties: the lowest key).
    void Evict();
    // Drops all copies and resets the statistics.
    void Clear();
    // On a hit copies key's bytes into buffer and stamps the copy. Counts the read either way.
    bool Read(std::string_view key, void* buffer);

  private:
    // One copy: its key's bytes and then the item's, in one allocation.
    struct Copy {
        std::uint64_t head = 0;  // the key's first eight bytes, as Head() makes them
        std::unique_ptr<char[]> bytes;
        std::size_t room = 0;  // bytes allocated
        std::uint32_t keySize = 0;
        std::int32_t size = 0;
        double lastUsed = 0;  // tick count when made or last read
        std::string_view Key() const { return {bytes.get(), keySize}; }
        char* Item() const { return bytes.get() + keySize; }
    };

    // A key's first eight bytes (zeros after a shorter key's end) as a number that orders as
    // the bytes do: most comparisons of a search are settled by it, without a visit to the
    // copy's own bytes.
    static std::uint64_t Head(std::string_view key);
    // Where key is, or would go, among the copies; found tells which.
    std::size_t Position(std::string_view key, bool& found) const;
    // The least recently used copy as of the tick count now (ties: the lowest key; none older
    // than now: the first).
    std::size_t Victim(double now) const;
    void Drop(std::size_t at);

    std::vector<Copy> copies_;  // ascending by the keys' bytes
    std::int32_t size_ = kDefaultSize;
    std::int32_t used_ = 0;
    std::int32_t hits_ = 0;
    std::int32_t reads_ = 0;
    // The key of the last read that missed and where it would go, while no copy came or went.
    std::string missedKey_;
    std::size_t missedAt_ = 0;
    bool missHolds_ = false;
};

}  // namespace store
