// A store reads its items from its own file until the first change, which copies the file into
// working files: an unchanged opening writes nothing but its lock, and a file replaced or
// written to before a read or before that copy is taken for a file changed by another program,
// its new bytes never read through the index of its old ones.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "store/QDB.h"
#include "store/StoreMerge.h"
#include "tests/store/StoreFixture.h"

namespace store_tests {
namespace {

using store::TQDB;
namespace fs = std::filesystem;

// Bytes this process has put in the page cache to be written so far (a page for every page
// written to), as /proc/self/io counts them; -1 when it does not. Unlike its count of write
// calls, nothing a sanitizer writes to a pipe goes in.
std::int64_t BytesWrittenSoFar() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (io >> name >> value)
        if (name == "write_bytes:") return value;
    return -1;
}

// The version the store is opened on: "a" and "b" side by side in its data.
const Bytes kOpened = StoreBytes().Data("AAAABBBB").Entry("b", 4, 4).Entry("a", 0, 4).Build();
// Another program's: the items moved, so that the old index read over these bytes would give
// "DDDD" for "a".
const Bytes kTheirs = StoreBytes().Data("DDDDCCCC").Entry("b", 0, 4).Entry("a", 4, 4).Build();
// The same, with items of other sizes.
const Bytes kTheirsLonger =
    StoreBytes().Data("DDDDDCCCCCC").Entry("b", 0, 5).Entry("a", 5, 6).Build();

class ReadingFromTheFile : public StoreTest {
  protected:
    ReadingFromTheFile() { WriteFile(File("r.qdb"), kOpened); }
    store::TMergeRules rules_;
};

TEST_F(ReadingFromTheFile, AnUnchangedOpeningWritesNothingButItsLock) {
    // Large enough that a copy of its data would show among the bytes written.
    const std::string big(1 << 20, 'z');
    const Bytes file =
        StoreBytes().Data("AAAA" + big).Entry("z", 4, 1 << 20).Entry("a", 0, 4).Build();
    WriteFile(File("r.qdb"), file);
    for (const bool merging : {false, true}) {
        SCOPED_TRACE(merging ? "merging" : "without rules");
        const auto modified = fs::last_write_time(File("r.qdb"));
        const std::int64_t before = BytesWrittenSoFar();
        ASSERT_GE(before, 0);
        {
            TQDB db;
            if (merging) db.setMergeRules(&rules_);
            db.OpenFile(File("r.qdb"));
            EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "z"}));
            EXPECT_EQ(ItemOf(db, "a"), "AAAA");
            std::string walked;
            db.ForEachItem(
                [&](std::int32_t, std::string_view, std::string_view bytes) { walked += bytes; },
                [](std::int32_t, std::string_view, const std::string&) {});
            EXPECT_EQ(walked, "AAAA" + big);
            EXPECT_EQ(db.FileChange().Kind, TQDB::TFileChange::None);
            EXPECT_EQ(WorkingFiles(), std::vector<std::string>{});
            EXPECT_EQ(db.BasePath(), "");
            EXPECT_EQ(ReadFile(File(".r.qdb.lock")), AsBytes(std::to_string(getpid()) + "\n"));
            db.Close();
        }
        // The lock's process id takes a page, and the file system counts the pages of its own
        // records it touches for the lock file (a few, fewer when they are already waiting to be
        // written). A copy of the data would be 256 pages more.
        EXPECT_LE(BytesWrittenSoFar() - before, 16 * 4096);
        EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
        EXPECT_EQ(ReadFile(File("r.qdb")), file);
        EXPECT_EQ(fs::last_write_time(File("r.qdb")), modified);
    }
}

TEST_F(ReadingFromTheFile, AReadOnlyFileIsReadWithoutWorkingFiles) {
    fs::permissions(File("r.qdb"), fs::perms::owner_read | fs::perms::group_read);
    TQDB db;
    db.setMergeRules(&rules_);
    db.OpenFile(File("r.qdb"));
    ASSERT_TRUE(db.FileReadOnly());
    EXPECT_EQ(ItemOf(db, "b"), "BBBB");
    EXPECT_THROW(db.AddItem("x", 1, "c"), store::EQDBFileError);
    EXPECT_EQ(WorkingFiles(), std::vector<std::string>{});
    db.Close();
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
    EXPECT_EQ(ReadFile(File("r.qdb")), kOpened);
}

struct FirstChange {
    const char* name;
    std::function<void(TQDB&)> change;
    std::vector<std::pair<std::string, std::string>> after;
};

void PrintTo(const FirstChange& c, std::ostream* os) {
    *os << c.name;
}

class ReadingUntilTheFirstChange : public ReadingFromTheFile,
                                   public ::testing::WithParamInterface<FirstChange> {};

