// Kept apart from the date texts so that programs which only write and read dates do not link
// the registry component.
#include <cctype>

#include "model/DateText.h"
#include "platform/RegionalSettings.h"
#include "settings/RegFiles.h"

namespace model {

std::string LoadDateFormat(settings::TRegFile& registry) {
    constexpr const char* kValueName = "TheDateFormat";
    if (registry.KeyExists("")) {
        settings::TVariant value;
        registry.ReadValueDef(kValueName, std::string(kDefaultDateFormat), value);
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
        return {};
    }
    std::string format = platform::regionalSettings().ShortDateFormat;
    if (format.size() == 8) {
        std::size_t at = 0;
        while (at + 1 < format.size() &&
               !(std::toupper(static_cast<unsigned char>(format[at])) == 'Y' &&
                 std::toupper(static_cast<unsigned char>(format[at + 1])) == 'Y'))
            ++at;
        if (at + 1 < format.size()) format.insert(at, "yy");
    } else {
        format.clear();
    }
    registry.WriteValue(kValueName, format);
    return format;
}

}  // namespace model
