// TStoreKeys: the keys of a record store in ascending key order, read from the store's own key
// index at each access instead of copied. It always holds every key (whatever the store's Filter
// shows) and follows every change of the store by itself, at no memory per key. The controller's
// MonthKeyList is one; the calendar and the scan walk it. A key read from it is valid until the
// store next changes; keep a copy (Copy()) to hold keys across changes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "store/QDB.h"

namespace store {

class TStoreKeys {
  public:
    explicit TStoreKeys(const TQDB& store) : store_(&store) {}

    std::size_t size() const { return static_cast<std::size_t>(store_->Count()); }
    bool empty() const { return store_->Count() == 0; }
    // Position i in key order; i below size().
    std::string_view operator[](std::size_t i) const {
        return store_->KeyAt(static_cast<std::int32_t>(i));
    }

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TStoreKeys* keys, std::size_t at) : keys_(keys), at_(at) {}
        std::string_view operator*() const { return (*keys_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

      private:
        const TStoreKeys* keys_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = const_iterator;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    std::vector<std::string> Copy() const { return {begin(), end()}; }

    friend bool operator==(const TStoreKeys& keys, const std::vector<std::string>& list) {
        return keys.size() == list.size() && std::equal(list.begin(), list.end(), keys.begin());
    }

  private:
    const TQDB* store_;
};

}  // namespace store
