#include "model/DecimalText.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Exception.h"

namespace model {

std::int32_t DecimalToInt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    const std::size_t digitsStart = pos;
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && value <= kLimit) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (negative) value = -value;
    if (pos == digitsStart || pos != text.size() ||
        value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        throw platform::EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return std::int32_t(value);
}

}  // namespace model
