// Reading the signed decimal numbers of the stored records (the radio-group indices of a
// reminder, the hour and minute of its alarm time). Owned by the reminder model.
#pragma once

#include <cstdint>
#include <string_view>

namespace model {

// Leading blanks, an optional sign and decimal digits that fit a 32-bit integer, nothing after.
// Raises platform::EConvertError "'<text>' is not a valid integer value" otherwise.
std::int32_t DecimalToInt(std::string_view text);

}  // namespace model
