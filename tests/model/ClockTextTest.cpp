// The alarm time an hour and a minute from the arrows are written as.
#include <gtest/gtest.h>

#include "model/ClockText.h"

namespace {

struct ClockCase {
    int hour, minute;
    const char* text;
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, TwoDigitsEachAndTheStepPastTheEndComesRoundToZero) {
    EXPECT_EQ(GetParam().text, model::ClockText(GetParam().hour, GetParam().minute));
}

INSTANTIATE_TEST_SUITE_P(Times, ClockTextTest,
                         ::testing::Values(ClockCase{7, 5, "07:05"}, ClockCase{23, 59, "23:59"},
                                           ClockCase{24, 58, "00:58"}, ClockCase{12, 60, "12:00"},
                                           ClockCase{0, 0, "00:00"}));

}  // namespace
