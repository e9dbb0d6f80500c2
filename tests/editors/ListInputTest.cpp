// The key list's input tracking on a bare list: how often a click or a move runs the window's
// click handler, which the editor windows' own tests see only through what the fields show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "editors/ListInput.h"

namespace editors_tests {
namespace {

// Stands in for an editor window: it watches the list and passes its row changes on.
class ListWindow : public QWidget {
  public:
    ListWindow() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(list);
        list->addItems({"A", "B", "C"});
        list->setCurrentRow(0);
        list->installEventFilter(this);
        connect(list, &QListWidget::currentRowChanged, this,
                [this](int row) { input.RowChanged(row); });
        input.Attach(
            *list, *this, [this] { ++clicks; }, [this] { ++mouseUps; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        input.Filter(watched, event);
        return QWidget::eventFilter(watched, event);
    }

    void Click(int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    QListWidget* list = new QListWidget(this);
    editors::TListInput input;
    int clicks = 0;
    int mouseUps = 0;
};

struct InputCase {
    const char* name;
    std::function<void(ListWindow&)> act;
    int clicks;
    int mouseUps;
};

class ListInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(ListInputTest, RunsTheClickHandlerOnceForEachOfTheUsersClicksAndMoves) {
    ListWindow window;
    window.resize(200, 200);
    window.show();
    QApplication::processEvents();  // lays the entries out

    GetParam().act(window);

    EXPECT_EQ(window.clicks, GetParam().clicks);
    EXPECT_EQ(window.mouseUps, GetParam().mouseUps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListInputTest,
    ::testing::Values(
        InputCase{"ClickOnAnotherRow", [](ListWindow& w) { w.Click(2); }, 1, 1},
        InputCase{"ClickOnTheCurrentRow", [](ListWindow& w) { w.Click(0); }, 1, 1},
        InputCase{"TwoClicksOnTwoRows",
                  [](ListWindow& w) {
                      w.Click(1);
                      w.Click(2);
                  },
                  2, 2},
        InputCase{"RowSetByTheProgram", [](ListWindow& w) { w.list->setCurrentRow(2); }, 0, 0},
        InputCase{"KeyMoveInTheList", [](ListWindow& w) { QTest::keyClick(w.list, Qt::Key_Down); },
                  1, 0},
        InputCase{"RowSetByTheProgramAfterAKeyMove",
                  [](ListWindow& w) {
                      QTest::keyClick(w.list, Qt::Key_Down);
                      w.list->setCurrentRow(0);
                  },
                  1, 0},
        // The move leaves its click behind as taken; the mouse's next press starts afresh.
        InputCase{"ClickOnTheRowAKeyMoveReached",
                  [](ListWindow& w) {
                      QTest::keyClick(w.list, Qt::Key_Down);
                      w.Click(1);
                  },
                  2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editors_tests
