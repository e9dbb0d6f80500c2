#include "store/StoreMerge.h"

#include <array>
#include <map>
#include <set>

#include "platform/Collation.h"
#include "platform/TextEncoding.h"
#include "store/QDB.h"

namespace store {

namespace {

// Letter case aside, in the order keys are kept.
struct TextLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return platform::collation().Compare(a, b) < 0;
    }
};
using TextSet = std::set<std::string, TextLess>;

struct Identity {
    bool byKey = false;
    std::string text;
};
struct IdentityLess {
    bool operator()(const Identity& a, const Identity& b) const {
        if (a.byKey != b.byKey) return !a.byKey;
        return TextLess()(a.text, b.text);
    }
};

enum Version { kBase = 0, kTheirs = 1, kOurs = 2 };
using Versions = std::array<const TStoreItem*, 3>;

bool Same(const TStoreItem* a, const TStoreItem* b) {
    if (!a || !b) return a == b;
    return *a == *b;
}

// The identity texts that two items of one version share.
TextSet SharedIdentities(const std::array<const TStoreItems*, 3>& versions,
                         const TMergeRules& rules) {
    TextSet shared;
    for (const TStoreItems* items : versions) {
        TextSet seen;
        for (const TStoreItem& item : *items) {
            std::string id = rules.Identity(item);
            if (!seen.insert(id).second) shared.insert(std::move(id));
        }
    }
    return shared;
}

}  // namespace

std::optional<TMergeSide> TMergeRules::Settle(const TStoreItem&, const TStoreItem&) const {
    return std::nullopt;
}

TStoreItem TMergeRules::Apart(const TStoreItem& theirs, int number) const {
    return {NumberedName(theirs.Key, number, kMaxKeyBytes), theirs.Bytes};
}

std::string NumberedName(const std::string& text, int number, std::size_t maxBytes) {
    const std::string suffix = " (" + std::to_string(number) + ")";
    if (suffix.size() >= maxBytes) return platform::CutUtf8(suffix, maxBytes);
    return platform::CutUtf8(text, maxBytes - suffix.size()) + suffix;
}

TMergeResult MergeStoreItems(const TStoreItems& base, const TStoreItems& theirs,
                             const TStoreItems& ours, const TMergeRules& rules) {
    const std::array<const TStoreItems*, 3> versions{&base, &theirs, &ours};
    const TextSet shared = SharedIdentities(versions, rules);
    std::map<Identity, Versions, IdentityLess> matched;
    for (int v = kBase; v <= kOurs; ++v) {
        for (const TStoreItem& item : *versions[static_cast<std::size_t>(v)]) {
            std::string id = rules.Identity(item);
            const bool byKey = shared.count(id) > 0;
            Identity identity{byKey, byKey ? item.Key : std::move(id)};
            matched[std::move(identity)][static_cast<std::size_t>(v)] = &item;
        }
    }

    TMergeResult result;
    TextSet keys;
    TextSet distinct;
    std::vector<const TStoreItem*> apart;  // theirs of conflicts, each then under a new name
    std::vector<std::string> apartFrom;    // the key of the item each is kept apart from
    auto keep = [&](const TStoreItem& item) {
        if (!keys.insert(item.Key).second) return false;
        distinct.insert(rules.Distinct(item));
        result.Items.push_back(item);
        return true;
    };
    std::vector<const TStoreItem*> later;  // kept once every decision is made
    for (const auto& [identity, v] : matched) {
        const TStoreItem* b = v[kBase];
        const TStoreItem* t = v[kTheirs];
        const TStoreItem* o = v[kOurs];
        if (Same(t, o) || Same(b, t)) {
            if (o) later.push_back(o);
        } else if (Same(b, o)) {
            if (t) later.push_back(t);
        } else if (!t) {
            later.push_back(o);
            result.Notices.push_back({TMergeNotice::EditedHere, o->Key, {}});
        } else if (!o) {
            later.push_back(t);
            result.Notices.push_back({TMergeNotice::EditedThere, {}, t->Key});
        } else if (const std::optional<TMergeSide> side = rules.Settle(*t, *o)) {
            later.push_back(*side == TMergeSide::Ours ? o : t);
        } else {
            later.push_back(o);
            apart.push_back(t);
            apartFrom.push_back(o->Key);
        }
    }
    for (const TStoreItem* item : later) {
        // Two items that are not one can still meet under one key (a key cut at its length):
        // the later is kept under a name of its own, as theirs of a conflict is.
        if (!keep(*item)) {
            apart.push_back(item);
            apartFrom.push_back(item->Key);
        }
    }
    for (std::size_t i = 0; i < apart.size(); ++i) {
        for (int number = 2;; ++number) {
            TStoreItem copy = rules.Apart(*apart[i], number);
            if (keys.count(copy.Key) || distinct.count(rules.Distinct(copy))) continue;
            result.Notices.push_back({TMergeNotice::BothKept, apartFrom[i], copy.Key});
            keep(copy);
            break;
        }
    }
    return result;
}

std::string DescribeMerge(const std::string& path, const std::vector<TMergeNotice>& notices) {
    if (notices.empty()) return {};
    std::string text = "Another program changed the file " + path +
                       " while Pellmark had it open. Both versions were merged into it:";
    for (const TMergeNotice& n : notices) {
        switch (n.Kind) {
            case TMergeNotice::BothKept:
                text += "\n- \"" + platform::Utf8OfStored(n.OursKey) +
                        "\" was changed by both: Pellmark's version is kept " +
                        "as it was, the other program's as \"" +
                        platform::Utf8OfStored(n.TheirsKey) + "\".";
                break;
            case TMergeNotice::EditedHere:
                text += "\n- \"" + platform::Utf8OfStored(n.OursKey) +
                        "\" was deleted by the other program but changed " +
                        "in Pellmark: it is kept with Pellmark's change.";
                break;
            case TMergeNotice::EditedThere:
                text += "\n- \"" + platform::Utf8OfStored(n.TheirsKey) +
                        "\" was deleted in Pellmark but changed by the " +
                        "other program: it is kept with that change.";
                break;
        }
    }
    return text;
}

}  // namespace store
