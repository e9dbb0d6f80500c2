#include "model/DateRules.h"

#include <algorithm>
#include <cmath>

#include "model/Reminder.h"

namespace model {

TDateTime AddMonths(TDateTime date, std::int32_t months) {
    const DateParts parts = DecodeDate(date);
    // Months counted from year 0 so that carries over December go either way.
    const std::int64_t total = std::int64_t(parts.year) * 12 + (parts.month - 1) + months;
    const std::int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = int(total - year * 12) + 1;
    if (year < 1 || year > 9999) return EncodeDate(0, month, parts.day);  // raises
    return EncodeDate(int(year), month, std::min(parts.day, DaysInMonth(int(year), month)));
}

TDateTime FirstReminderDate(TDateTime eventDate, std::int32_t firstReminderIndex) {
    const std::int32_t days = FirstReminderDaysOfIndex(firstReminderIndex);
    const bool isChoice = firstReminderIndex >= 0 && firstReminderIndex <= 7;
    return eventDate - (isChoice ? days : 0);
}

TDateTime ComputeNextReminderDate(TDateTime eventDate, std::int32_t firstReminderIndex,
                                  TDateTime today) {
    const TDateTime next = FirstReminderDate(eventDate, firstReminderIndex);
    return next < today ? eventDate : next;
}

TDateTime ReminderDateFrom(TDateTime next, TDateTime eventDate, std::int32_t reminderFrequencyDays,
                           TDateTime from) {
    while (next < from && next < eventDate) {
        const TDateTime moved = AdvanceNextReminderDate(next, eventDate, reminderFrequencyDays);
        if (moved == next) break;
        next = moved;
    }
    return next < from ? eventDate : next;
}

TDateTime FirstReminderFromToday(TDateTime eventDate, std::int32_t firstReminderIndex,
                                 std::int32_t reminderFrequencyDays, TDateTime today) {
    const TDateTime first = FirstReminderDate(eventDate, firstReminderIndex);
    if (first >= today) return first;
    if (reminderFrequencyDays == 0) return today;
    return ReminderDateFrom(first, eventDate, reminderFrequencyDays, today);
}

bool MovesByMonths(std::int32_t eventFrequency) {
    return eventFrequency == efMonthly || eventFrequency == efSixMonthly ||
           eventFrequency == efAnnually;
}

std::int32_t KeptDayOf(TDateTime eventDate, std::int32_t keptDay) {
    const DateParts parts = DecodeDate(eventDate);
    const bool explainsTheDate = keptDay > parts.day && keptDay <= kLongestMonthDays &&
                                 parts.day == DaysInMonth(parts.year, parts.month);
    return explainsTheDate ? keptDay : parts.day;
}

std::int32_t KeptDayToStore(TDateTime eventDate, std::int32_t eventFrequency,
                            std::int32_t keptDay) {
    if (!MovesByMonths(eventFrequency)) return 0;
    const std::int32_t kept = KeptDayOf(eventDate, keptDay);
    return kept == DecodeDate(eventDate).day ? 0 : kept;
}

namespace {

// The months of one step of a frequency that moves by months.
std::int32_t MonthsOfStep(std::int32_t eventFrequency) {
    switch (eventFrequency) {
        case efMonthly:
            return 1;
        case efSixMonthly:
            return 6;
        default:
            return 12;
    }
}

// The occurrence `steps` steps after eventDate, every step counted from eventDate itself: a day
// for a one-off gone by, 7 or 14 days, or months onto the kept day.
TDateTime OccurrenceAfter(TDateTime eventDate, std::int32_t eventFrequency, std::int64_t steps,
                          std::int32_t keptDay) {
    switch (eventFrequency) {
        case efOneOff:
            return eventDate + double(steps);
        case efWeekly:
            return eventDate + 7.0 * double(steps);
        case efFortnightly:
            return eventDate + 14.0 * double(steps);
        default: {
            const TDateTime moved =
                AddMonths(eventDate, std::int32_t(steps * MonthsOfStep(eventFrequency)));
            const DateParts parts = DecodeDate(moved);
            const int day =
                std::min(KeptDayOf(eventDate, keptDay), DaysInMonth(parts.year, parts.month));
            return EncodeDate(parts.year, parts.month, day);
        }
    }
}

}  // namespace

TDateTime RollEventDateForward(TDateTime eventDate, std::int32_t eventFrequency, TDateTime now,
                               std::int32_t keptDay) {
    if (eventFrequency < efOneOff || eventFrequency > efAnnually) return eventDate;
    TDateTime date = eventDate;
    // Each step starts from the original date, so that a month-end date is not worn down by the
    // missing-day rule; the kept day does the same for a date that was already moved.
    for (std::int64_t steps = 1; now > date; ++steps)
        date = OccurrenceAfter(eventDate, eventFrequency, steps, keptDay);
    return date;
}

std::optional<TDateTime> NextOccurrence(TDateTime eventDate, std::int32_t eventFrequency,
                                        std::int32_t keptDay) {
    if (eventFrequency <= efOneOff || eventFrequency > efAnnually) return std::nullopt;
    return OccurrenceAfter(eventDate, eventFrequency, 1, keptDay);
}

TDateTime AdvanceNextReminderDate(TDateTime nextReminderDate, TDateTime eventDate,
                                  std::int32_t reminderFrequencyDays) {
    TDateTime next = nextReminderDate;
    switch (reminderFrequencyDays) {
        case 0:
            next = eventDate;
            break;
        case 1:
        case 2:
        case 3:
        case 7:
            next += reminderFrequencyDays;
            break;
        default:
            break;
    }
    return eventDate < next ? eventDate : next;
}

std::vector<TDateTime> OccurrencesInMonth(TDateTime eventDate, std::int32_t eventFrequency,
                                          std::int32_t keptDay, int year, int month) {
    const TDateTime day = std::floor(eventDate);
    const TDateTime first = EncodeDate(year, month, 1);
    const TDateTime last = EncodeDate(year, month, DaysInMonth(year, month));
    std::vector<TDateTime> days;
    if (day > last) return days;
    switch (eventFrequency) {
        case efWeekly:
        case efFortnightly: {
            const std::int64_t step = eventFrequency == efWeekly ? 7 : 14;
            const auto behind = std::int64_t(first - day);
            std::int64_t steps = behind > 0 ? (behind + step - 1) / step : 0;
            for (TDateTime at; (at = OccurrenceAfter(day, eventFrequency, steps, keptDay)) <= last;
                 ++steps)
                days.push_back(at);
            return days;
        }
        case efMonthly:
        case efSixMonthly:
        case efAnnually: {
            const DateParts parts = DecodeDate(day);
            const std::int64_t months =
                (std::int64_t(year) - parts.year) * 12 + (month - parts.month);
            const std::int32_t step = MonthsOfStep(eventFrequency);
            if (months >= 0 && months % step == 0)
                days.push_back(OccurrenceAfter(day, eventFrequency, months / step, keptDay));
            return days;
        }
        default:
            if (day >= first) days.push_back(day);
            return days;
    }
}

}  // namespace model
