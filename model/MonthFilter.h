// The store key filter that lists the reminders of one month: keys begin with the event date
// written in TheDateFormat, so the month's place in the key, and the separator around it, follow
// that format. Owned by the reminder model; the reminder editor's month buttons use it.
#pragma once

#include <optional>
#include <string>

namespace model {

// The filter for `month` ("01".."12") under theDateFormat, one of "dd/mm/yyyy", "mm/dd/yyyy",
// "yyyy/mm/dd", "dd-mm-yyyy", "mm-dd-yyyy", "yyyy-mm-dd" (letters in either case); nothing for
// any other format. A "/" of the format stands for `separator`, as it does when a key is written.
std::optional<std::string> MonthFilter(const std::string& theDateFormat, const std::string& month,
                                       const std::string& separator);
// The same with the system's date separator, the one keys are written with.
std::optional<std::string> MonthFilter(const std::string& theDateFormat, const std::string& month);

}  // namespace model
