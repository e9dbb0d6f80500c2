// The login entry of earlier versions (pellmark.desktop) gives way to the one named as the menu
// entry, so that the program never starts twice at login; only an entry starting our launcher
// is ours to touch.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AutostartEntry.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ExecCase {
    const char* entry;
    bool ours;
};

TEST(AutostartEntry, OursWhenItsExecStartsTheLauncher) {
    const ExecCase cases[] = {
        {"[Desktop Entry]\nExec=/home/a/.local/bin/pellmark-launch\n", true},
        {"[Desktop Entry]\nExec = \"/opt/my apps/bin/pellmark-launch\" --x\n", true},
        {"[Desktop Entry]\r\nName=Pellmark\r\nExec=pellmark-launch\r\n", true},
        // Another program, or our launcher's name only as an argument or in another group.
        {"[Desktop Entry]\nExec=/usr/bin/pellmark\n", false},
        {"[Desktop Entry]\nExec=sh -c pellmark-launch\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/pellmark-launcher\n", false},
        {"[Desktop Action x]\nExec=pellmark-launch\n[Desktop Entry]\nExec=other\n", false},
        {"[Desktop Entry]\nExecutable=pellmark-launch\n", false},
        {"[Desktop Entry]\nName=Pellmark\n", false},
    };
    for (const ExecCase& c : cases) EXPECT_EQ(c.ours, StartsOurLauncher(c.entry)) << c.entry;
}

TEST(AutostartEntry, FolderFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(fs::path("/c/autostart"), AutostartDirectory("/c", "/h"));
    EXPECT_EQ(fs::path("/h/.config/autostart"), AutostartDirectory("relative", "/h"));
    EXPECT_EQ(fs::path("/h/.config/autostart"), AutostartDirectory(nullptr, "/h"));
    EXPECT_EQ(fs::path(), AutostartDirectory(nullptr, nullptr));
}

class OldAutostartEntry : public ::testing::Test {
  protected:
    fs::path Old() const { return dir_.Path() / "pellmark.desktop"; }
    fs::path New() const { return dir_.Path() / "org.pellmark.Pellmark.desktop"; }
    std::string Replace() {
        std::string error;
        const std::string done = ReplaceOldAutostartEntry(dir_.Path(), error);
        EXPECT_EQ("", error);
        return done;
    }
    testing_support::TempDir dir_;
};

constexpr char kOurs[] =
    "[Desktop Entry]\nExec=/home/a/.local/bin/pellmark-launch\nX-GNOME-Autostart-enabled=false\n";

TEST_F(OldAutostartEntry, IsRenamedKeepingWhatWasChangedInIt) {
    Write(Old(), kOurs);
    EXPECT_NE("", Replace());
    EXPECT_FALSE(fs::exists(Old()));
    EXPECT_EQ(kOurs, Read(New()));
}

TEST_F(OldAutostartEntry, GoesWhereTheNewOneIsThere) {
    Write(Old(), kOurs);
    Write(New(), "[Desktop Entry]\nExec=/usr/bin/pellmark-launch\n");
    EXPECT_NE("", Replace());
    EXPECT_FALSE(fs::exists(Old()));
    EXPECT_EQ("[Desktop Entry]\nExec=/usr/bin/pellmark-launch\n", Read(New()));
}

TEST_F(OldAutostartEntry, OfAnotherProgramIsLeftAlone) {
    const std::string other = "[Desktop Entry]\nExec=/usr/bin/other-pellmark\n";
    Write(Old(), other);
    EXPECT_EQ("", Replace());
    EXPECT_EQ(other, Read(Old()));
    EXPECT_FALSE(fs::exists(New()));
}

TEST_F(OldAutostartEntry, MissingChangesNothing) {
    EXPECT_EQ("", Replace());
    EXPECT_FALSE(fs::exists(New()));
}

TEST_F(OldAutostartEntry, ThatCannotBeRemovedIsSaid) {
    if (::geteuid() == 0) GTEST_SKIP() << "root removes files from a read-only folder";
    Write(Old(), kOurs);
    Write(New(), kOurs);
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_EQ("", ReplaceOldAutostartEntry(dir_.Path(), error));
    fs::permissions(dir_.Path(), fs::perms::owner_all);
    EXPECT_NE(std::string::npos, error.find("cannot remove")) << error;
    EXPECT_TRUE(fs::exists(Old()));
}

}  // namespace
