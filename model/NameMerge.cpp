#include "model/NameMerge.h"

#include "model/AddressBlock.h"
#include "model/BlockTexts.h"
#include "store/QDB.h"

namespace model {

store::TStoreItem TNameMergeRules::Apart(const store::TStoreItem& theirs, int number) const {
    std::optional<TBlockTexts> split = SplitBlockTexts(theirs.Bytes, textCount_);
    const std::string& name = split ? split->Texts[nameText_] : theirs.Key;
    const std::string renamed = store::NumberedName(name, number, store::kMaxKeyBytes);
    if (!split) return {renamed, theirs.Bytes};
    split->Texts[nameText_] = renamed;
    return {renamed, split->Join()};
}

const TNameMergeRules& EventTypeMergeRules() {
    // Sound file, name, picture file.
    static const TNameMergeRules rules(3, 1);
    return rules;
}

const TNameMergeRules& AddressMergeRules() {
    static const TNameMergeRules rules(kAddressTextCount, atName);
    return rules;
}

store::TMergeResult MergeEventTypes(const store::TStoreItems& base,
                                    const store::TStoreItems& theirs,
                                    const store::TStoreItems& ours) {
    return store::MergeStoreItems(base, theirs, ours, EventTypeMergeRules());
}

store::TMergeResult MergeAddresses(const store::TStoreItems& base, const store::TStoreItems& theirs,
                                   const store::TStoreItems& ours) {
    return store::MergeStoreItems(base, theirs, ours, AddressMergeRules());
}

}  // namespace model
