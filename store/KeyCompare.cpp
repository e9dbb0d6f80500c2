#include "store/KeyCompare.h"

#include "platform/Collation.h"

namespace store {

void ComputePrefix(std::string_view key, KeyPrefix& p) {
    p.length =
        static_cast<std::uint8_t>(platform::collation().SortKeyPrefix(key, p.bytes, kPrefixBytes));
}

int CompareKeys(std::string_view a, KeyPrefix& pa, std::string_view b, KeyPrefix& pb) {
    if (pa.length == kPrefixUnknown) ComputePrefix(a, pa);
    if (pb.length == kPrefixUnknown) ComputePrefix(b, pb);
    int c = std::memcmp(pa.bytes, pb.bytes, kPrefixBytes);
    if (c != 0) return c;
    // A sort key holds no zero byte, so equal prefixes have equal lengths; a complete one
    // settles it.
    if (pa.length < kPrefixBytes) return 0;
    return platform::collation().Compare(a, b);
}

}  // namespace store
