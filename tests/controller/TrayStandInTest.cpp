// When the stand-in window shows and goes as notification areas come and go, from the start on
// and after the program ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/TrayStandIn.h"

namespace controller_tests {
namespace {

using Step = controller::TTrayStandIn::Step;

// One event: a tray answer ('+' an icon can be seen, '-' none) or the program's end ('e').
struct StandInCase {
    const char* name;
    std::string events;
    std::vector<Step> steps;  // one per tray answer
    bool standingAtEnd;
};

class TrayStandInTest : public ::testing::TestWithParam<StandInCase> {};

TEST_P(TrayStandInTest, StepsFollowTheAnswers) {
    const StandInCase& c = GetParam();
    controller::TTrayStandIn standIn;
    std::vector<Step> steps;
    for (const char event : c.events) {
        if (event == 'e')
            standIn.Release();
        else
            steps.push_back(standIn.TrayAnswer(event == '+'));
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(standIn.Standing(), c.standingAtEnd);
    EXPECT_EQ(standIn.Looking(), c.standingAtEnd) << "looks out only while standing in";
}

const StandInCase kCases[] = {
    {"TrayAtStart", "+", {Step::None}, false},
    {"NoTrayAtStart", "-", {Step::Show}, true},
    {"TrayComesLater", "-+", {Step::Show, Step::Hide}, false},
    {"TrayGoesLater", "+-", {Step::None, Step::Show}, true},
    {"TrayGoesAndComesBack", "+-+", {Step::None, Step::Show, Step::Hide}, false},
    {"ComesGoesComes", "-+-+", {Step::Show, Step::Hide, Step::Show, Step::Hide}, false},
    {"RepeatedAnswersMoveNothing",
     "--++--",
     {Step::Show, Step::None, Step::Hide, Step::None, Step::Show, Step::None},
     true},
    {"EndedWhileStanding", "-e+-", {Step::Show, Step::None, Step::None}, false},
    {"TrayGoesAfterTheEnd", "+e-", {Step::None, Step::None}, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, TrayStandInTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controller_tests
