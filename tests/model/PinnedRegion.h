// Pins the regional settings for one test: installed on construction, the locale's own settings
// come back on destruction. Every model test that writes or reads date texts uses one, so the
// results never depend on the machine's locale.
#pragma once

#include <string>

#include "platform/RegionalSettings.h"

namespace model_tests {

class PinnedRegion {
  public:
    // The separator and the short date format decide the reading order of date texts.
    PinnedRegion(const std::string& separator, const std::string& shortDateFormat) {
        settings_.DateSeparator = separator;
        settings_.ShortDateFormat = shortDateFormat;
        platform::setRegionalSettingsForTesting(&settings_);
    }
    ~PinnedRegion() { platform::setRegionalSettingsForTesting(nullptr); }
    PinnedRegion(const PinnedRegion&) = delete;
    PinnedRegion& operator=(const PinnedRegion&) = delete;

    platform::RegionalSettings& Settings() { return settings_; }

  private:
    platform::RegionalSettings settings_;
};

}  // namespace model_tests
