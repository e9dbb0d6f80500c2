// How the event-type store (Events.qdb) and the address book (address.qdb) merge
// (store/StoreMerge.h): an item is known by its key, its name; the other program's version of a
// conflict is kept under the name and " (2)" (or the next free number), in its key and in the
// name its block holds. Owned by the reminder model.
#pragma once

#include <cstddef>

#include "store/StoreMerge.h"

namespace model {

class TNameMergeRules : public store::TMergeRules {
  public:
    // Blocks of textCount texts whose name is the text at nameText (0 the first).
    TNameMergeRules(std::size_t textCount, std::size_t nameText)
        : textCount_(textCount), nameText_(nameText) {}
    store::TStoreItem Apart(const store::TStoreItem& theirs, int number) const override;

  private:
    std::size_t textCount_;
    std::size_t nameText_;
};

store::TMergeResult MergeEventTypes(const store::TStoreItems& base,
                                    const store::TStoreItems& theirs,
                                    const store::TStoreItems& ours);
store::TMergeResult MergeAddresses(const store::TStoreItems& base, const store::TStoreItems& theirs,
                                   const store::TStoreItems& ours);

// The rules of each of the two stores.
const TNameMergeRules& EventTypeMergeRules();
const TNameMergeRules& AddressMergeRules();

}  // namespace model
