// The key comparison shared by the key lists: keys whose texts tell their order in plain ASCII
// are compared as texts, without the collator; otherwise a short sort-key prefix kept with each
// key decides most comparisons with one memcmp, and the full collation decides the rest. Owned by
// the record store; the order itself is platform::collation()'s.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/Collation.h"

namespace store {

inline constexpr std::size_t kPrefixBytes = 12;
// Marks a prefix not computed yet: a key gets its prefix on the first comparison its text does
// not settle, so opening a store costs no collation work and plain keys never need one.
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

// The order of two keys when their texts tell it without the collator (see
// platform::Collation::QuickOrder); nothing otherwise.
inline std::optional<int> QuickOrder(std::string_view a, std::string_view b) {
    return platform::collation().QuickOrder(a, b);
}

// Compares two keys in the list order (negative, zero, positive), using their prefixes where
// known and filling them where the texts do not settle it.
int CompareKeys(std::string_view a, KeyPrefix& pa, std::string_view b, KeyPrefix& pb);

}  // namespace store
