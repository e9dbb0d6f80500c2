// The help book: every help context and the contents lead to a real page with its title, the
// pages' links all lead somewhere, and the help window is one reusable, non-modal window whose
// Contents and Back buttons work.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include "platform/gui/HelpViewer.h"
#include "platform/gui/HelpWindow.h"
#include "platform/gui/Resources.h"

namespace {

QString pageText(const QUrl& page) {
    QFile file(":" + page.path());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString pageTitle(const QString& html) {
    auto match = QRegularExpression("<title>([^<]*)</title>").match(html);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

struct ContextCase {
    int context;
    const char* title;
};

// CTest names the case by its context, not by its bytes.
void PrintTo(const ContextCase& c, std::ostream* os) {
    *os << "context " << c.context;
}

class HelpContextTest : public ::testing::TestWithParam<ContextCase> {
  protected:
    void SetUp() override { platform::ensureResources(); }
};

TEST_P(HelpContextTest, LeadsToAPageWithItsTitle) {
    const QUrl page = platform::helpPageForContext(GetParam().context);
    const QString html = pageText(page);
    ASSERT_FALSE(html.isEmpty()) << page.toString().toStdString();
    EXPECT_EQ(pageTitle(html).toStdString(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, HelpContextTest,
    ::testing::Values(ContextCase{2, "The monthly calendar"}, ContextCase{3, "Entering reminders"},
                      ContextCase{4, "Event types"}, ContextCase{5, "Options"},
                      ContextCase{6, "The address book"},
                      // Unknown numbers fall back to the contents.
                      ContextCase{0, "Pellmark Help"}, ContextCase{1, "Pellmark Help"},
                      ContextCase{7, "Pellmark Help"}, ContextCase{-3, "Pellmark Help"}));

TEST(HelpBook, ContentsPageHasItsTitle) {
    platform::ensureResources();
    EXPECT_EQ(pageTitle(pageText(platform::helpContentsPage())), "Pellmark Help");
}

TEST(HelpBook, EveryPageHasATitleAndEveryLinkLeadsToAPageAndPlace) {
    platform::ensureResources();
    const QStringList pages = QDir(":/help").entryList({"*.html"});
    ASSERT_GE(pages.size(), 6);
    QRegularExpression link("href=\"([^\"#]*)(?:#([^\"]*))?\"");
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString html = pageText(QUrl("qrc:/help/" + page));
        EXPECT_FALSE(pageTitle(html).isEmpty());
        // The desktop this runs on is never called by another system's name.
        EXPECT_FALSE(html.contains(QRegularExpression("\\bWindows\\b")));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            auto match = it.next();
            const QString target = match.captured(1).isEmpty() ? page : match.captured(1);
            SCOPED_TRACE(match.captured(0).toStdString());
            const QString targetHtml = pageText(QUrl("qrc:/help/" + target));
            ASSERT_FALSE(targetHtml.isEmpty());
            if (!match.captured(2).isEmpty()) {
                EXPECT_TRUE(targetHtml.contains("name=\"" + match.captured(2) + "\""));
            }
        }
    }
}

platform::HelpWindow* openHelpWindow() {
    platform::HelpWindow* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<platform::HelpWindow*>(widget)) {
            EXPECT_EQ(found, nullptr) << "more than one help window";
            found = window;
        }
    }
    return found;
}

class HelpWindowTest : public ::testing::Test {
  protected:
    void TearDown() override { delete openHelpWindow(); }
};

TEST_F(HelpWindowTest, ShowsTheContextPageInOneReusedWindow) {
    platform::helpViewer().ShowContext(4);
    platform::HelpWindow* window = openHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->Browser->source(), platform::helpPageForContext(4));
    EXPECT_TRUE(window->windowTitle().contains("Event types"));

    platform::helpViewer().ShowContents();
    EXPECT_EQ(openHelpWindow(), window);
    EXPECT_EQ(window->Browser->source(), platform::helpContentsPage());
    EXPECT_EQ(window->windowTitle(), "Pellmark Help");
}

TEST_F(HelpWindowTest, BackReturnsToThePreviousPageAndContentsToTheStart) {
    platform::helpViewer().ShowContext(2);
    platform::HelpWindow* window = openHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->btnBack->isEnabled());

    window->Browser->setSource(QUrl("qrc:/help/events.html"));
    ASSERT_TRUE(window->btnBack->isEnabled());
    window->btnBack->click();
    EXPECT_EQ(window->Browser->source(), platform::helpPageForContext(2));

    window->btnContents->click();
    EXPECT_EQ(window->Browser->source(), platform::helpContentsPage());
    EXPECT_TRUE(window->Browser->toPlainText().contains("Contents"));
}

TEST_F(HelpWindowTest, AskingForThePageShownAddsNoBackStep) {
    platform::helpViewer().ShowContext(5);
    platform::helpViewer().ShowContext(5);
    platform::HelpWindow* window = openHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->btnBack->isEnabled());
}

}  // namespace
