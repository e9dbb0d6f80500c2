#include "tools/DateReading.h"

#include <optional>
#include <string>
#include <string_view>

#include "model/DateFormatChoice.h"
#include "model/DateText.h"
#include "settings/DateFormatSetting.h"
#include "settings/RegFiles.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"

namespace tools {

namespace {

// forEachKey(visit) hands the store's keys to visit until it returns false: read only for a
// first start's choice and only until no further key can change it (neither copied nor, mostly,
// all read).
template <class ForEachKey>
const char* ChooseAndInstall(ForEachKey&& forEachKey) {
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

}  // namespace

// The keys at positions 0 .. count - 1 through keyAt(i).
template <class KeyAt>
auto KeysByPosition(std::int32_t count, KeyAt&& keyAt) {
    return [count, &keyAt](auto&& visit) {
        for (std::int32_t i = 0; i < count && visit(keyAt(i)); ++i) {
        }
    };
}

void ReadDatesAsTheProgram(const store::StoreSnapshot& snapshot) {
    ChooseAndInstall(
        KeysByPosition(snapshot.Count(), [&](std::int32_t i) { return snapshot.Key(i); }));
}

void ReadDatesAsTheProgram(const store::StoreWalk& walk) {
    ChooseAndInstall([&walk](auto&& visit) { walk.ForEachKey(visit); });
}

const char* ReadDatesAsTheProgram(store::TQDB& store) {
    return ChooseAndInstall(
        KeysByPosition(store.Count(), [&](std::int32_t i) { return store.KeyAt(i); }));
}

}  // namespace tools
