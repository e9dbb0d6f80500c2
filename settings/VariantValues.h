// The registry component's variants as the options need them: a flag, a number or colour, a
// text. A value stored by another program with another type converts as the old variant rules
// did (a number from its text, a flag from a number); one that cannot convert is an error.
// Used by LoadSettings.
#pragma once

#include <cstdint>
#include <string>

#include "settings/RegFiles.h"

namespace settings {

// Raises platform::EConvertError for a text that is not a number.
std::int32_t VarToInt(const TVariant& value);
// A number reads as true when it is not 0; a text as its number or "True"/"False".
bool VarToBool(const TVariant& value);
std::string VarToText(const TVariant& value);

}  // namespace settings
