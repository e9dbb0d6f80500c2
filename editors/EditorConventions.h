// What the three editor windows (reminders, event types, addresses) share: the question asked
// before a delete, the pace of the blinker that marks unsaved changes, and the read cache of
// their stores.
#pragma once

#include <cstdint>

namespace editors {

inline constexpr const char* kDeleteQuestion = "Are you sure you want to delete this item?";
inline constexpr int kBlinkMilliseconds = 50;
inline constexpr std::int32_t kStoreCacheBytes = 8192;

}  // namespace editors
