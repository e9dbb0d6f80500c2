#include "tools/DateReading.h"

#include <optional>
#include <string>
#include <vector>

#include "model/DateFormatChoice.h"
#include "model/DateText.h"
#include "settings/DateFormatSetting.h"
#include "settings/RegFiles.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"

namespace tools {

namespace {

// keyAt(i) for i below count: the store's keys, only needed for a first start's choice.
template <class KeyAt>
const char* ChooseAndInstall(std::int32_t count, KeyAt&& keyAt) {
    settings::TRegFile registry;
    registry.Key = settings::kProgramSettingsKey;
    const std::optional<std::string> stored = settings::StoredDateFormat(registry);
    std::vector<std::string> keys;
    if (!stored || !model::OfferedDateFormat(*stored)) {
        keys.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) keys.emplace_back(keyAt(i));
    }
    const char* format = model::DateFormatToUse(stored ? &*stored : nullptr, keys);
    model::SetReadingDateFormat(format);
    return format;
}

}  // namespace

void ReadDatesAsTheProgram(const store::StoreSnapshot& snapshot) {
    ChooseAndInstall(snapshot.Count(), [&](std::int32_t i) { return snapshot.Key(i); });
}

const char* ReadDatesAsTheProgram(store::TQDB& store) {
    return ChooseAndInstall(store.Count(), [&](std::int32_t i) { return store.KeyAt(i); });
}

}  // namespace tools
