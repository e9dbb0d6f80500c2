// The built program with an alarms file planted in its data directory, as another user who once
// could write there would leave it: the alarm it names comes up, but the program it names never
// runs, whatever the file says.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/app/ProgramProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(PlantedAlarms, TheProgramAnAlarmsFileNamesNeverRuns) {
    ASSERT_TRUE(fs::exists(app_tests::ProgramPath()));
    testing_support::TempDir dir;
    app_tests::ProgramProcess program(dir.Path());
    const fs::path ran = dir.Path() / "planted-ran";
    // A hand-set alarm gone by an hour ago and one of a reminder the store does not hold, each
    // naming the same program; both fire at the first tick.
    {
        std::ofstream alarms(program.Data() / ".pellmark-alarms", std::ios::binary);
        for (const char* key : {"", "01/01/2000 Nobody"})
            alarms << "2000-01-01 07:00:00\t07:00\t\tplanted\t/usr/bin/touch " << ran.string()
                   << "\t\t0\t" << key << "\tY\n";
    }
    fs::permissions(program.Data() / ".pellmark-alarms",
                    fs::perms::owner_read | fs::perms::owner_write);
    const pid_t pid = program.Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(program.WaitUntilUp(pid)) << program.Errors();
    // The alarm check runs once a second; give it a few.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    ASSERT_EQ(0, ::kill(pid, SIGTERM));
    int status = 0;
    ASSERT_TRUE(app_tests::ProgramProcess::WaitForExit(pid, status));
    EXPECT_FALSE(fs::exists(ran)) << "the planted program ran";
    // What the alarms file is left holding names no program.
    std::ifstream kept(program.Data() / ".pellmark-alarms", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(kept), {}};
    EXPECT_EQ(std::string::npos, text.find("touch")) << text;
}

}  // namespace
