// The sound player's choices, driven through a recording audio backend: which sound a file name
// gives, that a new sound cancels the one playing, and that an unplayable file gives the default
// sound exactly once and never over a newer sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/SoundBackend.h"
#include "tests/support/TempDir.h"

namespace {

class RecordingBackend final : public platform::SoundBackend {
  public:
    void SetFailureListener(FailureListener listener) override { listener_ = std::move(listener); }
    void Cancel() override { calls.push_back("cancel"); }
    bool PlayFile(const std::string& path, std::uint64_t tag) override {
        calls.push_back("file " + path);
        lastTag = tag;
        return acceptFiles;
    }
    void PlayDefault() override { calls.push_back("default"); }

    // What the audio service does when a file it took turns out to be unplayable.
    void ReportFailure(std::uint64_t tag) { listener_(tag); }

    std::vector<std::string> calls;
    std::uint64_t lastTag = 0;
    bool acceptFiles = true;

  private:
    FailureListener listener_;
};

class SoundPlayerTest : public ::testing::Test {
  protected:
    SoundPlayerTest() : player_(platform::makeSoundPlayer(backend_)) {}

    std::string MakeFile(const std::string& name) {
        std::string path = dir_.File(name);
        std::ofstream(path) << "RIFF";
        return path;
    }

    testing_support::TempDir dir_;
    RecordingBackend backend_;
    std::unique_ptr<platform::SoundPlayer> player_;
};

using Calls = std::vector<std::string>;

TEST_F(SoundPlayerTest, PlaysAReadableFileAfterCancellingTheSoundPlaying) {
    std::string file = MakeFile("chime.wav");
    player_->PlayAsync(file);
    EXPECT_EQ(backend_.calls, (Calls{"cancel", "file " + file}));
}

TEST_F(SoundPlayerTest, NamesThatLeadToNoFileGiveTheDefaultSound) {
    std::filesystem::create_directory(dir_.File("folder.wav"));
    const std::string names[] = {
        "", dir_.File("missing.wav"), dir_.File("folder.wav"),
        dir_.File(std::string(5000, 'n')),  // longer than any file name may be
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 80));
        backend_.calls.clear();
        player_->PlayAsync(name);
        EXPECT_EQ(backend_.calls, (Calls{"cancel", "default"}));
    }
}

TEST_F(SoundPlayerTest, TakesALongPathWhole) {
    std::filesystem::path deep = dir_.Path();
    for (int i = 0; i < 6; ++i) deep /= std::string(60, char('a' + i));
    std::filesystem::create_directories(deep);
    std::string file = (deep / "sound.wav").string();
    ASSERT_GT(file.size(), 300u);
    std::ofstream(file) << "RIFF";
    player_->PlayAsync(file);
    EXPECT_EQ(backend_.calls, (Calls{"cancel", "file " + file}));
}

TEST_F(SoundPlayerTest, AFileRefusedAtOnceGivesTheDefaultSound) {
    backend_.acceptFiles = false;
    std::string file = MakeFile("broken.wav");
    player_->PlayAsync(file);
    EXPECT_EQ(backend_.calls, (Calls{"cancel", "file " + file, "default"}));
}

TEST_F(SoundPlayerTest, AFileFailingWhilePlayingGivesTheDefaultSoundOnce) {
    std::string file = MakeFile("broken.wav");
    player_->PlayAsync(file);
    backend_.ReportFailure(backend_.lastTag);
    backend_.ReportFailure(backend_.lastTag);
    EXPECT_EQ(backend_.calls, (Calls{"cancel", "file " + file, "default"}));
}

TEST_F(SoundPlayerTest, AFileRefusedAndReportedAgainGivesOneDefaultSound) {
    backend_.acceptFiles = false;
    std::string file = MakeFile("broken.wav");
    player_->PlayAsync(file);
    backend_.ReportFailure(backend_.lastTag);
    EXPECT_EQ(backend_.calls, (Calls{"cancel", "file " + file, "default"}));
}

TEST_F(SoundPlayerTest, AFailureOfAReplacedSoundStaysSilent) {
    std::string first = MakeFile("first.wav");
    std::string second = MakeFile("second.wav");
    player_->PlayAsync(first);
    std::uint64_t firstTag = backend_.lastTag;
    player_->PlayAsync(second);
    backend_.ReportFailure(firstTag);
    EXPECT_EQ(backend_.calls, (Calls{"cancel", "file " + first, "cancel", "file " + second}));
}

TEST_F(SoundPlayerTest, TheSameFilePlayedAgainFallsBackAgain) {
    std::string file = MakeFile("broken.wav");
    for (int round = 0; round < 2; ++round) {
        player_->PlayAsync(file);
        backend_.ReportFailure(backend_.lastTag);
    }
    EXPECT_EQ(backend_.calls,
              (Calls{"cancel", "file " + file, "default", "cancel", "file " + file, "default"}));
}

}  // namespace
