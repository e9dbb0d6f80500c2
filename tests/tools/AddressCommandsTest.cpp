// pellmark-qdb's vCard commands run as a program over an address book: export, import back into
// an empty book, and what an import of an existing name does with and without --replace.
#include <gtest/gtest.h>

#include <cctype>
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

// Other programs' vCard readers (Python's vobject, khard) read the export as it was meant: the
// person's name in its parts, the numbers of each place, and khard, which leaves out cards
// without a UID, lists every card by the UID made from its name.
TEST_F(AddressCommandsTest, OtherProgramsReadTheExport) {
    model::TAddressTexts zoe = Entry("Zoë; Ångström", "line one\nline, two");
    zoe[model::atTitle] = "Dr.";
    model::TAddressTexts ada = Entry("Ada King Lovelace", "");
    ada[model::atHomeTelephone] = "905-666-1234";
    ada[model::atBusinessTelephone] = "905-777-1234";
    Store("address.qdb", {zoe, ada});
    const bool haveVobject = std::system("/usr/bin/python3 -c 'import vobject' 2>/dev/null") == 0;
    const bool haveKhard = std::filesystem::exists("/usr/bin/khard");
    if (!haveVobject && !haveKhard)
        GTEST_SKIP() << "neither python3-vobject nor khard is installed "
                        "(scripts/install-deps.sh installs both)";
    for (const char* version : {"3.0", "4.0"}) {
        SCOPED_TRACE(version);
        std::vector<std::string> args{"address.qdb", "export-vcf", "cards.vcf"};
        if (std::string(version) == "4.0") args.push_back("--4.0");
        const Run exported = Tool(args);
        ASSERT_EQ(0, exported.ending.status) << exported.err;
        if (haveVobject) {
            std::ofstream(dir_.File("read.py"))
                << "import vobject\n"
                   "for card in vobject.readComponents(open('cards.vcf', encoding='utf-8', "
                   "newline='').read()):\n"
                   "    n = card.n.value\n"
                   "    print(card.uid.value, card.fn.value, n.prefix, n.given, n.additional, "
                   "n.family, sep='|')\n"
                   "    print(card.adr.value.street.replace('\\n', '/'))\n"
                   "    print(*[t.value + ' ' + ','.join(t.params['TYPE']) for t in "
                   "card.contents.get('tel', [])], sep='|')\n"
                   "    print(card.contents['note'][0].value.replace('\\n', '/') if 'note' in "
                   "card.contents else '-')\n";
            const std::string command =
                "cd '" + dir_.Path().string() + "' && /usr/bin/python3 read.py > python.txt 2>&1";
            ASSERT_EQ(0, std::system(command.c_str())) << ReadWhole(dir_.File("python.txt"));
            const bool four = std::string(version) == "4.0";
            EXPECT_EQ(std::string("Ada%20King%20Lovelace@address.pellmark|Ada King "
                                  "Lovelace||Ada|King|Lovelace\n"
                                  "1 Main Street//Springfield\n") +
                          (four ? "905-666-1234 home,voice|905-777-1234 work,voice\n"
                                : "905-666-1234 HOME,VOICE|905-777-1234 WORK,VOICE\n") +
                          "-\n"
                          "Zo%C3%AB%3B%20%C3%85ngstr%C3%B6m@address.pellmark|Zoë; Ångström|Dr."
                          "|Zoë;||Ångström\n"
                          "1 Main Street//Springfield\n\nline one/line, two\n",
                      ReadWhole(dir_.File("python.txt")));
        }
        if (haveKhard) {
            // khard reads a folder of one card a file, its configuration named on the command
            // line and its home in the test's folder.
            const std::filesystem::path book = dir_.Path() / "khard-book";
            std::filesystem::remove_all(book);
            std::filesystem::create_directories(book);
            const std::string cards = ReadWhole(dir_.File("cards.vcf"));
            int n = 0;
            for (std::size_t at = 0; at < cards.size();) {
                const std::size_t end = cards.find("END:VCARD\r\n", at) + 11;
                std::ofstream(book / (std::to_string(++n) + ".vcf"), std::ios::binary)
                    << cards.substr(at, end - at);
                at = end;
            }
            std::ofstream(dir_.File("khard.conf"))
                << "[addressbooks]\n[[book]]\npath = " << book.string() << "\n";
            const std::string khard = "cd '" + dir_.Path().string() + "' && HOME='" +
                                      dir_.Path().string() +
                                      "' XDG_CONFIG_HOME=. /usr/bin/khard -c khard.conf ";
            ASSERT_EQ(0, std::system((khard + "list -p > list.txt 2>&1").c_str()))
                << ReadWhole(dir_.File("list.txt"));
            EXPECT_EQ(
                "Ada%20King%20Lovelace@address.pellmark\tAda King Lovelace\tbook\n"
                "Zo%C3%AB%3B%20%C3%85ngstr%C3%B6m@address.pellmark\tZoë; Ångström\tbook\n",
                ReadWhole(dir_.File("list.txt")));
            ASSERT_EQ(0, std::system((khard + "show --format yaml -u "
                                              "'Ada%20King%20Lovelace@address.pellmark' > "
                                              "show.txt 2>&1")
                                         .c_str()))
                << ReadWhole(dir_.File("show.txt"));
            const std::string shown = ReadWhole(dir_.File("show.txt"));
            for (const char* line :
                 {"\nFirst name: Ada\n", "\nAdditional: King\n", "\nLast name: Lovelace\n"})
                EXPECT_NE(std::string::npos, shown.find(line)) << line << shown;
            ASSERT_EQ(0, std::system((khard + "phone -p > phone.txt 2>&1").c_str()))
                << ReadWhole(dir_.File("phone.txt"));
            // Its types as the card writes them: upper case in 3.0, lower case in 4.0.
            std::string phones = ReadWhole(dir_.File("phone.txt"));
            for (char& c : phones)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_NE(std::string::npos, phones.find("905-666-1234\tada king lovelace\thome"))
                << phones;
            EXPECT_NE(std::string::npos, phones.find("905-777-1234\tada king lovelace\twork"))
                << phones;
        }
    }
    if (!haveVobject) GTEST_SKIP() << "python3-vobject is not installed; khard read the export";
    if (!haveKhard) GTEST_SKIP() << "khard is not installed; vobject read the export";
}

