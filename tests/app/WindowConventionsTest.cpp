// The desktop's conventions in the help window, the about box and the message boxes: the bell as
// window icon, Escape closes or cancels, Alt and a caption's letter reach the buttons, a fixed
// dialog offers no maximise button, and the frame is wide enough for the title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "peripheral/aboutbox.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/HelpWindow.h"
#include "platform/gui/Icons.h"
#include "platform/gui/WindowConventions.h"
#include "tests/support/QtKeys.h"

namespace {

bool ShowsTheBell(const QWidget& window) {
    return window.windowIcon().pixmap(32, 32).toImage() ==
           platform::pellmarkIcon().pixmap(32, 32).toImage();
}

// The title's text in the frame's font; the frame needs at least that much room.
int TitleTextWidth(const QWidget& window) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(platform::ShownTitle(window.windowTitle()));
}

void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(AboutBoxConventions, EscapeClosesTheFixedBoxThatFitsItsTitle) {
    QPointer<TAboutBox> box = TAboutBox::ShowNew();
    ASSERT_TRUE(box);
    ShowActive(*box);

    EXPECT_TRUE(ShowsTheBell(*box));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_GT(box->width(), TitleTextWidth(*box));
    EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "a box of fixed size";

    QTest::keyClick(box->btnOK, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(box);
}

TEST(AboutBoxConventions, AltOClosesTheBox) {
    QPointer<TAboutBox> box = TAboutBox::ShowNew();
    ShowActive(*box);
    testing_support::PressAlt(box.data(), Qt::Key_O);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(box);
}

TEST(HelpWindowConventions, AltLettersReachTheButtonsAndEscapeClosesIt) {
    platform::HelpWindow window;
    window.ShowPage(platform::helpPageForContext(4));
    ShowActive(window);
    EXPECT_TRUE(ShowsTheBell(window));
    const QUrl eventsPage = window.Browser->source();

    testing_support::PressAlt(&window, Qt::Key_C);
    EXPECT_EQ(platform::helpContentsPage(), window.Browser->source());
    testing_support::PressAlt(&window, Qt::Key_B);
    EXPECT_EQ(eventsPage, window.Browser->source());

    QTest::keyClick(window.Browser, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

struct MessageBoxCase {
    const char* name;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escapeGives;
};

class MessageBoxTest : public ::testing::TestWithParam<MessageBoxCase> {};

// A box with a one-word text still shows its whole title; Escape gives the cancelling answer.
TEST_P(MessageBoxTest, FitsItsTitleShowsTheBellAndEscapeCancels) {
    const QString title = QStringLiteral("Pellmark - the reminders of a long month");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, box);
        seen = true;
        EXPECT_TRUE(ShowsTheBell(*box));
        EXPECT_GT(box->width(), TitleTextWidth(*box));
        QTest::keyClick(box, Qt::Key_Escape);
    });

    const QMessageBox::StandardButton answer =
        platform::RunMessageBox(QMessageBox::Question, title, QStringLiteral("Sure?"),
                                GetParam().buttons, QMessageBox::Yes);

    EXPECT_TRUE(seen);
    EXPECT_EQ(GetParam().escapeGives, answer);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTest,
    ::testing::Values(MessageBoxCase{"Message", QMessageBox::Ok, QMessageBox::Ok},
                      MessageBoxCase{"Confirmation",
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                     QMessageBox::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// Return in the desktop's question gives the answer its caller named as the default, No for a
// question whose Yes destroys something, Yes for one that asks only.
TEST(ConfirmationTest, ReturnGivesTheDefaultAnswer) {
    for (const platform::DialogAnswer safe :
         {platform::DialogAnswer::No, platform::DialogAnswer::Yes}) {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(nullptr, box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        platform::QtDialogs dialogs;
        EXPECT_EQ(dialogs.Confirm(QStringLiteral("Delete it?"), safe), safe);
    }
}

}  // namespace
