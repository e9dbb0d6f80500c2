// One program per data directory: a later start asks the first to show itself and ends, also
// after a killed run left its socket behind; the first then brings up its calendar (or the
// reminder editor). The socket is the user's alone, each connection that sends a line is one
// request, and a runtime directory too long for a socket's name does not overflow it.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ApplicationForms.h"
#include "app/SingleInstance.h"
#include "calendar/calendar.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "settings/RegFiles.h"
#include "tests/app/ApplicationFormsFixture.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// What a killed run leaves: a socket file that nobody listens on.
void LeaveDeadSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = Address(path);
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address));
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

TEST_F(SingleInstanceTest, TheSocketIsThisUsersAloneAndGoesWithTheProgram) {
    std::string socket;
    {
        TSingleInstance first(Data(), Runtime());
        ASSERT_TRUE(first.Claim());
        socket = first.SocketPath();
        struct stat st {};
        ASSERT_EQ(0, ::stat(socket.c_str(), &st));
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(0600u, st.st_mode & 0777);
    }
    EXPECT_FALSE(fs::exists(socket));
    TSingleInstance next(Data(), Runtime());
    EXPECT_TRUE(next.Claim());
}

// A client of the first program's socket, as a later program or anything else of this user's.
class Client {
  public:
    explicit Client(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        const sockaddr_un address = Address(path);
        connected_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { Hangup(); }
    bool Connected() const { return connected_; }
    void Send(const std::string& text) {
        ASSERT_EQ(static_cast<ssize_t>(text.size()), ::send(fd_, text.data(), text.size(), 0));
    }
    void Hangup() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Whether the other end has closed the connection (waiting for it with the event loop).
    bool HungUpOn() {
        return QTest::qWaitFor(
            [this] {
                char c;
                return ::recv(fd_, &c, 1, MSG_DONTWAIT) == 0;
            },
            5000);
    }

  private:
    int fd_;
    bool connected_ = false;
};

TEST_F(SingleInstanceTest, EachConnectionThatSendsALineIsOneRequest) {
    TSingleInstance first(Data(), Runtime());
    ASSERT_TRUE(first.Claim());
    QSignalSpy shown(&first, &TSingleInstance::ShowRequested);
    const auto heard = [&shown](int count) {
        (void)QTest::qWaitFor([&] { return shown.count() >= count; }, 5000);
        return shown.count();
    };

    // Connected and gone without a word: nothing asked.
    Client(first.SocketPath()).Hangup();
    // A request in pieces is heard once its line is complete, before the caller hangs up, and
    // the first program then ends the connection.
    {
        Client client(first.SocketPath());
        ASSERT_TRUE(client.Connected());
        client.Send("sh");
        QTest::qWait(50);
        EXPECT_EQ(0, shown.count());
        client.Send("ow\n");
        EXPECT_EQ(1, heard(1));
        EXPECT_TRUE(client.HungUpOn());
    }
    // Two lines on one connection are one request.
    {
        Client client(first.SocketPath());
        client.Send("show\nshow\n");
    }
    EXPECT_EQ(2, heard(2));
    // Two later programs, two requests.
    TSingleInstance second(Data(), Runtime());
    EXPECT_FALSE(second.Claim());
    TSingleInstance third(Data(), Runtime());
    EXPECT_FALSE(third.Claim());
    EXPECT_EQ(4, heard(4));
    QTest::qWait(100);
    EXPECT_EQ(4, shown.count());
}

// A runtime directory whose socket path is as long as a socket address holds, and one longer:
// the check works in the first, and in the data directory in place of the second, with a word on
// standard error.
class LongRuntimeDirectoryTest : public SingleInstanceTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(LongRuntimeDirectoryTest, TheCheckWorksUpToASocketAddressAndInTheDataDirectoryBeyond) {
    const bool fits = GetParam();
    // "/pellmark-" + 24 hex digits + ".socket" after the directory, and the terminating zero.
    const std::size_t longest = sizeof(sockaddr_un::sun_path) - 1 - 41;
    const std::size_t parent = dir_.Path().native().size() + 1;
    ASSERT_LT(parent, longest);
    const fs::path runtime = dir_.Path() / std::string(longest - parent + (fits ? 0 : 1), 'r');
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);

