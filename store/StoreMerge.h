// A three-way merge of a store's items: the version this program last read or wrote (the base),
// the version another program left in the file (theirs) and the program's own (ours). Items are
// matched across the versions by an identity their kind of store names (a reminder's date text,
// an event type's or an address's name); a side that changed an item alone is taken, a change
// both sides made alike is no conflict, and where both changed it differently both are kept,
// theirs under a name of its own. The rules of each kind of store are model/'s; this unit knows
// only keys and bytes. Owned by the record store.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace store {

struct TStoreItem {
    std::string Key;
    std::string Bytes;
    bool operator==(const TStoreItem&) const = default;
};
using TStoreItems = std::vector<TStoreItem>;

enum class TMergeSide { Theirs, Ours };

// What a kind of store says about its items. The default matches items by their keys and
// settles no conflict.
class TMergeRules {
  public:
    virtual ~TMergeRules() = default;
    // The text an item is known by in every version, compared without regard to letter case as
    // keys are. An identity that two items of one version share identifies none of them: items
    // with it are matched by their whole keys instead.
    virtual std::string Identity(const TStoreItem& item) const { return item.Key; }
    // Two versions of one item that both sides changed to different bytes: the side whose
    // version is kept without telling anyone, or nothing for a conflict.
    virtual std::optional<TMergeSide> Settle(const TStoreItem& theirs,
                                             const TStoreItem& ours) const;
    // Theirs of a conflict under the name of its own numbered `number` (2, 3 ...): its key and
    // whatever in its bytes names it changed to match.
    virtual TStoreItem Apart(const TStoreItem& theirs, int number) const;
    // The text that must differ, letter case aside, between the copy Apart makes and every
    // other item kept; by default the key.
    virtual std::string Distinct(const TStoreItem& item) const { return item.Key; }
};

// What the user is told about one item.
struct TMergeNotice {
    enum TKind {
        BothKept,     // changed on both sides: ours under OursKey, theirs under TheirsKey
        EditedHere,   // deleted by the other program, changed here: ours kept under OursKey
        EditedThere,  // deleted here, changed by the other program: theirs kept under TheirsKey
    };
    TKind Kind = BothKept;
    std::string OursKey;
    std::string TheirsKey;
    bool operator==(const TMergeNotice&) const = default;
};

struct TMergeResult {
    TStoreItems Items;  // what the store holds after the merge, in no particular order
    std::vector<TMergeNotice> Notices;
};

// Merges the three versions by rules. Keys of the result are unique, letter case aside.
TMergeResult MergeStoreItems(const TStoreItems& base, const TStoreItems& theirs,
                             const TStoreItems& ours, const TMergeRules& rules);

// The message that tells the user of notices about the file at path (empty for none), in UTF-8:
// the keys are decoded as every stored text is, so an old program's Windows-1252 key reads right.
std::string DescribeMerge(const std::string& path, const std::vector<TMergeNotice>& notices);

// text followed by " (number)", text cut on a character boundary so that the whole takes at most
// maxBytes.
std::string NumberedName(const std::string& text, int number, std::size_t maxBytes);

}  // namespace store
