// What the user must hear about a store that opened: a damaged file (what was dropped, and where
// its original bytes are kept), a file that cannot be written, and a file written beside the
// store's own because another program left a file there that could not be merged, at once where
// the program can ask and at the next start where it ended unattended.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "app/ApplicationForms.h"
#include "controller/NoteFile.h"
#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "editors/frmAddress.h"
#include "model/ReminderBlock.h"
#include "platform/Files.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"
#include "tests/support/FaultyFiles.h"

namespace {

namespace fs = std::filesystem;

// A reminder due in a year, which the start-up reads without a word.
std::string ReminderBlock(const std::string& dateText = "Picnic") {
    model::TReminderFields fields;
    fields.NextReminderDate = fields.EventDate = "01/06/2027";
    fields.DateText = dateText;
    fields.EventFrequency = fields.FirstReminder = fields.ReminderFrequency = 0;
    return model::BuildReminderBlock(fields);
}

class StoreNoticesTest : public app_tests::ApplicationFormsTest {
  protected:
    void WriteStore(const std::string& file, const std::string& key) {
        store::TQDB store;
        store.OpenFile(dir_.File(file));
        const std::string block = ReminderBlock();
        store.AddItem(block.data(), static_cast<std::int32_t>(block.size()), key);
        store.Close();
    }
    // Another program puts its own version of the file in place while the program has it open.
    void ReplaceFromOutside(const std::string& file) {
        WriteStore("theirs.qdb", "02/02/2027 Theirs");
        fs::rename(dir_.File("theirs.qdb"), dir_.File(file));
    }
    // Another program leaves a file in its place that is no store file: nothing can be merged.
    void DamageFromOutside(const std::string& file) {
        std::ofstream(dir_.File("theirs.qdb"), std::ios::binary) << "half a file";
        fs::rename(dir_.File("theirs.qdb"), dir_.File(file));
    }
    bool Mentions(const QString& text, const std::string& file) const {
        return text.contains(QString::fromStdString(dir_.File(file)));
    }
};

TEST_F(StoreNoticesTest, ADamagedStoreIsToldOnceNamingItsCopyAndWhatWasDropped) {
    WriteStore("reminder.qdb", "01/06/2027 Picnic");
    std::ofstream(dir_.File("reminder.qdb"), std::ios::binary | std::ios::app) << "trailing";
    dialogs_.ExpectMessage();
    {
        TApplicationForms forms;
        ASSERT_EQ(1u, dialogs_.Prompts().size());
        const QString text = dialogs_.Prompts().front().text;
        const std::string copy = forms.Controller().QDB1.LoadLosses().DamagedCopyPath;
        ASSERT_FALSE(copy.empty());
        EXPECT_TRUE(fs::exists(copy));
        EXPECT_TRUE(Mentions(text, "reminder.qdb")) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(copy))) << text.toStdString();
        EXPECT_TRUE(text.contains("after the index")) << text.toStdString();
        forms.CloseStores();
    }
    // Written back as it loaded: the next start has nothing to say.
    TApplicationForms again;
    EXPECT_EQ(1u, dialogs_.Prompts().size());
}

TEST_F(StoreNoticesTest, AStoreFileThatCannotBeWrittenIsToldAtStart) {
    WriteStore("reminder.qdb", "01/06/2027 Picnic");
    ::chmod(dir_.File("reminder.qdb").c_str(), 0444);
    dialogs_.ExpectMessage();
    TApplicationForms forms;
    ASSERT_EQ(1u, dialogs_.Prompts().size());
    EXPECT_TRUE(Mentions(dialogs_.Prompts().front().text, "reminder.qdb"));
    EXPECT_TRUE(forms.Controller().QDB1.ReadOnly());
    EXPECT_TRUE(forms.Controller().QDB1.FindKey("01/06/2027 Picnic"));
    forms.CloseStores();
}

TEST_F(StoreNoticesTest, AFileWrittenBesideDuringTheRunIsToldOnceNamingBothFiles) {
    TApplicationForms forms;
    store::TQDB& reminders = forms.Controller().QDB1;
    reminders.AddItem("x", 1, "01/06/2026 Picnic");
    DamageFromOutside("reminder.qdb");
    dialogs_.ExpectMessage("WARNING:  About to overwrite");
    dialogs_.ExpectMessage();

    // An editor's save.
    reminders.SaveIndex();
    reminders.Pack();
    QCoreApplication::processEvents();

    ASSERT_EQ(2u, dialogs_.Prompts().size());
    const QString told = dialogs_.Prompts().back().text;
    EXPECT_TRUE(Mentions(told, "reminder.qdb")) << told.toStdString();
    EXPECT_TRUE(Mentions(told, "1.reminder.qdb")) << told.toStdString();
    // Later writes of the run go to the same file beside and are not told again.
    reminders.AddItem("x", 1, "02/06/2026 Walk");
    forms.CloseStores();
    EXPECT_EQ(2u, dialogs_.Prompts().size());
    store::TQDB ours;
    ours.OpenFile(dir_.File("1.reminder.qdb"));
    EXPECT_TRUE(ours.FindKey("02/06/2026 Walk"));
}

// The address book is destroyed when it closes: a report of its save that still waits for the
// event loop must not reach its store afterwards.
TEST_F(StoreNoticesTest, AnAddressBookClosedRightAfterAWriteBesideIsToldOnce) {
    TApplicationForms forms;
    forms.Controller().AddressBook1Click();
    TAddress* book = forms.Forms().AddressBook;
    ASSERT_NE(nullptr, book);
    book->Addresses.AddItem("x", 1, "Ada Lovelace");
    DamageFromOutside("address.qdb");
    dialogs_.ExpectMessage();
    book->Addresses.SaveIndex();
    book->Addresses.Pack();
    delete book;
    QCoreApplication::processEvents();
    ASSERT_EQ(1u, dialogs_.Prompts().size());
    EXPECT_TRUE(Mentions(dialogs_.Prompts().front().text, "1.address.qdb"))
        << dialogs_.Prompts().front().text.toStdString();
    forms.CloseStores();
}

