// The state folder: where it is, that it and what is kept in it are the user's alone, the data
// folder taking what the state folder refuses, the folders named when none takes it, and that
// only what the user alone could have written is read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/StateFolder.h"
#include "tests/support/DirListing.h"
#include "tests/support/FaultyFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnvironment;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 01000000;
    return st.st_mode & 07777;
}

void WriteText(platform::File& out, const std::string& text) {
    if (out.Write(text.data(), text.size()) != text.size()) platform::RaiseWriteError(out);
}

struct StateHomeCase {
    const char* name;
    std::optional<std::string> stateHome;
    std::optional<std::string> home;
    std::string folder;
};

class StateFolderPath : public ::testing::TestWithParam<StateHomeCase> {};

TEST_P(StateFolderPath, FollowsTheBaseDirectoryRules) {
    ScopedEnvironment state("XDG_STATE_HOME", GetParam().stateHome);
    ScopedEnvironment home("HOME", GetParam().home);
    EXPECT_EQ(platform::StateFolder(), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateFolderPath,
    ::testing::Values(
        StateHomeCase{"state_home", "/s/state", "/h", "/s/state/pellmark"},
        // A relative value is to be ignored, as is an empty one.
        StateHomeCase{"relative_state_home", "state", "/h", "/h/.local/state/pellmark"},
        StateHomeCase{"empty_state_home", "", "/h", "/h/.local/state/pellmark"},
        StateHomeCase{"no_state_home", std::nullopt, "/h", "/h/.local/state/pellmark"},
        StateHomeCase{"nothing_known", std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class StateFolder : public ::testing::Test {
  protected:
    testing_support::TempDir dir_;
    ScopedEnvironment stateHome_{"XDG_STATE_HOME", dir_.File("state-home")};
    std::string state_ = dir_.File("state-home/pellmark");
    std::string data_ = dir_.File("data");
    std::string fallback_ = dir_.File("data/.pellmark-state");
    platform::PosixFileSystem real_;

    StateFolder() { fs::create_directory(data_); }

    platform::KeepResult Keep(platform::FileSystem& files, const std::string& text,
                              const std::string& name = "typing") {
        return platform::KeepFile(files, data_, name,
                                  [&](platform::File& out) { WriteText(out, text); });
    }
};

TEST_F(StateFolder, KeepsInThePrivateStateFolderUnderAFreeName) {
    const auto first = Keep(real_, "first");
    const auto second = Keep(real_, "second");
    ASSERT_TRUE(first.Kept());
    EXPECT_EQ(first.path, state_ + "/typing");
    EXPECT_EQ(second.path, state_ + "/typing-2");
    EXPECT_TRUE(first.refused.empty());
    EXPECT_EQ(Slurp(first.path), "first");
    EXPECT_EQ(Slurp(second.path), "second");
    EXPECT_EQ(ModeOf(first.path), 0600u);
    // The folder, and the parents made for it, are the user's alone.
    EXPECT_EQ(ModeOf(state_), 0700u);
    EXPECT_EQ(ModeOf(dir_.File("state-home")), 0700u);
    EXPECT_EQ(testing_support::EntryNames(state_),
              (std::vector<std::string>{"typing", "typing-2"}));
    EXPECT_FALSE(fs::exists(fallback_));
    EXPECT_EQ(platform::KeptEntries(data_, "typing"),
              (std::vector<std::string>{first.path, second.path}));
}

TEST_F(StateFolder, AnOpenStateFolderIsMadePrivateAndALinkedOneRefused) {
    fs::create_directories(state_);
    ::chmod(state_.c_str(), 0777);
    ASSERT_TRUE(Keep(real_, "x").Kept());
    EXPECT_EQ(ModeOf(state_), 0700u);

    // Another user's link in its place would lead the kept files wherever that user wants.
    fs::remove_all(state_);
    fs::create_directory(dir_.File("elsewhere"));
    fs::create_directory_symlink(dir_.File("elsewhere"), state_);
    const auto kept = Keep(real_, "x");
    EXPECT_EQ(kept.path, fallback_ + "/typing");
    ASSERT_EQ(kept.refused.size(), 1u);
    EXPECT_EQ(kept.refused[0].folder, state_);
    EXPECT_EQ(kept.refused[0].cause, "it is not a folder");
    EXPECT_TRUE(fs::is_empty(dir_.File("elsewhere")));
}

TEST_F(StateFolder, TheDataFolderTakesWhatTheStateFolderRefuses) {
    // A file where a parent folder should be: the state folder cannot be made.
    std::ofstream(dir_.File("state-home")) << "not a folder";
    const auto kept = Keep(real_, "kept text");
    ASSERT_TRUE(kept.Kept());
    EXPECT_EQ(kept.path, fallback_ + "/typing");
    EXPECT_EQ(Slurp(kept.path), "kept text");
    EXPECT_EQ(ModeOf(fallback_), 0700u);
    EXPECT_EQ(ModeOf(kept.path), 0600u);
    ASSERT_EQ(kept.refused.size(), 1u);
    EXPECT_EQ(kept.refused[0].folder, state_);
    EXPECT_EQ(kept.refused[0].cause, "not a directory");
    EXPECT_EQ(platform::KeptEntries(data_, "typing"), std::vector<std::string>{kept.path});
}

TEST_F(StateFolder, AHalfWrittenFileIsNeverTakenForAKeptOne) {
    testing_support::FaultyFileSystem files;
    files.FailWriteHalfWay(1);
    const auto kept = Keep(files, "the whole text");
    // The state folder's attempt failed half-way and left nothing; the next folder has it all.
    ASSERT_TRUE(kept.Kept());
    EXPECT_EQ(kept.path, fallback_ + "/typing");
    EXPECT_EQ(Slurp(kept.path), "the whole text");
    EXPECT_TRUE(fs::is_empty(state_));
    ASSERT_EQ(kept.refused.size(), 1u);
    EXPECT_EQ(kept.refused[0].cause, "no space left on device");
}

TEST_F(StateFolder, WhenNoFolderTakesItEveryFolderIsNamedWithItsCause) {
    testing_support::FaultyFileSystem files;
    files.FillDiskAfter(3);
    const auto kept = Keep(files, "more than three bytes");
    EXPECT_FALSE(kept.Kept());
    EXPECT_EQ(platform::DescribeRefused(kept.refused),
              state_ + " (no space left on device); " + fallback_ + " (no space left on device)");
    EXPECT_TRUE(fs::is_empty(state_));
    EXPECT_TRUE(fs::is_empty(fallback_));

    const auto folder = platform::KeepFolder(files, data_, "changes", [&](const std::string& in) {
        WriteText(*files.CreateNew(in + "/ours"), "more than three bytes");
    });
    EXPECT_FALSE(folder.Kept());
    EXPECT_EQ(folder.refused.size(), 2u);
    EXPECT_TRUE(fs::is_empty(state_));
    EXPECT_TRUE(fs::is_empty(fallback_));
}

TEST_F(StateFolder, AKeptFolderTakesItsNameOnlyWhenFilled) {
    std::string filling;
    const auto kept = platform::KeepFolder(real_, data_, "changes", [&](const std::string& in) {
        filling = in;
        EXPECT_EQ(ModeOf(in), 0700u);
        // Under way, the folder is not listed as kept.
        EXPECT_TRUE(platform::KeptEntries(data_, "changes").empty());
        WriteText(*real_.CreateNew(in + "/ours"), "ours");
    });
    ASSERT_TRUE(kept.Kept());
    EXPECT_EQ(kept.path, state_ + "/changes");
    EXPECT_EQ(Slurp(kept.path + "/ours"), "ours");
    EXPECT_FALSE(fs::exists(filling));
    EXPECT_EQ(platform::KeptEntries(data_, "changes"), std::vector<std::string>{kept.path});
    platform::RemoveKept(kept.path);
    EXPECT_FALSE(fs::exists(kept.path));
    EXPECT_NO_THROW(platform::RemoveKept(kept.path));
}

TEST_F(StateFolder, AKeepThatReplacesAnEarlierOneTakesItsName) {
    const std::string first = Keep(real_, "first").path;
    const auto second = platform::KeepFile(
        real_, data_, "typing", [&](platform::File& out) { WriteText(out, "second"); }, first);
    EXPECT_EQ(second.path, first);
    EXPECT_EQ(Slurp(first), "second");

    auto fill = [&](const std::string& text) {
        return [&, text](const std::string& in) { WriteText(*real_.CreateNew(in + "/f"), text); };
    };
    const std::string folder = platform::KeepFolder(real_, data_, "changes", fill("one")).path;
    EXPECT_EQ(platform::KeepFolder(real_, data_, "changes", fill("two"), folder).path, folder);
    EXPECT_EQ(Slurp(folder + "/f"), "two");
    EXPECT_EQ(testing_support::EntryNames(state_), (std::vector<std::string>{"changes", "typing"}));
}

TEST_F(StateFolder, AKeepThatGoesToAnotherFolderThanTheOneItReplacesRemovesThatOne) {
    std::ofstream(dir_.File("state-home")) << "in the way";
    const std::string first = Keep(real_, "first").path;
    ASSERT_EQ(first, fallback_ + "/typing");
    fs::remove(dir_.File("state-home"));
    const auto second = platform::KeepFile(
        real_, data_, "typing", [&](platform::File& out) { WriteText(out, "second"); }, first);
    EXPECT_EQ(second.path, state_ + "/typing");
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(platform::KeptEntries(data_, "typing"), std::vector<std::string>{second.path});
}

TEST_F(StateFolder, OnlyWhatTheUserAloneCouldWriteIsReadBack) {
    const std::string mine = Keep(real_, "mine", "typing-a").path;
    const std::string open = Keep(real_, "others may write", "typing-b").path;
    ::chmod(open.c_str(), 0622);
    fs::create_symlink(mine, state_ + "/typing-c");
    std::string others;
    if (::geteuid() == 0) {
        others = Keep(real_, "another user's", "typing-d").path;
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(platform::KeptEntries(data_, "typing"), std::vector<std::string>{mine});

    // Nothing in a folder that others may write is believed.
    ::chmod(state_.c_str(), 0777);
    EXPECT_TRUE(platform::KeptEntries(data_, "typing").empty());
}

}  // namespace
