// Finds a key by its exact bytes in a store's key index: a table of positions by hash, made
// once a store has been searched often enough without a key being added or removed (a key looked
// up as it is stored, which is what the program and the tool do, then needs no collation at all).
// A key that differs from the stored one in letter case is not found here; the index's own
// search finds it. Owned by the record store; used by TQDB::FindKey.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "store/KeyList.h"

namespace store {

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
        for (std::size_t at = std::hash<std::string_view>()(key) & mask_;; at = (at + 1) & mask_) {
            const std::int32_t i = table_[at];
            if (i < 0) return -1;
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
    void Build(const TIndexList& list) {
        std::size_t size = 16;
        while (size < 2 * static_cast<std::size_t>(list.Count())) size *= 2;
        table_.assign(size, -1);
        mask_ = size - 1;
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            std::size_t at = std::hash<std::string_view>()(list.Key(i)) & mask_;
            while (table_[at] >= 0) at = (at + 1) & mask_;
            table_[at] = i;
        }
        built_ = true;
    }

    std::vector<std::int32_t> table_;
    std::size_t mask_ = 0;
    bool built_ = false;
    std::int64_t searches_ = 0;
};

}  // namespace store
