// What reaches the disk, and what survives a full disk, a failed write, a crash, or another
// program replacing the store file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "tests/store/StoreFixture.h"
#include "tests/support/FaultyFiles.h"

namespace store_tests {
namespace {

using store::TQDB;
using testing_support::FaultyFileSystem;

// message with %s the store file and %d its folder.
std::string Filled(std::string message, const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    for (auto at = message.find("%s"); at != std::string::npos; at = message.find("%s"))
        message.replace(at, 2, file);
    for (auto at = message.find("%d"); at != std::string::npos; at = message.find("%d"))
        message.replace(at, 2, folder);
    return message;
}

// message with the random part of each working or replacement file's name as XXXXXX.
std::string WithoutRandomNames(const std::string& message) {
    static const std::regex random(R"((pellmark-work\.|QDB|\.r\.qdb\.)[0-9A-Za-z]{6})");
    return std::regex_replace(message, random, "$1XXXXXX");
}

class Durability : public StoreTest {};

// Another program's copy, put in the store file's place while the store is open.
void ReplaceBehindTheStore(const std::string& path, const Bytes& bytes) {
    WriteFile(path + ".other", bytes);
    std::filesystem::rename(path + ".other", path);
}

struct OverwriteCase {
    const char* name;
    bool ok;
    std::vector<std::string> existing;  // side files already there
    std::string writtenTo;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.name;
}

class Overwrite : public StoreTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, ChangedFileIsOverwrittenOnlyWhenAllowed) {
    const OverwriteCase& c = GetParam();
    for (const std::string& n : c.existing) WriteFile(File(n), AsBytes("side"));
    const Bytes other = StoreBytes().Data("o").Entry("other", 0, 1).Build();
    int asked = 0;
    std::string earlier;
    {
        TQDB db;
        db.BeforeOverWrite = [&](TQDB&, bool& ok) {
            ++asked;
            EXPECT_FALSE(ok);
            ok = c.ok;
        };
        db.setFileName(File("r.qdb"));
        Add(db, {{"mine", "m"}});
        // same size as the file the store wrote: only the inode tells the change
        ReplaceBehindTheStore(File("r.qdb"), other);
        db.Close();
        earlier = db.EarlierBeside();
    }
    EXPECT_EQ(asked, 1);
    TQDB check;
    check.setFileName(File(c.writtenTo));
    EXPECT_EQ(Keys(check), std::vector<std::string>{"mine"});
    check.Close();
    if (!c.ok) {
        EXPECT_EQ(ReadFile(File("r.qdb")), other);
    }
    // Never a cascade of names: an earlier file beside, not the store's, is kept as a copy.
    for (const std::string& n : c.existing)
        EXPECT_EQ(ReadFile(n == c.writtenTo ? earlier : File(n)), AsBytes("side")) << n;
    if (std::find(c.existing.begin(), c.existing.end(), c.writtenTo) == c.existing.end()) {
        EXPECT_EQ(earlier, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Overwrite,
    ::testing::Values(OverwriteCase{"allowed", true, {}, "r.qdb"},
                      OverwriteCase{"refused", false, {}, "1.r.qdb"},
                      OverwriteCase{"refused_again", false, {"1.r.qdb"}, "1.r.qdb"},
                      OverwriteCase{
                          "refused_twice_over", false, {"1.r.qdb", "1.1.r.qdb"}, "1.r.qdb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Durability, UnchangedFileIsWrittenWithoutAsking) {
    TQDB db;
    int asked = 0;
    db.BeforeOverWrite = [&](TQDB&, bool&) { ++asked; };
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "1"}});
    db.SaveIndex();
    db.Pack();
    Add(db, {{"b", "2"}});
    db.Close();
    EXPECT_EQ(asked, 0);
}

// Written beside, the store keeps its own file's name: every later write-back of the opening
// goes to the same file beside while its own stays as the other program left it, and nothing
// cascades into ever new names.
TEST_F(Durability, RefusedOverwriteKeepsTheStoresNameAndOneFileBeside) {
    TQDB db;
    int assigned = 0;
    db.OnFileAssigned = [&](TQDB&) { ++assigned; };
    db.setFileName(File("r.qdb"));
    const Bytes other = StoreBytes().Build();
    ReplaceBehindTheStore(File("r.qdb"), other);
    Add(db, {{"a", "1"}});
    db.SaveIndex();
    db.Pack();
    EXPECT_EQ(db.FileName(), File("r.qdb"));
    EXPECT_EQ(db.WrittenBeside(), File("1.r.qdb"));
    Add(db, {{"b", "2"}});
    db.SaveIndex();
    db.Pack();
    db.Close();
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"1.r.qdb", "r.qdb"}));
    EXPECT_EQ(ReadFile(File("r.qdb")), other);
    db.setFileName(File("1.r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b"}));
    db.OnFileAssigned = nullptr;
}

