// The address book driven as a user drives it: typing, clicks on its buttons and its list.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <set>

#include "settings/ui/Shape.h"
#include "store/QDB.h"
#include "store/QDBErrors.h"
#include "tests/editors/AddressBookFixture.h"

namespace editors_tests {
namespace {

using model::AddressText;

TEST_F(AddressBookTest, AnEmptyBookIsCreatedOnDiskAndBlinksUntilTheFirstAccept) {
    Open();
    EXPECT_TRUE(std::filesystem::exists(dir_.File("address.qdb")));
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_TRUE(book_->Timer1->isActive());
    AddEntry("Ada");
    EXPECT_FALSE(book_->Timer1->isActive());
    EXPECT_FALSE(book_->Shape1->isVisible());
}

TEST_F(AddressBookTest, APasteIntoAFieldCountsAsTyping) {
    Open();
    AddEntry("Ada");
    ASSERT_FALSE(book_->Timer1->isActive());
    QGuiApplication::clipboard()->setText("pasted");
    book_->Edit[model::atHomeFax]->paste();
    EXPECT_TRUE(book_->Timer1->isActive());
}

TEST_F(AddressBookTest, AcceptAddsANewNameAndSelectsIt) {
    Open();
    AddEntry("Zoe", "555 1234");
    AddEntry("Ada", "555 9876");
    EXPECT_EQ((std::vector<std::string>{"Ada", "Zoe"}), ListedNames());
    EXPECT_EQ("Ada", book_->SelectedKey());
    ASSERT_TRUE(Stored("Zoe"));
    EXPECT_EQ("555 1234", (*Stored("Zoe"))[model::atHomeTelephone]);
    EXPECT_EQ("555 9876", book_->Values().Texts[model::atHomeTelephone].toStdString());
}

TEST_F(AddressBookTest, AcceptUnderTheSelectedNameReplacesItsEntry) {
    Open();
    AddEntry("Ada", "old");
    Type(model::atHomeTelephone, "new");
    book_->SetText(model::atNotes, QString::fromUtf8("line one\nzweite Zeile für Ünïcode"));
    EXPECT_TRUE(book_->Timer1->isActive());
    Click(book_->btnAccept);
    EXPECT_EQ(std::vector<std::string>{"Ada"}, ListedNames());
    const auto stored = Stored("Ada");
    ASSERT_TRUE(stored);
    EXPECT_EQ("new", (*stored)[model::atHomeTelephone]);
    EXPECT_EQ("line one\nzweite Zeile für Ünïcode", (*stored)[model::atNotes]);
}

TEST_F(AddressBookTest, RenamingAddsANewEntryAndKeepsTheOld) {
    Open();
    AddEntry("Ada", "555 1234");
    Type(model::atName, "Ada Lovelace");
    Click(book_->btnAccept);
    EXPECT_EQ((std::vector<std::string>{"Ada", "Ada Lovelace"}), ListedNames());
    EXPECT_EQ("Ada Lovelace", book_->SelectedKey());
    ASSERT_TRUE(Stored("Ada"));
    EXPECT_EQ("Ada", (*Stored("Ada"))[model::atName]);
    EXPECT_EQ("555 1234", (*Stored("Ada Lovelace"))[model::atHomeTelephone]);
}

TEST_F(AddressBookTest, ANameAnotherEntryHasInOtherLettersIsRefusedAndNothingStored) {
    Open();
    AddEntry("Ada");
    Click(book_->btnAdd);
    Type(model::atName, "ADA");
    EXPECT_THROW(book_->btnAcceptClick(), store::EQDBIndexError);
    EXPECT_EQ(std::vector<std::string>{"Ada"}, ListedNames());
}

TEST_F(AddressBookTest, AnEmptyNameIsRefusedAndTheTypingStays) {
    Open();
    AddEntry("Ada", "555 1234");
    Type(model::atName, "");
    Type(model::atHomeEmail, "ada@example.org");
    dialogs_.ExpectMessage("No address to add");
    Click(book_->btnAccept);
    EXPECT_EQ("ada@example.org", book_->Edit[model::atHomeEmail]->text().toStdString());
    EXPECT_EQ("555 1234", book_->Edit[model::atHomeTelephone]->text().toStdString());
    EXPECT_EQ("", (*Stored("Ada"))[model::atHomeEmail]);
    EXPECT_EQ(std::vector<std::string>{"Ada"}, ListedNames());
}

TEST_F(AddressBookTest, AnEntryTooLongToStoreIsRefusedNamingTheFieldAndTheTypingStays) {
    Open();
    AddEntry("Ada");
    const QString notes(70000, QLatin1Char('n'));
    book_->SetText(model::atNotes, notes);
    dialogs_.ExpectMessage();
    Click(book_->btnAccept);
    ASSERT_FALSE(dialogs_.Prompts().empty());
    EXPECT_TRUE(dialogs_.Prompts().back().text.contains("notes"));
    EXPECT_EQ(notes, book_->Memo1->toPlainText());
    EXPECT_EQ("", (*Stored("Ada"))[model::atNotes]);
}

struct DeleteCase {
    const char* name;
    int row;
    platform::DialogAnswer answer;
    std::vector<std::string> left;
    std::string selected;
};

class AddressDeleteTest : public AddressBookTest,
                          public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(AddressDeleteTest, DeletesOnlyOnYesAndSelectsTheSamePositionOrTheOneBefore) {
    const DeleteCase& c = GetParam();
    Open();
    for (const char* name : {"Ada", "Bob", "Cyd"}) AddEntry(name);
    ClickRow(c.row);
    const char* names[] = {"Ada", "Bob", "Cyd"};
    dialogs_.ExpectConfirm(
        QStringLiteral("Are you sure you want to delete this item?\n") + names[c.row], c.answer);
    Click(book_->btnDelete);
    EXPECT_EQ(dialogs_.Prompts().back().defaultAnswer, platform::DialogAnswer::No)
        << "Return keeps the entry";
    EXPECT_EQ(c.left, ListedNames());
    EXPECT_EQ(c.selected, book_->SelectedKey());
    EXPECT_EQ(c.selected, book_->Edit[model::atName]->text().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, AddressDeleteTest,
    ::testing::Values(
        DeleteCase{"First", 0, platform::DialogAnswer::Yes, {"Bob", "Cyd"}, "Bob"},
        DeleteCase{"Middle", 1, platform::DialogAnswer::Yes, {"Ada", "Cyd"}, "Cyd"},
        DeleteCase{"LastSelectsTheNewLast", 2, platform::DialogAnswer::Yes, {"Ada", "Bob"}, "Bob"},
        DeleteCase{"NoKeepsIt", 1, platform::DialogAnswer::No, {"Ada", "Bob", "Cyd"}, "Bob"},
        DeleteCase{
            "CancelKeepsIt", 2, platform::DialogAnswer::Cancel, {"Ada", "Bob", "Cyd"}, "Cyd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddressBookTest, DeletingTheOnlyEntryEmptiesTheFields) {
    Open();
    AddEntry("Ada", "555 1234");
    dialogs_.ExpectConfirm("Are you sure you want to delete this item?\nAda",
                           platform::DialogAnswer::Yes);
    Click(book_->btnDelete);
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_EQ("", book_->Edit[model::atHomeTelephone]->text().toStdString());
}

struct AddressCopyCase {
    const char* name;
    AddressText first;
    QPushButton* TAddress::*button;
};

class AddressCopyTest : public AddressBookTest,
                        public ::testing::WithParamInterface<AddressCopyCase> {};

TEST_P(AddressCopyTest, TheAddressCopySkipsEmptyLines) {
    const AddressCopyCase& c = GetParam();
    Open();
    const std::size_t first = c.first;
    book_->PageControl1->setCurrentIndex(first == model::atHomeAddress1 ? 0 : 1);
    Type(AddressText(first), "1 Main Street");
    Type(AddressText(first + 2), "Springfield");
    Type(AddressText(first + 4), "USA");
    Click(book_->*c.button);
    EXPECT_EQ("1 Main Street\nSpringfield\nUSA",
              QGuiApplication::clipboard()->text().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AddressCopyTest,
    ::testing::Values(AddressCopyCase{"Home", model::atHomeAddress1, &TAddress::Button5},
                      AddressCopyCase{"Business", model::atBusinessAddress1, &TAddress::Button6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddressBookTest, EachCopyButtonCopiesItsOwnField) {
    Open();
    const std::pair<AddressText, QPushButton * TAddress::*> cases[] = {
        {model::atHomeEmail, &TAddress::Button1},
        {model::atHomeWebPage, &TAddress::Button2},
        {model::atBusinessEmail, &TAddress::Button3},
        {model::atBusinessWebPage, &TAddress::Button4},
    };
    for (const auto& [field, button] : cases) {
        book_->PageControl1->setCurrentIndex(field < model::atBusinessAddress1 ? 0 : 1);
        const QString text = QStringLiteral("text of field %1").arg(field);
        Type(field, text);
        Click(book_->*button);
        EXPECT_EQ(text, QGuiApplication::clipboard()->text()) << field;
    }
}

TEST_F(AddressBookTest, CancelShowsTheStoredEntryAgain) {
    Open();
    AddEntry("Ada", "555 1234");
    Type(model::atHomeTelephone, "typed");
    Click(book_->SpeedButton5);
    EXPECT_EQ("555 1234", book_->Edit[model::atHomeTelephone]->text().toStdString());
    EXPECT_FALSE(book_->Timer1->isActive());
}

TEST_F(AddressBookTest, ClickingANameShowsItsEntry) {
    Open();
    AddEntry("Ada", "111");
    AddEntry("Bob", "222");
    ClickRow(0);
    EXPECT_EQ("111", book_->Edit[model::atHomeTelephone]->text().toStdString());
    book_->KeyList->setFocus();
    QTest::keyClick(book_->KeyList, Qt::Key_Down);
    EXPECT_EQ("222", book_->Edit[model::atHomeTelephone]->text().toStdString());
}

TEST_F(AddressBookTest, HelpOpensTheAddressBookTopic) {
    Open();
    Click(book_->SpeedButton4);
    EXPECT_EQ(std::vector<int>{6}, help_.contexts);
}

TEST_F(AddressBookTest, ClosingDestroysTheWindowAndTheNextOpeningShowsTheEntries) {
    Open();
    AddEntry("Ada", "555 1234");
    CloseThroughButton();
    EXPECT_TRUE(book_.isNull()) << "the window deleted itself";
    Open();
    EXPECT_EQ(std::vector<std::string>{"Ada"}, ListedNames());
    EXPECT_EQ("555 1234", book_->Edit[model::atHomeTelephone]->text().toStdString());
}

TEST_F(AddressBookTest, EveryControlHasAnAccessibleNameOfItsOwn) {
    Open();
    std::set<QString> names;
    for (QWidget* control : book_->findChildren<QWidget*>()) {
        if (!control->focusPolicy() || control->objectName().isEmpty()) continue;
        if (control->objectName().startsWith("qt_")) continue;
        const QString name = control->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
        EXPECT_TRUE(names.insert(name).second)
            << name.toStdString() << " twice, on " << control->objectName().toStdString();
    }
    EXPECT_EQ("Home Address line 2", book_->Edit[2]->accessibleName().toStdString());
    EXPECT_EQ("Business E-Mail",
              book_->Edit[model::atBusinessEmail]->accessibleName().toStdString());
}

// The child half of the crash test: accepts an entry and is killed at once, leaving the lock
// file and the working files behind. Runs only when the parent starts it.
TEST_F(AddressBookTest, CrashChild) {
    const QByteArray where = qgetenv("PELLMARK_ADDRESS_CRASH_DIR");
    if (where.isEmpty()) GTEST_SKIP() << "started only by AKillAfterAnAcceptLosesNothing";
    std::filesystem::current_path(where.toStdString());
    Open();
    AddEntry("Ada", "555 1234");
    Type(model::atHomeTelephone, "555 0000");
    Click(book_->btnAccept);
    AddEntry("Bob");
    dialogs_.ExpectConfirm("Are you sure you want to delete this item?\nBob",
                           platform::DialogAnswer::Yes);
    Click(book_->btnDelete);
    Click(book_->btnAdd);
    book_->SetText(model::atName, QString::fromUtf8("Zoë"));
    Click(book_->btnAccept);
    std::raise(SIGKILL);
}

TEST_F(AddressBookTest, AKillAfterAnAcceptLosesNothing) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PELLMARK_ADDRESS_CRASH_DIR", QString::fromStdString(dir_.Path().string()));
    child.setProcessEnvironment(environment);
    child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                {"--gtest_filter=AddressBookTest.CrashChild"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(QProcess::CrashExit, child.exitStatus())
        << child.readAllStandardError().toStdString();

    store::TQDB addresses;
    addresses.OpenFile(dir_.File("address.qdb"));
    std::vector<std::string> keys;
    addresses.ListKeys(keys);
    EXPECT_EQ((std::vector<std::string>{"Ada", "Zoë"}), keys);
    ASSERT_TRUE(addresses.FindKey("Ada"));
    std::string block(static_cast<std::size_t>(addresses.ItemSize()), '\0');
    addresses.GetItem(block.data());
    EXPECT_EQ("555 0000", model::ParseAddressBlock(block)[model::atHomeTelephone]);
}

}  // namespace
}  // namespace editors_tests
