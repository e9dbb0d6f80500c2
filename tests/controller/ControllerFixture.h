// The controller's world for one test: a fresh current directory, a registry file of its own, a
// fixed clock and regional settings, scripted dialogs, recorders for sound, program launch and
// help, and the windows the controller works on. Nothing touches the user's home or devices.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Forms.h"
#include "app/WindowBuilder.h"
#include "platform/Launcher.h"
#include "platform/RegionalSettings.h"
#include "platform/Registry.h"
#include "settings/AppliedOptions.h"
#include "tests/controller/FileStamp.h"
#include "tests/support/FixedClock.h"
#include "tests/support/QtScriptedDialogs.h"
#include "tests/support/QtTestSeams.h"
#include "tests/support/ServiceRecorders.h"
#include "tests/support/TempDir.h"

namespace controller_tests {

using testing_support::LaunchRecorder;

class ControllerTest : public testing_support::SeamsTest {
  protected:
    ControllerTest();
    ~ControllerTest() override;

    // Makes the windows as the program does, without their start-up shares, and runs the
    // controller's FormCreate.
    void StartController();
    // Makes the windows and leaves every start-up share to the test.
    void CreateWindows();

    static void WriteFile(const std::string& file, const std::string& bytes);
    // The file's bytes; empty when it cannot be read.
    static std::string ReadFile(const std::string& file);

    // The options the windows work by; a test changes them as a save would (Apply).
    settings::TAppliedOptions applied_;
    void Apply(const std::function<void(settings::TOptionValues&)>& change);
    TForms forms_;
    TWindowBuilder windows_{forms_, applied_};
    TController* controller_ = nullptr;
};

}  // namespace controller_tests