// A program that saves (SaveIndex, then Pack) and then dies without closing its store.
enum class Death { Exit, Kill };

class CrashAfterSave : public StoreTest, public ::testing::WithParamInterface<Death> {};

TEST_P(CrashAfterSave, LosesNothingSaved) {
    {
        TQDB db;
        db.setFileName(File("r.qdb"));
        Add(db, {{"before", "0"}});
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TQDB* db = new TQDB;  // never destroyed: the store is not closed
        db->setFileName(File("r.qdb"));
        Add(*db, {{"saved", "1"}, {"also saved", "2"}});
        db->FindKey("before");
        db->ChangeItem("changed", 7);
        db->SaveIndex();
        db->Pack();
        Add(*db, {{"unsaved", "3"}});
        if (GetParam() == Death::Kill) raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    TQDB db;
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"also saved", "before", "saved"}));
    EXPECT_EQ(ItemOf(db, "before"), "changed");
    EXPECT_EQ(ItemOf(db, "saved"), "1");
}

INSTANTIATE_TEST_SUITE_P(Cases, CrashAfterSave, ::testing::Values(Death::Exit, Death::Kill));

TEST_F(Durability, SavedStoreSurvivesLosingUnsyncedBytes) {
    FaultyFileSystem disk;
    {
        TQDB db(&disk);
        db.setFileName(File("r.qdb"));
        Add(db, {{"a", std::string(3000, 'a')}, {"b", "bee"}});
        db.SaveIndex();
        db.Pack();
        disk.Crash();
        db.Discard();
    }
    TQDB after;
    after.setFileName(File("r.qdb"));
    EXPECT_EQ(Keys(after), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ItemOf(after, "b"), "bee");
}

TEST_F(Durability, FullDiskRefusesAnAddAndKeepsTheIndexSound) {
    FaultyFileSystem disk;
    TQDB db(&disk);
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "1"}});
    disk.FillDiskAfter(2);
    EXPECT_EQ(ErrorOf<store::EQDBIndexError>([&] { db.AddItem("12345", 5, "b"); }),
              "Unable to extend the file " + File("r.qdb"));
    EXPECT_EQ(Keys(db), std::vector<std::string>{"a"});
    disk.Heal();
    Add(db, {{"c", "3"}});
    db.Close();
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(ItemOf(db, "a"), "1");
    EXPECT_EQ(ItemOf(db, "c"), "3");
}

TEST_F(Durability, FullDiskKeepsTheOldItemOnChange) {
    FaultyFileSystem disk;
    TQDB db(&disk);
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "old"}});
    disk.FillDiskAfter(1);
    EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.ChangeItem("newer", 5); }),
              "Unable to extend the file " + File("r.qdb"));
    db.setCacheSize(1);  // read from the file
    EXPECT_EQ(ItemOf(db, "a"), "old");
    disk.Heal();
}

struct WriteBackFault {
    const char* name;
    std::function<void(FaultyFileSystem&)> inject;
    std::string message;
};

void PrintTo(const WriteBackFault& c, std::ostream* os) {
    *os << c.name;
}

class FailedWriteBack : public StoreTest, public ::testing::WithParamInterface<WriteBackFault> {};