TEST_F(StoreNoticesTest, AWriteBackThatFailedUnattendedIsToldAtTheNextStart) {
    testing_support::FaultyFileSystem files;
    platform::setFileSystemForTesting(&files);
    {
        TApplicationForms forms;
        const std::string block = ReminderBlock();
        forms.Controller().QDB1.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                                        "02/06/2027 Ours");
        // The disk is full for good: the second try fails as well.
        files.FillDiskAfter(0);
        forms.Quiet();
        forms.CloseStores(false);
        EXPECT_TRUE(dialogs_.Prompts().empty());
        files.Heal();
        forms.Controller().QDB1.Discard();
    }
    platform::setFileSystemForTesting(nullptr);
    dialogs_.ExpectMessage();
    TApplicationForms next;
    ASSERT_EQ(1u, dialogs_.Prompts().size());
    EXPECT_TRUE(Mentions(dialogs_.Prompts().front().text, "reminder.qdb"))
        << dialogs_.Prompts().front().text.toStdString();
    next.CloseStores();
}

// Ended by a signal while another program's version waits: merged into the one file, asking
// nothing, and nothing left to tell when the two had nothing in common to disagree on.
TEST_F(StoreNoticesTest, AnUnattendedEndMergesAnOutsideChangeIntoTheFile) {
    {
        TApplicationForms forms;
        const std::string block = ReminderBlock("Ours");
        forms.Controller().QDB1.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                                        "02/06/2027 Ours");
        ReplaceFromOutside("reminder.qdb");
        forms.Quiet();
        forms.CloseStores(false);
        EXPECT_TRUE(dialogs_.Prompts().empty());
    }
    EXPECT_FALSE(fs::exists(dir_.File("1.reminder.qdb")));
    EXPECT_FALSE(fs::exists(dir_.Path() / controller::kNoteFileName));
    store::TQDB merged;
    merged.OpenFile(dir_.File("reminder.qdb"));
    EXPECT_TRUE(merged.FindKey("02/06/2027 Ours"));
    EXPECT_TRUE(merged.FindKey("02/02/2027 Theirs"));
}

// The session ending saves without asking: a reminder that both changed is kept twice and told
// at the next start, and the program goes on with what came in.
TEST_F(StoreNoticesTest, ASaveAtTheSessionsEndNotesWhatBothChanged) {
    WriteStore("reminder.qdb", "01/06/2027 Picnic");
    auto changed = [](char mark) {
        std::string block = ReminderBlock();
        block[block.size() - 2] = mark;  // the alarm time's text
        return block;
    };
    TApplicationForms forms;
    store::TQDB& reminders = forms.Controller().QDB1;
    QSignalSpy followed(&forms.Controller(), &TController::StoreChanged);
    ASSERT_TRUE(reminders.FindKey("01/06/2027 Picnic"));
    const std::string ours = changed('X');
    reminders.ChangeItem(ours.data(), static_cast<std::int32_t>(ours.size()));
    {
        store::TQDB theirs;
        theirs.OpenFile(dir_.File("theirs.qdb"));
        const std::string block = changed('Y');
        theirs.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "01/06/2027 Picnic");
        theirs.Close();
    }
    fs::rename(dir_.File("theirs.qdb"), dir_.File("reminder.qdb"));

    forms.SaveStores();

    EXPECT_TRUE(dialogs_.Prompts().empty());
    const std::vector<std::string> notes = controller::TakeNotes(dir_.Path());
    ASSERT_EQ(1u, notes.size());
    EXPECT_NE(notes[0].find("\"01/06/2027 Picnic (2)\""), std::string::npos) << notes[0];
    EXPECT_TRUE(reminders.FindKey("01/06/2027 Picnic (2)"));
    EXPECT_TRUE(followed.wait(1000));
    forms.CloseStores();
}

class UnattendedBesideTest : public StoreNoticesTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(UnattendedBesideTest, IsToldAtTheNextStart) {
    const std::string file = GetParam();
    {
        TApplicationForms forms;
        store::TQDB& store =
            file == "reminder.qdb" ? forms.Controller().QDB1 : forms.Forms().EventEditor->QDBEvents;
        const std::string block = ReminderBlock();
        store.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "02/06/2027 Ours");
        DamageFromOutside(file);
        // Ended by a signal: nothing may be asked.
        forms.Quiet();
        forms.CloseStores(false);
        EXPECT_TRUE(dialogs_.Prompts().empty());
        EXPECT_TRUE(fs::exists(dir_.Path() / controller::kNoteFileName));
    }
    // The user puts the damaged file out of the way before the next start.
    fs::remove(dir_.File(file));
    dialogs_.ExpectMessage();
    TApplicationForms next;
    ASSERT_EQ(1u, dialogs_.Prompts().size());
    const QString told = dialogs_.Prompts().front().text;
    EXPECT_TRUE(Mentions(told, file)) << told.toStdString();
    EXPECT_TRUE(Mentions(told, "1." + file)) << told.toStdString();
    EXPECT_FALSE(fs::exists(dir_.Path() / controller::kNoteFileName));
    next.CloseStores();
}

INSTANTIATE_TEST_SUITE_P(Stores, UnattendedBesideTest,
                         ::testing::Values("reminder.qdb", "Events.qdb"), [](const auto& info) {
                             return std::string(info.param[0] == 'r' ? "Reminders" : "EventTypes");
                         });

}  // namespace
