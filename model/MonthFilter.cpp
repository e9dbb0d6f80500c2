#include "model/MonthFilter.h"

#include <algorithm>
#include <cctype>

#include "platform/RegionalSettings.h"

namespace model {

std::optional<std::string> MonthFilter(const std::string& theDateFormat, const std::string& month,
                                       const std::string& separator) {
    std::string format = theDateFormat;
    std::transform(format.begin(), format.end(), format.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Where the month stands: after the day or the year (anything may come before it), or first.
    if (format == "dd/mm/yyyy" || format == "yyyy/mm/dd")
        return "<" + separator + month + separator + ">";
    if (format == "mm/dd/yyyy") return month + separator + ">";
    if (format == "dd-mm-yyyy" || format == "yyyy-mm-dd") return "<-" + month + "->";
    if (format == "mm-dd-yyyy") return month + "->";
    return std::nullopt;
}

std::optional<std::string> MonthFilter(const std::string& theDateFormat, const std::string& month) {
    return MonthFilter(theDateFormat, month, platform::regionalSettings().DateSeparator);
}

}  // namespace model
