#include "exchange/MonthDayRule.h"

#include <algorithm>

namespace exchange {
namespace {

// The fewest days a month has in any year (28 for February).
int FewestDays(int month) {
    return month == 2 ? 28 : model::DaysInMonth(2001, month);
}

// The fewest days of the months a rule moving `months` a step from `month` comes to.
int FewestDaysOfSteps(int months, int month) {
    if (months == 12) return FewestDays(month);
    if (months == 6) return std::min(FewestDays(month), FewestDays((month + 5) % 12 + 1));
    return FewestDays(2);
}

}  // namespace

TMonthDayRule MonthDayRuleOf(int months, const model::DateParts& start, int keptDay) {
    const int kept = keptDay >= 1 ? keptDay : start.day;
    if (months == 12) {
        if (kept <= FewestDays(start.month)) return {};
        return {{-1}, 0, start.month};
    }
    if (kept <= FewestDays(2)) return {};
    if (kept >= 31) return {{-1}, 0, 0};
    if (kept == 30) return {{28, 29, 30}, -1, 0};
    return {{28, 29}, -1, 0};
}

std::optional<int> KeptDayOfRule(int months, bool yearly, const model::DateParts& start,
                                 const TMonthDayRule& parts) {
    if (parts.Month != 0 && (months != 12 || parts.Month != start.month)) return std::nullopt;
    if (parts.MonthDays.empty())
        return parts.SetPos == 0 ? std::optional<int>(start.day) : std::nullopt;
    if (yearly && parts.Month == 0) return std::nullopt;
    std::vector<int> days = parts.MonthDays;
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const int monthDays = model::DaysInMonth(start.year, start.month);
    if (parts.SetPos == 0 && days.size() == 1) {
        if (days[0] == start.day) return start.day;
        if (days[0] == -1 && start.day == monthDays)
            return months == 12 ? (start.month == 2 ? 29 : monthDays) : 31;
        return std::nullopt;
    }
    if (parts.SetPos == -1) {
        const int kept = days == std::vector<int>{28, 29, 30} ? 30
                         : days == std::vector<int>{28, 29}   ? 29
                                                              : 0;
        if (kept != 0 && start.day == std::min(kept, monthDays)) return kept;
    }
    return std::nullopt;
}

std::string ShortMonthNote(int months, const model::DateParts& start) {
    if (start.day <= FewestDaysOfSteps(months, start.month)) return "";
    if (months == 12)
        return "the file has it on 29 February only, in leap years; here it comes up on "
               "28 February in the other years";
    const char* ordinal = start.day == 29 ? "29th" : start.day == 30 ? "30th" : "31st";
    return std::string("the file skips the months without a ") + ordinal +
           "; here it comes up on their last day";
}

}  // namespace exchange
