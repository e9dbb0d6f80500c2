// Recorders that stand in for the desktop's services in tests: the sound player and the help
// viewer note what they were asked instead of making noise or opening pages. Install them with
// the services' test seams.
#pragma once

#include <string>
#include <vector>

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

}  // namespace testing_support
