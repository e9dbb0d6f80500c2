#include "tools/DateReading.h"

#include <optional>
#include <string>
#include <string_view>

#include "model/DateFormatChoice.h"
#include "model/DateText.h"
#include "settings/DateFormatSetting.h"
#include "settings/RegFiles.h"
#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"

namespace tools {

// The keys are neither copied nor, mostly, all read.
const char* ReadDatesAsTheProgram(const ForEachStoredKey& forEachKey) {
    settings::TRegFile registry;
    registry.Key = settings::kProgramSettingsKey;
    const std::optional<std::string> stored = settings::StoredDateFormat(registry);
    const char* format = stored ? model::OfferedDateFormat(*stored) : nullptr;
    if (!format) {
        model::TDateFormatChoice choice;
        forEachKey([&choice](std::string_view key) {
            choice.Add(key);
            return !choice.Settled();
        });
        format = choice.Format();
    }
    model::SetReadingDateFormat(format);
    return format;
}

void ReadDatesAsTheProgram(const store::StoreSnapshot& snapshot) {
    ReadDatesAsTheProgram([&snapshot](const std::function<bool(std::string_view)>& visit) {
        for (std::int32_t i = 0; i < snapshot.Count() && visit(snapshot.Key(i)); ++i) {
        }
    });
}

void ReadDatesAsTheProgram(const store::StoreWalk& walk) {
    ReadDatesAsTheProgram(
        [&walk](const std::function<bool(std::string_view)>& visit) { walk.ForEachKey(visit); });
}

}  // namespace tools
