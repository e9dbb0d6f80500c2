// What a screen reader says for the small windows' controls (the date picker, set-an-alarm, the
// queued alarms, the list of reminders): each control the keyboard reaches has a name, and no
// two of one window share it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calendar/pikdate.h"
#include "controller/RemList.h"
#include "controller/SetAlarm.h"
#include "controller/frmQueue.h"
#include "tests/controller/ControllerFixture.h"
#include "tests/support/QtAccessibleNames.h"

namespace controller_tests {
namespace {

using ::testing::IsEmpty;

struct WindowCase {
    const char* name;
    QWidget* (*window)(const TForms&);
};

void PrintTo(const WindowCase& window, std::ostream* out) {
    *out << window.name;
}

class WindowAccessibleNamesTest : public ControllerTest,
                                  public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowAccessibleNamesTest, EveryControlHasANameOfItsOwn) {
    StartController();
    QWidget* window = GetParam().window(forms_);
    ASSERT_NE(window, nullptr);
    // Shown as the user sees it: a window may make its controls when first shown.
    window->show();
    EXPECT_THAT(testing_support::AccessibleNameFaults(*window), IsEmpty());
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(
    SmallWindows, WindowAccessibleNamesTest,
    ::testing::Values(
        WindowCase{"DatePicker", [](const TForms& f) -> QWidget* { return f.PickADate; }},
        WindowCase{"SetAlarm", [](const TForms& f) -> QWidget* { return f.Alarm; }},
        WindowCase{"QueuedAlarms", [](const TForms& f) -> QWidget* { return f.QueuedAlarms; }},
        WindowCase{"ListOfReminders", [](const TForms& f) -> QWidget* { return f.ListOfRems; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controller_tests
