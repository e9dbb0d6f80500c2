// What the store does with the file set-up it meets: a second writer while the file is open, a
// read-only file, a store kept as a symbolic link (followed, or leading nowhere), a name that is
// not a regular file, a missing temporary directory, and a link planted among the working files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Files.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

namespace fs = std::filesystem;
using store::TQDB;

class FileSafety : public StoreTest {};

TEST_F(FileSafety, SecondStoreOnTheSameFileIsRefusedNamingTheHolder) {
    TQDB first;
    first.OpenFile(File("r.qdb"));
    Add(first, {{"a", "1"}});
    TQDB second;
    const std::string message = ErrorOf<store::EQDBFileError>([&] { second.OpenFile("r.qdb"); });
    EXPECT_EQ(
        message.rfind("The file " + File("r.qdb") + " seems to be in use by another program", 0),
        0u)
        << message;
    EXPECT_NE(message.find("process " + std::to_string(getpid())), std::string::npos) << message;
    EXPECT_EQ(second.FileName(), "");
    EXPECT_EQ(platform::LockHolder(platform::StoreLockPath(File("r.qdb"))), getpid());
    first.Close();
    EXPECT_EQ(platform::LockHolder(platform::StoreLockPath(File("r.qdb"))), 0);
    second.OpenFile(File("r.qdb"));
    EXPECT_EQ(ItemOf(second, "a"), "1");
}

TEST_F(FileSafety, StoreHeldByAnotherProcessIsRefusedUntilThatEnds) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* db = new TQDB;  // never closed: the process is killed holding it
        db->OpenFile(File("r.qdb"));
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    TQDB db;
    EXPECT_NE(ErrorOf<store::EQDBFileError>([&] {
                  db.OpenFile(File("r.qdb"));
              }).find("process " + std::to_string(child)),
              std::string::npos);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // The killed holder's lock went with it.
    db.OpenFile(File("r.qdb"));
    EXPECT_EQ(db.FileName(), File("r.qdb"));
}

TEST_F(FileSafety, ReadOnlyFileOpensReadOnlyAndRefusesEveryChangeByName) {
    {
        TQDB db;
        db.OpenFile(File("r.qdb"));
        Add(db, {{"a", "1"}, {"b", "2"}});
    }
    fs::permissions(File("r.qdb"), fs::perms::owner_read | fs::perms::group_read);
    const Bytes before = ReadFile(File("r.qdb"));
    const auto modified = fs::last_write_time(File("r.qdb"));
    TQDB db;
    db.OpenFile(File("r.qdb"));
    EXPECT_TRUE(db.ReadOnly());
    EXPECT_TRUE(db.FileReadOnly());
    EXPECT_EQ(ItemOf(db, "b"), "2");
    const std::string refused =
        "Access to the file " + File("r.qdb") + " is denied (the file or its folder is read-only)";
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.AddItem("x", 1, "c"); }), refused);
    ASSERT_TRUE(db.FindKey("a"));
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.ChangeItem("x", 1); }), refused);
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.DeleteItem(); }), refused);
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.Pack(); }), refused);
    // Clearing the property does not make the file writable.
    db.setReadOnly(false);
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.AddItem("x", 1, "c"); }), refused);
    db.Close();
    EXPECT_EQ(ReadFile(File("r.qdb")), before);
    EXPECT_EQ(fs::last_write_time(File("r.qdb")), modified);
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
}

TEST_F(FileSafety, StoreKeptAsALinkIsWrittenToItsTarget) {
    fs::create_directory(File("synced"));
    fs::create_symlink(File("synced/r.qdb"), File("r.qdb"));
    WriteFile(File("synced/r.qdb"), StoreBytes().Data("1").Entry("a", 0, 1).Build());
    {
        TQDB db;
        db.OpenFile(File("r.qdb"));
        EXPECT_EQ(ItemOf(db, "a"), "1");
        Add(db, {{"b", "2"}});
        db.Close();
        EXPECT_EQ(db.WrittenBeside(), "");
    }
    EXPECT_TRUE(fs::is_symlink(File("r.qdb")));
    TQDB db;
    db.OpenFile(File("synced/r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b"}));
}

