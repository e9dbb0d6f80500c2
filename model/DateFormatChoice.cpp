#include "model/DateFormatChoice.h"

#include <algorithm>
#include <array>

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
    std::array<TDateReading, kOfferedDateFormats.size()> readings;
    std::transform(kOfferedDateFormats.begin(), kOfferedDateFormats.end(), readings.begin(),
                   [](const char* format) { return TDateReading::Only(format); });
    // The formats that read every key so far. A key none of the offered formats reads holds no
    // date to go by; the others are only tried on a key the remaining ones all fail, so a store
    // is mostly read once or twice, not six times.
    std::array<bool, kOfferedDateFormats.size()> readsAll;
    readsAll.fill(true);
    for (const std::string& key : keys) {
        std::array<bool, kOfferedDateFormats.size()> reads{};
        bool readByOne = false;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            if (readsAll[i]) readByOne |= reads[i] = readings[i].ReadKeyDate(key).has_value();
        }
        if (!readByOne) {
            bool aDate = false;
            for (std::size_t i = 0; i < readings.size() && !aDate; ++i)
                aDate = !readsAll[i] && readings[i].ReadKeyDate(key).has_value();
            if (!aDate) continue;
        }
        for (std::size_t i = 0; i < readings.size(); ++i) readsAll[i] = readsAll[i] && reads[i];
    }
    const TDateOrder system = SystemDateOrder();
    const char* chosen = nullptr;
    int chosenRank = 0;
    for (std::size_t i = 0; i < kOfferedDateFormats.size(); ++i) {
        if (!readsAll[i]) continue;
        const char* format = kOfferedDateFormats[i];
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