    testing::internal::CaptureStderr();
    TSingleInstance first(Data(), runtime);
    TSingleInstance later(Data(), runtime);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(first.Claim());
    if (fits) {
        EXPECT_EQ(sizeof(sockaddr_un::sun_path) - 1, first.SocketPath().size());
        EXPECT_TRUE(fs::exists(first.SocketPath()));
        EXPECT_FALSE(later.Claim());
        EXPECT_EQ("", said);
    } else {
        EXPECT_EQ((Data() / ".pellmark-instance.socket").string(), first.SocketPath());
        EXPECT_FALSE(later.Claim());
        EXPECT_NE(std::string::npos, said.find(runtime.string() + " is too long")) << said;
        EXPECT_TRUE(fs::is_empty(runtime));
    }
}

INSTANTIATE_TEST_SUITE_P(SocketPath, LongRuntimeDirectoryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fits" : "TooLong"; });

struct UnsafeRuntimeCase {
    const char* name;
    bool unset;  // no XDG_RUNTIME_DIR at all
    fs::perms perms;
    uid_t owner;  // 0: this user
};

class UnsafeRuntimeDirectoryTest : public SingleInstanceTest,
                                   public ::testing::WithParamInterface<UnsafeRuntimeCase> {
  protected:
    void TearDown() override {
        if (saved_)
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    std::optional<std::string> saved_ = [] {
        const char* value = std::getenv("XDG_RUNTIME_DIR");
        return value ? std::optional<std::string>(value) : std::nullopt;
    }();
};

// Whoever made the folder the program would have used first cannot make a second program run: the
// lock and the socket go in the data directory, which only this user can write.
TEST_P(UnsafeRuntimeDirectoryTest, TheDataDirectoryHoldsTheRuleInstead) {
    const UnsafeRuntimeCase& c = GetParam();
    if (c.owner != 0 && ::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
    if (c.unset) {
        ::unsetenv("XDG_RUNTIME_DIR");
    } else {
        fs::permissions(Runtime(), c.perms);
        ASSERT_EQ(0, ::chown(Runtime().c_str(), c.owner ? c.owner : ::geteuid(), -1));
        ::setenv("XDG_RUNTIME_DIR", Runtime().c_str(), 1);
    }
    TSingleInstance first(Data());
    ASSERT_TRUE(first.Claim());
    QSignalSpy shown(&first, &TSingleInstance::ShowRequested);
    EXPECT_EQ((Data() / ".pellmark-instance.socket").string(), first.SocketPath());
    TSingleInstance later(Data());
    EXPECT_FALSE(later.Claim());
    EXPECT_TRUE(shown.count() == 1 || shown.wait(5000));
    EXPECT_TRUE(fs::is_empty(Runtime()));
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, UnsafeRuntimeDirectoryTest,
    ::testing::Values(UnsafeRuntimeCase{"Unset", true, fs::perms::owner_all, 0},
                      UnsafeRuntimeCase{"OpenToOthers", false, fs::perms::all, 0},
                      UnsafeRuntimeCase{"AnotherUsers", false, fs::perms::owner_all, 65534}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleInstanceTest, ALockFileOfAnotherUserIsNotTakenAsAProgramThatRuns) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
    const fs::path lock = Data() / ".pellmark-instance.lock";
    { std::ofstream{lock}; }
    ASSERT_EQ(0, ::chmod(lock.c_str(), 0666));
    ASSERT_EQ(0, ::chown(lock.c_str(), 65534, -1));
    const fs::path runtime = Runtime() / std::string(sizeof(sockaddr_un::sun_path), 'r');
    testing::internal::CaptureStderr();
    TSingleInstance first(Data(), runtime);
    const bool claimed = first.Claim();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(claimed);
    EXPECT_NE(std::string::npos, said.find(lock.string() + " cannot be used (it belongs to user"))
        << said;
}

class ShowOnRequestTest : public app_tests::ApplicationFormsTest,
                          public ::testing::WithParamInterface<bool> {};

TEST_P(ShowOnRequestTest, BringsUpTheCalendarOrTheEditor) {
    settings::TRegFile reg(registry_);
    reg.Key = "Software\\Pellmark";
    reg.WriteValue("ShowCalendar", GetParam() ? -1 : 0);
    TApplicationForms forms;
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
