#include "store/Cache.h"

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

bool TRecordCache::Add(std::string_view key, const void* bytes, std::int32_t n, KeyPrefix prefix) {
    if (n > size_ || n < 0) return true;
    while (used_ + n > size_ && list_.Count() > 0) Evict();
    try {
        auto copy = std::make_unique<TCache>();
        copy->Size = n;
        copy->Data.reset(new char[static_cast<std::size_t>(n > 0 ? n : 1)]);
        copy->LastUsed = Now();
        if (n > 0) std::memcpy(copy->Data.get(), bytes, static_cast<std::size_t>(n));
        list_.AddObject(key, std::move(copy), prefix);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const EQDBListError&) {
        return false;
    }
    used_ += n;
    return true;
}

void TRecordCache::Remove(std::string_view key, KeyPrefix prefix) {
    std::int32_t i = 0;
    if (!list_.Find(key, prefix, i)) return;
    used_ -= list_.GetObject(i)->Size;
    list_.Delete(i);
}

void TRecordCache::Evict() {
    if (list_.Count() == 0) return;
    double oldest = Now();
    std::int32_t victim = 0;
    for (std::int32_t i = 0; i < list_.Count(); ++i) {
        if (list_.GetObject(i)->LastUsed < oldest) {
            oldest = list_.GetObject(i)->LastUsed;
            victim = i;
        }
    }
    used_ -= list_.GetObject(victim)->Size;
    list_.Delete(victim);
}

void TRecordCache::Clear() {
    list_.Clear();
    used_ = 0;
    ResetStatistics();
}

bool TRecordCache::Read(std::string_view key, void* buffer, KeyPrefix prefix) {
    ++reads_;
    std::int32_t i = 0;
    if (!list_.Find(key, prefix, i)) return false;
    TCache& copy = *list_.GetObject(i);
    if (copy.Size > 0) std::memcpy(buffer, copy.Data.get(), static_cast<std::size_t>(copy.Size));
    copy.LastUsed = Now();
    ++hits_;
    return true;
}

}  // namespace store
