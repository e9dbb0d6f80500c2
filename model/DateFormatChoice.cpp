#include "model/DateFormatChoice.h"

#include <algorithm>

namespace model {

// Time-critical where a reader over a large store stops early (TDateFormatChoice::Settled):
// bench/due-vs-remind.sh without a registry file.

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

TDateFormatChoice::TDateFormatChoice()
    : readings_([] {
          std::array<TDateReading, kOfferedDateFormats.size()> readings;
          std::transform(kOfferedDateFormats.begin(), kOfferedDateFormats.end(), readings.begin(),
                         [](const char* format) { return TDateReading::Only(format); });
          return readings;
      }()) {
    readsAll_.fill(true);
}

void TDateFormatChoice::Add(std::string_view key) {
    // A key none of the offered formats reads holds no date to go by; the others are only tried
    // on a key the remaining ones all fail, so a store is mostly read once or twice, not six
    // times.
    std::array<bool, kOfferedDateFormats.size()> reads{};
    bool readByOne = false;
    for (std::size_t i = 0; i < readings_.size(); ++i) {
        if (readsAll_[i]) readByOne |= reads[i] = readings_[i].ReadKeyDate(key).has_value();
    }
    if (!readByOne) {
        bool aDate = false;
        for (std::size_t i = 0; i < readings_.size() && !aDate; ++i)
            aDate = !readsAll_[i] && readings_[i].ReadKeyDate(key).has_value();
        if (!aDate) return;
    }
    for (std::size_t i = 0; i < readings_.size(); ++i) readsAll_[i] = readsAll_[i] && reads[i];
}

bool TDateFormatChoice::Settled() const {
    const std::string_view system = SystemDateFormat();
    for (std::size_t i = 0; i < kOfferedDateFormats.size(); ++i)
        if (readsAll_[i] && kOfferedDateFormats[i] != system) return false;
    return true;
}

const char* TDateFormatChoice::Format() const {
    const TDateOrder system = SystemDateOrder();
    const char* chosen = nullptr;
    int chosenRank = 0;
    for (std::size_t i = 0; i < kOfferedDateFormats.size(); ++i) {
        if (!readsAll_[i]) continue;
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

const char* ChooseDateFormat(const std::vector<std::string>& keys) {
    TDateFormatChoice choice;
    for (const std::string& key : keys) choice.Add(key);
    return choice.Format();
}

const char* DateFormatToUse(const std::string* stored, const std::vector<std::string>& keys) {
    if (stored) {
        if (const char* offered = OfferedDateFormat(*stored)) return offered;
    }
    return ChooseDateFormat(keys);
}

}  // namespace model