TEST_P(FailedWriteBack, KeepsTheFileOnDiskAndTheStoreOpen) {
    FaultyFileSystem disk;
    TQDB db(&disk);
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", std::string(5000, 'a')}});
    db.Close();
    const Bytes saved = ReadFile(File("r.qdb"));
    db.setFileName(File("r.qdb"));
    Add(db, {{"b", std::string(5000, 'b')}});
    GetParam().inject(disk);
    EXPECT_EQ(WithoutRandomNames(ErrorOf<store::EQDBFileError>([&] { db.Close(); })),
              Filled(GetParam().message, File("r.qdb")));
    EXPECT_EQ(ReadFile(File("r.qdb")), saved);
    EXPECT_EQ(db.FileName(), File("r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b"}));
    disk.Heal();
    db.Close();
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWriteBack,
    ::testing::Values(
        WriteBackFault{"disk_full", [](FaultyFileSystem& d) { d.FillDiskAfter(6000); },
                       "The drive is full: the folder %d has no room left (write "
                       "%d/.r.qdb.XXXXXX.TMP: no space left on device)"},
        WriteBackFault{"write_half_way", [](FaultyFileSystem& d) { d.FailWriteHalfWay(3); },
                       "The drive is full: the folder %d has no room left (write "
                       "%d/.r.qdb.XXXXXX.TMP: no space left on device)"},
        WriteBackFault{
            "rename_refused",
            [](FaultyFileSystem& d) { d.FailOperation(FaultyFileSystem::Op::Rename, 1); },
            "Access to the file %s is denied"},
        WriteBackFault{"stat_fails",
                       [](FaultyFileSystem& d) {
                           d.FailOperation(FaultyFileSystem::Op::Stat, 1, -1000 - EIO, EIO);
                       },
                       "The file %s could not be used: input/output error (%s: Input/output "
                       "error)"},
        WriteBackFault{
            "sync_fails",
            [](FaultyFileSystem& d) { d.FailOperation(FaultyFileSystem::Op::Sync, 1, -1005); },
            "The file %s could not be used: input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Durability, PackWithoutATemporaryFileRaisesFifteen) {
    FaultyFileSystem disk;
    TQDB db(&disk);
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "1"}});
    disk.FailOperation(FaultyFileSystem::Op::CreateUnique, 1);
    EXPECT_EQ(ErrorOf<store::EQDBIndexError>([&] { db.Pack(); }),
              "Could not create a necessary temporary file");
    EXPECT_EQ(ItemOf(db, "a"), "1");
}

TEST_F(Durability, PackWhoseFileCannotTakeThePlaceOfTheOldKeepsEveryItem) {
    FaultyFileSystem disk;
    TQDB db(&disk);
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "1"}, {"b", "22"}});
    ASSERT_TRUE(db.FindKey("a"));
    db.ChangeItem("111", 3);
    db.setCacheSize(1);
    disk.FailOperation(FaultyFileSystem::Op::Rename, 1);
    EXPECT_THROW(db.Pack(), store::EQDBError);
    EXPECT_EQ(ItemOf(db, "a"), "111");
    EXPECT_EQ(ItemOf(db, "b"), "22");
    db.Close();
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(ItemOf(db, "a"), "111");
    EXPECT_EQ(ItemOf(db, "b"), "22");
}

TEST_F(Durability, PackFailingHalfWayKeepsEveryItem) {
    FaultyFileSystem disk;
    TQDB db(&disk);
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "1"}, {"b", "22"}});
    ASSERT_TRUE(db.FindKey("a"));
    db.ChangeItem("111", 3);
    db.setCacheSize(1);
    disk.FillDiskAfter(1);
    EXPECT_THROW(db.Pack(), store::EQDBError);
    disk.Heal();
    EXPECT_EQ(ItemOf(db, "a"), "111");
    EXPECT_EQ(ItemOf(db, "b"), "22");
}

}  // namespace
}  // namespace store_tests

