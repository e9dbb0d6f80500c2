// The world of a test that creates the program's windows the way the program does: every test seam
// installed (tests/support/QtTestSeams.h), the clock set to a June morning. Nothing touches the
// user's home or devices.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/QtTestSeams.h"

namespace app_tests {

class ApplicationFormsTest : public ::testing::Test {
  protected:
    ApplicationFormsTest() { clock_.Set(2026, 6, 1, 9, 0); }

    testing_support::TestSeams seams_;
    testing_support::TempDir& dir_ = seams_.dir;
    testing_support::FixedClock& clock_ = seams_.clock;
    platform::RegionalSettings& region_ = seams_.region;
    platform::Registry& registry_ = seams_.registry;
    testing_support::ScriptedDialogs& dialogs_ = seams_.dialogs;
    testing_support::SoundRecorder& sound_ = seams_.sound;
    testing_support::HelpRecorder& help_ = seams_.help;
    testing_support::LaunchRecorder& launcher_ = seams_.launcher;
};

}  // namespace app_tests
