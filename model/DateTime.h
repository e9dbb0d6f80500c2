// The date-time value every part of the program uses: days since 30 December 1899 as a double,
// the fraction being the time of day; years 1 to 9999. Encoding, decoding and the calendar
// arithmetic that the date rules, the month grid and the date texts share.
#pragma once

#include <cstdint>
#include <ctime>

namespace model {

using TDateTime = double;

struct DateParts {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Inline, so that code which links nothing of the model (the calendar module) checks dates by
// the same rule.
inline bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
// Days in the month (1..12) of the year; 0 for a month outside 1..12.
inline int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}
inline bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Raises platform::EConvertError "Invalid argument to date encode" when the parts are no date
// of the years 1 to 9999.
TDateTime EncodeDate(int year, int month, int day);
// Raises the same error for hours above 23, minutes or seconds above 59.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
// Whole days are decoded for any value in the representable range (years 1..9999); the result
// for values outside it is unspecified but never undefined behaviour.
DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
// The whole day of the value (the time of day dropped).
TDateTime DateOf(TDateTime value);
// The value as a local date and time, in seconds since the epoch (whatever summer time says on
// that day); -1 when the system cannot represent it.
std::time_t LocalEpochSeconds(TDateTime value);

// The local date and time, and the local date, from the program's clock.
TDateTime Now();
TDateTime Today();

}  // namespace model
