// SaveSettings: writes every option value to the registry, in the order LoadSettings reads them.
// Run by "Save Options". Registry failures propagate as ERegFileError; values written before the
// failure stay written.
#pragma once

#include "settings/OptionValues.h"
#include "settings/RegFiles.h"

namespace settings {

void SaveSettings(TRegFile& reg, const TOptionValues& values);

}  // namespace settings
