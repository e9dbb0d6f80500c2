#include "model/DateFormatChoice.h"

#include <algorithm>

#include "model/DateText.h"

namespace model {

const char* SystemDateFormat() {
    switch (SystemDateOrder()) {
        case TDateOrder::DayMonthYear:
            return "dd/mm/yyyy";
        case TDateOrder::YearMonthDay:
            return "yyyy/mm/dd";
        case TDateOrder::MonthDayYear:
            break;
    }
    return "mm/dd/yyyy";
}

const char* ChooseDateFormat(const std::vector<std::string>& keys) {
    const TDateOrder system = SystemDateOrder();
    const char* chosen = nullptr;
    int chosenRank = 0;
    for (const char* format : kOfferedDateFormats) {
        const TDateReading reading = TDateReading::Only(format);
        const bool readsAll = std::all_of(keys.begin(), keys.end(), [&](const std::string& key) {
            return reading.ReadKeyDate(key).has_value();
        });
        if (!readsAll) continue;
        // Lower is better: the system's order first, then "/" before "-".
        const int rank = (DateOrderOf(format) == system ? 0 : 2) +
                         (std::string_view(format).find('-') == std::string_view::npos ? 0 : 1);
        if (!chosen || rank < chosenRank) {
            chosen = format;
            chosenRank = rank;
        }
    }
    return chosen ? chosen : SystemDateFormat();
}

const char* DateFormatToUse(const std::string* stored, const std::vector<std::string>& keys) {
    if (stored) {
        if (const char* offered = OfferedDateFormat(*stored)) return offered;
    }
    return ChooseDateFormat(keys);
}

}  // namespace model
