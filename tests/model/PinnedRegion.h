// Pins the regional settings for one test: installed on construction, the locale's own settings
// come back on destruction. Every model test that writes or reads date texts uses one, so the
// results never depend on the machine's locale.
#pragma once

#include <string>
#include <string_view>

#include "model/DateText.h"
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

// Reads date texts by a chosen format's rule for one test; the system's rule alone comes back on
// destruction.
class PinnedReading {
  public:
    explicit PinnedReading(std::string_view theDateFormat) {
        model::SetReadingDateFormat(theDateFormat);
    }
    ~PinnedReading() { model::SetReadingDateFormat({}); }
    PinnedReading(const PinnedReading&) = delete;
    PinnedReading& operator=(const PinnedReading&) = delete;
};

}  // namespace model_tests
