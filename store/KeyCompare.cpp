#include "store/KeyCompare.h"

#include "platform/Collation.h"

namespace store {

void ComputePrefix(std::string_view key, KeyPrefix& p) {
    p.length =
        static_cast<std::uint8_t>(platform::collation().SortKeyPrefix(key, p.bytes, kPrefixBytes));
}

std::size_t ComputeSortKey(std::string_view key, std::uint8_t* out) {
    const std::size_t n = platform::collation().SortKeyPrefix(key, out, kSortKeyBytes);
    return n < kSortKeyBytes ? n : 0;
}

int CompareKeys(std::string_view a, KeyPrefix& pa, std::string_view b, KeyPrefix& pb) {
    if (pa.length == kPrefixUnknown || pb.length == kPrefixUnknown) {
        if (const std::optional<int> quick = QuickOrder(a, b)) return *quick;
        if (pa.length == kPrefixUnknown) ComputePrefix(a, pa);
        if (pb.length == kPrefixUnknown) ComputePrefix(b, pb);
    }
    const int c = ComparePrefixes(pa, pb);
    if (c != 0) return c;
    // A sort key holds no zero byte, so equal prefixes have equal lengths; a complete one
    // settles it.
    if (pa.length < kPrefixBytes) return 0;
    return platform::collation().Compare(a, b);
}

}  // namespace store
