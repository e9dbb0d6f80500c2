// Changes a store cannot write back are kept in the state folder, with the base, and the
// message says where; when no folder takes them it names each folder and its cause. A later
// write-back that succeeds removes them, and only a keep the user alone could have written is
// read back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/FileTrust.h"
#include "store/KeptChanges.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/FaultyFiles.h"

namespace store_tests {
namespace {

namespace fs = std::filesystem;
using store::TQDB;
using testing_support::FaultyFileSystem;

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class KeptChanges : public StoreTest {
  protected:
    testing_support::ScopedEnvironment stateHome_{"XDG_STATE_HOME", File("state-home")};
    std::string state_ = File("state-home/pellmark");
    std::string fallback_ = File(".pellmark-state");
    FaultyFileSystem disk_;
    TQDB db_{&disk_};

    // r.qdb holding a, opened with b added since.
    KeptChanges() {
        db_.setKeepFolder(dir_.Path().string());
        db_.OpenFile(File("r.qdb"));
        Add(db_, {{"a", "1"}});
        db_.Close();
        db_.OpenFile(File("r.qdb"));
        Add(db_, {{"b", "2"}});
    }
};

struct WriteBackFault {
    const char* name;
    std::function<void(FaultyFileSystem&)> inject;
};

class KeptAfterAFailedWriteBack : public KeptChanges,
                                  public ::testing::WithParamInterface<WriteBackFault> {};

TEST_P(KeptAfterAFailedWriteBack, WithTheBaseUntilAWriteBackSucceeds) {
    const Bytes before = ReadFile(File("r.qdb"));
    GetParam().inject(disk_);
    const std::string message = ErrorOf<store::EQDBError>([&] { db_.Close(); });
    const std::string kept = state_ + "/changes-r.qdb";
    EXPECT_NE(message.find(". The changes that could not be written are kept in " + kept +
                           ", and Pellmark offers them at its next start"),
              std::string::npos)
        << message;
    EXPECT_EQ(db_.Kept(), kept);
    EXPECT_EQ(ReadFile(File("r.qdb")), before);
    EXPECT_EQ(ModeOf(kept), 0700u);
    for (const char* file : {"store", "ours.qdb", "base.qdb"})
        EXPECT_EQ(ModeOf(kept + "/" + file), 0600u) << file;

    const store::TKeptChanges read = store::ReadKeptChanges(kept);
    EXPECT_EQ(read.StorePath, File("r.qdb"));
    EXPECT_EQ(read.Ours, (store::TStoreItems{{"a", "1"}, {"b", "2"}}));
    ASSERT_TRUE(read.Base.has_value());
    EXPECT_EQ(*read.Base, (store::TStoreItems{{"a", "1"}}));
    EXPECT_EQ(store::KeptChangeFolders(dir_.Path().string()), std::vector<std::string>{kept});

    // Everything is in the file at last: the keep has done its work.
    disk_.Heal();
    db_.Close();
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(db_.Kept().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptAfterAFailedWriteBack,
    ::testing::Values(WriteBackFault{"rename_refused",
                                     [](FaultyFileSystem& d) {
                                         d.FailOperation(FaultyFileSystem::Op::Rename, 1);
                                     }},
                      WriteBackFault{"half_written",
                                     [](FaultyFileSystem& d) { d.FailWriteHalfWay(1); }},
                      WriteBackFault{"sync_fails",
                                     [](FaultyFileSystem& d) {
                                         d.FailOperation(FaultyFileSystem::Op::Sync, 1, -1000 - EIO,
                                                         EIO);
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptChanges, AFullDiskEverywhereIsToldNamingEachFolder) {
    disk_.FillDiskAfter(0);
    const std::string message = ErrorOf<store::EQDBError>([&] { db_.Close(); });
    EXPECT_NE(
        message.find(". Nor could the changes be kept anywhere else: " + state_ +
                     " (no space left on device); " + fallback_ + " (no space left on device)"),
        std::string::npos)
        << message;
    EXPECT_TRUE(db_.Kept().empty());
    EXPECT_TRUE(fs::is_empty(state_));
    EXPECT_TRUE(fs::is_empty(fallback_));
    // Nothing is lost meanwhile: the store is open with both items.
    disk_.Heal();
    EXPECT_EQ(Keys(db_), (std::vector<std::string>{"a", "b"}));
}

TEST_F(KeptChanges, WhereTheStateFolderTakesNothingTheDataFolderDoesAndItIsSaid) {
    // A file where the state folder's parent should be.
    std::ofstream(File("state-home")) << "in the way";
    disk_.FailOperation(FaultyFileSystem::Op::Rename, 1);
    const std::string message = ErrorOf<store::EQDBError>([&] { db_.Close(); });
    EXPECT_EQ(db_.Kept(), fallback_ + "/changes-r.qdb");
    EXPECT_NE(message.find("kept in " + fallback_ + "/changes-r.qdb (as " + state_ +
                           " (not a directory) took nothing), and Pellmark offers them"),
              std::string::npos)
        << message;
    EXPECT_EQ(ModeOf(fallback_), 0700u);
    EXPECT_EQ(store::ReadKeptChanges(db_.Kept()).Ours,
              (store::TStoreItems{{"a", "1"}, {"b", "2"}}));
    db_.Discard();
}

TEST_F(KeptChanges, EachFailedSaveLeavesOneKeepOfTheLatestState) {
    disk_.FailOperation(FaultyFileSystem::Op::Rename, 1);
    db_.SaveIndex();
    EXPECT_THROW(db_.Pack(), store::EQDBError);
    const std::string first = db_.Kept();
    Add(db_, {{"c", "3"}});
    disk_.FailOperation(FaultyFileSystem::Op::Rename, 1);
    db_.SaveIndex();
    EXPECT_THROW(db_.Pack(), store::EQDBError);
    // Under the name already told, so that the first message stays true.
    EXPECT_EQ(db_.Kept(), first);
    EXPECT_EQ(store::KeptChangeFolders(dir_.Path().string()), std::vector<std::string>{first});
    EXPECT_EQ(store::ReadKeptChanges(db_.Kept()).Ours,
              (store::TStoreItems{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    db_.Discard();
}

TEST_F(KeptChanges, AMergeThatCannotBeWrittenIsKeptMerged) {
    store::TMergeRules byKeys;
    db_.setMergeRules(&byKeys);
    // Another program adds c and renames its file into place.
    {
        TQDB other;
        other.OpenFile(File("other.qdb"));
        Add(other, {{"a", "1"}, {"c", "3"}});
        other.Close();
        fs::rename(File("other.qdb"), File("r.qdb"));
    }
    disk_.FailOperation(FaultyFileSystem::Op::Rename, 1);
    const std::string message = ErrorOf<store::EQDBError>([&] { db_.FileChange(); });
    EXPECT_NE(message.find("The changes that could not be written are kept in " + state_ +
                           "/changes-r.qdb"),
              std::string::npos)
        << message;
    EXPECT_EQ(store::ReadKeptChanges(db_.Kept()).Ours,
              (store::TStoreItems{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    db_.Discard();
}

TEST_F(KeptChanges, AStoreWithoutAKeepFolderKeepsNothing) {
    TQDB plain(&disk_);
    db_.Discard();
    plain.OpenFile(File("r.qdb"));
    Add(plain, {{"z", "9"}});
    disk_.FailOperation(FaultyFileSystem::Op::Rename, 1);
    EXPECT_EQ(ErrorOf<store::EQDBError>([&] { plain.Close(); }).find("kept"), std::string::npos);
    EXPECT_FALSE(fs::exists(state_));
    plain.Discard();
}

TEST_F(KeptChanges, AKeepAnotherUserCouldHaveWrittenIsNotRead) {
    disk_.FailOperation(FaultyFileSystem::Op::Rename, 1);
    EXPECT_THROW(db_.Close(), store::EQDBError);
    const std::string kept = db_.Kept();
    db_.Discard();
    ::chmod((kept + "/ours.qdb").c_str(), 0666);
    EXPECT_THROW(store::ReadKeptChanges(kept), platform::EUntrustedFile);
    ::chmod((kept + "/ours.qdb").c_str(), 0600);
    ::chmod((kept + "/store").c_str(), 0622);
    EXPECT_THROW(store::ReadKeptChanges(kept), platform::EUntrustedFile);
}

TEST_F(KeptChanges, HoldingItemsChangesAddsAndDeletesByExactKey) {
    db_.Discard();
    TQDB store;
    store.OpenFile(File("h.qdb"));
    Add(store, {{"a", "1"}, {"B", "2"}, {"c", "3"}});
    store.setFilter("a");
    store::HoldItems(store, {{"a", "one"}, {"b", "2"}, {"d", "4"}});
    EXPECT_EQ(store.Filter(), "a");
    EXPECT_EQ(store::ItemsOf(store), (store::TStoreItems{{"a", "one"}, {"b", "2"}, {"d", "4"}}));
    store.Close();
}

}  // namespace
}  // namespace store_tests
