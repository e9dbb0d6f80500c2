#include "model/DateTime.h"

#include <cmath>
#include <ctime>

#include "platform/Clock.h"
#include "platform/Exception.h"

namespace model {

namespace {

constexpr const char* kEncodeError = "Invalid argument to date encode";

// Days from 1 January of year 1 (proleptic Gregorian) to 30 December 1899.
constexpr std::int64_t kEpochOffset = 693593;

// Days in the months before each month of a common year; a leap year adds one from March on.
// Every date read from a store goes through EncodeDate, so the sum is looked up, not counted.
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

std::int64_t DaysBeforeYear(std::int64_t y) {
    --y;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) throw platform::EConvertError(kEncodeError);
    std::int64_t days = DaysBeforeYear(year);
    days += kDaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
    days += day - 1;
    return double(days - kEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw platform::EConvertError(kEncodeError);
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
}

DateParts DecodeDate(TDateTime value) {
    if (!std::isfinite(value) || value < -693593.0 || value > 2958466.0) return {};
    std::int64_t n = std::int64_t(std::floor(value)) + kEpochOffset;  // days since 0001-01-01
    // 400-year cycles of 146097 days, then centuries, 4-year cycles and years.
    std::int64_t y = 1 + 400 * (n / 146097);
    n %= 146097;
    std::int64_t c = n / 36524;
    if (c == 4) c = 3;
    y += 100 * c;
    n -= c * 36524;
    y += 4 * (n / 1461);
    n %= 1461;
    std::int64_t k = n / 365;
    if (k == 4) k = 3;
    y += k;
    n -= k * 365;
    DateParts parts;
    parts.year = int(y);
    int month = 1;
    while (n >= DaysInMonth(parts.year, month)) {
        n -= DaysInMonth(parts.year, month);
        ++month;
    }
    parts.month = month;
    parts.day = int(n) + 1;
    return parts;
}

TimeParts DecodeTime(TDateTime value) {
    if (!std::isfinite(value)) return {};
    double fraction = std::fabs(value - std::trunc(value));
    auto ms = std::int64_t(std::llround(fraction * 86400000.0));
    if (ms >= 86400000) ms = 86399999;
    TimeParts t;
    t.hour = int(ms / 3600000);
    t.minute = int(ms / 60000 % 60);
    t.second = int(ms / 1000 % 60);
    t.millisecond = int(ms % 1000);
    return t;
}

int DayOfWeek(TDateTime value) {
    // 30 December 1899 was a Saturday.
    const std::int64_t days = std::int64_t(std::floor(value));
    return int(((days % 7) + 7 + 6) % 7) + 1;
}

TDateTime DateOf(TDateTime value) {
    return std::floor(value);
}

TDateTime Now() {
    return platform::clock().Now();
}

TDateTime Today() {
    return DateOf(Now());
}

std::time_t LocalEpochSeconds(TDateTime value) {
    const DateParts d = DecodeDate(value);
    const TimeParts t = DecodeTime(value);
    std::tm local{};
    local.tm_year = d.year - 1900;
    local.tm_mon = d.month - 1;
    local.tm_mday = d.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace model
