// One row of a merge table: three versions of a store's items, what the merge should hold and
// what it should tell. Shared by the tables of the generic merge and of each store's rules.
#pragma once

#include <algorithm>
#include <ostream>
#include <vector>

#include "store/StoreMerge.h"

namespace testing_support {

struct MergeCase {
    const char* name;
    store::TStoreItems base, theirs, ours;
    store::TStoreItems merged;
    std::vector<store::TMergeNotice> notices;
};

inline void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

// Items in key order, to compare merges that hold them in no particular order.
inline store::TStoreItems Sorted(store::TStoreItems items) {
    std::sort(items.begin(), items.end(),
              [](const store::TStoreItem& a, const store::TStoreItem& b) { return a.Key < b.Key; });
    return items;
}

}  // namespace testing_support
