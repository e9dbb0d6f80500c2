// The reminder editor and the day of the month a reminder keeps: an edit accepted keeps it, a date
// picked for a copy starts afresh from that date.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "model/ReminderAccept.h"
#include "tests/editors/ReminderEditorFixture.h"

namespace editors_tests {
namespace {

TEST_F(ReminderEditorTest, KeptDayStaysThroughAnEditAndGoesWithAPickedDate) {
    model::TReminderFields rent = Weekly("28/02/2027", "Rent");
    rent.EventFrequency = model::efMonthly;
    rent.KeptDay = 31;
    StoreReminder(rent);
    Start();
    ClickEntry(0);

    editor_->mDescription->selectAll();
    Type(editor_->mDescription, "Transfer");
    Click(editor_->btnAccept);
    ASSERT_TRUE(Stored("28/02/2027 Rent"));
    EXPECT_EQ(Stored("28/02/2027 Rent")->Description, "Transfer");
    EXPECT_EQ(Stored("28/02/2027 Rent")->KeptDay, 31);

    Click(editor_->btnCopy);
    PickDate(2027, 2, 28);
    Type(editor_->eDateText, "Rent garage");
    Click(editor_->btnAccept);
    ASSERT_TRUE(Stored("28/02/2027 Rent garage"));
    EXPECT_EQ(Stored("28/02/2027 Rent garage")->KeptDay, 0) << "28 February picked: the 28th";
    EXPECT_EQ(Stored("28/02/2027 Rent")->KeptDay, 31);
}

}  // namespace
}  // namespace editors_tests
