#include "store/Cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/Clock.h"

namespace store {

namespace {
double Now() {
    return static_cast<double>(platform::clock().TickCount());
}
}  // namespace

void TRecordCache::setCacheSize(std::int32_t bytes) {
    if (bytes == size_) return;
    Clear();
    size_ = bytes;
}

int TRecordCache::Frequency() const {
    if (reads_ == 0) return 0;
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(hits_) * 100.0 / reads_));
}

std::uint64_t TRecordCache::Head(std::string_view key) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

std::size_t TRecordCache::Position(std::string_view key, bool& found) const {
    const std::uint64_t head = Head(key);
    // Equal heads leave it to the bytes (a key that ends within its head equals the longer
    // keys' head padded with zeros only when they hold zeros there, which the bytes settle).
    const auto before = [&](const Copy& c) {
        return c.head != head ? c.head < head : c.Key() < key;
    };
    std::size_t low = 0, count = copies_.size();
    while (count > 0) {
        const std::size_t half = count / 2;
        if (before(copies_[low + half])) {
            low += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    found = low < copies_.size() && copies_[low].head == head && copies_[low].Key() == key;
    return low;
}

std::size_t TRecordCache::Victim(double now) const {
    double oldest = now;
    std::size_t victim = 0;
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        if (copies_[i].lastUsed < oldest) {
            oldest = copies_[i].lastUsed;
            victim = i;
        }
    }
    return victim;
}

void TRecordCache::Drop(std::size_t at) {
    used_ -= copies_[at].size;
    copies_.erase(copies_.begin() + static_cast<std::ptrdiff_t>(at));
}

bool TRecordCache::Add(std::string_view key, const void* bytes, std::int32_t n) {
    const bool hinted = missHolds_ && key == missedKey_;
    missHolds_ = false;
    if (n > size_ || n < 0) return true;
    const double now = Now();
    const std::size_t room = key.size() + static_cast<std::size_t>(n > 0 ? n : 1);
    // Where the key goes, counted among the copies as they stand (a read that missed it just
    // now found it so, unless a copy has come or gone since).
    std::size_t at = missedAt_;
    // The room of an evicted copy that is large enough is taken over: a cache that runs full
    // (a walk over many items) then allocates nothing. The last copy evicted keeps its place in
    // the array until the new one is put in, so that the copies between the two move once.
    std::unique_ptr<char[]> reused;
    std::size_t reusedRoom = 0;
    const std::size_t none = copies_.size();
    std::size_t freed = none;
    while (used_ + n > size_ && !copies_.empty()) {
        const std::size_t victim = Victim(now);
        Copy& gone = copies_[victim];
        if (used_ - gone.size + n <= size_) {
            used_ -= gone.size;
            freed = victim;
            break;
        }
        if (gone.room >= room && (!reused || gone.room < reusedRoom)) {
            reused = std::move(gone.bytes);
            reusedRoom = gone.room;
        }
        if (victim < at) --at;
        Drop(victim);
    }
    if (!hinted) {
        bool found = false;
        at = Position(key, found);
        if (found && at != freed) {
            if (freed < copies_.size()) {
                used_ += copies_[freed].size;  // Drop takes it off again
                Drop(freed);
            }
            return false;
        }
    }
    if (freed < copies_.size() && copies_[freed].room >= room &&
        (!reused || copies_[freed].room < reusedRoom)) {
        reused = std::move(copies_[freed].bytes);
        reusedRoom = copies_[freed].room;
    }
    Copy copy;
    try {
        if (reused) {
            copy.bytes = std::move(reused);
            copy.room = reusedRoom;
        } else {
            copy.bytes.reset(new char[room]);
            copy.room = room;
        }
        if (freed == none) {
            copies_.insert(copies_.begin() + static_cast<std::ptrdiff_t>(at), Copy{});
        }
    } catch (const std::bad_alloc&) {
        if (freed < copies_.size()) {
            used_ += copies_[freed].size;
            Drop(freed);
        }
        return false;
    }
    if (freed != none) {
        // Close the evicted copy's place and open the new one's, moving what lies between.
        const auto begin = copies_.begin();
        if (freed < at) {
            --at;
            std::move(begin + static_cast<std::ptrdiff_t>(freed) + 1,
                      begin + static_cast<std::ptrdiff_t>(at) + 1,
                      begin + static_cast<std::ptrdiff_t>(freed));
        } else {
            std::move_backward(begin + static_cast<std::ptrdiff_t>(at),
                               begin + static_cast<std::ptrdiff_t>(freed),
                               begin + static_cast<std::ptrdiff_t>(freed) + 1);
        }
    }
    copy.head = Head(key);
    copy.keySize = static_cast<std::uint32_t>(key.size());
    copy.size = n;
    copy.lastUsed = now;
    std::memcpy(copy.bytes.get(), key.data(), key.size());
    if (n > 0) std::memcpy(copy.Item(), bytes, static_cast<std::size_t>(n));
    copies_[at] = std::move(copy);
    used_ += n;
    return true;
}

void TRecordCache::Remove(std::string_view key) {
    missHolds_ = false;
    bool found = false;
    const std::size_t at = Position(key, found);
    if (found) Drop(at);
}

void TRecordCache::Evict() {
    missHolds_ = false;
    if (!copies_.empty()) Drop(Victim(Now()));
}

void TRecordCache::Clear() {
    missHolds_ = false;
    copies_.clear();
    used_ = 0;
    ResetStatistics();
}

bool TRecordCache::Read(std::string_view key, void* buffer) {
    ++reads_;
    bool found = false;
    const std::size_t at = Position(key, found);
    if (!found) {
        missedKey_.assign(key);
        missedAt_ = at;
        missHolds_ = true;
        return false;
    }
    Copy& copy = copies_[at];
    if (copy.size > 0) std::memcpy(buffer, copy.Item(), static_cast<std::size_t>(copy.size));
    copy.lastUsed = Now();
    ++hits_;
    return true;
}

}  // namespace store
