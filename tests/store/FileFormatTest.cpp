// The bytes of store files: what the store writes, what it reads back, and what it does with
// files that are damaged.
#include <gtest/gtest.h>

#include "store/StoreFile.h"
#include "tests/store/DamagedStoreFiles.h"
#include "tests/store/StoreFixture.h"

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

TEST_F(FileFormat, MissingFileIsCreatedEmptyAndClosedWithFourByteIndex) {
    TQDB db;
    db.setFileName(File("new.qdb"));
    ASSERT_EQ(db.FileName(), File("new.qdb"));
    EXPECT_EQ(db.Count(), 0);
    const Bytes created = ReadFile(File("new.qdb"));
    EXPECT_EQ(created, Bytes(std::begin(store::kEmptyStoreFile), std::end(store::kEmptyStoreFile)));
    db.Close();
    EXPECT_EQ(ReadFile(File("new.qdb")), StoreBytes().Build());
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
    std::vector<std::string> open = Files();
    ASSERT_EQ(open.size(), 3u);  // the store file and its two working files
    std::string data = open[0].rfind("QDB", 0) == 0 ? open[0] : open[1];
    std::string index = "QIX" + data.substr(3);
    EXPECT_NE(std::find(open.begin(), open.end(), index), open.end()) << data;
    db.Close();
    EXPECT_EQ(Files(), (std::vector<std::string>{"w.qdb"}));
}

// A damaged file opens as far as it is sound, or not at all; it never crashes the store, and a
// file that did not open is never written over.
class DamagedFile : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, OpensAsFarAsSoundAndIsNeverWrittenOverWhenRefused) {
    const DamagedCase& c = GetParam();
    WriteFile(File("d.qdb"), c.bytes);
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
        } else {
            EXPECT_EQ(db.Count(), 0);
        }
    }
    if (!c.opens) {
        EXPECT_EQ(ReadFile(File("d.qdb")), c.bytes);
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"d.qdb"});  // no working file left behind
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
    std::vector<std::string> names = Files();
    for (const std::string& n : names)
        if (n.rfind("QDB", 0) == 0) std::filesystem::resize_file(File(n), 2);
    ASSERT_TRUE(db.FindKey("k"));
    std::string buffer(5, '\0');
    try {
        db.GetItem(buffer.data());
        FAIL() << "read past the data section";
    } catch (const store::EQDBIndexError& e) {
        EXPECT_EQ(e.Message(), "The file " + File("g.qdb") + " is not a valid QDB file");
    }
}

}  // namespace
}  // namespace store_tests
