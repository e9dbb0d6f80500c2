// The application object's share of start-up: the ten windows in their order, each step guarded
// so that a failure is reported and start-up goes on, and exceptions kept from Qt's event loop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "app/ApplicationForms.h"
#include "app/PellmarkApplication.h"
#include "controller/fInvisible.h"
#include "editors/Events.h"
#include "platform/Exception.h"
#include "platform/Launcher.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"
#include "tests/support/QtScriptedDialogs.h"

namespace {

using app_tests::ApplicationFormsTest;

TEST_F(ApplicationFormsTest, CreatesTheTenWindowsInTheirOrder) {
    std::vector<std::string> order;
    {
        TApplicationForms forms([&](QWidget& w) { order.push_back(w.metaObject()->className()); });
        EXPECT_TRUE(forms.Controller().isHidden());
        EXPECT_EQ(forms.Forms().Controller, &forms.Controller());
    }
    const std::vector<std::string> expected = {
        "TController", "TfrmOptions",    "TfrmEventEditor", "TfrmPickADate", "TfrmDatabase",
        "TDetailForm", "TfrmListOfRems", "TfrmCalendar",    "TfrmAlarm",     "TfrmQueuedAlarms"};
    EXPECT_EQ(expected, order);
}

TEST_F(ApplicationFormsTest, AFailingStartUpStepIsReportedAndTheRestStillStarts) {
    // A today.txt of today that cannot be read: the controller's step fails half-way.
    std::filesystem::create_directory(dir_.File("today.txt"));
    dialogs_.ExpectError();
    std::vector<std::string> order;
    {
        TApplicationForms forms([&](QWidget& w) { order.push_back(w.metaObject()->className()); });
        // What the failing step did before the error stays done.
        EXPECT_TRUE(forms.Controller().Timer1->isActive());
        EXPECT_FALSE(forms.Controller().State.TodayFileLoaded);
    }
    ASSERT_FALSE(dialogs_.Prompts().empty());
    EXPECT_TRUE(dialogs_.Prompts().front().text.endsWith("."))
        << dialogs_.Prompts().front().text.toStdString();
    EXPECT_EQ(10u, order.size());
    // Destroying the forms wrote the store back as a valid, empty store.
    store::TQDB reopened;
    reopened.setFileName(dir_.File("reminder.qdb"));
    EXPECT_FALSE(reopened.FileName().empty());
    EXPECT_EQ(0, reopened.Count());
}

TEST_F(ApplicationFormsTest, SavingTheStoresPutsWhatWasAddedIntoTheFilesWhileTheyStayOpen) {
    TApplicationForms forms;
    const std::string block(13, '\0');
    forms.Controller().QDB1.AddItem(block.data(), 13, "01/06/2026 Picnic");
    forms.Forms().EventEditor->QDBEvents.AddItem(block.data(), 3, "Outing");

    forms.SaveStores();

    EXPECT_FALSE(forms.Controller().QDB1.FileName().empty());
    // The files as they are on disk now, read through copies (the stores hold their files).
    const std::pair<const char*, const char*> saved[] = {{"reminder.qdb", "01/06/2026 Picnic"},
                                                         {"Events.qdb", "Outing"}};
    for (const auto& [file, key] : saved) {
        SCOPED_TRACE(file);
        std::filesystem::copy_file(dir_.File(file), dir_.File(std::string("copy-") + file));
        store::TQDB copy;
        copy.setFileName(dir_.File(std::string("copy-") + file));
        EXPECT_TRUE(copy.FindKey(key));
    }
}

TEST(RunGuarded, AnExceptionBecomesTheErrorBoxAndGoesNoFurther) {
    testing_support::ScriptedDialogs dialogs;
    dialogs.ExpectError("Cannot open the file.");
    QObject sender;
    const bool ran =
        RunGuarded(&sender, [] { throw platform::EInOutError("Cannot open the file"); });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_TRUE(RunGuarded(&sender, [] {}));
}

}  // namespace
