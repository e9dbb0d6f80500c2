// The bytes of store files: what the store writes, what it reads back, and what it does with
// files that are damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "store/StoreFile.h"
#include "tests/store/DamagedStoreFiles.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/FaultyFiles.h"
#include "tests/support/FixedClock.h"

namespace store_tests {
namespace {

using store::TQDB;

class FileFormat : public StoreTest {};

TEST_F(FileFormat, WorkedExampleIsWrittenByteForByte) {
    {
        TQDB db;
        db.setFileName(File("example.qdb"));
        Add(db, {{"a", "xyz"}, {"b", "hi"}});
    }
    const Bytes expected = {
        0x51, 0x44, 0x42, 0x00, 0x05, 0x00, 0x00, 0x00, 0x78, 0x79, 0x7A, 0x68, 0x69, 0x51,
        0x49, 0x58, 0x00, 0x20, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  //
        0x62, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x61, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(ReadFile(File("example.qdb")), expected);
}

TEST_F(FileFormat, MissingFileIsCreatedEmptyAndAnEmptiedStoreClosesWithFourByteIndex) {
    TQDB db;
    db.setFileName(File("new.qdb"));
    ASSERT_EQ(db.FileName(), File("new.qdb"));
    EXPECT_EQ(db.Count(), 0);
    const Bytes created(std::begin(store::kEmptyStoreFile), std::end(store::kEmptyStoreFile));
    EXPECT_EQ(ReadFile(File("new.qdb")), created);
    db.Close();
    EXPECT_EQ(ReadFile(File("new.qdb")), created);  // nothing changed: not written
    db.setFileName(File("new.qdb"));
    Add(db, {{"k", "v"}});
    db.DeleteItem();
    db.Close();
    EXPECT_EQ(ReadFile(File("new.qdb")), StoreBytes().Data("v").Build());
    db.setFileName(File("new.qdb"));
    EXPECT_EQ(db.FileName(), File("new.qdb"));
    EXPECT_EQ(db.Count(), 0);
}

TEST_F(FileFormat, FixtureFileReadsBack) {
    // Entries in descending order, the data holding dead bytes between the items.
    WriteFile(File("f.qdb"), StoreBytes()
                                 .Data("--beta--alpha")
                                 .Entry("Gamma", 0, 0)
                                 .Entry("beta", 2, 4)
                                 .Entry("alpha", 8, 5)
                                 .Build());
    TQDB db;
    db.setFileName(File("f.qdb"));
    ASSERT_FALSE(db.FileName().empty());
    EXPECT_EQ(Keys(db), (std::vector<std::string>{"alpha", "beta", "Gamma"}));
    EXPECT_EQ(ItemOf(db, "ALPHA"), "alpha");
    EXPECT_EQ(ItemOf(db, "beta"), "beta");
    EXPECT_EQ(ItemOf(db, "gamma"), "");
    EXPECT_EQ(db.DataBytes(), 13);
    EXPECT_EQ(db.LiveBytes(), 9);
}

TEST_F(FileFormat, EntriesOnDiskAreInDescendingCaseInsensitiveOrder) {
    {
        TQDB db;
        db.setFileName(File("order.qdb"));
        Add(db, {{"b", "1"}, {"C", "2"}, {"a", "3"}, {"B2", "4"}});
    }
    // Items stay where they were appended until a pack; only the index is ordered.
    EXPECT_EQ(ReadFile(File("order.qdb")), StoreBytes()
                                               .Data("1234")
                                               .Entry("C", 1, 1)
                                               .Entry("B2", 3, 1)
                                               .Entry("b", 0, 1)
                                               .Entry("a", 2, 1)
                                               .Build());
}

TEST_F(FileFormat, PackAndCloseLeaveOnlyLiveItemsInKeyOrder) {
    TQDB db;
    db.setFileName(File("p.qdb"));
    Add(db, {{"c", "ccc"}, {"a", "a"}, {"b", "bb"}});
    ASSERT_TRUE(db.FindKey("c"));
    db.ChangeItem("CC", 2);
    ASSERT_TRUE(db.FindKey("a"));
    db.DeleteItem();
    EXPECT_EQ(db.DataBytes(), 3 + 1 + 2 + 2);  // only grows before packing
    db.Pack();
    EXPECT_EQ(db.DataBytes(), 4);
    db.Close();
    EXPECT_EQ(ReadFile(File("p.qdb")),
              StoreBytes().Data("bbCC").Entry("c", 2, 2).Entry("b", 0, 2).Build());
}

TEST_F(FileFormat, BytesAfterTheIndexAreIgnoredAndDropped) {
    Bytes bytes = StoreBytes().Data("x").Entry("k", 0, 1).Build();
    const Bytes clean = bytes;
    bytes.insert(bytes.end(), {'j', 'u', 'n', 'k'});
    WriteFile(File("t.qdb"), bytes);
    {
        TQDB db;
        db.setFileName(File("t.qdb"));
        EXPECT_EQ(ItemOf(db, "k"), "x");
    }
    EXPECT_EQ(ReadFile(File("t.qdb")), clean);
}

TEST_F(FileFormat, ClosingRemovesTheWorkingFiles) {
    TQDB db;
    db.setFileName(File("w.qdb"));
    Add(db, {{"k", "v"}});
    db.SaveIndex();
    const std::vector<std::string> open = WorkingFiles();
    ASSERT_EQ(open.size(), 2u);  // the two working files
    EXPECT_EQ(platform::PartnerIndexName(open[0]), open[1]);
    db.Close();
    EXPECT_EQ(Files(), (std::vector<std::string>{"w.qdb"}));
}

// A damaged file opens as far as it is sound, or not at all; it never crashes the store, and a
// file that did not open is never written over. A file that opened with losses is first copied
// beside itself as it stood, and the store says what it lost.
class DamagedFile : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {
  protected:
    testing_support::FixedClock clock_;
};

TEST_P(DamagedFile, OpensAsFarAsSoundKeepsTheOriginalAndSaysWhatWasLost) {
    const DamagedCase& c = GetParam();
    clock_.Set(2026, 12, 24, 9, 15);
    WriteFile(File("d.qdb"), c.bytes);
    const std::string copy = File("d.qdb") + ".damaged-20261224-0915";
    {
        TQDB db;
        db.setFileName(File("d.qdb"));
        EXPECT_EQ(!db.FileName().empty(), c.opens);
        if (c.opens) {
            EXPECT_EQ(Keys(db), c.keys);
            for (const std::string& k : Keys(db)) {
                ASSERT_TRUE(db.FindKey(k));
                EXPECT_EQ(Item(db).size(), static_cast<std::size_t>(db.ItemSize()));
            }
            EXPECT_EQ(db.LoadLosses().Describe(), c.losses);
            EXPECT_EQ(db.LoadLosses().Any(), !c.losses.empty());
            EXPECT_EQ(db.LoadLosses().DamagedCopyPath, c.losses.empty() ? "" : copy);
        } else {
            EXPECT_EQ(db.Count(), 0);
        }
    }
    if (!c.opens) {
        EXPECT_EQ(ReadFile(File("d.qdb")), c.bytes);
    }
    if (c.opens && !c.losses.empty()) {
        EXPECT_EQ(ReadFile(copy), c.bytes);
        EXPECT_EQ(Files(), (std::vector<std::string>{"d.qdb", "d.qdb.damaged-20261224-0915"}));
        // What could be read was written back: the file now opens without losses.
        TQDB db;
        db.setFileName(File("d.qdb"));
        EXPECT_EQ(Keys(db), c.keys);
        EXPECT_FALSE(db.LoadLosses().Any()) << db.LoadLosses().Describe();
    } else {
        EXPECT_EQ(Files(), std::vector<std::string>{"d.qdb"});  // no working file left behind
    }
}

// A damaged file that cannot be copied (the disk is full) is not opened: nothing may be written
// over the only copy of what was lost.
TEST_F(FileFormat, ADamagedFileThatCannotBeCopiedIsNotOpened) {
    const Bytes damaged = StoreBytes().Data("a").Entry("k", 0, 1).Entry("x", 5, 5).Build();
    WriteFile(File("d.qdb"), damaged);
    testing_support::FaultyFileSystem disk;
    disk.FillDiskAfter(static_cast<std::int64_t>(damaged.size()) - 2);  // the working data fits
    TQDB db(&disk);
    const std::string error = ErrorOf<store::EQDBFileError>([&] { db.OpenFile(File("d.qdb")); });
    EXPECT_EQ(error.rfind("Could not keep a copy of the damaged file " + File("d.qdb"), 0), 0u)
        << error;
    EXPECT_EQ(db.FileName(), "");
    EXPECT_EQ(ReadFile(File("d.qdb")), damaged);
    EXPECT_EQ(Files(), std::vector<std::string>{"d.qdb"});
}

// A read-only damaged file is never written over: it opens with its losses told, and no copy.
// The copy kept of a damaged sparse file (a store stretched to a terabyte by a stray write) takes
// only the room of the bytes really there: its holes stay holes.
TEST_F(FileFormat, TheCopyOfADamagedSparseFileKeepsItsHoles) {
    const Bytes bytes = StoreBytes().Data("aaXbb").Entry("b", 3, 2).Entry("a", 0, 2).Build();
    WriteFile(File("d.qdb"), bytes);
    constexpr std::int64_t kTerabyte = std::int64_t(1) << 40;
    ASSERT_EQ(::truncate(File("d.qdb").c_str(), kTerabyte), 0);
    std::string copy;
    {
        TQDB db;
        db.setFileName(File("d.qdb"));
        ASSERT_FALSE(db.FileName().empty());
        EXPECT_EQ(Keys(db), (std::vector<std::string>{"a", "b"}));
        copy = db.LoadLosses().DamagedCopyPath;
    }
    ASSERT_FALSE(copy.empty());
    struct stat kept {};
    ASSERT_EQ(::stat(copy.c_str(), &kept), 0);
    EXPECT_EQ(kept.st_size, kTerabyte);
    EXPECT_LT(static_cast<std::int64_t>(kept.st_blocks) * 512, std::int64_t(1) << 20);
    std::ifstream in(copy, std::ios::binary);
    std::string head(bytes.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(Bytes(head.begin(), head.end()), bytes);
    // The store itself was written back at the size of what it holds.
    EXPECT_LT(std::filesystem::file_size(File("d.qdb")), 1024u);
}

TEST_F(FileFormat, AReadOnlyDamagedFileOpensWithoutACopy) {
    const Bytes damaged = StoreBytes().Data("a").Entry("k", 0, 1).Entry("x", 5, 5).Build();
    WriteFile(File("d.qdb"), damaged);
    std::filesystem::permissions(File("d.qdb"), std::filesystem::perms::owner_read);
    {
        TQDB db;
        db.OpenFile(File("d.qdb"));
        EXPECT_TRUE(db.ReadOnly());
        EXPECT_EQ(Keys(db), std::vector<std::string>{"k"});
        EXPECT_EQ(db.LoadLosses().Describe(),
                  "1 entry pointing outside the data section was skipped.");
        EXPECT_EQ(db.LoadLosses().DamagedCopyPath, "");
    }
    EXPECT_EQ(ReadFile(File("d.qdb")), damaged);
    EXPECT_EQ(Files(), std::vector<std::string>{"d.qdb"});
}

TEST_F(FileFormat, EachDamagedOpeningKeepsACopyOfItsOwn) {
    testing_support::FixedClock clock;
    clock.Set(2026, 1, 2, 3, 4);
    const Bytes damaged = StoreBytes().Data("a").Entry("k", 0, 1).Entry("x", 5, 5).Build();
    WriteFile(File("d.qdb"), damaged);
    WriteFile(File("d.qdb.damaged-20260102-0304"), AsBytes("someone else's"));
    TQDB db;
    db.setFileName(File("d.qdb"));
    EXPECT_EQ(db.LoadLosses().DamagedCopyPath, File("d.qdb.damaged-20260102-0304-2"));
    EXPECT_EQ(ReadFile(File("d.qdb.damaged-20260102-0304")), AsBytes("someone else's"));
    EXPECT_EQ(ReadFile(File("d.qdb.damaged-20260102-0304-2")), damaged);
    // A store that refuses damaged files itself keeps no copy.
    db.Discard();
    TQDB refuser;
    refuser.setKeepDamagedCopy(false);
    refuser.OpenFile(File("d.qdb"));
    EXPECT_TRUE(refuser.LoadLosses().Any());
    EXPECT_EQ(refuser.LoadLosses().DamagedCopyPath, "");
    refuser.Discard();
    EXPECT_EQ(Files(), (std::vector<std::string>{"d.qdb", "d.qdb.damaged-20260102-0304",
                                                 "d.qdb.damaged-20260102-0304-2"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(DamagedCases()),
                         DamagedCaseName());

TEST_F(FileFormat, KeyLongerThanTheLimitLoadsCutOnACharacterBoundary) {
    // 254 ASCII bytes and then a two-byte character: cutting at 255 would split it.
    const std::string key = std::string(254, 'k') + "\xC3\xA9" + "tail";
    WriteFile(File("long.qdb"), StoreBytes().Data("v").Entry(key, 0, 1).Build());
    TQDB db;
    db.setFileName(File("long.qdb"));
    ASSERT_EQ(Keys(db).size(), 1u);
    EXPECT_EQ(Keys(db)[0], std::string(254, 'k'));
}

TEST_F(FileFormat, ItemOutsideTheDataSectionRaisesNotValid) {
    TQDB db;
    db.setFileName(File("g.qdb"));
    Add(db, {{"k", "value"}});
    db.setCacheSize(0);  // read from the file
    // The working data file loses its bytes under the store.
    for (const std::string& path : WorkingFiles())
        if (std::filesystem::path(path).filename().string().rfind("QDB", 0) == 0)
            std::filesystem::resize_file(path, 2);
    ASSERT_TRUE(db.FindKey("k"));
    std::string buffer(5, '\0');
    try {
        db.GetItem(buffer.data());
        FAIL() << "read past the data section";
    } catch (const store::EQDBIndexError& e) {
        EXPECT_EQ(e.Message(), "The file " + File("g.qdb") + " is not a valid QDB file");
    }
}

// A store is written back only when something changed since it was opened: a store that was
// only read keeps its file's bytes and modification time.
struct WriteBackCase {
    const char* name;
    std::function<void(TQDB&)> act;
    bool written;
};

void PrintTo(const WriteBackCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteBack : public StoreTest, public ::testing::WithParamInterface<WriteBackCase> {};

TEST_P(WriteBack, OnlyAChangedStoreIsWrittenBack) {
    const Bytes stored = StoreBytes().Data("xyzhi").Entry("b", 3, 2).Entry("a", 0, 3).Build();
    WriteFile(File("w.qdb"), stored);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(File("w.qdb"), old);
    {
        TQDB db;
        db.OpenFile(File("w.qdb"));
        GetParam().act(db);
        db.Close();
    }
    EXPECT_EQ(std::filesystem::last_write_time(File("w.qdb")) != old, GetParam().written);
    EXPECT_EQ(ReadFile(File("w.qdb")) != stored, GetParam().written);
    EXPECT_EQ(Files(), std::vector<std::string>{"w.qdb"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteBack,
    ::testing::Values(WriteBackCase{"nothing", [](TQDB&) {}, false},
                      WriteBackCase{"reads_and_lookups",
                                    [](TQDB& db) {
                                        std::vector<std::string> keys;
                                        db.ListKeys(keys);
                                        ASSERT_TRUE(db.FindKey("B"));
                                        std::string buffer(2, '\0');
                                        db.GetItem(buffer.data());
                                        db.setItemIndex(0);
                                        db.SaveIndex();
                                        EXPECT_FALSE(db.FindKey("c"));
                                    },
                                    false},
                      WriteBackCase{"refused_while_read_only",
                                    [](TQDB& db) {
                                        db.setReadOnly(true);
                                        db.AddItem("v", 1, "c");
                                        db.DeleteItem();
                                    },
                                    false},
                      WriteBackCase{"added", [](TQDB& db) { db.AddItem("v", 1, "c"); }, true},
                      WriteBackCase{"changed", [](TQDB& db) { db.ChangeItem("v", 1); }, true},
                      WriteBackCase{"deleted", [](TQDB& db) { db.DeleteItem(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileFormat, AStoreWrittenBackByPackIsNotWrittenAgainAtClose) {
    TQDB db;
    db.OpenFile(File("p.qdb"));
    Add(db, {{"k", "v"}});
    db.Pack();
    const auto packed = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(File("p.qdb"), packed);
    db.Close();
    EXPECT_EQ(std::filesystem::last_write_time(File("p.qdb")), packed);
    EXPECT_EQ(ReadFile(File("p.qdb")), StoreBytes().Data("v").Entry("k", 0, 1).Build());
}

// A file written under another language's collation holds its keys in another order: it is
// not damage. It is sorted when it loads, so that lookups work, and written back in this
// collation's order.
TEST_F(FileFormat, AnIndexInAnotherCollationsOrderIsSortedAndWrittenBackInOrder) {
    // In Swedish "\xC3\xA4" (a-umlaut) sorts after z; in English it sorts with a.
    platform::setCollationLocaleForTesting("sv_SE");
    WriteFile(
        File("sv.qdb"),
        StoreBytes().Data("123").Entry("\xC3\xA4", 0, 1).Entry("z", 1, 1).Entry("b", 2, 1).Build());
    platform::setCollationLocaleForTesting("en_US");
    {
        TQDB db;
        db.OpenFile(File("sv.qdb"));
        EXPECT_FALSE(db.LoadLosses().Any()) << db.LoadLosses().Describe();
        EXPECT_EQ(Keys(db), (std::vector<std::string>{"\xC3\xA4", "b", "z"}));
        EXPECT_EQ(ItemOf(db, "\xC3\xA4"), "1");
        EXPECT_EQ(ItemOf(db, "Z"), "2");
        EXPECT_EQ(ItemOf(db, "b"), "3");
    }
    EXPECT_EQ(
        ReadFile(File("sv.qdb")),
        StoreBytes().Data("123").Entry("z", 1, 1).Entry("b", 2, 1).Entry("\xC3\xA4", 0, 1).Build());
    EXPECT_EQ(Files(), std::vector<std::string>{"sv.qdb"});  // not damage: no copy
}

// The loader reads the index a block at a time; whatever the block size, it loads what a read of
// the whole section loads and names the same losses, on every damaged file that opens.
TEST_F(StoreTest, AnIndexReadInBlocksLoadsWhatTheWholeSectionLoads) {
    for (const DamagedCase& c : DamagedCases()) {
        if (!c.opens) continue;
        WriteFile(File("b.qdb"), c.bytes);
        const std::int64_t d =
            store::ReadFileInt(reinterpret_cast<const char*>(c.bytes.data()) + 4);
        const std::string whole(c.bytes.begin() + 16 + d, c.bytes.end());
        store::TIndexList expected;
        store::TLoadLosses expectedLosses;
        const std::int64_t length = std::min<std::int64_t>(
            store::ReadFileInt(reinterpret_cast<const char*>(c.bytes.data()) + 12 + d),
            static_cast<std::int64_t>(whole.size()));
        store::ParseIndex(std::string_view(whole).substr(0, static_cast<std::size_t>(length)), d,
                          expected, nullptr, expectedLosses);
        for (std::size_t block : {1u, 5u, 13u, 14u, 64u, 1u << 20}) {
            auto in = platform::fileSystem().OpenExclusive(File("b.qdb"), platform::OpenMode::Read);
            in->Seek(16 + d);
            store::TIndexList list;
            store::TLoadLosses losses;
            store::LoadIndexSection(*in, length, d, list, nullptr, losses, File("b.qdb"), block);
            ASSERT_EQ(list.Count(), expected.Count()) << c.name << ", blocks of " << block;
            for (std::int32_t i = 0; i < list.Count(); ++i) {
                EXPECT_EQ(list.Key(i), expected.Key(i)) << c.name << ", blocks of " << block;
                EXPECT_EQ(list.GetObject(i).Pos, expected.GetObject(i).Pos) << c.name;
            }
            EXPECT_EQ(losses.Describe(), expectedLosses.Describe())
                << c.name << ", blocks of " << block;
        }
    }
}

}  // namespace
}  // namespace store_tests
