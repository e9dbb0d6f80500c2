#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "model/DateTime.h"
#include "platform/Exception.h"

namespace {

struct DateCase {
    int y, m, d;
    double serial;
    int weekday;  // 1 = Sunday
};

class DateSerial : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateSerial, EncodesAndDecodes) {
    const auto c = GetParam();
    EXPECT_EQ(model::EncodeDate(c.y, c.m, c.d), c.serial);
    const auto parts = model::DecodeDate(c.serial);
    EXPECT_EQ(parts.year, c.y);
    EXPECT_EQ(parts.month, c.m);
    EXPECT_EQ(parts.day, c.d);
    EXPECT_EQ(model::DayOfWeek(c.serial), c.weekday);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, DateSerial,
    ::testing::Values(DateCase{1899, 12, 30, 0, 7}, DateCase{1899, 12, 31, 1, 1},
                      DateCase{1900, 3, 1, 61, 5}, DateCase{1996, 2, 29, 35124, 5},
                      DateCase{2000, 12, 31, 36891, 1}, DateCase{1, 1, 1, -693593, 2},
                      DateCase{9999, 12, 31, 2958465, 6}));

// Every day of the years around each kind of leap rule (divisible by 4, by 100 and not by 400,
// by 400) and of the first and last representable years: each date is the day after the one
// before it and decodes back to itself, so no month start or leap day is off by one.
TEST(DateEncode, EveryDayFollowsTheDayBefore) {
    for (auto [first, last] :
         {std::pair{1, 5}, {1895, 1905}, {1995, 2005}, {2095, 2105}, {2395, 2405}, {9995, 9999}}) {
        double previous = model::EncodeDate(first, 1, 1) - 1;
        for (int y = first; y <= last; ++y) {
            for (int m = 1; m <= 12; ++m) {
                for (int d = 1; d <= model::DaysInMonth(y, m); ++d) {
                    const double serial = model::EncodeDate(y, m, d);
                    ASSERT_EQ(serial, previous + 1) << y << "-" << m << "-" << d;
                    const auto parts = model::DecodeDate(serial);
                    ASSERT_EQ(std::tuple(parts.year, parts.month, parts.day), std::tuple(y, m, d));
                    previous = serial;
                }
            }
        }
    }
}

TEST(DateEncode, RefusesWhatIsNoDate) {
    for (auto [y, m, d] : {std::tuple{1997, 2, 29},
                           {2026, 13, 1},
                           {2026, 4, 31},
                           {0, 1, 1},
                           {10000, 1, 1},
                           {2026, 1, 0}}) {
        try {
            model::EncodeDate(y, m, d);
            ADD_FAILURE() << y << "-" << m << "-" << d << " was accepted";
        } catch (const platform::EConvertError& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
}

TEST(DateEncode, TimeOfDayRoundTrips) {
    const double t = model::EncodeDate(2026, 12, 24) + model::EncodeTime(23, 59, 30);
    const auto parts = model::DecodeTime(t);
    EXPECT_EQ(parts.hour, 23);
    EXPECT_EQ(parts.minute, 59);
    EXPECT_EQ(parts.second, 30);
    EXPECT_EQ(model::DateOf(t), model::EncodeDate(2026, 12, 24));
}

}  // namespace
