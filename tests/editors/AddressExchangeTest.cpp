// The address book's vCard buttons: the book written out through a file dialog, and a file read
// in by the rules of accept, asking before a stored name is replaced.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/AddressCards.h"
#include "tests/editors/AddressBookFixture.h"

namespace editors_tests {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AddressExchangeTest : public AddressBookTest {
  protected:
    void WriteCards(const std::string& text) {
        std::ofstream(dir_.File("in.vcf"), std::ios::binary) << text;
    }
};

TEST_F(AddressExchangeTest, ExportWritesEveryEntryToTheChosenFile) {
    Open();
    AddEntry("Ada", "555 1234");
    AddEntry("Bob");
    dialogs_.ExpectOpenFile(QString::fromStdString(dir_.File("book.vcf")));
    dialogs_.ExpectMessage(QStringLiteral("2 entries written to %1.")
                               .arg(QString::fromStdString(dir_.File("book.vcf"))));
    Click(book_->btnExport);
    const model::TCardReading back = model::ReadAddressCards(ReadAll(dir_.File("book.vcf")));
    ASSERT_EQ(2u, back.Entries.size());
    EXPECT_EQ("Ada", back.Entries[0][model::atName]);
    EXPECT_EQ("555 1234", back.Entries[0][model::atHomeTelephone]);
    EXPECT_FALSE(dialogs_.LastOpenFileRequest().mustExist);
}

TEST_F(AddressExchangeTest, AnExistingFileIsReplacedOnlyOnYes) {
    Open();
    AddEntry("Ada");
    const QString target = QString::fromStdString(dir_.File("book.vcf"));
    std::ofstream(dir_.File("book.vcf")) << "kept";
    dialogs_.ExpectOpenFile(target);
    dialogs_.ExpectConfirm(target + " exists already. Replace it?", platform::DialogAnswer::No);
    Click(book_->btnExport);
    EXPECT_EQ("kept", ReadAll(dir_.File("book.vcf")));

    dialogs_.ExpectOpenFile(target);
    dialogs_.ExpectConfirm(target + " exists already. Replace it?", platform::DialogAnswer::Yes);
    dialogs_.ExpectMessage();
    Click(book_->btnExport);
    EXPECT_EQ(1u, model::ReadAddressCards(ReadAll(dir_.File("book.vcf"))).Entries.size());
}

TEST_F(AddressExchangeTest, AFileThatCannotBeWrittenIsToldNamingIt) {
    Open();
    AddEntry("Ada");
    dialogs_.ExpectOpenFile(QString::fromStdString(dir_.File("no-such-folder/book.vcf")));
    dialogs_.ExpectMessage();
    Click(book_->btnExport);
    ASSERT_FALSE(dialogs_.Prompts().empty());
    const QString told = dialogs_.Prompts().back().text;
    EXPECT_TRUE(told.startsWith("The address book was not written:")) << told.toStdString();
    EXPECT_TRUE(told.contains("no-such-folder")) << told.toStdString();
}

// An export is written as its own new file: a link that leads nowhere is not followed into a
// folder someone else chose, and the file that a link of the user's own leads to keeps being the
// one updated, readable by whom it was but writable by nobody else.
TEST_F(AddressExchangeTest, ExportFollowsOnlyLinksThatLeadToAFileOfTheUsersOwn) {
    Open();
    AddEntry("Ada");
    const std::string link = dir_.File("book.vcf");
    std::filesystem::create_symlink(dir_.File("unmounted/book.vcf"), link);
    dialogs_.ExpectOpenFile(QString::fromStdString(link));
    dialogs_.ExpectMessage();
    Click(book_->btnExport);
    ASSERT_FALSE(dialogs_.Prompts().empty());
    const QString told = dialogs_.Prompts().back().text;
    EXPECT_TRUE(told.startsWith("The address book was not written: " +
                                QString::fromStdString(link) + ": a symbolic link to"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("unmounted/book.vcf, which does not exist")) << told.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir_.File("unmounted")));

    std::filesystem::remove(link);
    std::ofstream(dir_.File("synced.vcf")) << "old";
    std::filesystem::permissions(dir_.File("synced.vcf"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::group_write);
    std::filesystem::create_symlink("synced.vcf", link);
    dialogs_.ExpectOpenFile(QString::fromStdString(link));
    dialogs_.ExpectConfirm({}, platform::DialogAnswer::Yes);
    dialogs_.ExpectMessage();
    Click(book_->btnExport);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(1u, model::ReadAddressCards(ReadAll(dir_.File("synced.vcf"))).Entries.size());
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read,
              std::filesystem::status(dir_.File("synced.vcf")).permissions());
}

