// What the windows made at start-up hold while the program sits in the tray: no control that lays
// out its text as it is made (an edit box, a spin box, an editable combo box, a memo), as that
// alone loads the fonts into a program nobody has opened a window of yet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "app/ApplicationForms.h"
#include "model/ReminderBlock.h"
#include "store/QDB.h"
#include "tests/app/ApplicationFormsFixture.h"

namespace {

using app_tests::ApplicationFormsTest;
using ::testing::IsEmpty;

// "window/control" for every text control among the window's children.
std::vector<std::string> TextControls(const QWidget& window) {
    std::vector<std::string> found;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (qobject_cast<const QLineEdit*>(child) || qobject_cast<const QTextEdit*>(child) ||
            qobject_cast<const QPlainTextEdit*>(child))
            found.push_back(window.objectName().toStdString() + "/" +
                            child->objectName().toStdString());
    }
    return found;
}

TEST_F(ApplicationFormsTest, NoWindowMakesATextControlBeforeItIsShown) {
    {
        // A reminder that is not due, so that the editor has one to show (dates that read the same
        // in either order of day and month).
        model::TReminderFields fields;
        fields.DateText = "Picnic";
        fields.EventDate = "09/09/2026";
        fields.NextReminderDate = "08/08/2026";
        fields.EventType = "Outing";
        fields.Description = "In the park";
        const std::string block = model::BuildReminderBlock(fields);
        store::TQDB store;
        store.setFileName(dir_.File("reminder.qdb"));
        store.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                      model::ReminderKey(fields.EventDate, fields.DateText));
    }
    std::vector<QWidget*> windows;
    TApplicationForms forms([&](QWidget& window) { windows.push_back(&window); });
    ASSERT_EQ(10u, windows.size());
    std::vector<std::string> found;
    for (const QWidget* window : windows) {
        const std::vector<std::string> controls = TextControls(*window);
        found.insert(found.end(), controls.begin(), controls.end());
    }
    EXPECT_THAT(found, IsEmpty());
}

// The notice a print puts up measures its bold labels as it is made: it waits for the first print.
TEST_F(ApplicationFormsTest, NoPrintNoticeIsMadeBeforeAPrintStarts) {
    TApplicationForms forms([](QWidget&) {});
    std::vector<std::string> notices;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "frmPrintWait") notices.push_back("frmPrintWait");
    EXPECT_THAT(notices, IsEmpty());
}

}  // namespace
