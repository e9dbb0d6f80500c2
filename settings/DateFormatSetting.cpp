#include "settings/DateFormatSetting.h"

#include "model/DateFormatChoice.h"
#include "settings/RegFiles.h"

namespace settings {

std::optional<std::string> StoredDateFormat(TRegFile& registry) {
    // Reading a value creates the key's path when missing; with the key there it creates nothing.
    if (!registry.KeyExists("")) return std::nullopt;
    TVariant value;
    registry.ReadValue(kDateFormatValue, value);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

std::string LoadDateFormat(TRegFile& registry, const std::vector<std::string>& keys) {
    const std::optional<std::string> stored = StoredDateFormat(registry);
    const std::string format = model::DateFormatToUse(stored ? &*stored : nullptr, keys);
    if (stored != format) registry.WriteValue(kDateFormatValue, format);
    return format;
}

}  // namespace settings
