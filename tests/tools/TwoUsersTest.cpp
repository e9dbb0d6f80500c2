// Two unprivileged users on one machine, sharing the temporary directory: the second cannot
// read the first's store, working files or registry file, and links the second plants where the
// first works (the lock file's name beside a store in a shared folder, names among the private
// working directories) are never followed. Root bypasses permissions, so both sides run as users
// made for the test: the tool and the reads through setpriv, the registry write and a store held
// open in children that gave up root. Skipped, saying why, where users cannot be made.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Files.h"
#include "platform/Registry.h"
#include "store/QDB.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Process;

struct User {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

class TwoUsers : public ::testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "making two users needs root (useradd); run the tests as root to "
                            "see that one user cannot reach another's files";
        if (!fs::exists("/usr/bin/setpriv") || !fs::exists("/usr/sbin/useradd"))
            GTEST_SKIP() << "setpriv (util-linux) and useradd (passwd) are needed";
        for (const char* role : {"a", "b"}) {
            User u;
            u.name = "pmk" + std::string(role) + std::to_string(getpid());
            const std::string add = "useradd -M -N -s /usr/sbin/nologin " + u.name + " 2>&1";
            if (std::system(add.c_str()) != 0) GTEST_SKIP() << "useradd failed: " << add;
            made_.push_back(u.name);
            const passwd* pw = getpwnam(u.name.c_str());
            ASSERT_NE(pw, nullptr);
            u.uid = pw->pw_uid;
            u.gid = pw->pw_gid;
            users_.push_back(u);
        }
        fs::permissions(root_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
        // A temporary directory like /tmp: everyone writes, each removes only their own.
        fs::create_directory(tmp_);
        fs::permissions(tmp_, fs::perms::all | fs::perms::sticky_bit);
        // The first user's folder, readable by all: only the files' own modes protect them.
        fs::create_directory(home_);
        ASSERT_EQ(chown(home_.c_str(), A().uid, A().gid), 0) << home_;
    }

    void TearDown() override {
        for (const std::string& name : made_)
            EXPECT_EQ(std::system(("userdel " + name + " 2>&1").c_str()), 0) << "userdel " << name;
    }

    const User& A() const { return users_[0]; }
    const User& B() const { return users_[1]; }

    // Runs argv as user u, in dir, with standard input from stdinFd when given.
    std::unique_ptr<Process> As(const User& u, std::vector<std::string> argv,
                                const std::string& dir, int stdinFd = -1) {
        std::vector<std::string> all = {"setpriv", "--reuid=" + std::to_string(u.uid),
                                        "--regid=" + std::to_string(u.gid), "--clear-groups", "--"};
        all.insert(all.end(), argv.begin(), argv.end());
        ++runs_;
        return std::make_unique<Process>(
            all, dir, "/dev/null", io_.File(std::to_string(runs_) + ".out"),
            io_.File(std::to_string(runs_) + ".err"),
            std::vector<std::string>{"TMPDIR=" + tmp_, "XDG_RUNTIME_DIR=", "LC_ALL=C.UTF-8"},
            stdinFd);
    }

    std::unique_ptr<Process> Tool(const User& u, const std::string& dir,
                                  std::vector<std::string> args, int stdinFd = -1) {
        args.insert(args.begin(), testing_support::ToolBinary().string());
        return As(u, args, dir, stdinFd);
    }

    // Whether user u can read what is at path (a file's bytes, a folder's names).
    bool CanRead(const User& u, const std::string& path) {
        auto p = As(u, {fs::is_directory(path) ? "ls" : "cat", path}, root_.Path().string());
        return p->Wait().status == 0;
    }

    testing_support::TempDir root_;
    testing_support::TempDir io_;
    std::string tmp_ = root_.File("tmp");
    std::string home_ = root_.File("a");
    std::vector<User> users_;
    std::vector<std::string> made_;
    int runs_ = 0;
};

