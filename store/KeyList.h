// The record store's sorted key lists: TKeyList, a list of (key, object) pairs kept compact (one
// array of fixed-size slots and one arena for all key bytes), with the list semantics the store
// relies on: case-insensitive locale order, duplicate policies, the binary search's result index
// and the list errors 12, 13 and 14. TMyStringList is the list with untyped objects, TIndexList
// the store's key index whose objects are TIndex entries held in the slots themselves. Owned by
// the record store; used by its index (store/QDB) and its cache (store/Cache.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/KeyCompare.h"
#include "store/QDBErrors.h"

namespace store {

enum TDuplicates : std::uint8_t { dupIgnore = 0, dupAccept = 1, dupError = 2 };

template <class Object>
class TKeyList {
  public:
    TKeyList() = default;
    virtual ~TKeyList() = default;
    TKeyList(const TKeyList&) = delete;
    TKeyList& operator=(const TKeyList&) = delete;

    std::function<void()> OnChange;
    std::function<void()> OnChanging;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t Capacity() const { return capacity_; }
    // Any value; the loader sets the final size once so that no growth happens while it appends.
    void setCapacity(std::int32_t n) {
        capacity_ = std::max<std::int32_t>(n, Count());
        const auto wanted = static_cast<std::size_t>(capacity_);
        if (wanted > items_.capacity()) {
            items_.reserve(wanted);
        } else if (wanted < items_.capacity()) {
            std::vector<Item> exact;
            exact.reserve(wanted);
            std::move(items_.begin(), items_.end(), std::back_inserter(exact));
            items_.swap(exact);
        }
    }
    bool Sorted() const { return sorted_; }
    // Turning sorting on sorts the list first.
    void setSorted(bool value) {
        if (value == sorted_) return;
        if (value) Sort();
        sorted_ = value;
    }
    TDuplicates Duplicates() const { return duplicates_; }
    void setDuplicates(TDuplicates d) { duplicates_ = d; }

    // The key at i, valid until the list next changes.
    std::string_view Key(std::int32_t i) const {
        Check(i);
        return View(items_[static_cast<std::size_t>(i)].key);
    }
    std::string Get(std::int32_t i) const { return std::string(Key(i)); }
    Object& GetObject(std::int32_t i) {
        Check(i);
        return items_[static_cast<std::size_t>(i)].object;
    }
    const Object& GetObject(std::int32_t i) const {
        Check(i);
        return items_[static_cast<std::size_t>(i)].object;
    }
    void PutObject(std::int32_t i, Object object) {
        Check(i);
        Changing();
        items_[static_cast<std::size_t>(i)].object = std::move(object);
        Changed();
    }
    void Put(std::int32_t i, std::string_view text) {
        if (sorted_) RaiseListError(qmSortedInsert);
        Check(i);
        Changing();
        Slot& s = items_[static_cast<std::size_t>(i)].key;
        garbage_ += s.length;
        s = Store(text);
        Changed();
    }

    // Binary search: true when found; index receives the found position or the place the text
    // would be inserted at. With duplicates accepted it is the leftmost equal key.
    bool Find(std::string_view text, std::int32_t& index) const {
        KeyPrefix prefix;
        Probe probe(text, prefix);
        probe.wholeKey = true;
        return Search(probe, index);
    }

    // The same with the text's prefix at hand where it is known (see PrefixOf), saving its
    // computation; a prefix the search has to make is left in probe.
    bool Find(std::string_view text, KeyPrefix& probe, std::int32_t& index) const {
        return FindWith(text, probe, index);
    }
    // The sort-key prefix of key i as far as it is made (kPrefixUnknown until a comparison the
    // texts did not settle needed it), for later lookups of the same key.
    const KeyPrefix& PrefixOf(std::int32_t i) const {
        Check(i);
        return items_[static_cast<std::size_t>(i)].key.prefix;
    }

