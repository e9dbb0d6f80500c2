// The day-of-the-month part of a recurrence that moves by months (monthly, six-monthly, yearly),
// written so that every calendar program reads the days this program brings the reminder up on.
// A reminder on the 1st to the 28th keeps the plain rule; one kept on the 31st, or yearly on 29
// February, comes up on the month's last day (BYMONTHDAY=-1, with BYMONTH for a yearly one); one
// kept on the 29th or the 30th on that day or, in a shorter month, on its last day
// (BYMONTHDAY=28,29[,30];BYSETPOS=-1). Reading gives the kept day back from such parts. Plain
// values only, for the calendar module (exchange/ical/), which links nothing of the program's.
// Owned by the exchange library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/DateTime.h"

namespace exchange {

// The parts a rule writes besides its frequency and interval; all empty or 0 for the plain rule.
struct TMonthDayRule {
    std::vector<int> MonthDays;  // BYMONTHDAY
    int SetPos = 0;              // BYSETPOS, 0 for none
    int Month = 0;               // BYMONTH, 0 for none

    bool operator==(const TMonthDayRule&) const = default;
};

// The parts for a reminder moving `months` months a step (1, 6 or 12) from start, keeping
// keptDay (model::KeptDayOf of its event date).
TMonthDayRule MonthDayRuleOf(int months, const model::DateParts& start, int keptDay);

// The day of the month that a rule moving `months` months a step from start keeps, read from its
// parts (yearly: the rule's frequency is YEARLY, where BYMONTHDAY without BYMONTH would pick a
// day in every month). Nothing when the parts are none of the forms above, or pick days that the
// start is not one of.
std::optional<int> KeptDayOfRule(int months, bool yearly, const model::DateParts& start,
                                 const TMonthDayRule& parts);

// For the plain rule on the 29th to the 31st: a month of the rule's steps that lacks the start's
// day, which other programs skip and this one gives its last day. The note for the import
// report says so ("it comes up on ... here; the file skips ..."); empty when no month lacks it.
std::string ShortMonthNote(int months, const model::DateParts& start);

}  // namespace exchange
