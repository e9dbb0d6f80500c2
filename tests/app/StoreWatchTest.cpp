// The reminder store's file changed under the running program (a file-sync program): merged with
// what the program holds into the one file, a reminder both changed kept twice and told, a
// damaged file read again once it has settled and never written over, and the program's own
// saves, or a file touched without a change, taken for nothing of the kind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/ApplicationForms.h"
#include "controller/fInvisible.h"
#include "editors/frmAddress.h"
#include "model/AddressBlock.h"
#include "model/ReminderBlock.h"
#include "model/ReminderMerge.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tests/app/ApplicationFormsFixture.h"

namespace {

namespace fs = std::filesystem;

// A reminder of the event on 1 June 2027, with its description.
std::string ReminderBlock(const std::string& dateText, const std::string& description = {}) {
    model::TReminderFields fields;
    fields.NextReminderDate = fields.EventDate = "01/06/2027";
    fields.DateText = dateText;
    fields.Description = description;
    fields.EventFrequency = fields.FirstReminder = fields.ReminderFrequency = 0;
    return model::BuildReminderBlock(fields);
}
constexpr const char* kAnna = "01/06/2027 Anna";

class StoreWatchTest : public app_tests::ApplicationFormsTest {
  protected:
    void WriteStore(const std::string& file,
                    const std::vector<std::pair<std::string, std::string>>& items) {
        store::TQDB theirs;
        theirs.OpenFile(dir_.File(file));
        for (const auto& [key, bytes] : items)
            theirs.AddItem(bytes.data(), static_cast<std::int32_t>(bytes.size()), key);
        theirs.Close();
    }
    // Another program puts its own version in place by rename, as a sync program does.
    void ReplaceFromOutside(const std::vector<std::pair<std::string, std::string>>& items = {
                                {"02/02/2027 Theirs", "y"}}) {
        WriteStore("theirs.qdb", items);
        fs::rename(dir_.File("theirs.qdb"), dir_.File("reminder.qdb"));
    }
    void DamageFromOutside() {
        std::ofstream(dir_.File("theirs.qdb"), std::ios::binary) << "half a file";
        fs::rename(dir_.File("theirs.qdb"), dir_.File("reminder.qdb"));
    }
    // What reminder.qdb holds on disk now, read beside the running program.
    std::string OnDisk(const std::string& key) const {
        store::StoreSnapshot file(dir_.File("reminder.qdb"));
        std::int32_t i = 0;
        return file.Find(key, i) ? std::string(file.Item(i)) : std::string("(none)");
    }
    bool Mentions(const QString& text, const std::string& what) const {
        return text.contains(QString::fromStdString(what));
    }
};

TEST_F(StoreWatchTest, WithNothingUnsavedTheReplacedFileIsReadAgain) {
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);

    ReplaceFromOutside();

    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(1, changed.count());
    EXPECT_TRUE(controller.QDB1.FindKey("02/02/2027 Theirs"));
    EXPECT_TRUE(dialogs_.Prompts().empty());
    forms.CloseStores();
    EXPECT_FALSE(fs::exists(dir_.File("1.reminder.qdb")));
}

// The store kept as a link into a synced folder: the sync program replaces the file the link
// leads to, in that folder, and the running program reads it all the same.
TEST_F(StoreWatchTest, AStoreLinkedIntoAnotherFolderIsWatchedWhereItsFileIs) {
    fs::create_directory(dir_.File("synced"));
    WriteStore("synced/reminder.qdb", {});
    fs::create_symlink(dir_.File("synced/reminder.qdb"), dir_.File("reminder.qdb"));
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);

    for (const char* text : {"Theirs", "Later"}) {
        const std::string key = std::string("01/06/2027 ") + text;
        WriteStore("synced/theirs.qdb", {{key, ReminderBlock(text)}});
        fs::rename(dir_.File("synced/theirs.qdb"), dir_.File("synced/reminder.qdb"));
        ASSERT_TRUE(changed.wait(5000)) << key;
        EXPECT_TRUE(controller.QDB1.FindKey(key)) << key;
    }
    EXPECT_TRUE(fs::is_symlink(dir_.File("reminder.qdb")));
    forms.CloseStores();
}