    // Adds in order (sorted) or at the end. Returns the index.
    std::int32_t Add(std::string_view text) { return AddObject(text, Object{}); }
    std::int32_t AddObject(std::string_view text, Object object) {
        KeyPrefix probe;
        return AddObject(text, std::move(object), probe);
    }
    std::int32_t AddObject(std::string_view text, Object object, KeyPrefix probe) {
        std::int32_t index = Count();
        if (sorted_) {
            if (FindWith(text, probe, index)) {
                if (duplicates_ == dupIgnore) return index;
                if (duplicates_ == dupError) RaiseListError(qmDuplicateKey);
            }
            InsertItem(index, text, std::move(object), &probe);
        } else {
            InsertItem(index, text, std::move(object), nullptr);
        }
        return index;
    }
    void Insert(std::int32_t i, std::string_view text) {
        if (sorted_) RaiseListError(qmSortedInsert);
        if (i < 0 || i > Count()) RaiseListError(qmListBounds);
        InsertItem(i, text, Object{}, nullptr);
    }
    // The object is not released by the list beyond its own destruction; owners of pointers
    // free them first.
    void Delete(std::int32_t i) {
        Check(i);
        Changing();
        garbage_ += items_[static_cast<std::size_t>(i)].key.length;
        items_.erase(items_.begin() + i);
        Compact();
        Changed();
    }
    void Exchange(std::int32_t i, std::int32_t j) {
        Check(i);
        Check(j);
        Changing();
        std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
        Changed();
    }
    std::int32_t IndexOf(std::string_view text) const {
        if (sorted_) {
            std::int32_t index = 0;
            return Find(text, index) ? index : -1;
        }
        KeyPrefix probe;
        for (std::int32_t i = 0; i < Count(); ++i)
            if (CompareAt(i, text, probe) == 0) return i;
        return -1;
    }
    void Clear() {
        if (items_.empty()) return;
        Changing();
        items_.clear();
        items_.shrink_to_fit();
        arena_.clear();
        arena_.shrink_to_fit();
        sortKeys_.clear();
        sortKeys_.shrink_to_fit();
        garbage_ = 0;
        capacity_ = 0;
        Changed();
    }
    void Sort() {
        if (sorted_ || Count() <= 1) return;
        Changing();
        QuickSort(0, Count() - 1);
        Changed();
    }
    // For the loader, which appends entries in the file's descending order.
    void Reverse() {
        if (sorted_) return;
        std::reverse(items_.begin(), items_.end());
    }
    void MarkSorted() { sorted_ = true; }
    // For the loader, when the file's order is not the list order (a file written under another
    // collation): sorts the items, keeps the first of each run of equal keys, marks the list
    // sorted and returns how many items were dropped.
    std::int32_t SortLoaded() {
        std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
            return CompareKeys(View(a.key), a.key.prefix, View(b.key), b.key.prefix) < 0;
        });
        auto end = std::unique(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
            return CompareKeys(View(a.key), a.key.prefix, View(b.key), b.key.prefix) == 0;
        });
        const auto dropped = static_cast<std::int32_t>(items_.end() - end);
        for (auto it = end; it != items_.end(); ++it) garbage_ += it->key.length;
        items_.erase(end, items_.end());
        sorted_ = true;
        return dropped;
    }
    void SetUpdateState(bool updating) { updating ? Changing() : Changed(); }

    // Bytes held by the list: slots, key arena, the sort keys kept for ties and spare room.
    std::size_t MemoryBytes() const {
        return items_.capacity() * sizeof(Item) + arena_.capacity() + sortKeys_.capacity();
    }
    // Reserves room for key bytes, for a loader that knows the total.
    void ReserveKeyBytes(std::size_t n) { arena_.reserve(n); }
    // Reserves room for this many items and key bytes without changing Capacity(): a loader
    // leaves a little spare, so that the first key added to a large index does not copy it all
    // into room twice its size.
    void ReserveRoom(std::size_t items, std::size_t keyBytes) {
        items_.reserve(items);
        arena_.reserve(keyBytes);
    }

  protected:
    struct Slot {
        std::uint32_t offset = 0;
        std::uint16_t length = 0;
        mutable KeyPrefix prefix;
        // The key's whole sort key in sortKeys_, made the first time a search ties on its
        // prefix: kNoSortKey until then, kTooLong when it does not fit.
        mutable std::uint32_t sortKey = kNoSortKey;
        mutable std::uint16_t sortKeyLength = 0;
    };
    static constexpr std::uint32_t kNoSortKey = 0xFFFFFFFFu;
    static constexpr std::uint32_t kTooLong = 0xFFFFFFFEu;
    struct Item {
        Slot key;
        Object object;
    };

  private:
    void Check(std::int32_t i) const {
        if (i < 0 || i >= Count()) RaiseListError(qmListBounds);
    }
    std::string_view View(const Slot& s) const {
        return std::string_view(arena_.data() + s.offset, s.length);
    }
    Slot Store(std::string_view text) {
        if (text.size() > 0xFFFF || arena_.size() + text.size() > 0xFFFFFFFFu)
            RaiseListError(qmListBounds);
        Slot s;
        s.offset = static_cast<std::uint32_t>(arena_.size());
        s.length = static_cast<std::uint16_t>(text.size());
        arena_.append(text);
        return s;
    }
    int CompareAt(std::int32_t i, std::string_view text, KeyPrefix& probe) const {
        const Slot& s = items_[static_cast<std::size_t>(i)].key;
        return CompareKeys(View(s), s.prefix, text, probe);
    }
    // The text searched for, with its whole sort key once a comparison has needed it.
    struct Probe {
        Probe(std::string_view t, KeyPrefix& p) : text(t), prefix(p) {}
        std::string_view text;
        KeyPrefix& prefix;
        // Ties on the prefix are settled by whole sort keys (a lookup in the store's index)
        // rather than by comparing the texts (the small read cache, whose keys come and go:
        // making sort keys for it would cost more than it saves).
        bool wholeKey = false;
        bool made = false;
        std::size_t length = 0;
        std::uint8_t bytes[kSortKeyBytes];
    };
    // Gives the probe its prefix; one collation pass gives the whole sort key a tie needs too.
    static void MakePrefix(Probe& probe) {
        if (!probe.wholeKey) return ComputePrefix(probe.text, probe.prefix);
        probe.length = ComputeSortKey(probe.text, probe.bytes);
        probe.made = true;
        if (probe.length == 0) return ComputePrefix(probe.text, probe.prefix);
        // The sort key is zero-filled after its end, as a prefix is.
        probe.prefix.length = static_cast<std::uint8_t>(std::min(probe.length, kPrefixBytes));
        std::memcpy(probe.prefix.bytes, probe.bytes, kPrefixBytes);
    }
    std::string_view SortKeyOf(const Slot& s) const {
        if (s.sortKey == kNoSortKey) {
            std::uint8_t bytes[kSortKeyBytes];
            const std::size_t n = ComputeSortKey(View(s), bytes);
            if (n == 0 || sortKeys_.size() + n >= kTooLong) {
                s.sortKey = kTooLong;
            } else {
                s.sortKey = static_cast<std::uint32_t>(sortKeys_.size());
                s.sortKeyLength = static_cast<std::uint16_t>(n);
                sortKeys_.append(reinterpret_cast<const char*>(bytes), n);
            }
        }
        if (s.sortKey == kTooLong) return std::string_view();
        return std::string_view(sortKeys_.data() + s.sortKey, s.sortKeyLength);
    }
    // Keys whose texts settle their order (plain ASCII) are compared as texts, and make no
    // sort key. Keys whose prefixes tie (keys sharing their date and the start of their text)
    // are compared by whole sort keys, each made once, so that a search collates nothing twice.
    int CompareForSearch(std::int32_t i, Probe& probe) const {
        const Slot& s = items_[static_cast<std::size_t>(i)].key;
        const std::string_view key = View(s);
        if (s.prefix.length == kPrefixUnknown || probe.prefix.length == kPrefixUnknown) {
            if (const std::optional<int> quick = QuickOrder(key, probe.text)) return *quick;
            if (s.prefix.length == kPrefixUnknown) ComputePrefix(key, s.prefix);
            if (probe.prefix.length == kPrefixUnknown) MakePrefix(probe);
        }
        const int c = ComparePrefixes(s.prefix, probe.prefix);
        if (c != 0 || s.prefix.length < kPrefixBytes) return c;
        if (key == probe.text) return 0;
        if (!probe.wholeKey) return CompareAt(i, probe.text, probe.prefix);
        if (!probe.made) MakePrefix(probe);
        const std::string_view mine = SortKeyOf(s);
        if (mine.empty() || probe.length == 0) return CompareAt(i, probe.text, probe.prefix);
        const std::string_view theirs(reinterpret_cast<const char*>(probe.bytes), probe.length);
        return mine.compare(theirs);
    }
    // The binary search behind every lookup that the exact-bytes table does not answer.
    bool FindWith(std::string_view text, KeyPrefix& prefix, std::int32_t& index) const {
        Probe probe(text, prefix);
        return Search(probe, index);
    }
    bool Search(Probe& probe, std::int32_t& index) const {
        bool found = false;
        std::int32_t low = 0, high = Count() - 1;
        while (low <= high) {
            std::int32_t middle = static_cast<std::int32_t>(
                (static_cast<std::uint32_t>(low) + static_cast<std::uint32_t>(high)) >> 1);
            int c = CompareForSearch(middle, probe);
            if (c < 0) {
                low = middle + 1;
            } else {
                high = middle - 1;
                if (c == 0) {
                    found = true;
                    if (duplicates_ != dupAccept) low = middle;
                }
            }
        }
        index = low;
        return found;
    }
    void InsertItem(std::int32_t index, std::string_view text, Object object,
                    const KeyPrefix* probe) {
        Changing();
        if (Count() == capacity_) Grow();
        Item item{Store(text), std::move(object)};
        if (probe) item.key.prefix = *probe;
        items_.insert(items_.begin() + index, std::move(item));
        Changed();
    }
    void Grow() {
        std::int32_t delta = capacity_ > 8 ? 16 : capacity_ > 4 ? 8 : 4;
        capacity_ += delta;
        // The array itself grows geometrically underneath, so that adding n keys one by one
        // costs O(n) copies overall; Capacity() keeps the list's own stepping.
    }
    // Drops the bytes of deleted keys once they are more than half the arena.
    void Compact() {
        if (garbage_ < 4096 || garbage_ * 2 < arena_.size()) return;
        std::string fresh;
        fresh.reserve(arena_.size() - garbage_);
        for (Item& item : items_) {
            std::string_view k = View(item.key);
            item.key.offset = static_cast<std::uint32_t>(fresh.size());
            item.key.sortKey = kNoSortKey;
            fresh.append(k);
        }
        arena_.swap(fresh);
        sortKeys_.clear();
        garbage_ = 0;
    }
    void QuickSort(std::int32_t l, std::int32_t r) {
        std::int32_t i = l;
        do {
            i = l;
            std::int32_t j = r;
            Slot pivot = items_[static_cast<std::size_t>((l + r) >> 1)].key;
            std::string_view pivotKey = View(pivot);
            do {
                while (CompareAt(i, pivotKey, pivot.prefix) < 0) ++i;
                while (CompareAt(j, pivotKey, pivot.prefix) > 0) --j;
                if (i <= j) {
                    std::swap(items_[static_cast<std::size_t>(i)],
                              items_[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (l < j) QuickSort(l, j);
            l = i;
        } while (i < r);
    }
    void Changing() {
        if (OnChanging) OnChanging();
    }
    void Changed() {
        if (OnChange) OnChange();
    }

    std::vector<Item> items_;
    std::string arena_;
    mutable std::string sortKeys_;
    std::size_t garbage_ = 0;
    std::int32_t capacity_ = 0;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

// A key list whose objects are untyped pointers the owner manages.
using TMyStringList = TKeyList<void*>;

// Where an item's bytes lie in the data section.
struct TIndex {
    std::int32_t Pos = 0;
    std::int32_t Size = 0;
};

// The store's key index: sorted, duplicates refused, each key with its TIndex held in place.
class TIndexList : public TKeyList<TIndex> {
  public:
    TIndexList() {
        setSorted(true);
        setDuplicates(dupError);
    }
};

}  // namespace store
