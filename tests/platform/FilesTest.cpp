// The file services under the record store: exclusive opens of regular files only, working-file
// names and the private working directory, lock files, stamps and what counts as missing, atomic
// replacement (through symbolic links), error codes and UTF-8 cutting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/Files.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"

namespace {

using platform::FileSystem;
using platform::OpenMode;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::FileError& e) {
        return e.Code();
    }
    return 0;
}

class Files : public ::testing::Test {
  protected:
    testing_support::TempDir dir_;
    FileSystem& fs_ = platform::fileSystem();
};

TEST_F(Files, SecondExclusiveOpenIsRefusedUntilTheFirstCloses) {
    auto first = fs_.OpenExclusive(dir_.File("x"), OpenMode::Create);
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("x"), OpenMode::Read); }),
              platform::kFileInUse);
    // creating over a held file must not cut it short either
    first->Write("data", 4);
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("x"), OpenMode::Create); }),
              platform::kFileInUse);
    EXPECT_EQ(Slurp(dir_.File("x")), "data");
    first.reset();
    EXPECT_NO_THROW(fs_.OpenExclusive(dir_.File("x"), OpenMode::ReadWrite));
    // Readers share it, and keep a writer out.
    auto reader = fs_.OpenExclusive(dir_.File("x"), OpenMode::Read);
    EXPECT_NO_THROW(fs_.OpenExclusive(dir_.File("x"), OpenMode::Read));
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("x"), OpenMode::ReadWrite); }),
              platform::kFileInUse);
}

TEST_F(Files, OpeningFailuresCarryTheirCodes) {
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("missing"), OpenMode::Read); }),
              platform::kFileNotFound);
    Put(dir_.File("plain"), "x");
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(dir_.File("plain") + "/below", OpenMode::Create); }),
              platform::kPathNotFound);
}

struct ErrnoCase {
    int err;
    int code;
};

