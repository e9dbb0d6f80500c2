// Moving through and deleting event types: the delete question and where the selection goes,
// the form-wide keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "tests/editors/EventEditorFixture.h"
#include "tests/support/QtKeys.h"

namespace editors_tests {
namespace {

using platform::DialogAnswer;

const QString kDeleteQuestion = "Are you sure you want to delete this item?";

struct DeleteCase {
    const char* name;
    std::vector<std::string> types;
    int selected;
    DialogAnswer answer;
    std::vector<std::string> left;
    std::string nowSelected;
};

class DeleteTest : public EventEditorTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, AsksThenDeletesAndSelectsTheSameOrPreviousPlace) {
    const DeleteCase& c = GetParam();
    Start();
    for (const std::string& type : c.types) AddType(type, "/sounds/" + type + ".wav");
    ClickEntry(c.selected);
    dialogs_.ExpectConfirm(kDeleteQuestion + "\n" + QString::fromStdString(c.types[c.selected]),
                           c.answer);

    editor_->sbDeleteClick();
    EXPECT_EQ(dialogs_.Prompts().back().defaultAnswer, DialogAnswer::No) << "Return keeps it";

    EXPECT_EQ(ListedNames(), c.left);
    EXPECT_EQ(editor_->QDBEvents.Count(), static_cast<int>(c.left.size()));
    EXPECT_EQ(editor_->SelectedEventKey(), c.nowSelected);
    EXPECT_EQ(editor_->eName->text().toStdString(), c.nowSelected) << "the fields show it";
    const std::string sound = c.nowSelected.empty() ? "" : "/sounds/" + c.nowSelected + ".wav";
    EXPECT_EQ(editor_->eEventSound->text().toStdString(), sound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteTest,
    ::testing::Values(DeleteCase{"Middle", {"A", "B", "C"}, 1, DialogAnswer::Yes, {"A", "C"}, "C"},
                      DeleteCase{"Last", {"A", "B", "C"}, 2, DialogAnswer::Yes, {"A", "B"}, "B"},
                      DeleteCase{"First", {"A", "B", "C"}, 0, DialogAnswer::Yes, {"B", "C"}, "B"},
                      DeleteCase{"Only", {"A"}, 0, DialogAnswer::Yes, {}, ""},
                      DeleteCase{"AnsweredNo", {"A", "B"}, 1, DialogAnswer::No, {"A", "B"}, "B"},
                      DeleteCase{
                          "Cancelled", {"A", "B"}, 0, DialogAnswer::Cancel, {"A", "B"}, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventEditorTest, DeleteAnnouncesNothing) {
    Start();
    AddType("A");
    AddType("B");
    dialogs_.ExpectConfirm({}, DialogAnswer::Yes);

    editor_->sbDeleteClick();

    EXPECT_EQ(AnnouncedTypes(), (std::vector<std::string>{"A", "B"}));
}

void Release(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&target, &release);
}

void Press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &press);
}

void ClickMouse(QWidget& target, QPoint at) {
    const QPointF point(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, target.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }
}

TEST_F(EventEditorTest, MouseClickOnAnEntryShowsItAndEnablesTheButtons) {
    Start();
    for (const char* type : {"A", "B"}) AddType(type, std::string("/sounds/") + type);
    editor_->sbAddClick();
    editor_->resize(600, 300);
    editor_->show();
    QApplication::processEvents();  // lays the list's entries out

    for (int row : {0, 0, 1}) {
        editor_->sbAddClick();
        ClickMouse(*editor_->KeyList->viewport(),
                   editor_->KeyList->visualItemRect(editor_->KeyList->item(row)).center());

        const std::string name = ListedNames()[static_cast<std::size_t>(row)];
        EXPECT_EQ(editor_->eName->text().toStdString(), name);
        EXPECT_EQ(editor_->eEventSound->text().toStdString(), "/sounds/" + name);
        EXPECT_TRUE(editor_->sbAdd->isEnabled()) << "after clicking " << name;
    }
}

TEST_F(EventEditorTest, SelectionMadeByAnotherWindowIsNoClick) {
    Start();
    for (const char* type : {"A", "B"}) AddType(type);
    editor_->sbAddClick();

    editor_->KeyList->setCurrentRow(0);

    EXPECT_TRUE(editor_->eName->text().isEmpty());
    EXPECT_FALSE(editor_->sbAdd->isEnabled());
}

struct MoveCase {
    const char* name;
    int from;
    Qt::Key key;
    std::string to;
};

class KeyboardMoveTest : public EventEditorTest, public ::testing::WithParamInterface<MoveCase> {};

// With no text field focused, the list keys move through the types.
TEST_P(KeyboardMoveTest, KeyOutsideTheTextFieldsMovesTheSelectionAndShowsIt) {
    Start();
    for (const char* type : {"A", "B", "C"}) AddType(type, std::string("/sounds/") + type);
    ClickEntry(GetParam().from);
    editor_->eNameKeyPress();
    editor_->setFocus();

    QTest::keyClick(editor_.get(), GetParam().key);

    EXPECT_EQ(editor_->SelectedEventKey(), GetParam().to);
    EXPECT_EQ(editor_->eEventSound->text().toStdString(), "/sounds/" + GetParam().to);
    EXPECT_FALSE(editor_->Timer1->isActive());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardMoveTest,
                         ::testing::Values(MoveCase{"DownOnLastStays", 2, Qt::Key_Down, "C"},
                                           MoveCase{"UpOnFirstStays", 0, Qt::Key_Up, "A"},
                                           MoveCase{"Down", 0, Qt::Key_Down, "B"},
                                           MoveCase{"Up", 2, Qt::Key_Up, "B"},
                                           MoveCase{"PageUp", 2, Qt::Key_PageUp, "A"},
                                           MoveCase{"PageDown", 0, Qt::Key_PageDown, "C"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new name being typed is not dropped by an arrow or a page key: they stay with the text.
TEST_F(EventEditorTest, ListKeysInTheNameBoxStayWithTheText) {
    Start();
    for (const char* type : {"A", "B", "C"}) AddType(type, std::string("/sounds/") + type);
    ClickEntry(1);
    editor_->eName->setFocus();
    editor_->eName->selectAll();
    QTest::keyClicks(editor_->eName, "Birthday");

    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(editor_->eName, key);

    EXPECT_EQ(editor_->eName->text(), "Birthday");
    EXPECT_EQ(editor_->Name(), "Birthday");
    EXPECT_EQ(editor_->SelectedEventKey(), "B");
    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/B");
    EXPECT_TRUE(editor_->Timer1->isActive()) << "the typing is still unsaved";
}

TEST_F(EventEditorTest, PageKeysInTheListSelectTheEnds) {
    Start();
    for (const char* type : {"A", "B", "C"}) AddType(type, std::string("/sounds/") + type);
    ClickEntry(1);
    editor_->KeyList->setFocus();

    QTest::keyClick(editor_->KeyList, Qt::Key_PageDown);
    EXPECT_EQ(editor_->SelectedEventKey(), "C");
    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/C");
    QTest::keyClick(editor_->KeyList, Qt::Key_PageUp);
    EXPECT_EQ(editor_->SelectedEventKey(), "A");
    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/A");
}

TEST_F(EventEditorTest, ArrowReleasedInTheListIsLeftToTheList) {
    Start();
    for (const char* type : {"A", "B", "C"}) AddType(type);
    ClickEntry(1);
    editor_->KeyList->setFocus();

    Release(*editor_->KeyList, Qt::Key_Down);

    EXPECT_EQ(editor_->SelectedEventKey(), "B");
}

TEST_F(EventEditorTest, ArrowPressedInTheListMovesItAndShowsTheType) {
    Start();
    for (const char* type : {"A", "B", "C"}) AddType(type, std::string("/sounds/") + type);
    ClickEntry(0);
    editor_->sbAddClick();
    editor_->KeyList->setFocus();

    Press(*editor_->KeyList, Qt::Key_Down, Qt::NoModifier);
    Release(*editor_->KeyList, Qt::Key_Down);

    EXPECT_EQ(editor_->SelectedEventKey(), "B");
    EXPECT_EQ(editor_->eEventSound->text(), "/sounds/B");
    EXPECT_TRUE(editor_->sbAdd->isEnabled()) << "a move inside the list is a list click";
    editor_->sbAddClick();
    editor_->KeyList->setCurrentRow(2);  // another window's lookup, after the key went up
    EXPECT_FALSE(editor_->sbAdd->isEnabled());
}

TEST_F(EventEditorTest, KeyboardMovesDoNotEnableAddAndDelete) {
    Start();
    for (const char* type : {"A", "B"}) AddType(type);
    editor_->sbAddClick();
    editor_->setFocus();

    QTest::keyClick(editor_.get(), Qt::Key_PageDown);

    EXPECT_EQ(editor_->SelectedEventKey(), "B");
    EXPECT_FALSE(editor_->sbAdd->isEnabled());
}

// The desktop's keys: Alt and a caption's letter reach the buttons and the name box, Escape closes
// the window.
TEST_F(EventEditorTest, AltLettersReachTheButtonsAndEscapeCloses) {
    Start();
    AddType("A", "/sounds/a");
    editor_->show();
    editor_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor_.get()));
    editor_->KeyList->setFocus();

    testing_support::PressAlt(editor_->KeyList, Qt::Key_A);
    EXPECT_TRUE(editor_->eName->text().isEmpty()) << "Add";
    EXPECT_FALSE(editor_->sbAdd->isEnabled());
    testing_support::PressAlt(editor_->KeyList, Qt::Key_N);
    ASSERT_EQ(editor_->focusWidget(), editor_->eName);
    QTest::keyClicks(editor_->eName, "B");
    testing_support::PressAlt(editor_->eName, Qt::Key_C);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A", "B"})) << "Accept";
    testing_support::PressAlt(editor_->eName, Qt::Key_H);
    EXPECT_EQ(help_.contexts, std::vector<int>{4});

    QTest::keyClick(editor_->eName, Qt::Key_Escape);
    EXPECT_FALSE(editor_->isVisible());
}

TEST_F(EventEditorTest, CtrlKeypadZeroStartsANewType) {
    Start();
    AddType("A", "/sounds/a");
    editor_->KeyList->setFocus();

    Press(*editor_->KeyList, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);

    EXPECT_TRUE(editor_->eName->text().isEmpty());
    EXPECT_TRUE(editor_->eEventSound->text().isEmpty());
    EXPECT_FALSE(editor_->sbAdd->isEnabled());
    EXPECT_EQ(editor_->focusWidget(), editor_->eName);
}

// The key passes the name box and its parents on the way; the question comes once.
TEST_F(EventEditorTest, CtrlKeypadDecimalAsksOnceToDelete) {
    Start();
    AddType("A");
    editor_->eName->setFocus();
    dialogs_.ExpectConfirm(kDeleteQuestion + "\nA", DialogAnswer::Yes);

    Press(*editor_->eName, Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier);

    EXPECT_TRUE(ListedNames().empty());
    EXPECT_EQ(dialogs_.Prompts().size(), 1u);
}

TEST_F(EventEditorTest, KeypadKeysWithOtherModifiersDoNothing) {
    Start();
    AddType("A");
    editor_->KeyList->setFocus();

    Press(*editor_->KeyList, Qt::Key_0,
          Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    Press(*editor_->KeyList, Qt::Key_0, Qt::ControlModifier);  // the 0 above the letters

    EXPECT_EQ(editor_->eName->text(), "A");
    EXPECT_TRUE(dialogs_.Prompts().empty());
}

}  // namespace
}  // namespace editors_tests
