// Changes the program cannot write to a full data folder as it ends are kept in the state folder,
// and the next start names them, with the programs their reminders run, and offers to merge
// them with what the file holds by then.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ApplicationForms.h"
#include "controller/NoteFile.h"
#include "controller/fInvisible.h"
#include "model/ReminderBlock.h"
#include "platform/Files.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"
#include "tests/support/FaultyFiles.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultyFileSystem;

std::string ReminderBlock(const std::string& dateText, const std::string& program) {
    model::TReminderFields fields;
    fields.NextReminderDate = fields.EventDate = "01/06/2027";
    fields.DateText = dateText;
    fields.RunProgram = program;
    fields.EventFrequency = fields.FirstReminder = fields.ReminderFrequency = 0;
    return model::BuildReminderBlock(fields);
}

void AddReminder(store::TQDB& store, const std::string& dateText, const std::string& program) {
    const std::string block = ReminderBlock(dateText, program);
    store.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "01/06/2027 " + dateText);
}

class KeptChangesTest : public app_tests::ApplicationFormsTest {
  protected:
    std::string store_ = dir_.File("reminder.qdb");
    std::string kept_ = dir_.File("state-home/pellmark/changes-reminder.qdb");

    // A run that adds a reminder and ends on a signal with the fault in place; what it left in
    // the note file.
    std::vector<std::string> RunEndingUnattended(
        const std::function<void(FaultyFileSystem&)>& fault) {
        FaultyFileSystem files;
        platform::setFileSystemForTesting(&files);
        {
            TApplicationForms forms;
            AddReminder(forms.Controller().QDB1, "Picnic", "/usr/bin/picnic-horn");
            fault(files);
            forms.Quiet();
            forms.CloseStores(false);
        }
        platform::setFileSystemForTesting(nullptr);
        return controller::TakeNotes(dir_.Path());
    }

    bool Holds(const std::string& dateText) {
        store::TQDB store;
        store.OpenFile(store_);
        const bool found = store.FindKey("01/06/2027 " + dateText);
        store.Discard();
        return found;
    }
};

TEST_F(KeptChangesTest, AFullDataFolderAtAnUnattendedEndingKeepsTheChangesAndSaysWhere) {
    const auto notes =
        RunEndingUnattended([&](FaultyFileSystem& f) { f.FillFolder(dir_.Path().string()); });
    ASSERT_EQ(notes.size(), 1u);
    const std::string& note = notes[0];
    EXPECT_NE(note.find("Pellmark could not write back the file " + store_), std::string::npos)
        << note;
    EXPECT_NE(
        note.find("The drive is full: the folder " + dir_.Path().string() + " has no room left"),
        std::string::npos)
        << note;
    EXPECT_NE(note.find("The changes that could not be written are kept in " + kept_),
              std::string::npos)
        << note;
    EXPECT_TRUE(fs::is_directory(kept_));
    EXPECT_FALSE(Holds("Picnic"));
}

TEST_F(KeptChangesTest, WhenNoFolderTakesThemTheNoteNamesEachFolderTried) {
    const auto notes = RunEndingUnattended([](FaultyFileSystem& f) { f.FillDiskAfter(0); });
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Nor could the changes be kept anywhere else: " +
                            dir_.File("state-home/pellmark") + " (no space left on device); " +
                            dir_.File(".pellmark-state") + " (no space left on device)"),
              std::string::npos)
        << notes[0];
    EXPECT_FALSE(fs::exists(kept_));
}

TEST_F(KeptChangesTest, AnAttendedCloseThatFailsSaysWhereTheChangesAreKept) {
    FaultyFileSystem files;
    platform::setFileSystemForTesting(&files);
    {
        TApplicationForms forms;
        AddReminder(forms.Controller().QDB1, "Picnic", "");
        files.FillFolder(dir_.Path().string());
        dialogs_.ExpectError();
        forms.CloseStores();
        ASSERT_FALSE(dialogs_.Prompts().empty());
        const QString told = dialogs_.Prompts().back().text;
        EXPECT_TRUE(told.contains(
            QString::fromStdString("The changes that could not be written are kept in " + kept_)))
            << told.toStdString();
        // The room comes back before the program ends: the file takes everything, and the
        // keep has done its work.
        files.Heal();
    }
    platform::setFileSystemForTesting(nullptr);
    EXPECT_TRUE(Holds("Picnic"));
    EXPECT_FALSE(fs::exists(kept_));
}

