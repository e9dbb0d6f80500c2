#include "platform/RegionalSettings.h"

namespace platform {

namespace {
const RegionalSettings* g_override = nullptr;
}

const RegionalSettings& regionalSettings() {
    if (g_override) return *g_override;
    static const RegionalSettings fromLocale = ReadLocaleRegionalSettings();
    return fromLocale;
}

void setRegionalSettingsForTesting(const RegionalSettings* settings) { g_override = settings; }

// Scaffolding: the locale reader is not written yet, so the defaults stand for every locale.
RegionalSettings ReadLocaleRegionalSettings() { return RegionalSettings{}; }

}  // namespace platform