TEST_F(TwoUsers, SecondCannotReadTheFirstsStoreWorkingFilesOrRegistry) {
    ASSERT_EQ(Tool(A(), home_, {"reminder.qdb", "put", "secret"})->Wait().status, 0);

    // The registry, written by the first user.
    const std::string registry = home_ + "/config/pellmark/registry.reg";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(A().gid, A().gid, A().gid) != 0 ||
            setresuid(A().uid, A().uid, A().uid) != 0)
            _exit(2);
        platform::Registry r(registry);
        platform::RegHandle key = 0;
        if (r.CreateKey(platform::Hive::CurrentUser, "Software\\Pellmark", key) != 0) _exit(3);
        const bool saved =
            r.SetValue(key, "Secret", {platform::kRegSz, std::string("x\0", 2)}) == 0;
        _exit(saved ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    // A store of the first user's, open and changed (the first change makes the working files),
    // held so in a child that gave up root until the pipe closes.
    int ready[2], done[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(done, O_CLOEXEC), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        close(done[1]);
        if (setgroups(0, nullptr) != 0 || setresgid(A().gid, A().gid, A().gid) != 0 ||
            setresuid(A().uid, A().uid, A().uid) != 0)
            _exit(2);
        setenv("TMPDIR", tmp_.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        try {
            store::TQDB db;
            db.OpenFile(home_ + "/reminder.qdb");
            db.AddItem("held", 4, "held");
            if (write(ready[1], "1", 1) != 1) _exit(3);
            char c = 0;
            while (read(done[0], &c, 1) > 0) {
            }
            db.Close();
        } catch (const std::exception&) {
            _exit(4);
        }
        _exit(0);
    }
    close(ready[1]);
    close(done[0]);
    char up = 0;
    ASSERT_EQ(read(ready[0], &up, 1), 1) << "the holder could not open and change the store";
    close(ready[0]);
    const std::string lock = platform::StoreLockPath(home_ + "/reminder.qdb");
    ASSERT_EQ(platform::LockHolder(lock), holder);
    const std::vector<std::string> working = testing_support::WorkingFilePaths(tmp_);
    ASSERT_EQ(working.size(), 2u);

    std::vector<std::string> private_ = {home_ + "/reminder.qdb", registry, lock,
                                         fs::path(working[0]).parent_path().string()};
    private_.insert(private_.end(), working.begin(), working.end());
    for (const std::string& path : private_) {
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_TRUE(CanRead(A(), path)) << "the first user reads " << path;
        EXPECT_FALSE(CanRead(B(), path)) << "the second user reads " << path;
    }
    close(done[1]);
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(TwoUsers, LinksPlantedByTheSecondAreNeverFollowed) {
    // The first user's own files that the links point at.
    const std::string victim = home_ + "/notes.txt";
    std::ofstream(victim) << "precious";
    const std::string bait = home_ + "/bait";
    fs::create_directory(bait);
    std::ofstream(bait + "/owner.lock");
    std::ofstream(bait + "/QDBBAITED.TMP") << "kept";
    for (const std::string& p : {victim, bait, bait + "/owner.lock", bait + "/QDBBAITED.TMP"})
        ASSERT_EQ(chown(p.c_str(), A().uid, A().gid), 0) << p;
    // A folder both write, as a store kept in a shared folder would be.
    const std::string shared = root_.File("shared");
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);

    const std::string lock = platform::StoreLockPath(shared + "/reminder.qdb");
    ASSERT_EQ(As(B(), {"ln", "-s", victim, lock}, shared)->Wait().status, 0);
    ASSERT_EQ(As(B(), {"ln", "-s", bait, tmp_ + "/pellmark-work.BAITED"}, tmp_)->Wait().status, 0);
    ASSERT_EQ(As(B(), {"mkdir", tmp_ + "/pellmark-work.OTHERS"}, tmp_)->Wait().status, 0);
    ASSERT_EQ(As(B(),
                 {"touch", tmp_ + "/pellmark-work.OTHERS/owner.lock",
                  tmp_ + "/pellmark-work.OTHERS/QDBOTHERS.TMP"},
                 tmp_)
                  ->Wait()
                  .status,
              0);

    // Refused, by the store or by the system's guard of links in shared folders.
    auto refused = Tool(A(), shared, {"reminder.qdb", "put", "k"});
    EXPECT_EQ(refused->Wait().status, 1);
    EXPECT_NE(refused->Err().find(lock), std::string::npos) << refused->Err();
    // A run in the first user's own folder sweeps the temporary directory as it starts.
    auto own = Tool(A(), home_, {"reminder.qdb", "put", "k"});
    EXPECT_EQ(own->Wait().status, 0) << own->Err();

    EXPECT_EQ(testing_support::ReadWhole(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(lock));
    EXPECT_EQ(testing_support::EntryNames(bait),
              (std::vector<std::string>{"QDBBAITED.TMP", "owner.lock"}));
    EXPECT_EQ(testing_support::EntryNames(tmp_ + "/pellmark-work.OTHERS"),
              (std::vector<std::string>{"QDBOTHERS.TMP", "owner.lock"}));
    EXPECT_FALSE(fs::exists(shared + "/reminder.qdb"));
}

}  // namespace
