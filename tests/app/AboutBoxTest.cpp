// The about box and its credits panel: a new box for every request showing the name and the
// build's version, gone once closed; credits that move upward only while they can be seen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "peripheral/aboutbox.h"
#include "peripheral/cbox.h"

namespace {

void deliverDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(AboutBox, ShowsTheProgramsNameAndTheBuildsVersion) {
    QPointer<TAboutBox> box = TAboutBox::ShowNew();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->ProductName->text(), "Pellmark");
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(PellmarkVersion()).hasMatch())
        << PellmarkVersion();
    EXPECT_EQ(PellmarkVersion(), std::string(PELLMARK_VERSION));
    EXPECT_TRUE(box->Version->text().contains(PellmarkVersion()));
    EXPECT_FALSE(box->ProgramIcon->pixmap().isNull());
    box->close();
    deliverDeferredDeletes();
}

TEST(AboutBox, EveryRequestMakesANewBoxThatIsGoneOnceClosed) {
    QPointer<TAboutBox> first = TAboutBox::ShowNew();
    QPointer<TAboutBox> second = TAboutBox::ShowNew();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());

    first->btnOK->click();
    deliverDeferredDeletes();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);

    second->close();
    deliverDeferredDeletes();
    EXPECT_FALSE(second);
}

TEST(AboutBox, CreditsScrollWhileShownAndStopWhenHidden) {
    QPointer<TAboutBox> box = TAboutBox::ShowNew();
    ASSERT_TRUE(box);
    QTimer* timer = box->CreditBox->Timer1;
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), TCreditBox::kStepInterval);
    EXPECT_FALSE(box->CreditBox->Lines().isEmpty());
    box->hide();
    EXPECT_FALSE(timer->isActive());
    box->close();
    deliverDeferredDeletes();
}

// The topmost pixel row that holds text in the panel's picture, or -1.
int firstTextRow(TCreditBox& panel) {
    const QImage image = panel.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) return y;
    return -1;
}

class CreditBoxTest : public ::testing::Test {
  protected:
    CreditBoxTest() {
        panel_.SetLines({"first", "second", "third"});
        panel_.resize(200, 100);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) panel_.Timer1Timer();
    }
    TCreditBox panel_;
};

TEST_F(CreditBoxTest, TextEntersAtTheBottomAndMovesUp) {
    EXPECT_EQ(firstTextRow(panel_), -1);  // still below the bottom edge
    Steps(30);
    const int early = firstTextRow(panel_);
    ASSERT_GE(early, 0);
    Steps(20);
    EXPECT_EQ(firstTextRow(panel_), early - 20);
}

TEST_F(CreditBoxTest, StartsAgainFromTheBottomAfterTheLastLineHasGone) {
    const int lap = panel_.height() + panel_.TextHeight();
    Steps(lap - 1);
    EXPECT_EQ(panel_.Offset(), lap - 1);
    EXPECT_EQ(firstTextRow(panel_), -1);  // every line has left at the top
    Steps(1);
    EXPECT_EQ(panel_.Offset(), 0);
}

TEST_F(CreditBoxTest, NewLinesStartFromTheBottom) {
    Steps(40);
    panel_.SetLines({"other"});
    EXPECT_EQ(panel_.Offset(), 0);
}

TEST_F(CreditBoxTest, RunsOnlyWhileShown) {
    EXPECT_FALSE(panel_.Timer1->isActive());
    panel_.show();
    EXPECT_TRUE(panel_.Timer1->isActive());
    panel_.hide();
    EXPECT_FALSE(panel_.Timer1->isActive());
}

}  // namespace
