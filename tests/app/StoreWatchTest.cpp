// The reminder store's file replaced under the running program (a file-sync program): read again
// when the program holds no unsaved change, both versions kept and told of when it does, and the
// program's own saves taken for nothing of the kind.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/ApplicationForms.h"
#include "controller/fInvisible.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"

namespace {

namespace fs = std::filesystem;

class StoreWatchTest : public app_tests::ApplicationFormsTest {
  protected:
    // Another program puts its own version in place by rename, as a sync program does.
    void ReplaceFromOutside() {
        {
            store::TQDB theirs;
            theirs.OpenFile(dir_.File("theirs.qdb"));
            theirs.AddItem("y", 1, "02/02/2027 Theirs");
            theirs.Close();
        }
        fs::rename(dir_.File("theirs.qdb"), dir_.File("reminder.qdb"));
    }
    bool Mentions(const QString& text, const std::string& file) const {
        return text.contains(QString::fromStdString(dir_.File(file)));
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

TEST_F(StoreWatchTest, WithUnsavedChangesBothVersionsAreKeptAndTold) {
    TApplicationForms forms;
    TController& controller = forms.Controller();
    controller.QDB1.AddItem("x", 1, "01/06/2026 Ours");
    dialogs_.ExpectMessage("WARNING:  About to overwrite");
    dialogs_.ExpectMessage();

    ReplaceFromOutside();

    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs_.Prompts().size() == 2; }, 5000));
    const QString told = dialogs_.Prompts().back().text;
    EXPECT_TRUE(Mentions(told, "reminder.qdb")) << told.toStdString();
    EXPECT_TRUE(Mentions(told, "1.reminder.qdb")) << told.toStdString();
    forms.CloseStores();
    store::TQDB theirs, ours;
    theirs.OpenFile(dir_.File("reminder.qdb"));
    EXPECT_TRUE(theirs.FindKey("02/02/2027 Theirs"));
    EXPECT_FALSE(theirs.FindKey("01/06/2026 Ours"));
    ours.OpenFile(dir_.File("1.reminder.qdb"));
    EXPECT_TRUE(ours.FindKey("01/06/2026 Ours"));
}

TEST_F(StoreWatchTest, TheProgramsOwnSavesAreNoOutsideChange) {
    TApplicationForms forms;
    TController& controller = forms.Controller();
    QSignalSpy changed(&controller, &TController::StoreChanged);
    controller.QDB1.AddItem("x", 1, "01/06/2026 Ours");

    controller.QDB1.SaveIndex();
    controller.QDB1.Pack();

    EXPECT_FALSE(changed.wait(2 * TController::kWatchDelay + 500));
    EXPECT_TRUE(controller.QDB1.FindKey("01/06/2026 Ours"));
    EXPECT_TRUE(dialogs_.Prompts().empty());
    forms.CloseStores();
}

}  // namespace
