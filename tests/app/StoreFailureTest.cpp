// A store the program cannot open or write back is told to the user: an error box naming the file
// and the reason, the tray tip naming the stores it runs without, and a file that failed to open
// left exactly as it was at the end of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/ApplicationForms.h"
#include "controller/TrayIcon.h"
#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "platform/Files.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"
#include "tests/support/FaultyFiles.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoreFailureTest : public app_tests::ApplicationFormsTest {
  protected:
    // The error boxes shown so far that name the file.
    int BoxesNaming(const std::string& file) const {
        int n = 0;
        for (const auto& prompt : dialogs_.Prompts())
            if (prompt.kind == testing_support::ScriptedDialogs::Kind::Error &&
                prompt.text.contains(QString::fromStdString(dir_.File(file))))
                ++n;
        return n;
    }
};

struct UnopenableCase {
    const char* name;
    const char* file;
    const char* otherFile;  // opens normally
};

// CTest names the case by its name, not by its bytes.
void PrintTo(const UnopenableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnopenableStoreTest : public StoreFailureTest,
                            public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(UnopenableStoreTest, IsToldOnceNamedInTheTipAndNeverWritten) {
    const std::string bytes = "this is not a store file, and must survive the run\n";
    std::ofstream(dir_.File(GetParam().file), std::ios::binary) << bytes;
    dialogs_.ExpectError();
    {
        TApplicationForms forms;
        EXPECT_EQ(1, BoxesNaming(GetParam().file));
        EXPECT_TRUE(forms.Controller().TrayIcon1->ToolTip().endsWith(QString(" - without ") +
                                                                     GetParam().file))
            << forms.Controller().TrayIcon1->ToolTip().toStdString();
        forms.CloseStores();
    }
    EXPECT_EQ(bytes, ReadAll(dir_.File(GetParam().file)));
    // The other store is opened and written back as usual.
    store::TQDB other;
    other.OpenFile(dir_.File(GetParam().otherFile));
    EXPECT_EQ(0, other.Count());
    EXPECT_TRUE(dialogs_.AllUsed());
}

const UnopenableCase kUnopenable[] = {
    {"Reminders", "reminder.qdb", "Events.qdb"},
    {"EventTypes", "Events.qdb", "reminder.qdb"},
};

INSTANTIATE_TEST_SUITE_P(Stores, UnopenableStoreTest, ::testing::ValuesIn(kUnopenable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFailureTest, WithoutATemporaryDirectoryBothStoresAreReadAndLeftAlone) {
    // Stores from an earlier run; no working file can be made, and reading them needs none
    // (only a change would).
    for (const char* file : {"reminder.qdb", "Events.qdb"}) {
        store::TQDB store;
        store.OpenFile(dir_.File(file));
        store.Close();
    }
    const std::string reminders = ReadAll(dir_.File("reminder.qdb"));
    const std::string events = ReadAll(dir_.File("Events.qdb"));
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string savedTmp = tmpdir ? tmpdir : "";
    ::setenv("TMPDIR", dir_.File("no-such-directory").c_str(), 1);
    {
        TApplicationForms forms;
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
        if (!tmpdir) ::unsetenv("TMPDIR");
        EXPECT_EQ(0, BoxesNaming("reminder.qdb"));
        EXPECT_EQ(0, BoxesNaming("Events.qdb"));
        EXPECT_FALSE(forms.Controller().TrayIcon1->ToolTip().contains(" - without "))
            << forms.Controller().TrayIcon1->ToolTip().toStdString();
        EXPECT_EQ(dir_.File("reminder.qdb"), forms.Controller().QDB1.FileName());
        forms.CloseStores();
    }
    EXPECT_EQ(reminders, ReadAll(dir_.File("reminder.qdb")));
    EXPECT_EQ(events, ReadAll(dir_.File("Events.qdb")));
    EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(StoreFailureTest, AFailedWriteBackAtCloseIsShownNamingTheFile) {
    testing_support::FaultyFileSystem files;
    platform::setFileSystemForTesting(&files);
    {
        TApplicationForms forms;
        forms.Controller().QDB1.AddItem("x", 1, "01/06/2026 Picnic");
        // The store file cannot be put in place.
        files.FailOperation(testing_support::FaultyFileSystem::Op::Rename, 1);
        dialogs_.ExpectError();

        forms.CloseStores();

        EXPECT_EQ(1, BoxesNaming("reminder.qdb"));
        EXPECT_TRUE(dialogs_.AllUsed());
        // Nothing is lost: the store stays open with the reminder in it.
        EXPECT_TRUE(forms.Controller().QDB1.FindKey("01/06/2026 Picnic"));
    }
    platform::setFileSystemForTesting(nullptr);
}

}  // namespace