class FileErrorCodes : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrorCodes, MapToTheStoreCauses) {
    EXPECT_EQ(platform::FileErrorCodeFromErrno(GetParam().err), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileErrorCodes,
                         ::testing::Values(ErrnoCase{ENOENT, platform::kFileNotFound},
                                           ErrnoCase{ENOTDIR, platform::kPathNotFound},
                                           ErrnoCase{EMFILE, platform::kTooManyOpenFiles},
                                           ErrnoCase{ENFILE, platform::kTooManyOpenFiles},
                                           ErrnoCase{EACCES, platform::kAccessDenied},
                                           ErrnoCase{EPERM, platform::kAccessDenied},
                                           ErrnoCase{EROFS, platform::kAccessDenied},
                                           ErrnoCase{EWOULDBLOCK, platform::kFileInUse},
                                           ErrnoCase{ENOSPC, platform::kDiskFull},
                                           ErrnoCase{EDQUOT, platform::kDiskFull},
                                           ErrnoCase{EIO, -1000 - EIO},
                                           ErrnoCase{EISDIR, -1000 - EISDIR}));

TEST_F(Files, UniqueNamesArePrefixedAndPaired) {
    std::string a, b;
    auto fa = fs_.CreateUnique(dir_.Path().string(), "QDB", a);
    auto fb = fs_.CreateUnique(dir_.Path().string(), "QDB", b);
    EXPECT_NE(a, b);
    for (const std::string& p : {a, b}) {
        std::string name = std::filesystem::path(p).filename().string();
        EXPECT_EQ(name.substr(0, 3), "QDB");
        EXPECT_EQ(std::filesystem::path(p).parent_path(), dir_.Path());
        EXPECT_TRUE(std::filesystem::exists(p));
    }
    EXPECT_EQ(CodeOf([&] { fs_.OpenExclusive(a, OpenMode::ReadWrite); }), platform::kFileInUse);
}

struct PartnerCase {
    std::string data;
    std::string index;
};

class PartnerName : public ::testing::TestWithParam<PartnerCase> {};

TEST_P(PartnerName, ReplacesTheFirstThreeCharactersByQix) {
    EXPECT_EQ(platform::PartnerIndexName(GetParam().data), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartnerName,
                         ::testing::Values(PartnerCase{"/tmp/QDB3A.TMP", "/tmp/QIX3A.TMP"},
                                           PartnerCase{"QDBabc.TMP", "QIXabc.TMP"},
                                           PartnerCase{"/t/QDB", "/t/QIX"}));

TEST_F(Files, TempDirectoryComesFromTmpdirElseTmp) {
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    setenv("TMPDIR", "/somewhere/else", 1);
    EXPECT_EQ(fs_.TempDirectory(), "/somewhere/else");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(fs_.TempDirectory(), "/tmp");
    unsetenv("TMPDIR");
    EXPECT_EQ(fs_.TempDirectory(), "/tmp");
    if (old) setenv("TMPDIR", saved.c_str(), 1);
}

TEST_F(Files, StampNoticesAReplacementOfTheSameSizeAtOnce) {
    const std::string path = dir_.File("s");
    EXPECT_FALSE(fs_.Stamp(path).exists);
    Put(path, "aaaa");
    const platform::FileStamp before = fs_.Stamp(path);
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(fs_.Stamp(path), before);
    Put(path + ".new", "bbbb");
    std::filesystem::rename(path + ".new", path);
    EXPECT_NE(fs_.Stamp(path), before);
}

TEST_F(Files, ReplacementTakesTheTargetsPlaceOnlyOnCommit) {
    const std::string target = dir_.File("t");
    Put(target, "old");
    {
        platform::Replacement r(fs_, target);
        r.Out().Write("new", 3);
        EXPECT_EQ(Slurp(target), "old");
    }
    EXPECT_EQ(Slurp(target), "old");
    {
        platform::Replacement r(fs_, target);
        r.Out().Write("new", 3);
        r.Commit();
    }
    EXPECT_EQ(Slurp(target), "new");
    // nothing is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Files, ReplacementKeepsTheTargetsPermissions) {
    const std::string target = dir_.File("p");
    Put(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    platform::Replacement r(fs_, target);
    r.Out().Write("new", 3);
    r.Commit();
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// --- what counts as missing, and only regular files ---

namespace fs = std::filesystem;

struct LookCase {
    const char* name;
    std::function<void(const testing_support::TempDir&)> make;  // makes what stands at "it"
    std::optional<bool> exists;                                 // nothing: an error
    int code = 0;                                               // the error's code
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class LookingAtAName : public ::testing::TestWithParam<LookCase> {
  protected:
    testing_support::TempDir dir_;
};

TEST_P(LookingAtAName, IsMissingOnlyWhenNothingStandsThere) {
    GetParam().make(dir_);
    FileSystem& files = platform::fileSystem();
    const std::string it = dir_.File("it");
    if (GetParam().exists) {
        EXPECT_EQ(files.Exists(it), *GetParam().exists);
        EXPECT_EQ(files.Stamp(it).exists, *GetParam().exists);
        return;
    }
    try {
        files.Exists(it);
        FAIL() << "taken for " << (files.Exists(it) ? "present" : "missing");
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.Code(), GetParam().code);
        EXPECT_NE(std::string(e.what()).find(it), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookingAtAName,
    ::testing::Values(LookCase{"nothing", [](const auto&) {}, false},
                      LookCase{"a_file", [](const auto& d) { Put(d.File("it"), "x"); }, true},
                      LookCase{"a_link_to_a_file",
                               [](const auto& d) {
                                   Put(d.File("target"), "x");
                                   fs::create_symlink(d.File("target"), d.File("it"));
                               },
                               true},
                      LookCase{"a_link_to_nothing",
                               [](const auto& d) {
                                   fs::create_symlink(d.File("unmounted/r.qdb"), d.File("it"));
                               },
                               std::nullopt, platform::kFileNotFound},
                      LookCase{"a_loop_of_links",
                               [](const auto& d) {
                                   fs::create_symlink(d.File("it"), d.File("other"));
                                   fs::create_symlink(d.File("other"), d.File("it"));
                               },
                               std::nullopt, -1000 - ELOOP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Files, StatFailureOtherThanNothingThereIsAnError) {
    Put(dir_.File("plain"), "x");
    // A name below a file: lstat fails, but not because nothing is there.
    EXPECT_EQ(CodeOf([&] { fs_.Exists(dir_.File("plain") + "/r.qdb"); }), platform::kPathNotFound);
    EXPECT_EQ(CodeOf([&] { fs_.Stamp(dir_.File("plain") + "/r.qdb"); }), platform::kPathNotFound);
}

TEST_F(Files, OnlyRegularFilesAreOpenedAndAFifoDoesNotHang) {
    ASSERT_EQ(mkfifo(dir_.File("fifo").c_str(), 0600), 0);
    fs::create_directory(dir_.File("folder"));
    for (const char* name : {"fifo", "folder"}) {
        for (OpenMode mode : {OpenMode::Read, OpenMode::ReadWrite}) {
            try {
                fs_.OpenExclusive(dir_.File(name), mode);
                ADD_FAILURE() << name << " opened";
            } catch (const platform::FileError& e) {
                // A folder opened for writing is refused by the system itself.
                const bool refusedBySystem =
                    name == std::string("folder") && mode == OpenMode::ReadWrite;
                EXPECT_EQ(e.Code(), refusedBySystem ? -1000 - EISDIR : platform::kNotRegularFile)
                    << name << ": " << e.what();
            }
        }
    }
}

TEST_F(Files, CreatingNeverFollowsASymbolicLink) {
    Put(dir_.File("victim"), "precious");
    fs::create_symlink(dir_.File("victim"), dir_.File("planted"));
    EXPECT_NE(CodeOf([&] { fs_.OpenExclusive(dir_.File("planted"), OpenMode::Create); }), 0);
    EXPECT_NE(CodeOf([&] { fs_.CreateNew(dir_.File("planted")); }), 0);
    EXPECT_NE(CodeOf([&] { fs_.Lock(dir_.File("planted")); }), 0);
    EXPECT_EQ(Slurp(dir_.File("victim")), "precious");
    EXPECT_TRUE(fs::is_symlink(dir_.File("planted")));
}

TEST_F(Files, NewFilesAreTheOwnersAloneWhateverTheUmask) {
    const mode_t old = umask(0);
    std::string unique;
    fs_.CreateUnique(dir_.Path().string(), "QDB", unique);
    fs_.CreateNew(dir_.File("new"));
    fs_.OpenExclusive(dir_.File("created"), OpenMode::Create);
    {
        platform::Replacement r(fs_, dir_.File("replaced"));
        r.Commit();
    }
    umask(old);
    for (const std::string& p :
         {unique, dir_.File("new"), dir_.File("created"), dir_.File("replaced")})
        EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write) << p;
}

// --- lock files ---

TEST_F(Files, LockIsRefusedToASecondTakerNamingTheHolder) {
    const std::string path = dir_.File(".r.qdb.lock");
    EXPECT_EQ(platform::LockHolder(path), 0);
    {
        auto lock = fs_.Lock(path);
        EXPECT_EQ(platform::LockHolder(path), getpid());
        try {
            fs_.Lock(path);
            FAIL() << "a second lock was granted";
        } catch (const platform::FileError& e) {
            EXPECT_EQ(e.Code(), platform::kFileInUse);
            EXPECT_EQ(e.Holder(), getpid());
            EXPECT_NE(std::string(e.what()).find("process " + std::to_string(getpid())),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(platform::LockHolder(path), 0);
    EXPECT_FALSE(fs::exists(path)) << "the lock file is removed with the lock";
    EXPECT_NO_THROW(fs_.Lock(path));
}

TEST_F(Files, LockOfAKilledHolderIsFreeAndAnotherProcesssIsNamed) {
    const std::string path = dir_.File(".r.qdb.lock");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = platform::fileSystem().Lock(path);
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(platform::LockHolder(path), child);
    try {
        fs_.Lock(path);
        ADD_FAILURE() << "taken from a running holder";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.Holder(), child);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // The file stays with the dead holder's id in it, but nobody holds it.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(platform::LockHolder(path), 0);
    auto lock = fs_.Lock(path);
    EXPECT_EQ(std::stol(Slurp(path)), getpid());
    close(ready[0]);
    close(ready[1]);
}

TEST_F(Files, StoreLockSitsBesideTheFileALinkLeadsTo) {
    fs::create_directory(dir_.File("synced"));
    Put(dir_.File("synced/r.qdb"), "x");
    fs::create_symlink(dir_.File("synced/r.qdb"), dir_.File("r.qdb"));
    EXPECT_EQ(platform::StoreLockPath(dir_.File("synced/r.qdb")), dir_.File("synced/.r.qdb.lock"));
    EXPECT_EQ(platform::StoreLockPath(dir_.File("r.qdb")),
              fs::canonical(dir_.Path()).string() + "/synced/.r.qdb.lock");
    EXPECT_EQ(platform::StoreLockPath(dir_.File("new.qdb")), dir_.File(".new.qdb.lock"));
}

// --- the private working directory ---

class WorkingDirectory : public ::testing::Test {
  protected:
    WorkingDirectory() {
        for (const char* name : {"TMPDIR", "XDG_RUNTIME_DIR"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        setenv("TMPDIR", tmp_.Path().c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
    }
    ~WorkingDirectory() override {
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("TMPDIR");
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

    testing_support::TempDir tmp_;
    FileSystem& fs_ = platform::fileSystem();
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(WorkingDirectory, IsPrivateSharedWhileHeldAndGoneWithItsLastHolder) {
    std::string path;
    {
        auto a = fs_.WorkingDirectory(0);
        auto b = fs_.WorkingDirectory(0);
        path = a->Path();
        EXPECT_EQ(b->Path(), path);
        EXPECT_EQ(fs::path(path).parent_path(), tmp_.Path());
        EXPECT_EQ(fs::path(path).filename().string().rfind("pellmark-work.", 0), 0u);
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(testing_support::EntryNames(tmp_.Path()).empty());
}

TEST_F(WorkingDirectory, GoesUnderTheRuntimeDirectoryOnlyWhenItHasRoom) {
    testing_support::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(fs::path(fs_.WorkingDirectory(1000)->Path()).parent_path(), runtime.Path());
    const std::int64_t more = std::int64_t{1} << 62;  // more than any disk
    EXPECT_EQ(fs::path(fs_.WorkingDirectory(more)->Path()).parent_path(), tmp_.Path());
}

TEST_F(WorkingDirectory, MissingTemporaryDirectoryIsNamedAsSuch) {
    const std::string gone = tmp_.File("gone");
    setenv("TMPDIR", gone.c_str(), 1);
    try {
        fs_.WorkingDirectory(0);
        FAIL() << "made a working directory in a missing folder";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(e.Code(), platform::kTempDirMissing);
        EXPECT_EQ(std::string(e.what()), "The temporary directory " + gone + " does not exist");
    }
}

TEST_F(WorkingDirectory, KilledRunsAreClearedAwayButNotRunningOnesOrOthersFiles) {
    // Three runs' directories: one killed, one still running (a child holds its lock), and one
    // killed with a file in it that is not ours.
    auto made = [&](const std::string& name, const std::vector<std::string>& files) {
        fs::create_directory(tmp_.File(name));
        for (const std::string& f : files) Put(tmp_.File(name + "/" + f), "x");
        return tmp_.File(name + "/owner.lock");
    };
    made("pellmark-work.killed", {"owner.lock", "QDBAAAAAA.TMP", "QIXAAAAAA.TMP"});
    made("pellmark-work.foreig", {"owner.lock", "QDBBBBBBB.TMP", "notes.txt"});
    const std::string running = made("pellmark-work.runnin", {"owner.lock", "QDBCCCCCC.TMP"});
    Put(tmp_.File("pellmark-work.plainf"), "x");
    made("pellmark-work.longer-name", {"owner.lock"});  // not a name we make
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = open(running.c_str(), O_RDONLY);
        flock(fd, LOCK_EX);
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    auto own = fs_.WorkingDirectory(0);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    EXPECT_FALSE(fs::exists(tmp_.File("pellmark-work.killed")));
    EXPECT_EQ(testing_support::EntryNames(tmp_.File("pellmark-work.foreig")),
              std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(testing_support::EntryNames(tmp_.File("pellmark-work.runnin")),
              (std::vector<std::string>{"QDBCCCCCC.TMP", "owner.lock"}));
    EXPECT_TRUE(fs::exists(tmp_.File("pellmark-work.plainf")));
    EXPECT_TRUE(fs::exists(tmp_.File("pellmark-work.longer-name")));
    EXPECT_TRUE(fs::exists(own->Path()));
}

// --- atomic replacement ---

TEST_F(Files, ReplacementThroughALinkUpdatesItsTargetAndKeepsTheLink) {
    fs::create_directory(dir_.File("synced"));
    Put(dir_.File("synced/r.qdb"), "old");
    fs::create_symlink(dir_.File("synced/r.qdb"), dir_.File("r.qdb"));
    platform::FileStamp written;
    {
        platform::Replacement r(fs_, dir_.File("r.qdb"));
        // Made beside the target, so that the rename stays on the target's file system.
        EXPECT_EQ(testing_support::EntryNames(dir_.Path()),
                  (std::vector<std::string>{"r.qdb", "synced"}));
        EXPECT_EQ(testing_support::EntryNames(dir_.File("synced")).size(), 2u);
        r.Out().Write("new", 3);
        r.Commit(&written);
    }
    EXPECT_TRUE(fs::is_symlink(dir_.File("r.qdb")));
    EXPECT_EQ(Slurp(dir_.File("synced/r.qdb")), "new");
    EXPECT_EQ(written, fs_.Stamp(dir_.File("r.qdb")));
    EXPECT_EQ(testing_support::EntryNames(dir_.File("synced")), std::vector<std::string>{"r.qdb"});
}

TEST_F(Files, ReplacementOfALinkToNothingIsRefusedAndCreatesNothing) {
    fs::create_symlink(dir_.File("unmounted/r.qdb"), dir_.File("r.qdb"));
    EXPECT_EQ(CodeOf([&] { platform::Replacement r(fs_, dir_.File("r.qdb")); }),
              platform::kFileNotFound);
    EXPECT_EQ(testing_support::EntryNames(dir_.Path()), std::vector<std::string>{"r.qdb"});
}

TEST_F(Files, ReadOnlyFileIsToldBeforeAnythingIsWritten) {
    Put(dir_.File("rw"), "x");
    Put(dir_.File("ro"), "x");
    fs::permissions(dir_.File("ro"), fs::perms::owner_read);
    EXPECT_FALSE(fs_.ReadOnlyFile(dir_.File("rw")));
    EXPECT_TRUE(fs_.ReadOnlyFile(dir_.File("ro")));
    EXPECT_FALSE(fs_.ReadOnlyFile(dir_.File("missing")));
}

}  // namespace
