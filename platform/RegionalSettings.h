// The user's regional date and time settings, read once from the LC_TIME locale and converted to
// the program's pattern letters (d, m, y, h, n, s; "/" and ":" stand for the separators). When the
// locale offers nothing the documented defaults hold. Tests install their own values.
#pragma once

#include <array>
#include <string>

namespace platform {

struct RegionalSettings {
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::string ShortDateFormat = "m/d/yy";
    std::string LongDateFormat = "mmmm d, yyyy";
    std::string LongTimeFormat = "h:nn:ss AMPM";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    // Index 0 = January.
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    // Index 0 = Sunday.
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
};

// The settings of the user's locale, read on first use.
const RegionalSettings& regionalSettings();
// Installs settings (nullptr goes back to the locale's). The caller keeps ownership.
void setRegionalSettingsForTesting(const RegionalSettings* settings);

// Reads the settings of the current LC_TIME locale (what regionalSettings() returns by default).
RegionalSettings ReadLocaleRegionalSettings();

}  // namespace platform
