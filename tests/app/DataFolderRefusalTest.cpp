// The built program refuses to start in a data folder that another user can write, naming the
// folder and the remedy on standard error and ending with status 1 before it makes any file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "tests/app/ProgramProcess.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolderRefusal, AFolderEveryUserMayWriteEndsTheStartWithTheRemedy) {
    ASSERT_TRUE(fs::exists(app_tests::ProgramPath()));
    testing_support::TempDir dir;
    app_tests::ProgramProcess program(dir.Path());
    const fs::path data = program.Data();
    ASSERT_EQ(::chmod(data.c_str(), 0777), 0);

    const pid_t pid = program.Start();
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_TRUE(app_tests::ProgramProcess::WaitForExit(pid, status)) << program.Errors();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(program.Errors(),
              "pellmark: The folder " + data.string() +
                  " is not used: every user may write it, so another user could put files there "
                  "that make Pellmark run programs as you. Make it yours alone with: chmod go-w " +
                  data.string() + "\n");
    EXPECT_TRUE(testing_support::EntryNames(data).empty());
    ::chmod(data.c_str(), 0700);
}

}  // namespace
