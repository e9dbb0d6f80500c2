// The launcher the desktop entries start: it makes the data directory private when it makes it,
// enters it, and hands over to the program beside it, however it was called.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LauncherTest : public ::testing::Test {
  protected:
    LauncherTest() {
        // The launcher beside a stand-in program that tells where it was started.
        fs::create_directory(dir_.Path() / "bin");
        fs::copy_file(fs::path(PELLMARK_SOURCE_DIR) / "resources" / "pellmark-launch",
                      dir_.Path() / "bin" / "pellmark-launch");
        std::ofstream(dir_.Path() / "bin" / "pellmark")
            << "#!/bin/sh\npwd > \"" << (dir_.Path() / "started-in").string() << "\"\n"
            << "echo \"$*\" > \"" << (dir_.Path() / "arguments").string() << "\"\n";
        fs::permissions(dir_.Path() / "bin" / "pellmark", fs::perms::owner_all);
        fs::permissions(dir_.Path() / "bin" / "pellmark-launch", fs::perms::owner_all);
    }

    // Calls the launcher as `how` names it, from the test's directory, with these arguments.
    int Launch(const std::string& how = "", const std::string& arguments = "") {
        const std::string called =
            how.empty() ? (dir_.Path() / "bin" / "pellmark-launch").string() : how;
        const std::string command = "cd '" + dir_.Path().string() + "' && XDG_DATA_HOME='" +
                                    (dir_.Path() / "share").string() + "' '" + called + "' " +
                                    arguments;
        return std::system(command.c_str());
    }

    testing_support::TempDir dir_;
};

TEST_F(LauncherTest, MakesAPrivateDataDirectoryAndStartsTheProgramInIt) {
    ASSERT_EQ(0, Launch());
    const fs::path data = dir_.Path() / "share" / "pellmark";
    struct stat st {};
    ASSERT_EQ(0, ::stat(data.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);
    EXPECT_EQ(data.string() + "\n", ReadAll(dir_.Path() / "started-in"));
}

TEST_F(LauncherTest, LeavesTheModeOfAnExistingDirectoryAlone) {
    const fs::path data = dir_.Path() / "share" / "pellmark";
    fs::create_directories(data);
    ::chmod(data.c_str(), 0750);
    ASSERT_EQ(0, Launch());
    struct stat st {};
    ASSERT_EQ(0, ::stat(data.c_str(), &st));
    EXPECT_EQ(0750u, st.st_mode & 07777);
    EXPECT_EQ(data.string() + "\n", ReadAll(dir_.Path() / "started-in"));
}

TEST_F(LauncherTest, NamesTheDataDirectoryToTheProgram) {
    ASSERT_EQ(0, Launch());
    EXPECT_EQ("--data-dir " + (dir_.Path() / "share" / "pellmark").string() + "\n",
              ReadAll(dir_.Path() / "arguments"));
}

TEST_F(LauncherTest, MakesNoDataDirectoryForHelpOrVersion) {
    for (const char* asked : {"--help", "--version"}) {
        ASSERT_EQ(0, Launch("", asked)) << asked;
        EXPECT_EQ(std::string(asked) + "\n", ReadAll(dir_.Path() / "arguments"));
        EXPECT_FALSE(fs::exists(dir_.Path() / "share")) << asked;
    }
}

// By a relative path, through a symbolic link elsewhere (absolute or relative), and through a
// link to a link: the program started is the one beside the launcher's own file.
TEST_F(LauncherTest, FindsTheProgramHoweverItIsCalled) {
    fs::create_directories(dir_.Path() / "links" / "deeper");
    fs::create_symlink(dir_.Path() / "bin" / "pellmark-launch", dir_.Path() / "links" / "absolute");
    fs::create_symlink("../bin/pellmark-launch", dir_.Path() / "links" / "relative");
    fs::create_symlink("../relative", dir_.Path() / "links" / "deeper" / "chained");
    for (const char* how :
         {"bin/pellmark-launch", "./links/absolute", "links/relative", "links/deeper/chained"}) {
        fs::remove(dir_.Path() / "started-in");
        EXPECT_EQ(0, Launch(how)) << how;
        EXPECT_EQ((dir_.Path() / "share" / "pellmark").string() + "\n",
                  ReadAll(dir_.Path() / "started-in"))
            << how;
    }
}

}  // namespace