// A store that is not open at the start (the address book's) is opened for the merge alone.
TEST_F(KeptChangesTest, TheAddressBooksChangesAreMergedIntoItsClosedFile) {
    const std::string book = dir_.File("address.qdb");
    {
        FaultyFileSystem files;
        store::TQDB addresses(&files);
        addresses.setKeepFolder(dir_.Path().string());
        addresses.OpenFile(book);
        addresses.AddItem("x", 1, "Ada Lovelace");
        files.FillFolder(dir_.Path().string());
        EXPECT_THROW(addresses.Close(), store::EQDBError);
        addresses.Discard();
    }
    const std::string kept = dir_.File("state-home/pellmark/changes-address.qdb");
    ASSERT_TRUE(fs::is_directory(kept));
    dialogs_.ExpectConfirm({}, platform::DialogAnswer::Yes);
    {
        TApplicationForms forms;
        ASSERT_FALSE(dialogs_.Prompts().empty());
        EXPECT_TRUE(dialogs_.Prompts().back().text.contains("Ada Lovelace"))
            << dialogs_.Prompts().back().text.toStdString();
        EXPECT_FALSE(fs::exists(kept));
        forms.CloseStores();
    }
    store::TQDB addresses;
    addresses.OpenFile(book);
    EXPECT_TRUE(addresses.FindKey("Ada Lovelace"));
    addresses.Discard();
}

class KeptChangesOfferTest : public KeptChangesTest,
                             public ::testing::WithParamInterface<platform::DialogAnswer> {};

TEST_P(KeptChangesOfferTest, NamesThemWithTheirProgramsAndMergesOnYes) {
    RunEndingUnattended([&](FaultyFileSystem& f) { f.FillFolder(dir_.Path().string()); });
    ASSERT_TRUE(fs::is_directory(kept_));
    // Another program adds a reminder of its own before the next start.
    {
        store::TQDB theirs;
        theirs.OpenFile(store_);
        AddReminder(theirs, "Theirs", "");
        theirs.Close();
    }
    const bool yes = GetParam() == platform::DialogAnswer::Yes;
    const QString offer = QString::fromStdString(
        "When Pellmark last ran, it could not write some changes to the file " + store_ +
        ", and kept them in " + kept_ +
        ".\n\nThey add, change or delete:\n    01/06/2027 Picnic\n\nTheir reminders run these "
        "programs:\n    /usr/bin/picnic-horn\n\nMerge them into " +
        store_ + " now? No keeps them aside in " + kept_ +
        ", to be offered again at the next start.");
    dialogs_.ExpectConfirm(offer, GetParam());
    {
        TApplicationForms forms;
        EXPECT_TRUE(dialogs_.AllUsed());
        EXPECT_EQ(forms.Controller().QDB1.FindKey("01/06/2027 Picnic"), yes);
        EXPECT_TRUE(forms.Controller().QDB1.FindKey("01/06/2027 Theirs"));
        EXPECT_EQ(fs::exists(kept_), !yes);
        forms.CloseStores();
    }
    EXPECT_EQ(Holds("Picnic"), yes);
    EXPECT_TRUE(Holds("Theirs"));
    // Kept aside, they are offered again at the next start; merged, nothing more is asked.
    if (!yes) dialogs_.ExpectConfirm(offer, platform::DialogAnswer::No);
    TApplicationForms again;
    EXPECT_TRUE(dialogs_.AllUsed());
    again.CloseStores();
}

INSTANTIATE_TEST_SUITE_P(Answers, KeptChangesOfferTest,
                         ::testing::Values(platform::DialogAnswer::Yes, platform::DialogAnswer::No),
                         [](const auto& info) {
                             return std::string(info.param == platform::DialogAnswer::Yes ? "Yes"
                                                                                          : "No");
                         });

}  // namespace
