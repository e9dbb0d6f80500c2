// Recorders that stand in for the desktop's services in tests: the sound player, the help viewer
// and the program launcher note what they were asked instead of making noise, opening pages or
// starting programs. Install them with the services' test seams (tests/support/QtTestSeams.h
// installs them all).
#pragma once

#include <string>
#include <vector>

#include "platform/Launcher.h"
#include "platform/SoundPlayer.h"
#include "platform/gui/HelpViewer.h"

namespace testing_support {

struct SoundRecorder final : platform::SoundPlayer {
    std::vector<std::string> played;
    void PlayAsync(const std::string& fileName) override { played.push_back(fileName); }
};

// The contents page is recorded as context 0.
struct HelpRecorder final : platform::HelpViewer {
    std::vector<int> contexts;
    void ShowContents() override { contexts.push_back(0); }
    void ShowContext(int context) override { contexts.push_back(context); }
};

// Starts nothing; a command line whose program is in `missing` fails to start.
struct LaunchRecorder final : platform::Launcher {
    std::vector<std::string> started;
    std::vector<std::string> missing;
    bool Start(const std::string& commandLine) override {
        for (const auto& m : missing)
            if (commandLine.rfind(m, 0) == 0) return false;
        started.push_back(commandLine);
        return true;
    }
};

}  // namespace testing_support
