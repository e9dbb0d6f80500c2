#include "exchange/ical/IcalRecurrence.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "exchange/MonthDayRule.h"
#include "model/Reminder.h"

namespace exchange::ical {
namespace {

// "day", "3 weeks": the step of a recurrence.
std::string Period(icalrecurrencetype_frequency freq, int interval) {
    const char* unit = "time";
    switch (freq) {
        case ICAL_SECONDLY_RECURRENCE:
            unit = "second";
            break;
        case ICAL_MINUTELY_RECURRENCE:
            unit = "minute";
            break;
        case ICAL_HOURLY_RECURRENCE:
            unit = "hour";
            break;
        case ICAL_DAILY_RECURRENCE:
            unit = "day";
            break;
        case ICAL_WEEKLY_RECURRENCE:
            unit = "week";
            break;
        case ICAL_MONTHLY_RECURRENCE:
            unit = "month";
            break;
        case ICAL_YEARLY_RECURRENCE:
            unit = "year";
            break;
        default:
            break;
    }
    return interval == 1 ? unit : std::to_string(interval) + " " + unit + "s";
}

// The values of a BY... part up to its end marker.
std::vector<int> ListOf(const short* list, std::size_t size) {
    std::vector<int> values;
    for (std::size_t i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        values.push_back(list[i]);
    return values;
}

// "MO,-1FR,2SA": weekdays, each with an optional week number.
bool WeekdaysReadable(const std::string& list) {
    static constexpr std::array<std::string_view, 7> kDays{"MO", "TU", "WE", "TH",
                                                           "FR", "SA", "SU"};
    std::size_t begin = 0;
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        std::string_view item = std::string_view(list).substr(begin, end - begin);
        begin = end + 1;
        if (item.size() < 2 ||
            std::find(kDays.begin(), kDays.end(), item.substr(item.size() - 2)) == kDays.end())
            return false;
        item.remove_suffix(2);
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) item.remove_prefix(1);
        if (item.size() > 2 || item.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

std::int32_t FrequencyOfRule(const icalrecurrencetype& rule, const icaltimetype& start,
                             std::int32_t& keptDay, std::vector<std::string>& dropped) {
    if (rule.rscale && std::string_view(rule.rscale) != "GREGORIAN" &&
        std::string_view(rule.rscale) != "gregorian")
        throw Skip{std::string("it recurs by the ") + rule.rscale +
                   " calendar; reminders recur by the Gregorian calendar"};
    if (rule.count > 0 || !icaltime_is_null_time(rule.until))
        throw Skip{"it ends after a number of times or on a date; reminders recur without end"};
    const auto none = [](const short* list) { return list[0] == ICAL_RECURRENCE_ARRAY_MAX; };
    // Parts that only repeat what the start already says are no change of rule.
    const bool plainDay = none(rule.by_day) ||
                          (rule.by_day[1] == ICAL_RECURRENCE_ARRAY_MAX &&
                           icalrecurrencetype_day_position(rule.by_day[0]) == 0 &&
                           static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[0])) ==
                               icaltime_day_of_week(start) &&
                           rule.freq == ICAL_WEEKLY_RECURRENCE);
    if (!plainDay || !none(rule.by_year_day) || !none(rule.by_week_no) || !none(rule.by_hour) ||
        !none(rule.by_minute) || !none(rule.by_second))
        throw Skip{"its recurrence picks days by a rule of its own"};
    const int interval = rule.interval < 1 ? 1 : rule.interval;
    std::int32_t frequency = model::kNoChoice;
    int months = 0;
    switch (rule.freq) {
        case ICAL_WEEKLY_RECURRENCE:
            if (interval == 1) frequency = model::efWeekly;
            if (interval == 2) frequency = model::efFortnightly;
            break;
        case ICAL_MONTHLY_RECURRENCE:
            if (interval == 1 || interval == 6 || interval == 12) months = interval;
            break;
        case ICAL_YEARLY_RECURRENCE:
            if (interval == 1) months = 12;
            break;
        default:
            break;
    }
    if (months == 1) frequency = model::efMonthly;
    if (months == 6) frequency = model::efSixMonthly;
    if (months == 12) frequency = model::efAnnually;
    if (frequency == model::kNoChoice)
        throw Skip{"it recurs every " + Period(rule.freq, interval) +
                   "; reminders recur weekly, fortnightly, monthly, six-monthly or yearly"};

    const model::DateParts from{start.year, start.month, start.day};
    TMonthDayRule parts;
    parts.MonthDays = ListOf(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<int> setPos = ListOf(rule.by_set_pos, ICAL_BY_SETPOS_SIZE);
    const std::vector<int> inMonths = ListOf(rule.by_month, ICAL_BY_MONTH_SIZE);
    if (setPos.size() > 1 || inMonths.size() > 1)
        throw Skip{"its recurrence picks days by a rule of its own"};
    parts.SetPos = setPos.empty() ? 0 : setPos[0];
    parts.Month = inMonths.empty() ? 0 : inMonths[0];
    if (months == 0) {
        // Weekly: a month or a day of the month would pick some weeks only.
        if (!parts.MonthDays.empty() || parts.SetPos != 0 || parts.Month != 0)
            throw Skip{"its recurrence picks days by a rule of its own"};
        return frequency;
    }
    const std::optional<int> kept =
        KeptDayOfRule(months, rule.freq == ICAL_YEARLY_RECURRENCE, from, parts);
    if (!kept) throw Skip{"its recurrence picks days by a rule of its own"};
    keptDay = *kept == start.day ? 0 : *kept;
    const bool plain = parts.SetPos == 0 &&
                       (parts.MonthDays.empty() || parts.MonthDays == std::vector<int>{start.day});
    if (plain)
        if (std::string note = ShortMonthNote(months, from); !note.empty())
            dropped.push_back(std::move(note));
    return frequency;
}

std::optional<std::string> UnreadableRule(icalcomponent* event) {
    constexpr std::string_view kDropped = "Can't parse as RECUR value in RRULE property";
    constexpr std::string_view kValueAfter = "property: ";
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        const std::string note = Text(icalproperty_get_xlicerror(p));
        if (note.rfind(kDropped, 0) != 0) continue;
        const std::size_t at = note.find(kValueAfter);
        const std::string value(at == std::string::npos ? ""
                                                        : note.substr(at + kValueAfter.size()));
        if (value.find('\\') != std::string::npos)
            return "its recurrence rule " + value +
                   " is written with escaped semicolons, which a rule does not have";
        std::size_t begin = 0;
        while (begin <= value.size()) {
            const std::size_t end = std::min(value.find(';', begin), value.size());
            const std::string part = value.substr(begin, end - begin);
            begin = end + 1;
            const std::size_t equals = part.find('=');
            const std::string name = part.substr(0, equals);
            const std::string given = equals == std::string::npos ? "" : part.substr(equals + 1);
            static constexpr std::array<std::string_view, 7> kFrequencies{
                "SECONDLY", "MINUTELY", "HOURLY", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
            if (name == "FREQ" &&
                std::find(kFrequencies.begin(), kFrequencies.end(), given) == kFrequencies.end())
                return "its recurrence frequency " + given + " is none of iCalendar's";
            if (name == "INTERVAL" &&
                (given.empty() || given.find_first_not_of("0123456789") != std::string::npos ||
                 std::atoi(given.c_str()) < 1))
                return "its recurrence interval " + given + " is not a number of 1 or more";
            if (name == "BYDAY" && !WeekdaysReadable(given))
                return "its recurrence names days of the week that do not exist (BYDAY=" + given +
                       ")";
        }
        return "its recurrence rule " + value + " cannot be read";
    }
    return std::nullopt;
}

}  // namespace exchange::ical
