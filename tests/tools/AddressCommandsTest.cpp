// pellmark-qdb's vCard commands run as a program over an address book: export, import back into
// an empty book, and what an import of an existing name does with and without --replace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/AddressCards.h"
#include "platform/Collation.h"
#include "store/QDB.h"
#include "tests/support/TempDir.h"
#include "tests/tools/ToolProcess.h"

namespace {

using testing_support::ReadWhole;

class AddressCommandsTest : public ::testing::Test {
  protected:
    AddressCommandsTest() { platform::setCollationLocaleForTesting("en_US"); }

    struct Run {
        testing_support::Ending ending;
        std::string out;
        std::string err;
    };

    Run Tool(const std::vector<std::string>& args) {
        std::vector<std::string> argv{testing_support::ToolBinary().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        Run run;
        {
            testing_support::Process process(argv, dir_.Path().string(), "/dev/null",
                                             dir_.File("out.txt"), dir_.File("err.txt"));
            run.ending = process.Wait();
        }
        run.out = ReadWhole(dir_.File("out.txt"));
        run.err = ReadWhole(dir_.File("err.txt"));
        return run;
    }

    void Store(const std::string& file, const std::vector<model::TAddressTexts>& entries) {
        store::TQDB addresses;
        addresses.OpenFile(dir_.File(file));
        model::ImportAddresses(addresses, entries, false);
        addresses.Close();
    }

    std::vector<model::TAddressTexts> Stored(const std::string& file) {
        store::TQDB addresses;
        addresses.OpenFile(dir_.File(file));
        return model::StoredAddresses(addresses);
    }

    static model::TAddressTexts Entry(const std::string& name, const std::string& notes) {
        model::TAddressTexts t;
        t[model::atName] = name;
        t[model::atHomeAddress1] = "1 Main Street";
        t[model::atHomeAddress1 + 2] = "Springfield";
        t[model::atNotes] = notes;
        return t;
    }

    testing_support::TempDir dir_;
};

TEST_F(AddressCommandsTest, AnExportedBookImportsIntoAnEmptyOneAsItWas) {
    const std::vector<model::TAddressTexts> book = {
        Entry("Ada Lovelace", "first line\nsecond; line, with ü"), Entry("Zoë", "東京")};
    Store("address.qdb", book);
    for (const char* version : {"3.0", "4.0"}) {
        SCOPED_TRACE(version);
        std::vector<std::string> exportArgs{"address.qdb", "export-vcf", "cards.vcf"};
        if (std::string(version) == "4.0") exportArgs.push_back("--4.0");
        const Run exported = Tool(exportArgs);
        ASSERT_EQ(0, exported.ending.status) << exported.err;
        EXPECT_NE(std::string::npos,
                  ReadWhole(dir_.File("cards.vcf")).find(std::string("VERSION:") + version));

        std::filesystem::remove(dir_.File("copy.qdb"));
        const Run imported = Tool({"copy.qdb", "import-vcf", "cards.vcf"});
        ASSERT_EQ(0, imported.ending.status) << imported.err;
        EXPECT_EQ("added\tAda Lovelace\nadded\tZoë\n", imported.out);
        EXPECT_EQ(book, Stored("copy.qdb"));
    }
}

// Another program's vCard reader (Python's vobject) reads the export as it was meant.
TEST_F(AddressCommandsTest, AnotherProgramReadsTheExport) {
    if (std::system("/usr/bin/python3 -c 'import vobject' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-vobject is not installed (scripts/install-deps.sh installs it)";
    model::TAddressTexts entry = Entry("Zoë; Ångström", "line one\nline, two");
    entry[model::atTitle] = "Dr.";
    Store("address.qdb", {entry});
    for (const char* version : {"3.0", "4.0"}) {
        SCOPED_TRACE(version);
        std::vector<std::string> args{"address.qdb", "export-vcf", "cards.vcf"};
        if (std::string(version) == "4.0") args.push_back("--4.0");
        const Run exported = Tool(args);
        ASSERT_EQ(0, exported.ending.status) << exported.err;
        std::ofstream(dir_.File("read.py"))
            << "import vobject\n"
               "card = next(vobject.readComponents(open('cards.vcf', encoding='utf-8', "
               "newline='').read()))\n"
               "print(card.fn.value, card.n.value.prefix, sep='|')\n"
               "print(card.adr.value.street.replace('\\n', '/'))\n"
               "print(card.note.value.replace('\\n', '/'))\n";
        const std::string command =
            "cd '" + dir_.Path().string() + "' && /usr/bin/python3 read.py > python.txt 2>&1";
        ASSERT_EQ(0, std::system(command.c_str())) << ReadWhole(dir_.File("python.txt"));
        EXPECT_EQ("Zoë; Ångström|Dr.\n1 Main Street//Springfield\nline one/line, two\n",
                  ReadWhole(dir_.File("python.txt")));
    }
}

TEST_F(AddressCommandsTest, ExportOntoStandardOutput) {
    Store("address.qdb", {Entry("Ada", "")});
    const Run run = Tool({"address.qdb", "export-vcf", "-"});
    ASSERT_EQ(0, run.ending.status) << run.err;
    EXPECT_EQ(0u, run.out.rfind("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada\r\n", 0)) << run.out;
}

TEST_F(AddressCommandsTest, AStoredNameIsKeptUnlessReplaceIsGiven) {
    Store("address.qdb", {Entry("Ada", "stored")});
    std::ofstream(dir_.File("in.vcf"), std::ios::binary)
        << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:ADA\r\nNOTE:from the file\r\nBDAY:1815-12-10\r\n"
           "END:VCARD\r\n";
    const Run kept = Tool({"address.qdb", "import-vcf", "in.vcf"});
    ASSERT_EQ(0, kept.ending.status) << kept.err;
    EXPECT_EQ("kept\tADA\t(stored already; --replace replaces it)\nskipped\tADA: BDAY not kept\n",
              kept.out);
    EXPECT_EQ("stored", Stored("address.qdb")[0][model::atNotes]);

    const Run replaced = Tool({"address.qdb", "import-vcf", "in.vcf", "--replace"});
    ASSERT_EQ(0, replaced.ending.status) << replaced.err;
    EXPECT_EQ("from the file", Stored("address.qdb")[0][model::atNotes]);
}

TEST_F(AddressCommandsTest, AFileThatIsNoVCardFileChangesNothing) {
    Store("address.qdb", {Entry("Ada", "stored")});
    std::ofstream(dir_.File("in.vcf"), std::ios::binary) << "BEGIN:VCARD\r\nFN:Bob\r\n";
    const Run run = Tool({"address.qdb", "import-vcf", "in.vcf"});
    EXPECT_EQ(1, run.ending.status);
    EXPECT_NE(std::string::npos, run.err.find("not a vCard file")) << run.err;
    EXPECT_EQ(1u, Stored("address.qdb").size());
    EXPECT_EQ(1, Tool({"address.qdb", "import-vcf", "missing.vcf"}).ending.status);
}

}  // namespace