// The file replaced by rename while a change is held unsaved: one file holds both sides, written
// at once, and nobody is asked anything as the two changed nothing alike.
TEST_F(StoreWatchTest, WithAnUnsavedChangeBothSidesEndUpInTheOneFile) {
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);
    controller.QDB1.AddItem("x", 1, "01/06/2026 Ours");

    ReplaceFromOutside();

    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(OnDisk("01/06/2026 Ours"), "x");
    EXPECT_EQ(OnDisk("02/02/2027 Theirs"), "y");
    EXPECT_FALSE(controller.QDB1.Changed());
    EXPECT_TRUE(controller.QDB1.FindKey("02/02/2027 Theirs"));
    EXPECT_TRUE(dialogs_.Prompts().empty());
    forms.CloseStores();
    EXPECT_FALSE(fs::exists(dir_.File("1.reminder.qdb")));
}

// Changed here (unsaved) and elsewhere: ours under its key, theirs beside it under a date text
// of its own that says where it comes from, in the one file, and the user told of both once.
TEST_F(StoreWatchTest, AReminderChangedOnBothSidesIsKeptTwiceAndToldOnce) {
    WriteStore("reminder.qdb", {{kAnna, ReminderBlock("Anna", "Cake")}});
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);
    const std::string ours = ReminderBlock("Anna", "Flowers");
    ASSERT_TRUE(controller.QDB1.FindKey(kAnna));
    controller.QDB1.ChangeItem(ours.data(), static_cast<std::int32_t>(ours.size()));
    dialogs_.ExpectMessage();

    ReplaceFromOutside({{kAnna, ReminderBlock("Anna", "Candles")}});

    ASSERT_TRUE(changed.wait(5000));
    ASSERT_EQ(1u, dialogs_.Prompts().size());
    const QString told = dialogs_.Prompts().front().text;
    EXPECT_TRUE(Mentions(told, dir_.File("reminder.qdb"))) << told.toStdString();
    EXPECT_TRUE(Mentions(told, "\"01/06/2027 Anna\"")) << told.toStdString();
    EXPECT_TRUE(Mentions(told, "\"01/06/2027 Anna (2)\"")) << told.toStdString();
    EXPECT_EQ(OnDisk(kAnna), ours);
    const model::TReminderFields apart = model::ParseReminderFields(OnDisk("01/06/2027 Anna (2)"));
    EXPECT_EQ(apart.DateText, "Anna (2)");
    EXPECT_EQ(apart.Description, std::string(model::kChangedElsewhere) + "\r\nCandles");
    forms.CloseStores();
    EXPECT_FALSE(fs::exists(dir_.File("1.reminder.qdb")));
    EXPECT_EQ(1u, dialogs_.Prompts().size());
}

// A file that reads as damaged right after the change is left alone until it has settled; then,
// still damaged, it is not written over: the program's version goes beside it, and its
// reminders go on meanwhile.
TEST_F(StoreWatchTest, AFileThatStaysDamagedIsNeverWrittenOver) {
    TApplicationForms forms;
    TController& controller = forms.Controller();
    controller.QDB1.AddItem("x", 1, "01/06/2026 Ours");
    dialogs_.ExpectMessage();

    DamageFromOutside();

    QTest::qWait(2 * TController::kWatchDelay);
    EXPECT_TRUE(dialogs_.Prompts().empty()) << "not told before it settled";
    EXPECT_FALSE(fs::exists(dir_.File("1.reminder.qdb")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs_.Prompts().size() == 1; },
                                TController::kSettleDelay + 3000));
    const QString told = dialogs_.Prompts().front().text;
    EXPECT_TRUE(Mentions(told, dir_.File("reminder.qdb"))) << told.toStdString();
    EXPECT_TRUE(Mentions(told, dir_.File("1.reminder.qdb"))) << told.toStdString();
    EXPECT_TRUE(controller.QDB1.FindKey("01/06/2026 Ours"));
    forms.CloseStores();
    std::ifstream damaged(dir_.File("reminder.qdb"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(damaged), {}), "half a file");
    store::TQDB beside;
    beside.OpenFile(dir_.File("1.reminder.qdb"));
    EXPECT_TRUE(beside.FindKey("01/06/2026 Ours"));
    EXPECT_EQ(1u, dialogs_.Prompts().size());
}

