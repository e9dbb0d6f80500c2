// Every test seam of the platform installed for one test and taken out again at its end: a fresh
// current directory, a registry file of its own, a fixed clock, the given regional settings,
// a state folder of its own, scripted dialogs, and recorders for sound, help and program launch.
// With it a test reaches nothing of the user's: no home, registry file, sound device, help window
// or program. Fixtures derive from SeamsTest (or hold a TestSeams) and set what they need (the
// clock's time, the regional settings' fields).
#pragma once

#include <gtest/gtest.h>

#include "platform/Launcher.h"
#include "platform/RegionalSettings.h"
#include "platform/Registry.h"
#include "platform/SoundPlayer.h"
#include "platform/gui/HelpViewer.h"
#include "tests/support/FixedClock.h"
#include "tests/support/QtScriptedDialogs.h"
#include "tests/support/ServiceRecorders.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class TestSeams {
  public:
    TestSeams() {
        platform::setRegionalSettingsForTesting(&region);
        platform::setUserRegistryForTesting(&registry);
        platform::setSoundPlayerForTesting(&sound);
        platform::setHelpViewerForTesting(&help);
        platform::setLauncherForTesting(&launcher);
    }
    ~TestSeams() {
        platform::setLauncherForTesting(nullptr);
        platform::setHelpViewerForTesting(nullptr);
        platform::setSoundPlayerForTesting(nullptr);
        platform::setUserRegistryForTesting(nullptr);
        platform::setRegionalSettingsForTesting(nullptr);
    }
    TestSeams(const TestSeams&) = delete;
    TestSeams& operator=(const TestSeams&) = delete;

    TempDir dir;
    ScopedCurrentDir cwd{dir.Path()};
    // What the program keeps for a later run goes to the test's own state folder.
    ScopedEnvironment stateHome{"XDG_STATE_HOME", dir.File("state-home")};
    FixedClock clock;  // installs itself
    platform::RegionalSettings region;
    platform::Registry registry{dir.File("registry.reg")};
    ScriptedDialogs dialogs;  // installs itself
    SoundRecorder sound;
    HelpRecorder help;
    LaunchRecorder launcher;
};

// A fixture with every seam installed, its parts under the names the tests use.
class SeamsTest : public ::testing::Test {
  protected:
    TestSeams seams_;
    TempDir& dir_ = seams_.dir;
    FixedClock& clock_ = seams_.clock;
    platform::RegionalSettings& region_ = seams_.region;
    platform::Registry& registry_ = seams_.registry;
    ScriptedDialogs& dialogs_ = seams_.dialogs;
    SoundRecorder& sound_ = seams_.sound;
    HelpRecorder& help_ = seams_.help;
    LaunchRecorder& launcher_ = seams_.launcher;
};

}  // namespace testing_support