struct ImportCase {
    const char* name;
    platform::DialogAnswer answer;
    std::vector<std::string> listed;
    std::string adaTelephone;
};

class AddressImportWindowTest : public AddressExchangeTest,
                                public ::testing::WithParamInterface<ImportCase> {};

TEST_P(AddressImportWindowTest, AStoredNameIsReplacedOnlyWhenTheUserSaysSo) {
    const ImportCase& c = GetParam();
    Open();
    AddEntry("Ada", "stored");
    WriteCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:ada\r\nTEL;TYPE=HOME:from file\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zoë\r\nNOTE:line one\\nline two\r\nEND:VCARD\r\n");
    dialogs_.ExpectOpenFile(QString::fromStdString(dir_.File("in.vcf")));
    dialogs_.ExpectConfirm({}, c.answer);
    if (c.answer != platform::DialogAnswer::Cancel) dialogs_.ExpectMessage();
    Click(book_->btnImport);
    EXPECT_EQ(dialogs_.LastConfirmDefault(), platform::DialogAnswer::No)
        << "Return keeps the stored address";
    EXPECT_EQ(c.listed, ListedNames());
    ASSERT_TRUE(Stored("Ada"));
    EXPECT_EQ(c.adaTelephone, (*Stored("Ada"))[model::atHomeTelephone]);
    if (c.answer == platform::DialogAnswer::Cancel) return;
    EXPECT_EQ("line one\nline two", (*Stored("Zoë"))[model::atNotes]);
    // Saved at once, as after an accept.
    CloseThroughButton();
    Open();
    EXPECT_EQ(c.listed, ListedNames());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AddressImportWindowTest,
    ::testing::Values(ImportCase{"Yes", platform::DialogAnswer::Yes, {"Ada", "Zoë"}, "from file"},
                      ImportCase{"No", platform::DialogAnswer::No, {"Ada", "Zoë"}, "stored"},
                      ImportCase{"Cancel", platform::DialogAnswer::Cancel, {"Ada"}, "stored"}),
    [](const auto& info) { return std::string(info.param.name); });

// A phone's card lists the mobile number first: the home and work numbers still land in their
// fields, and the window's report names the number that found no field.
TEST_F(AddressExchangeTest, APhonesCardFillsHomeAndBusinessAndTellsWhatFoundNoField) {
    Open();
    WriteCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
        "TEL;type=CELL;type=VOICE;type=pref:905-555-1234\r\n"
        "TEL;type=HOME;type=VOICE:905-666-1234\r\nTEL;type=WORK;type=VOICE:905-777-1234\r\n"
        "END:VCARD\r\n");
    dialogs_.ExpectOpenFile(QString::fromStdString(dir_.File("in.vcf")));
    dialogs_.ExpectMessage(
        QStringLiteral("Added: 1.\nSkipped: Ann Lee: TEL 905-555-1234 not kept (no field left "
                       "for it)"));
    Click(book_->btnImport);
    ASSERT_TRUE(Stored("Ann Lee"));
    EXPECT_EQ("905-666-1234", (*Stored("Ann Lee"))[model::atHomeTelephone]);
    EXPECT_EQ("905-777-1234", (*Stored("Ann Lee"))[model::atBusinessTelephone]);
}

TEST_F(AddressExchangeTest, AFileThatIsNoVCardFileIsToldAndChangesNothing) {
    Open();
    AddEntry("Ada");
    for (const auto& [text, why] :
         {std::pair<std::string, std::string>{"BEGIN:VCARD\r\nFN:Bob\r\n",
                                              "the card begun on line 1 is never ended"},
          {"", "the file is empty"},
          {"BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", "it is a calendar (iCalendar) file"}}) {
        WriteCards(text);
        dialogs_.ExpectOpenFile(QString::fromStdString(dir_.File("in.vcf")));
        dialogs_.ExpectMessage();
        Click(book_->btnImport);
        ASSERT_FALSE(dialogs_.Prompts().empty());
        const QString told = dialogs_.Prompts().back().text;
        EXPECT_TRUE(told.contains("in.vcf is not a vCard file: " + QString::fromStdString(why)))
            << told.toStdString();
        EXPECT_EQ(std::vector<std::string>{"Ada"}, ListedNames());
    }
}

}  // namespace
}  // namespace editors_tests
