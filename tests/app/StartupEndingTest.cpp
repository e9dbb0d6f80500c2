// The built program ends at every point of its start-up: a termination signal ends it while a
// start-up step waits (a FIFO at a file's name, a picture path that would block, a message box
// nobody answers), and without a graphical session it says so in one line instead of aborting.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "model/EventTypeBlock.h"
#include "store/QDB.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct StallCase {
    const char* name;
    std::function<void(const fs::path& data)> plant;
};

// CTest names the case by its name, not by its bytes.
void PrintTo(const StallCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupEndingTest : public ::testing::TestWithParam<StallCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(app_tests::ProgramPath())); }

    testing_support::TempDir dir_;
    app_tests::ProgramProcess program_{dir_.Path()};
};

TEST_P(StartupEndingTest, ATerminationSignalEndsItWithinSeconds) {
    GetParam().plant(program_.Data());
    const pid_t pid = program_.Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(program_.WaitUntilUp(pid)) << program_.Errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    ASSERT_EQ(0, ::kill(pid, SIGTERM));
    int status = 0;
    ASSERT_TRUE(app_tests::ProgramProcess::WaitForExit(pid, status, std::chrono::seconds(20)))
        << "still running 20 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM));
    // Whatever the ending, the reminder store is sound.
    store::TQDB store;
    EXPECT_NO_THROW(store.OpenFile((program_.Data() / "reminder.qdb").string()));
}

const StallCase kStalls[] = {
    {"FifoAsTodaysList",
     [](const fs::path& data) { ::mkfifo((data / "today.txt").c_str(), 0600); }},
    {"FifoAsAPicture",
     [](const fs::path& data) {
         ::mkfifo((data / "picture.bmp").c_str(), 0600);
         store::TQDB events;
         events.OpenFile((data / "Events.qdb").string());
         const std::string block = model::BuildEventBlock({"", "Birthday", (data / "picture.bmp")});
         events.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "Birthday");
         events.Close();
     }},
    {"AnUnopenableStoreWhoseMessageNobodyAnswers",
     [](const fs::path& data) { fs::create_directory(data / "Events.qdb"); }},
};

INSTANTIATE_TEST_SUITE_P(Stalls, StartupEndingTest, ::testing::ValuesIn(kStalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupWithoutDisplay, SaysInOneLineThatAGraphicalSessionIsNeeded) {
    ASSERT_TRUE(fs::exists(app_tests::ProgramPath()));
    testing_support::TempDir dir;
    app_tests::ProgramProcess program(dir.Path());
    const pid_t pid = program.Start(/*withDisplay=*/false);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_TRUE(app_tests::ProgramProcess::WaitForExit(pid, status, std::chrono::seconds(30)));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(1, WEXITSTATUS(status));
    const std::string errors = program.Errors();
    EXPECT_EQ(0u, errors.find("Pellmark needs a graphical session")) << errors;
    EXPECT_EQ(errors.size() - 1, errors.find('\n')) << errors;
}

}  // namespace
