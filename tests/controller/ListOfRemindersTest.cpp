// The list-of-reminders window and the drag panel it is made of.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "controller/Dragblot.h"
#include "controller/RemList.h"
#include "controller/fInvisible.h"
#include "tests/controller/ControllerFixture.h"

namespace controller_tests {
namespace {

TEST_F(ControllerTest, ListTakesTheLinesReadFromTodayFile) {
    WriteFile(dir_.File("today.txt"),
              "Today is: 24/12/2026   Reminder set for : 24/12/2026 A\r\none\r\n"
              "Today is: 24/12/2026   Reminder set for : 25/12/2026 B\r\ntwo\r\n");
    ASSERT_TRUE(SetLastWrite(dir_.File("today.txt"), model::EncodeDate(2026, 12, 24) + 0.3));
    StartController();
    forms_.ListOfRems->FormCreate();

    QStringList lines;
    for (int i = 0; i < forms_.ListOfRems->RemList->count(); ++i)
        lines << forms_.ListOfRems->RemList->item(i)->text();
    EXPECT_EQ((QStringList{"Today is: 24/12/2026   Reminder set for : 24/12/2026 A", "one", "  ",
                           "Today is: 24/12/2026   Reminder set for : 25/12/2026 B", "two"}),
              lines);
}

struct ListMenuCase {
    const char* name;
    bool cancel;  // "Cancel this reminder list" rather than "Close"
};

class ListMenuTest : public ControllerTest, public ::testing::WithParamInterface<ListMenuCase> {};

TEST_P(ListMenuTest, BothItemsHideTheWindowAndTheStopItemOnlyCancelDeletesTheFile) {
    WriteFile(dir_.File("today.txt"), "Today is: x\r\n");
    ASSERT_TRUE(SetLastWrite(dir_.File("today.txt"), model::EncodeDate(2026, 12, 24) + 0.3));
    StartController();
    ASSERT_TRUE(controller_->StopAnimation1->isVisible());
    forms_.ListOfRems->show();

    (GetParam().cancel ? forms_.ListOfRems->Cancelthisreminderlist1 : forms_.ListOfRems->Close1)
        ->trigger();

    EXPECT_FALSE(forms_.ListOfRems->isVisible());
    EXPECT_FALSE(controller_->StopAnimation1->isVisible());
    EXPECT_EQ(!GetParam().cancel, std::filesystem::exists(dir_.File("today.txt")));
}

INSTANTIATE_TEST_SUITE_P(Items, ListMenuTest,
                         ::testing::Values(ListMenuCase{"Cancel", true},
                                           ListMenuCase{"Close", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, ListWindowIsBorderlessOnTopAndOfItsSize) {
    CreateWindows();
    const Qt::WindowFlags flags = forms_.ListOfRems->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(QSize(628, 193), forms_.ListOfRems->size());
    EXPECT_EQ(TMoveWho::mwParent, forms_.ListOfRems->blot1->MoveWho);
}

// Presses at `from`, moves to and releases at `to` (panel coordinates as at the press).
void Drag(QWidget* panel, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint origin = panel->mapToGlobal(QPoint(0, 0));
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(local), QPointF(origin + local), b, held, Qt::NoModifier);
        QApplication::sendEvent(panel, &event);
    };
    send(QEvent::MouseButtonPress, from, button, button);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    send(QEvent::MouseMove, to, Qt::NoButton, button);
    send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

// Dragged by its panel and closed, the list comes back where the user left it; Escape closes it
// as its menu's "Close" does.
TEST_F(ControllerTest, ListDraggedAndClosedComesBackWhereItWas) {
    WriteFile(dir_.File("today.txt"), "Today is: x\r\n");
    ASSERT_TRUE(SetLastWrite(dir_.File("today.txt"), model::EncodeDate(2026, 12, 24) + 0.3));
    StartController();
    TfrmListOfRems& list = *forms_.ListOfRems;
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    const QPoint dragged = list.pos() + QPoint(60, -40);

    Drag(list.blot1, QPoint(3, 3), QPoint(63, -37));
    ASSERT_EQ(dragged, list.pos());
    QTest::keyClick(list.RemList, Qt::Key_Escape);
    ASSERT_FALSE(list.isVisible());
    EXPECT_FALSE(controller_->StopAnimation1->isVisible()) << "closed as by its menu";

    list.show();
    EXPECT_EQ(dragged, list.pos());
    list.hide();
}

struct DragCase {
    const char* name;
    TMoveWho moveWho;
    Qt::MouseButton button;
    QPoint shift;
    bool windowMoves;
    bool panelMoves;
};

class DragPanelTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragPanelTest, MovesWhatItIsToldByTheMousesDisplacement) {
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    auto* panel = new TDragPanel(&window);
    panel->setGeometry(20, 30, 100, 80);
    panel->MoveWho = GetParam().moveWho;
    window.show();
    const QPoint windowAt = window.pos();
    const QPoint panelAt = panel->pos();

    Drag(panel, QPoint(10, 10), QPoint(10, 10) + GetParam().shift, GetParam().button);

    EXPECT_EQ(windowAt + (GetParam().windowMoves ? GetParam().shift : QPoint()), window.pos());
    EXPECT_EQ(panelAt + (GetParam().panelMoves ? GetParam().shift : QPoint()), panel->pos());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(panel->isVisible());
}

const DragCase kDragCases[] = {
    {"ParentFollows", TMoveWho::mwParent, Qt::LeftButton, {40, -25}, true, false},
    {"SelfFollows", TMoveWho::mwSelf, Qt::LeftButton, {15, 5}, false, true},
    {"NoneStays", TMoveWho::mwNone, Qt::LeftButton, {40, 40}, false, false},
    {"RightButtonDoesNotDrag", TMoveWho::mwParent, Qt::RightButton, {40, 40}, false, false},
    {"NoMovementNoMove", TMoveWho::mwParent, Qt::LeftButton, {0, 0}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DragPanelTest, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controller_tests