// Whatever the first change is, it makes the working files from the file, and the store, read
// before and after it, holds the file's items with that change.
TEST_P(ReadingUntilTheFirstChange, CopiesTheFileAndKeepsEveryItem) {
    TQDB db;
    db.setMergeRules(&rules_);
    db.OpenFile(File("r.qdb"));
    EXPECT_EQ(ItemOf(db, "b"), "BBBB");  // in the cache, read from the file
    ASSERT_EQ(WorkingFiles(), std::vector<std::string>{});
    GetParam().change(db);
    EXPECT_EQ(WorkingFiles().size(), 3u) << "the data file, its index partner and the base";
    EXPECT_NE(db.BasePath(), "");
    EXPECT_EQ(ReadFile(db.BasePath()), kOpened);
    std::vector<std::pair<std::string, std::string>> held;
    for (const std::string& key : Keys(db)) held.emplace_back(key, ItemOf(db, key));
    EXPECT_EQ(held, GetParam().after);
    EXPECT_EQ(ReadFile(File("r.qdb")), kOpened) << "nothing written before the save";
    db.Close();
    db.OpenFile(File("r.qdb"));
    held.clear();
    for (const std::string& key : Keys(db)) held.emplace_back(key, ItemOf(db, key));
    EXPECT_EQ(held, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingUntilTheFirstChange,
                         ::testing::Values(FirstChange{"add",
                                                       [](TQDB& db) { db.AddItem("EE", 2, "c"); },
                                                       {{"a", "AAAA"}, {"b", "BBBB"}, {"c", "EE"}}},
                                           FirstChange{"change",
                                                       [](TQDB& db) {
                                                           ASSERT_TRUE(db.FindKey("a"));
                                                           db.ChangeItem("A2", 2);
                                                       },
                                                       {{"a", "A2"}, {"b", "BBBB"}}},
                                           FirstChange{"delete",
                                                       [](TQDB& db) {
                                                           ASSERT_TRUE(db.FindKey("a"));
                                                           db.DeleteItem();
                                                       },
                                                       {{"b", "BBBB"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// How another program puts its version in place.
enum class Way { Renamed, InPlace };

struct OutsideCase {
    const char* name;
    Way way;
    const Bytes* theirs;
    // What reading "a" (sized as the opened file had it) gives right after: the opened version's
    // bytes while they are still there, else the new version's, or an error when the item changed
    // size.
    std::string read;
};

void PrintTo(const OutsideCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangedFromOutside : public ReadingFromTheFile,
                           public ::testing::WithParamInterface<OutsideCase> {
  protected:
    void PutTheirs() {
        const OutsideCase& c = GetParam();
        if (c.way == Way::Renamed) {
            WriteFile(File("other.qdb"), *c.theirs);
            fs::rename(File("other.qdb"), File("r.qdb"));
        } else {
            WriteFile(File("r.qdb"), *c.theirs);  // the same file, truncated and written again
        }
    }
    std::vector<std::pair<std::string, std::string>> Held(TQDB& db) {
        std::vector<std::pair<std::string, std::string>> held;
        for (const std::string& key : Keys(db)) held.emplace_back(key, ItemOf(db, key));
        return held;
    }
    std::vector<std::pair<std::string, std::string>> Theirs() const {
        return GetParam().theirs == &kTheirs
                   ? std::vector<std::pair<std::string, std::string>>{{"a", "CCCC"}, {"b", "DDDD"}}
                   : std::vector<std::pair<std::string, std::string>>{{"a", "CCCCCC"},
                                                                      {"b", "DDDDD"}};
    }
};

TEST_P(ChangedFromOutside, BeforeAReadIsMergedAndNeverMixed) {
    TQDB db;
    db.setMergeRules(&rules_);
    int merged = 0;
    db.OnFileMerged = [&](TQDB&, const TQDB::TFileChange&) { ++merged; };
    db.OpenFile(File("r.qdb"));
    ASSERT_TRUE(db.FindKey("a"));
    PutTheirs();
    std::string bytes(static_cast<std::size_t>(db.ItemSize()), '\0');
    const std::string read = ErrorOf<store::EQDBIndexError>([&] { db.GetItem(bytes.data()); });
    EXPECT_EQ(read == "<none>" ? bytes : "error", GetParam().read);
    // The look merges: nothing was changed here, so the store holds their version.
    EXPECT_EQ(db.FileChange().Kind, TQDB::TFileChange::Merged);
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(Held(db), Theirs());
    EXPECT_FALSE(db.Changed());
    db.Close();
    EXPECT_EQ(ReadFile(File("r.qdb")), *GetParam().theirs);
}

TEST_P(ChangedFromOutside, BeforeAWalkIsMergedAndNeverMixed) {
    TQDB db;
    db.setMergeRules(&rules_);
    db.OpenFile(File("r.qdb"));
    PutTheirs();
    std::vector<std::pair<std::string, std::string>> walked;
    db.ForEachItem([&](std::int32_t, std::string_view key,
                       std::string_view bytes) { walked.emplace_back(key, bytes); },
                   [](std::int32_t, std::string_view, const std::string&) {});
    if (GetParam().way == Way::Renamed) {
        EXPECT_EQ(walked,
                  (std::vector<std::pair<std::string, std::string>>{{"a", "AAAA"}, {"b", "BBBB"}}));
    } else {
        EXPECT_EQ(walked, Theirs());
    }
    EXPECT_EQ(db.FileChange().Kind, TQDB::TFileChange::Merged);
    EXPECT_EQ(Held(db), Theirs());
}

TEST_P(ChangedFromOutside, BeforeTheFirstChangeKeepsTheirsAndTheChange) {
    TQDB db;
    db.setMergeRules(&rules_);
    db.OpenFile(File("r.qdb"));
    EXPECT_EQ(ItemOf(db, "b"), "BBBB");
    PutTheirs();
    db.AddItem("EE", 2, "c");
    db.Close();
    auto expected = Theirs();
    expected.emplace_back("c", "EE");
    TQDB again;
    again.OpenFile(File("r.qdb"));
    EXPECT_EQ(Held(again), expected);
}

// The item changed here was changed there too: both are kept, as a merge keeps them, whether
// the old bytes were still there to merge against or not.
TEST_P(ChangedFromOutside, BeforeAChangeOfTheSameItemKeepsBoth) {
    TQDB db;
    db.setMergeRules(&rules_);
    db.OpenFile(File("r.qdb"));
    ASSERT_TRUE(db.FindKey("a"));
    PutTheirs();
    db.ChangeItem("mine", 4);
    const TQDB::TFileChange change = db.FileChange();
    EXPECT_EQ(change.Kind, TQDB::TFileChange::Merged);
    EXPECT_EQ(change.Notices,
              (std::vector<store::TMergeNotice>{{store::TMergeNotice::BothKept, "a", "a (2)"}}));
    auto expected = Theirs();
    expected.insert(expected.begin(), {"a", "mine"});
    expected[1].first = "a (2)";
    EXPECT_EQ(Held(db), expected);
    db.Close();
    TQDB again;
    again.OpenFile(File("r.qdb"));
    EXPECT_EQ(Held(again), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedFromOutside,
    ::testing::Values(OutsideCase{"renamed", Way::Renamed, &kTheirs, "AAAA"},
                      OutsideCase{"renamed_longer", Way::Renamed, &kTheirsLonger, "AAAA"},
                      OutsideCase{"in_place", Way::InPlace, &kTheirs, "CCCC"},
                      OutsideCase{"in_place_longer", Way::InPlace, &kTheirsLonger, "error"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program leaves what is no store file. Put there by a rename, the opened version's bytes
// are still at hand: the store keeps them and the file is only looked at, as after a change.
// Written over in place, they are gone: the look says so by name, and nothing is read wrongly.
TEST_F(ReadingFromTheFile, ADamagedFileBeforeAnyChangeIsNeverReadAsTheStore) {
    const Bytes damaged = AsBytes("half a file");
    for (const Way way : {Way::Renamed, Way::InPlace}) {
        SCOPED_TRACE(way == Way::Renamed ? "renamed" : "in place");
        WriteFile(File("r.qdb"), kOpened);
        TQDB db;
        db.setMergeRules(&rules_);
        db.OpenFile(File("r.qdb"));
        if (way == Way::Renamed) {
            WriteFile(File("other.qdb"), damaged);
            fs::rename(File("other.qdb"), File("r.qdb"));
            EXPECT_EQ(db.FileChange().Kind, TQDB::TFileChange::Damaged);
            EXPECT_EQ(ItemOf(db, "a"), "AAAA");
        } else {
            WriteFile(File("r.qdb"), damaged);
            EXPECT_EQ(ErrorOf<store::EQDBFileError>([&] { db.FileChange(); }),
                      "Another program changed the file " + File("r.qdb") +
                          " after it was opened, and it cannot be read now: The file " +
                          File("r.qdb") + " is not a valid QDB file");
            EXPECT_TRUE(db.FindKey("a"));
            EXPECT_THROW(Item(db), store::EQDBError);
        }
        db.Close();
        EXPECT_EQ(ReadFile(File("r.qdb")), damaged);
    }
}

// Killed right after the first change, the program leaves the file as it was: the change was in
// the working files alone.
TEST_F(ReadingFromTheFile, AKillAfterTheFirstChangeLeavesTheFileWhole) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TQDB* db = new TQDB;  // never destroyed: the store is not closed
        db->setMergeRules(new store::TMergeRules);
        db->setFileName(File("r.qdb"));
        db->FindKey("a");
        db->ChangeItem("changed", 7);
        db->AddItem("new", 3, "c");
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(File("r.qdb")), kOpened);
    TQDB db;
    db.OpenFile(File("r.qdb"));
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ItemOf(db, "a"), "AAAA");
    db.AddItem("x", 1, "d");  // a working directory of its own, the killed run's cleared
    db.Close();
    EXPECT_EQ(Files(), std::vector<std::string>{"r.qdb"});
}

}  // namespace
}  // namespace store_tests
