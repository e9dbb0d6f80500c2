// The options dialog as the desktop's keys and its date-style list reach it: opening the list
// shows the current format highlighted and changes nothing, picking that same format changes
// nothing, Alt letters reach the main buttons and pages, Escape closes the dialog.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "platform/gui/Icons.h"
#include "tests/settings_ui/OptionsFixture.h"
#include "tests/support/QtKeys.h"

namespace settings_ui_tests {
namespace {

class OptionsKeysTest : public OptionsTest {
  protected:
    // The dialog shown and active, on its "General Setup" page.
    void ShowGeneralPage() {
        options_->show();
        options_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(options_.get()));
        options_->PageControl1->setCurrentWidget(options_->TabSheet3);
    }
};

TEST_F(OptionsKeysTest, OpeningTheDateListHighlightsTheCurrentFormatAndChangesNothing) {
    Store("TheDateFormat", std::string("yyyy-mm-dd"));
    options_ = NextStart();
    ShowGeneralPage();
    QComboBox& list = *options_->cboDateType;

    list.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.view()->window()));
    EXPECT_EQ("yyyy-mm-dd", list.view()->currentIndex().data().toString());
    QTest::keyClick(list.view(), Qt::Key_Escape);
    EXPECT_FALSE(list.view()->isVisible());
    EXPECT_TRUE(options_->isVisible()) << "Escape closes the open list, not the dialog";
    EXPECT_FALSE(options_->btnSaveChanges->isEnabled()) << "opened and closed";

    list.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.view()->window()));
    QTest::keyClick(list.view(), Qt::Key_Return);
    EXPECT_EQ("yyyy-mm-dd", list.currentText());
    EXPECT_FALSE(options_->btnSaveChanges->isEnabled()) << "the current format picked again";

    list.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.view()->window()));
    QTest::keyClick(list.view(), Qt::Key_Down);
    QTest::keyClick(list.view(), Qt::Key_Return);
    EXPECT_EQ("dd-mm-yyyy", list.currentText());
    EXPECT_EQ("dd-mm-yyyy", options_->Values.TheDateFormat);
    EXPECT_TRUE(options_->btnSaveChanges->isEnabled());
    options_->hide();
}

TEST_F(OptionsKeysTest, AltLettersReachThePagesAndButtonsAndEscapeCloses) {
    ShowGeneralPage();
    QTest::keyClick(options_.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(options_->TabSheet1, options_->PageControl1->currentWidget());
    QTest::keyClick(options_.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(options_->TabSheet2, options_->PageControl1->currentWidget());
    testing_support::PressAlt(options_.get(), Qt::Key_H);
    EXPECT_EQ(std::vector<int>{5}, help_.contexts);

    options_->btnSaveChanges->setEnabled(true);
    testing_support::PressAlt(options_.get(), Qt::Key_S);
    EXPECT_FALSE(options_->btnSaveChanges->isEnabled()) << "saved";
    EXPECT_EQ(settings::TVariant(std::string("dd/mm/yyyy")), Stored("TheDateFormat"));

    QTest::keyClick(options_->PageControl1, Qt::Key_Escape);
    EXPECT_FALSE(options_->isVisible());
}

TEST_F(OptionsKeysTest, DialogOffersNoMaximiseAndShowsTheBell) {
    EXPECT_FALSE(options_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    options_->show();
    EXPECT_EQ(options_->minimumSize(), options_->maximumSize()) << "a dialog of fixed size";
    options_->hide();
    EXPECT_EQ(platform::pellmarkIcon().pixmap(32, 32).toImage(),
              options_->windowIcon().pixmap(32, 32).toImage());
}

}  // namespace
}  // namespace settings_ui_tests
