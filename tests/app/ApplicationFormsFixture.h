// The world of a test that creates the program's windows the way the program does: a fresh current
// directory, a registry file of its own, a fixed clock and regional settings, no sound, and
// scripted dialogs. Nothing touches the user's home or devices.
#pragma once

#include <gtest/gtest.h>

#include "platform/RegionalSettings.h"
#include "platform/Registry.h"
#include "platform/SoundPlayer.h"
#include "tests/support/FixedClock.h"
#include "tests/support/QtScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace app_tests {

struct SilentSound final : platform::SoundPlayer {
    void PlayAsync(const std::string&) override {}
};

class ApplicationFormsTest : public ::testing::Test {
  protected:
    ApplicationFormsTest() {
        clock_.Set(2026, 6, 1, 9, 0);
        platform::setRegionalSettingsForTesting(&region_);
        platform::setUserRegistryForTesting(&registry_);
        platform::setSoundPlayerForTesting(&sound_);
    }
    ~ApplicationFormsTest() override {
        platform::setSoundPlayerForTesting(nullptr);
        platform::setUserRegistryForTesting(nullptr);
        platform::setRegionalSettingsForTesting(nullptr);
    }

    testing_support::TempDir dir_;
    testing_support::ScopedCurrentDir cwd_{dir_.Path()};
    testing_support::FixedClock clock_;
    platform::RegionalSettings region_;
    platform::Registry registry_{dir_.File("registry.reg")};
    SilentSound sound_;
    testing_support::ScriptedDialogs dialogs_;
};

}  // namespace app_tests