// The link leads onto another file system (a synced folder on another drive): the file that
// replaces the target is made beside the target, as a rename cannot cross file systems.
TEST_F(FileSafety, StoreLinkedOntoAnotherFileSystemIsWrittenThere) {
    struct stat here {
    }, shm{};
    if (::stat(File("").c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        here.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    std::string pattern = "/dev/shm/pellmark-link-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path elsewhere(pattern);
    const std::string target = (elsewhere / "r.qdb").string();
    WriteFile(target, StoreBytes().Data("1").Entry("a", 0, 1).Build());
    fs::create_symlink(target, File("r.qdb"));
    {
        TQDB db;
        db.OpenFile(File("r.qdb"));
        Add(db, {{"b", "2"}});
        db.SaveIndex();
        EXPECT_NO_THROW(db.Pack());
        Add(db, {{"c", "3"}});
        EXPECT_NO_THROW(db.Close());
    }
    EXPECT_TRUE(fs::is_symlink(File("r.qdb")));
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
    {
        TQDB db;
        db.OpenFile(target);
        EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b", "c"}));
        db.Discard();
    }
    EXPECT_EQ(testing_support::EntryNames(elsewhere), std::vector<std::string>{"r.qdb"});
    fs::remove_all(elsewhere);
}

TEST_F(FileSafety, LinkToAMissingFileIsAnErrorAndNothingIsCreated) {
    fs::create_symlink(File("unmounted/r.qdb"), File("r.qdb"));
    TQDB db;
    const std::string message = ErrorOf<store::EQDBFileError>([&] { db.OpenFile(File("r.qdb")); });
    EXPECT_NE(message.find(File("r.qdb") + " is a symbolic link to " + File("unmounted/r.qdb")),
              std::string::npos)
        << message;
    EXPECT_EQ(db.FileName(), "");
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
    EXPECT_FALSE(fs::exists(File("unmounted")));
}

TEST_F(FileSafety, NameThatIsNoRegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(File("r.qdb").c_str(), 0600), 0);
    TQDB db;
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.OpenFile(File("r.qdb")); }),
              "The file " + File("r.qdb") + " is not a regular file");
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
}

TEST_F(FileSafety, MissingTemporaryDirectoryIsNamedAndTheFileKept) {
    const Bytes file = StoreBytes().Data("1").Entry("a", 0, 1).Build();
    WriteFile(File("r.qdb"), file);
    setenv("TMPDIR", File("gone").c_str(), 1);
    TQDB db;
    // Reading needs no working file; the first change does.
    db.OpenFile(File("r.qdb"));
    EXPECT_EQ(ItemOf(db, "a"), "1");
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.AddItem("2", 1, "b"); }),
              "The temporary directory " + File("gone") + " does not exist");
    db.Close();
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
    EXPECT_EQ(ReadFile(File("r.qdb")), file);
}

TEST_F(FileSafety, LinkPlantedAtAWorkingFileNameIsNotFollowed) {
    WriteFile(File("victim"), AsBytes("precious"));
    TQDB db;
    db.OpenFile(File("r.qdb"));
    Add(db, {{"a", "1"}});
    const std::vector<std::string> working = WorkingFiles();
    const auto partner = std::find_if(working.begin(), working.end(), [](const std::string& p) {
        return fs::path(p).filename().string().rfind("QIX", 0) == 0;
    });
    ASSERT_NE(partner, working.end());
    const std::string index = *partner;
    fs::remove(index);
    fs::create_symlink(File("victim"), index);
    EXPECT_THROW(db.SaveIndex(), store::EQDBFileError);
    EXPECT_EQ(ReadFile(File("victim")), AsBytes("precious"));
    db.Discard();
}

TEST_F(FileSafety, StoreFilesAreTheOwnersAloneWhateverTheUmask) {
    const mode_t old = umask(0);
    {
        TQDB db;
        db.OpenFile(File("r.qdb"));
        EXPECT_EQ(fs::status(platform::StoreLockPath(File("r.qdb"))).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
        Add(db, {{"a", "1"}});
    }
    umask(old);
    EXPECT_EQ(fs::status(File("r.qdb")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace store_tests
