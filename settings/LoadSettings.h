// LoadSettings: reads every option from the registry into the option values, the value held
// serving as the default of a value not stored yet. Run once at start-up (through the options
// dialog, which then shows what was read). Registry failures propagate as ERegFileError; what was
// read before the failure stays read.
#pragma once

#include "settings/OptionValues.h"
#include "settings/RegFiles.h"

namespace settings {

void LoadSettings(TRegFile& reg, TOptionValues& values);

}  // namespace settings
