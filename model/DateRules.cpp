#include "model/DateRules.h"

#include <algorithm>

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

TDateTime ComputeNextReminderDate(TDateTime eventDate, std::int32_t firstReminderIndex,
                                  TDateTime today) {
    const std::int32_t days = FirstReminderDaysOfIndex(firstReminderIndex);
    const bool isChoice = firstReminderIndex >= 0 && firstReminderIndex <= 7;
    const TDateTime next = eventDate - (isChoice ? days : 0);
    return next < today ? eventDate : next;
}

TDateTime RollEventDateForward(TDateTime eventDate, std::int32_t eventFrequency, TDateTime now) {
    if (eventFrequency < efOneOff || eventFrequency > efAnnually) return eventDate;
    // A one-off that has gone by steps one day at a time.
    const std::int32_t frequency = eventFrequency == efOneOff ? -1 : eventFrequency;
    TDateTime date = eventDate;
    // Each step starts from the original date, so that a month-end date is not worn down by the
    // missing-day rule (31 January, 28 February, 31 March, not 28 March).
    for (std::int64_t steps = 1; now > date; ++steps) {
        switch (frequency) {
            case -1:
                date = eventDate + double(steps);
                break;
            case efWeekly:
                date = eventDate + 7.0 * double(steps);
                break;
            case efFortnightly:
                date = eventDate + 14.0 * double(steps);
                break;
            case efMonthly:
                date = AddMonths(eventDate, std::int32_t(steps));
                break;
            case efSixMonthly:
                date = AddMonths(eventDate, std::int32_t(6 * steps));
                break;
            case efAnnually:
                date = AddMonths(eventDate, std::int32_t(12 * steps));
                break;
        }
    }
    return date;
}

std::optional<TDateTime> NextOccurrence(TDateTime eventDate, std::int32_t eventFrequency) {
    switch (eventFrequency) {
        case efWeekly:
            return eventDate + 7;
        case efFortnightly:
            return eventDate + 14;
        case efMonthly:
            return AddMonths(eventDate, 1);
        case efSixMonthly:
            return AddMonths(eventDate, 6);
        case efAnnually:
            return AddMonths(eventDate, 12);
        default:
            return std::nullopt;
    }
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

}  // namespace model