// A file that is no address book is refused, saying what it is, with a failing exit status.
TEST_F(AddressCommandsTest, AnUnreadableFileIsRefusedSayingWhatItIs) {
    Store("address.qdb", {Entry("Ada", "stored")});
    const std::pair<std::string, std::string> files[] = {
        {"", "the file is empty"},
        {std::string("\xFF\xFE"
                     "B\0E\0G\0I\0N\0:\0V\0C\0A\0R\0D\0\r\0\n\0",
                     28),
         "it is UTF-16 text"},
        {"BEGIN:VCARD\r\r\nFN:Bob\r\r\nEND:VCARD\r\r\n", "its lines end in CR CR LF"},
        {std::string("\x7F"
                     "ELF\2\1\1\0\0\0",
                     10),
         "it holds binary data, not text"},
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n",
         "it is a calendar (iCalendar) file, not an address book"}};
    for (const auto& [text, why] : files) {
        SCOPED_TRACE(why);
        std::ofstream(dir_.File("in.vcf"), std::ios::binary | std::ios::trunc) << text;
        const Run run = Tool({"address.qdb", "import-vcf", "in.vcf"});
        EXPECT_EQ(1, run.ending.status);
        EXPECT_NE(std::string::npos, run.err.find("in.vcf is not a vCard file: " + why)) << run.err;
        EXPECT_EQ("", run.out);
    }
    EXPECT_EQ(1u, Stored("address.qdb").size());
}

TEST_F(AddressCommandsTest, ExportOntoStandardOutput) {
    Store("address.qdb", {Entry("Ada", "")});
    const Run run = Tool({"address.qdb", "export-vcf", "-"});
    ASSERT_EQ(0, run.ending.status) << run.err;
    EXPECT_EQ(model::WriteAddressCards({Entry("Ada", "")}), run.out);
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
