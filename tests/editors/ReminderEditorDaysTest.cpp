// The reminder editor and the days a reminder comes up on: a first reminder that has gone by is
// followed by the next one of its series, and the user told; the day of the month a reminder
// keeps stays through an edit and starts afresh from a date picked for a copy.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "model/ReminderAccept.h"
#include "tests/editors/ReminderEditorFixture.h"

namespace editors_tests {
namespace {

// An annual event 16 days ahead with "28 Days": 12 December has gone by, so the weekly series
// goes on from 26 December.
TEST_F(ReminderEditorTest, FirstReminderGoneByIsFollowedByTheNextOfItsSeriesAndTold) {
    Start();
    EnterNewReminder(2027, 1, 9, "Anna", model::efAnnually);
    ClickRadio(editor_->FirstReminderItems, 7);

    dialogs_.ExpectMessage(
        "The first reminder (12/12/2026) has already gone by: the next reminder is on "
        "26/12/2026.");
    Click(editor_->btnAccept);

    ASSERT_TRUE(Stored("09/01/2027 Anna"));
    EXPECT_EQ(Stored("09/01/2027 Anna")->NextReminderDate, "26/12/2026");
    EXPECT_EQ(editor_->eNextReminderDate->text(), "26/12/2026");
    EXPECT_EQ(dialogs_.Prompts().size(), 1u);
}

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
