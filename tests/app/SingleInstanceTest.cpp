// One program per data directory: a later start asks the first to show itself and ends, also
// after a killed run left its socket behind; the first then brings up its calendar (or the
// reminder editor).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "app/ApplicationForms.h"
#include "app/SingleInstance.h"
#include "calendar/calendar.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "settings/ui/options.h"
#include "tests/app/ApplicationFormsFixture.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// What a killed run leaves: a socket file that nobody listens on.
void LeaveDeadSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    ::close(fd);
    ASSERT_TRUE(fs::exists(path));
}

class SingleInstanceTest : public ::testing::Test {
  protected:
    SingleInstanceTest() {
        fs::create_directory(dir_.Path() / "data");
        fs::create_directory(dir_.Path() / "runtime");
        fs::permissions(dir_.Path() / "runtime", fs::perms::owner_all);
    }
    fs::path Data() const { return dir_.Path() / "data"; }
    fs::path Runtime() const { return dir_.Path() / "runtime"; }

    testing_support::TempDir dir_;
};

TEST_F(SingleInstanceTest, ALaterStartInTheSameDirectoryAsksTheFirstAndStandsDown) {
    TSingleInstance first(Data(), Runtime());
    ASSERT_TRUE(first.Claim());
    QSignalSpy shown(&first, &TSingleInstance::ShowRequested);

    // The same directory by another spelling.
    TSingleInstance later(Data() / "." / "", Runtime());
    EXPECT_FALSE(later.Claim());
    EXPECT_TRUE(shown.count() == 1 || shown.wait(5000));
    EXPECT_EQ(1, shown.count());

    // Another directory is another program's.
    fs::create_directory(dir_.Path() / "other");
    TSingleInstance elsewhere(dir_.Path() / "other", Runtime());
    EXPECT_TRUE(elsewhere.Claim());
}

TEST_F(SingleInstanceTest, ASocketLeftByAKilledRunDoesNotStopTheStart) {
    {
        TSingleInstance probe(Data(), Runtime());
        LeaveDeadSocket(probe.SocketPath());
    }
    TSingleInstance first(Data(), Runtime());
    ASSERT_TRUE(first.Claim());
    QSignalSpy shown(&first, &TSingleInstance::ShowRequested);
    TSingleInstance later(Data(), Runtime());
    EXPECT_FALSE(later.Claim());
    EXPECT_TRUE(shown.count() == 1 || shown.wait(5000));
}

class ShowOnRequestTest : public app_tests::ApplicationFormsTest,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(ShowOnRequestTest, BringsUpTheCalendarOrTheEditor) {
    TApplicationForms forms;
    forms.Forms().Options->Values.ShowCalendar = GetParam();
    TSingleInstance first(dir_.Path(), dir_.Path() / "runtime");
    ASSERT_TRUE(first.Claim());
    QObject::connect(&first, &TSingleInstance::ShowRequested, &forms.Controller(),
                     &TController::ShowOnRequest);

    TSingleInstance later(dir_.Path(), dir_.Path() / "runtime");
    ASSERT_FALSE(later.Claim());

    QWidget* expected = GetParam() ? static_cast<QWidget*>(forms.Forms().Calendar)
                                   : static_cast<QWidget*>(forms.Forms().Database);
    QWidget* other = GetParam() ? static_cast<QWidget*>(forms.Forms().Database)
                                : static_cast<QWidget*>(forms.Forms().Calendar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return expected->isVisible(); }, 5000));
    EXPECT_FALSE(other->isVisible());
    forms.CloseStores();
}

INSTANTIATE_TEST_SUITE_P(ShowCalendar, ShowOnRequestTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Calendar" : "Editor"; });

TEST(SingleProgram, ASecondProgramInTheSameDirectoryEndsAndTheFirstRunsOn) {
    ASSERT_TRUE(fs::exists(app_tests::ProgramPath()));
    testing_support::TempDir dir;
    app_tests::ProgramProcess program(dir.Path());
    const pid_t first = program.Start();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(program.WaitUntilUp(first)) << program.Errors();

    const pid_t second = program.Start();
    ASSERT_GT(second, 0);
    int status = 0;
    ASSERT_TRUE(app_tests::ProgramProcess::WaitForExit(second, status, std::chrono::seconds(20)));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_NE(std::string::npos, program.Errors().find("Pellmark already runs in"))
        << program.Errors();
    EXPECT_EQ(0, ::waitpid(first, &status, WNOHANG)) << "the first program ended";

    ASSERT_EQ(0, ::kill(first, SIGTERM));
    ASSERT_TRUE(app_tests::ProgramProcess::WaitForExit(first, status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}

}  // namespace
