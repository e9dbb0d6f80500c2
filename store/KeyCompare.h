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

// Room for a key's whole sort key; keys of store size (255 bytes) need far less.
inline constexpr std::size_t kSortKeyBytes = 1024;

// memcmp of two prefixes, without a call: three big-endian words.
inline int ComparePrefixes(const KeyPrefix& a, const KeyPrefix& b) {
    static_assert(kPrefixBytes == 12);
    std::uint64_t x, y;
    std::memcpy(&x, a.bytes, 8);
    std::memcpy(&y, b.bytes, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    std::uint32_t u, v;
    std::memcpy(&u, a.bytes + 8, 4);
    std::memcpy(&v, b.bytes + 8, 4);
    if (u != v) return __builtin_bswap32(u) < __builtin_bswap32(v) ? -1 : 1;
    return 0;
}

// Fills p from key.
void ComputePrefix(std::string_view key, KeyPrefix& p);
// Writes key's whole sort key into out (kSortKeyBytes of room) and returns its length; 0 when it
// does not fit, and the texts are compared instead. Two sort keys compare with memcmp as their
// texts do, and the first kPrefixBytes of one are the key's prefix.
std::size_t ComputeSortKey(std::string_view key, std::uint8_t* out);

// Compares two keys in the list order (negative, zero, positive), using and filling their
// prefixes.
int CompareKeys(std::string_view a, KeyPrefix& pa, std::string_view b, KeyPrefix& pb);

}  // namespace store
