// A store whose file another program changes while it is open: merged by its rules at a look or
// at a write-back, against the private copy of the file as the store last read or wrote it; a
// damaged file only looked at; bytes that did not change no change at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/QDB.h"
#include "store/StoreMerge.h"
#include "store/StoreSnapshot.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

using store::TQDB;

class FileChange : public StoreTest {
  protected:
    FileChange() {
        db_.setMergeRules(&rules_);
        db_.OnFileMerged = [&](TQDB&, const TQDB::TFileChange& change) {
            ++merged_;
            notices_ = change.Notices;
        };
        db_.setFileName(File("r.qdb"));
        Add(db_, {{"Anna", "1"}, {"Ben", "1"}});
        db_.Close();
        db_.setFileName(File("r.qdb"));
    }
    // Another program writes its version of the file and renames it into place.
    void Outside(const std::vector<std::pair<std::string, std::string>>& items) {
        TQDB other;
        other.setFileName(File("other.qdb"));
        Add(other, items);
        other.Close();
        std::filesystem::rename(File("other.qdb"), File("r.qdb"));
    }
    // What the file holds, read beside the open store.
    std::vector<std::pair<std::string, std::string>> OnDisk() {
        store::StoreSnapshot file(File("r.qdb"));
        std::vector<std::pair<std::string, std::string>> items;
        for (std::int32_t i = 0; i < file.Count(); ++i)
            items.emplace_back(std::string(file.Key(i)), std::string(file.Item(i)));
        return items;
    }

    store::TMergeRules rules_;
    TQDB db_;
    int merged_ = 0;
    std::vector<store::TMergeNotice> notices_;
};

TEST_F(FileChange, ALookMergesAndWritesOnlyWhenTheStoreHoldsMore) {
    EXPECT_EQ(db_.BasePath(), "") << "nothing changed yet: the file itself is the base";
    Outside({{"Anna", "2"}, {"Ben", "1"}});
    EXPECT_EQ(db_.FileChange().Kind, TQDB::TFileChange::Merged);
    EXPECT_EQ(ItemOf(db_, "Anna"), "2");
    EXPECT_FALSE(db_.Changed()) << "the file holds all the store holds";
    // The base is the owner's alone, as the working files are.
    ASSERT_FALSE(db_.BasePath().empty());
    EXPECT_EQ(std::filesystem::status(db_.BasePath()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    Add(db_, {{"Cleo", "1"}});
    Outside({{"Anna", "2"}});
    EXPECT_EQ(db_.FileChange().Kind, TQDB::TFileChange::Merged);
    EXPECT_FALSE(db_.Changed());
    EXPECT_EQ(OnDisk(),
              (std::vector<std::pair<std::string, std::string>>{{"Anna", "2"}, {"Cleo", "1"}}));
    EXPECT_EQ(merged_, 2);
    EXPECT_EQ(db_.FileChange().Kind, TQDB::TFileChange::None) << "its own write is no change";
    db_.Close();
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
}

TEST_F(FileChange, AWriteBackMergesAgainstTheFileAsLastWritten) {
    Add(db_, {{"Cleo", "1"}});
    db_.SaveIndex();
    db_.Pack();
    // Both change Anna after our save: the base is that save, not the file as first opened.
    Outside({{"Anna", "3"}, {"Ben", "1"}, {"Cleo", "1"}});
    db_.FindKey("Anna");
    db_.ChangeItem("2", 1);
    db_.Close();
    EXPECT_EQ(OnDisk(), (std::vector<std::pair<std::string, std::string>>{
                            {"Anna", "2"}, {"Anna (2)", "3"}, {"Ben", "1"}, {"Cleo", "1"}}));
    EXPECT_EQ(
        notices_,
        (std::vector<store::TMergeNotice>{{store::TMergeNotice::BothKept, "Anna", "Anna (2)"}}));
    EXPECT_EQ(db_.WrittenBeside(), "");
}

TEST_F(FileChange, ADamagedFileIsOnlyLookedAt) {
    Add(db_, {{"Cleo", "1"}});
    const Bytes damaged = AsBytes("half a file");
    WriteFile(File("other.qdb"), damaged);
    std::filesystem::rename(File("other.qdb"), File("r.qdb"));
    const TQDB::TFileChange change = db_.FileChange();
    EXPECT_EQ(change.Kind, TQDB::TFileChange::Damaged);
    EXPECT_FALSE(change.Problem.empty());
    EXPECT_EQ(ItemOf(db_, "Cleo"), "1");
    EXPECT_EQ(ReadFile(File("r.qdb")), damaged);

    db_.WriteBeside();
    EXPECT_TRUE(db_.FileChange().Known);
    db_.Close();
    EXPECT_EQ(ReadFile(File("r.qdb")), damaged);
    EXPECT_EQ(merged_, 0);
    TQDB beside;
    beside.setFileName(File("1.r.qdb"));
    EXPECT_EQ(Keys(beside), (std::vector<std::string>{"Anna", "Ben", "Cleo"}));
}

TEST_F(FileChange, TheSameBytesWrittenAgainAreNoChange) {
    Add(db_, {{"Cleo", "1"}});
    db_.SaveIndex();
    db_.Pack();
    WriteFile(File("other.qdb"), ReadFile(File("r.qdb")));
    std::filesystem::rename(File("other.qdb"), File("r.qdb"));
    EXPECT_EQ(db_.FileChange().Kind, TQDB::TFileChange::None);
    EXPECT_EQ(merged_, 0);
}

}  // namespace
}  // namespace store_tests
