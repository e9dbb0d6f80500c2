#include "tools/DateReading.h"

#include <optional>
#include <string>
#include <vector>

#include "model/DateFormatChoice.h"
#include "model/DateText.h"
#include "settings/DateFormatSetting.h"
#include "settings/RegFiles.h"
#include "store/StoreSnapshot.h"

namespace tools {

void ReadDatesAsTheProgram(const store::StoreSnapshot& snapshot) {
    settings::TRegFile registry;
    registry.Key = settings::kProgramSettingsKey;
    const std::optional<std::string> stored = settings::StoredDateFormat(registry);
    // The keys are only needed for a first start's choice.
    std::vector<std::string> keys;
    if (!stored || !model::OfferedDateFormat(*stored)) {
        keys.reserve(static_cast<std::size_t>(snapshot.Count()));
        for (std::int32_t i = 0; i < snapshot.Count(); ++i) keys.emplace_back(snapshot.Key(i));
    }
    model::SetReadingDateFormat(model::DateFormatToUse(stored ? &*stored : nullptr, keys));
}

}  // namespace tools
