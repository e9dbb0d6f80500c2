// The controller's small dialogs as the desktop's keys reach them: Alt and a button's letter
// answer the queued-alarms question, Escape cancels the close or closes the set-an-alarm window,
// whose OK Return presses outside its memo; both are of fixed size.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "controller/AlarmTable.h"
#include "controller/SetAlarm.h"
#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "editors/TwoDigitSpinBox.h"
#include "tests/controller/ControllerFixture.h"
#include "tests/support/QtKeys.h"

namespace controller_tests {
namespace {

TEST_F(ControllerTest, QueuedAlarmsAnsweredByAltLetterOrCancelledByEscape) {
    StartController();
    TfrmQueuedAlarms& question = *forms_.QueuedAlarms;
    EXPECT_EQ(question.minimumSize(), question.maximumSize());
    auto ask = [&question] {
        question.show();
        question.activateWindow();
        return QTest::qWaitForWindowActive(&question);
    };

    ASSERT_TRUE(ask());
    testing_support::PressAlt(&question, Qt::Key_O);
    EXPECT_FALSE(question.isVisible());
    EXPECT_TRUE(question.Confirmed());

    ASSERT_TRUE(ask());
    QTest::keyClick(question.BitBtn1, Qt::Key_Escape);
    EXPECT_FALSE(question.isVisible());
    EXPECT_FALSE(question.Confirmed());
}

TEST_F(ControllerTest, SetAnAlarmWindowClosesOnEscape) {
    StartController();
    TfrmAlarm& window = *forms_.Alarm;
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Escape);

    EXPECT_FALSE(window.isVisible());
}

TEST_F(ControllerTest, SetAnAlarmWindowTakesReturnAsOkExceptInItsMemo) {
    StartController();
    TfrmAlarm& window = *forms_.Alarm;
    window.show();
    QTest::keyClick(window.Memo1, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ("\n", window.Text());
    QTest::keyClick(window.SpinEdit1, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(controller_->AlarmsPending());
    // The window opened at the clock's time.
    EXPECT_EQ("10:30",
              controller_->StringGrid1.Cell(controller_->StringGrid1.RowCount() - 1, acTime));
}

}  // namespace
}  // namespace controller_tests
