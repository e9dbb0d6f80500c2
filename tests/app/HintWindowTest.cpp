// The program's hint window: every control's tip comes up in it, painted maroon with a shadow,
// and goes when the user moves on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "peripheral/HintWindow.h"

namespace {

class HintWindowTest : public ::testing::Test {
  protected:
    HintWindowTest() {
        window_.setToolTip("The window's own hint");
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(withHint_);
        layout->addWidget(withoutHint_);
        withHint_->setToolTip("Copy Address to clipboard.");
        window_.show();
    }
    ~HintWindowTest() override { hints_.Hide(); }

    // The pointer resting on the widget.
    static void Rest(QWidget* widget) {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &event);
    }

    THintFilter& hints_ = InstallHintWindow();
    QWidget window_;
    QPushButton* withHint_ = new QPushButton("COPY", &window_);
    QPushButton* withoutHint_ = new QPushButton("other", &window_);
};

TEST_F(HintWindowTest, AControlsHintComesUpInTheHintWindowPaintedMaroonWithAShadow) {
    Rest(withHint_);
    THintWindow* shown = hints_.Shown();
    ASSERT_NE(nullptr, shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ("Copy Address to clipboard.", shown->Text().toStdString());

    const QImage picture = shown->grab().toImage();
    const int w = picture.width();
    const int h = picture.height();
    const int s = THintWindow::kShadow;
    EXPECT_EQ(THintWindow::PanelColor().rgb(), picture.pixelColor(1, 1).rgb());
    // The shadow lies to the right and below, offset from the panel's top left.
    EXPECT_EQ(0, picture.pixelColor(w - 1, 0).alpha());
    EXPECT_EQ(0, picture.pixelColor(0, h - 1).alpha());
    const QColor shadow = picture.pixelColor(w - 1, h - 1);
    EXPECT_GT(shadow.alpha(), 0);
    EXPECT_LT(shadow.value(), 60);
    EXPECT_EQ(THintWindow::PanelColor().rgb(), picture.pixelColor(w - s - 1, h - s - 1).rgb());
}

TEST_F(HintWindowTest, AControlWithoutAHintShowsItsWindowsHint) {
    Rest(withoutHint_);
    ASSERT_NE(nullptr, hints_.Shown());
    EXPECT_EQ("The window's own hint", hints_.Shown()->Text().toStdString());
}

TEST_F(HintWindowTest, AKeyOrAButtonPressedTakesTheHintAway) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::Leave}) {
        Rest(withHint_);
        ASSERT_NE(nullptr, hints_.Shown());
        if (type == QEvent::KeyPress) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
            QApplication::sendEvent(withHint_, &key);
        } else if (type == QEvent::MouseButtonPress) {
            QMouseEvent press(type, QPointF(2, 2), withHint_->mapToGlobal(QPointF(2, 2)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(withHint_, &press);
        } else {
            QEvent leave(type);
            QApplication::sendEvent(withHint_, &leave);
        }
        EXPECT_EQ(nullptr, hints_.Shown()) << type;
    }
}

TEST_F(HintWindowTest, TheHintGoesAfterAWhile) {
    Rest(withHint_);
    ASSERT_NE(nullptr, hints_.Shown());
    hints_.Shown()->HideTimer().start(0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return hints_.Shown() == nullptr; }, 5000));
}

}  // namespace