// Half-written when first looked at, whole a moment later: merged, with nothing beside.
TEST_F(StoreWatchTest, AFileDamagedOnlyWhileBeingWrittenIsMergedOnceWhole) {
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);
    controller.QDB1.AddItem("x", 1, "01/06/2026 Ours");

    DamageFromOutside();
    QTest::qWait(2 * TController::kWatchDelay);
    ReplaceFromOutside();

    ASSERT_TRUE(changed.wait(TController::kSettleDelay + 3000));
    EXPECT_EQ(OnDisk("01/06/2026 Ours"), "x");
    EXPECT_EQ(OnDisk("02/02/2027 Theirs"), "y");
    EXPECT_TRUE(dialogs_.Prompts().empty());
    forms.CloseStores();
    EXPECT_FALSE(fs::exists(dir_.File("1.reminder.qdb")));
}

// An edit in place that puts the size and the modification time back still shows in the change
// time.
TEST_F(StoreWatchTest, AnEditInPlaceThatKeepsSizeAndTimeIsNoticed) {
    WriteStore("reminder.qdb", {{"01/06/2027 Aaaaa", ReminderBlock("Aaaaa")}});
    WriteStore("theirs.qdb", {{"01/06/2027 Bbbbb", ReminderBlock("Bbbbb")}});
    std::ifstream in(dir_.File("theirs.qdb"), std::ios::binary);
    const std::string theirs(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(theirs.size(), fs::file_size(dir_.File("reminder.qdb")));
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);
    struct stat before {};
    ASSERT_EQ(0, ::stat(dir_.File("reminder.qdb").c_str(), &before));

    std::ofstream(dir_.File("reminder.qdb"), std::ios::binary | std::ios::in) << theirs;
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, dir_.File("reminder.qdb").c_str(), times, 0));

    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(controller.QDB1.FindKey("01/06/2027 Bbbbb"));
    EXPECT_FALSE(controller.QDB1.FindKey("01/06/2027 Aaaaa"));
    forms.CloseStores();
}

TEST_F(StoreWatchTest, TheProgramsOwnSavesAndATouchAreNoOutsideChange) {
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);
    controller.QDB1.AddItem("x", 1, "01/06/2026 Ours");

    controller.QDB1.SaveIndex();
    controller.QDB1.Pack();
    EXPECT_FALSE(changed.wait(2 * TController::kWatchDelay + 500));
    // Written again with the same bytes (a sync program that fetched our own save).
    std::ifstream in(dir_.File("reminder.qdb"), std::ios::binary);
    const std::string same(std::istreambuf_iterator<char>(in), {});
    std::ofstream(dir_.File("copy.qdb"), std::ios::binary) << same;
    fs::rename(dir_.File("copy.qdb"), dir_.File("reminder.qdb"));

    EXPECT_FALSE(changed.wait(2 * TController::kWatchDelay + 500));
    EXPECT_TRUE(controller.QDB1.FindKey("01/06/2026 Ours"));
    EXPECT_TRUE(dialogs_.Prompts().empty());
    forms.CloseStores();
}

// The address book is watched as the reminder store is: an entry another program added shows
// in its list without a restart, and the one being looked at stays selected.
TEST_F(StoreWatchTest, TheAddressBookShowsWhatCameInFromOutside) {
    auto entry = [](const std::string& name) {
        model::TAddressTexts texts;
        texts[model::atName] = name;
        return std::make_pair(name, model::BuildAddressBlock(texts));
    };
    WriteStore("address.qdb", {entry("Ada Lovelace")});
    TApplicationForms forms;
    forms.Controller().AddressBook1Click();
    TAddress* book = forms.Forms().AddressBook;
    ASSERT_NE(nullptr, book);
    ASSERT_EQ(book->Values().Keys, std::vector<std::string>{"Ada Lovelace"});
    ASSERT_EQ(book->Values().Row, 0);

    WriteStore("theirs.qdb", {entry("Ada Lovelace"), entry("Charles Babbage")});
    fs::rename(dir_.File("theirs.qdb"), dir_.File("address.qdb"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return book->Values().Keys.size() == 2; }, 5000));
    EXPECT_EQ(book->Values().Keys[1], "Charles Babbage");
    EXPECT_EQ(book->Values().Row, 0);
    EXPECT_TRUE(dialogs_.Prompts().empty());
    forms.CloseStores();
}

}  // namespace
