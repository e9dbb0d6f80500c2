// The key comparison shared by the key lists: a short sort-key prefix kept with each key decides
// most comparisons with one memcmp, and the full collation decides the rest. Owned by the record
// store; the order itself is platform::collation()'s.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace store {

inline constexpr std::size_t kPrefixBytes = 12;
// Marks a prefix not computed yet: keys loaded from a file get theirs on first comparison, so
// opening a store costs no collation work.
inline constexpr std::uint8_t kPrefixUnknown = 0xFF;

struct KeyPrefix {
    std::uint8_t length = kPrefixUnknown;  // key bytes in bytes[]; kPrefixBytes: the key goes on
    std::uint8_t bytes[kPrefixBytes] = {};
};

// Fills p from key.
void ComputePrefix(std::string_view key, KeyPrefix& p);

// Compares two keys in the list order (negative, zero, positive), using and filling their
// prefixes.
int CompareKeys(std::string_view a, KeyPrefix& pa, std::string_view b, KeyPrefix& pb);

}  // namespace store
