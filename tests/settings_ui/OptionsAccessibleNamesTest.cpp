// What a screen reader says for the options dialog's controls: each is named after the caption
// beside it, so the four "Yes" boxes and the font and colour buttons are told apart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/settings_ui/OptionsFixture.h"
#include "tests/support/QtAccessibleNames.h"

namespace settings_ui_tests {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST_F(OptionsTest, EveryControlHasANameOfItsOwn) {
    EXPECT_THAT(testing_support::AccessibleNameFaults(*options_), IsEmpty());
}

TEST_F(OptionsTest, ControlsAreNamedAfterTheCaptionBesideThem) {
    const auto names = testing_support::AccessibleNames(*options_);
    for (const auto& [control, name] : std::initializer_list<std::pair<std::string, std::string>>{
             {"cbxCalendar", "Single Click Opens Calendar: Yes"},
             {"cbxNoReminder", "Close Program if no reminders: Yes"},
             {"cboDateType", "Computers Date Style"},
             {"SpeedButton11", "Header: Font"},
             {"sbNameFont", "Day Name Font: Font"},
             {"sbCalendarColor", "Calendar Background: Colour"},
             {"SpeedButton4", "Reminder List Font Colour: Colour"},
         }) {
        EXPECT_THAT(names, Contains(Pair(control, name)));
    }
}

}  // namespace
}  // namespace settings_ui_tests
