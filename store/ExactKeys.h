// Finds a key by its exact bytes in a store's key index: a table of positions by hash, made
// once a store has been searched often enough without a key being added or removed (a key looked
// up as it is stored, which is what the program and the tool do, then needs no collation at all).
// A key that differs from the stored one in letter case is not found here; the index's own
// search finds it. Owned by the record store; used by TQDB::FindKey.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "store/KeyList.h"

namespace store {

// A hash of a key's bytes for the table: eight bytes at a time, each mixed in by a
// multiplication, the last eight (or fewer) read once, then the bits spread so that the low ones
// (the table's mask) depend on every byte. Keys are short (a date and a few words), where the
// standard library's hash of arbitrary length costs a tenth of a lookup.
inline std::uint64_t HashKeyBytes(std::string_view key) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    const auto load = [](const char* p) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        return word;
    };
    const char* p = key.data();
    std::size_t left = key.size();
    std::uint64_t h = (left + 1) * kOdd;
    const auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * kOdd;
        h ^= h >> 32;
    };
    for (; left > 8; p += 8, left -= 8) mix(load(p));
    if (key.size() >= 8) {
        mix(load(key.data() + key.size() - 8));  // the last eight, overlapping the ones before
    } else if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, left);
        mix(word);
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

class TExactKeys {
  public:
    // The position of the key whose bytes are exactly key, or -1 (none, or no table yet).
    // (bench/store.cpp measures this path: BM_FindKeyGetItemEveryKey.)
    std::int32_t Find(const TIndexList& list, std::string_view key) {
        if (!built_) {
            // A table costs a pass over every key: worth it only after many searches.
            if (++searches_ < list.Count() / 16 + 16) return -1;
            Build(list);
        }
        const std::uint64_t hash = HashKeyBytes(key);
        const std::uint32_t tag = Tag(hash);
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            const std::uint32_t slot = table_[at];
            if (slot == kEmpty) return -1;
            // The key's bytes are looked at only where the tags agree: a slot of another key
            // mostly costs no visit to the index.
            if ((slot & ~positionMask_) != tag) continue;
            const auto i = static_cast<std::int32_t>((slot & positionMask_) - 1);
            if (list.Key(i) == key) return i;
        }
    }
    // Positions moved (a key added or removed, another file loaded): the table is dropped.
    void Invalidate() {
        built_ = false;
        searches_ = 0;
        table_.clear();
        table_.shrink_to_fit();
    }

  private:
    // A slot holds its position plus one in its low bits (as many as the count needs; 0: an
    // empty slot) and the rest of its 32 bits hold its key's tag, high bits of the key's hash.
    static constexpr std::uint32_t kEmpty = 0;
    std::uint32_t Tag(std::uint64_t hash) const {
        return static_cast<std::uint32_t>(hash >> 32) & ~positionMask_;
    }

    void Build(const TIndexList& list) {
        std::size_t size = 16;
        while (size < 2 * static_cast<std::size_t>(list.Count())) size *= 2;
        table_.assign(size, kEmpty);
        mask_ = size - 1;
        positionMask_ = 1;
        while (positionMask_ < static_cast<std::uint32_t>(list.Count()))
            positionMask_ = positionMask_ << 1 | 1;
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            const std::uint64_t hash = HashKeyBytes(list.Key(i));
            std::size_t at = hash & mask_;
            while (table_[at] != kEmpty) at = (at + 1) & mask_;
            table_[at] = Tag(hash) | (static_cast<std::uint32_t>(i) + 1);
        }
        built_ = true;
    }

    std::vector<std::uint32_t> table_;
    std::uint32_t positionMask_ = 0;
    std::size_t mask_ = 0;
    bool built_ = false;
    std::int64_t searches_ = 0;
};

}  // namespace store