namespace store_tests {
namespace {

struct OpeningFault {
    const char* name;
    std::function<void(testing_support::FaultyFileSystem&)> inject;
    std::string message;  // %s: the store file, %d: its folder
};

void PrintTo(const OpeningFault& c, std::ostream* os) {
    *os << c.name;
}

class FailedOpening : public StoreTest, public ::testing::WithParamInterface<OpeningFault> {};

TEST_P(FailedOpening, LeavesNoNameNoWorkingFileAndTheFileAsItWas) {
    const Bytes file = StoreBytes().Data(std::string(3000, 'd')).Entry("k", 0, 3000).Build();
    WriteFile(File("r.qdb"), file);
    testing_support::FaultyFileSystem disk;
    GetParam().inject(disk);
    store::TQDB db(&disk);
    EXPECT_EQ(
        WithoutRandomNames(ErrorOf<store::EQDBFileError>([&] { db.OpenFile(File("r.qdb")); })),
        Filled(GetParam().message, File("r.qdb")));
    EXPECT_EQ(db.FileName(), "");
    EXPECT_EQ(db.Count(), 0);
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
    EXPECT_EQ(ReadFile(File("r.qdb")), file);
    disk.Heal();
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(Keys(db), std::vector<std::string>{"k"});
}

using Op = testing_support::FaultyFileSystem::Op;
using Disk = testing_support::FaultyFileSystem;

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOpening,
    ::testing::Values(
        OpeningFault{"store_file_held",
                     [](Disk& d) { d.FailOperation(Op::OpenExclusive, 1, platform::kFileInUse); },
                     "The file %s seems to be in use by another program"},
        OpeningFault{
            "store_file_refused",
            [](Disk& d) { d.FailOperation(Op::OpenExclusive, 1, platform::kAccessDenied, EACCES); },
            "Access to the file %s is denied (%s: Permission denied)"},
        OpeningFault{"store_file_unreadable",
                     [](Disk& d) { d.FailOperation(Op::OpenExclusive, 1, -1000 - EIO, EIO); },
                     "The file %s could not be used: input/output error (%s: Input/output "
                     "error)"},
        // A failed look at the name is no missing file: nothing is created over it.
        OpeningFault{"stat_fails", [](Disk& d) { d.FailOperation(Op::Stat, 1, -1000 - EIO, EIO); },
                     "The file %s could not be used: input/output error (%s: Input/output "
                     "error)"},
        OpeningFault{"lock_refused",
                     [](Disk& d) { d.FailOperation(Op::Lock, 1, platform::kFileInUse); },
                     "The file %s seems to be in use by another program"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening makes no working file: the first change makes them, and one that cannot leaves the
// store open with every item, no working file and the file as it was.
class FailedFirstChange : public StoreTest, public ::testing::WithParamInterface<OpeningFault> {};

TEST_P(FailedFirstChange, KeepsTheStoreOpenWithoutWorkingFilesAndTheFileAsItWas) {
    const Bytes file = StoreBytes().Data(std::string(3000, 'd')).Entry("k", 0, 3000).Build();
    WriteFile(File("r.qdb"), file);
    testing_support::FaultyFileSystem disk;
    store::TQDB db(&disk);
    db.OpenFile(File("r.qdb"));
    GetParam().inject(disk);
    EXPECT_EQ(WithoutRandomNames(ErrorOf<store::EQDBFileError>([&] { db.AddItem("n", 1, "new"); })),
              Filled(GetParam().message, File("r.qdb")));
    EXPECT_EQ(Keys(db), std::vector<std::string>{"k"});
    EXPECT_EQ(ItemOf(db, "k"), std::string(3000, 'd'));
    EXPECT_EQ(Files(), (std::vector<std::string>{".r.qdb.lock", "r.qdb"}));
    EXPECT_EQ(ReadFile(File("r.qdb")), file);
    disk.Heal();
    db.AddItem("n", 1, "new");
    db.Close();
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"k", "new"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedFirstChange,
    ::testing::Values(
        OpeningFault{
            "no_working_file",
            [](Disk& d) { d.FailOperation(Op::CreateUnique, 1, platform::kTooManyOpenFiles); },
            "No more file handles are available"},
        OpeningFault{"no_index_partner", [](Disk& d) { d.FailOperation(Op::CreateNew, 1); },
                     "Access to the file %s is denied"},
        // The folder named is the one that is full: the working files'.
        OpeningFault{"disk_full_while_copying", [](Disk& d) { d.FillDiskAfter(1000); },
                     "The drive is full: the folder %d/pellmark-work.XXXXXX has no room left "
                     "(write %d/pellmark-work.XXXXXX/QDBXXXXXX.TMP: no space left on device)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sync of the folder after the rename fails: the file is in place all the same, and later
// write-backs of the run must not take it for another program's.
TEST_F(Durability, FailedSyncAfterTheRenameSendsNoLaterSaveBeside) {
    FaultyFileSystem disk;
    TQDB db(&disk);
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "1"}});
    db.SaveIndex();
    disk.FailOperation(FaultyFileSystem::Op::SyncDirectory, 1, -1000 - EIO, EIO);
    EXPECT_THROW(db.Pack(), store::EQDBFileError);
    int asked = 0;
    db.BeforeOverWrite = [&](TQDB&, bool&) { ++asked; };
    Add(db, {{"b", "2"}});
    db.SaveIndex();
    db.Pack();
    Add(db, {{"c", "3"}});
    db.Close();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(db.WrittenBeside(), "");
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Durability, WriteBesideIsToldByName) {
    TQDB db;
    db.setFileName(File("r.qdb"));
    Add(db, {{"a", "1"}});
    db.Close();
    EXPECT_EQ(db.WrittenBeside(), "");
    db.setFileName(File("r.qdb"));
    Add(db, {{"b", "2"}});
    ReplaceBehindTheStore(File("r.qdb"), StoreBytes().Build());
    db.Close();
    EXPECT_EQ(db.WrittenBeside(), File("1.r.qdb"));
    db.setFileName(File("r.qdb"));
    EXPECT_EQ(db.WrittenBeside(), "") << "told for the last write-back only";
}

}  // namespace
}  // namespace store_tests
