// A new date format taken from the options: the reminders whose dates cannot be rewritten are
// named in the message as they are stored, an older installation's Windows-1252 included.
#include "controller/DateFormatChange.h"
#include "controller/fInvisible.h"
#include "tests/controller/PopupFixture.h"

namespace controller_tests {
namespace {

TEST_F(PopupTest, RemindersLeftInTheOldFormatAreNamedAsStored) {
    StartWindows();
    ASSERT_EQ("dd/mm/yyyy", controller_->State.TheDateFormat);
    // A day no month has, under a date text an older installation wrote in Windows-1252.
    model::TReminderFields fields = Reminder("Caf\xE9", 3, 0);
    fields.EventDate = "31/02/2026";
    const std::string key = Put(fields);
    ASSERT_EQ("31/02/2026 Caf\xE9", key);
    dialogs_.ExpectMessage();

    ChangeDateFormat(*controller_, "yyyy-mm-dd");

    ASSERT_FALSE(dialogs_.Prompts().empty());
    const QString told = dialogs_.Prompts().back().text;
    EXPECT_TRUE(told.contains(QString::fromUtf8("31/02/2026 Caf\u00E9: ")));
    EXPECT_FALSE(told.contains(QChar::ReplacementCharacter));
    EXPECT_EQ("yyyy-mm-dd", controller_->State.TheDateFormat);
    EXPECT_TRUE(Holds(key));
}

}  // namespace
}  // namespace controller_tests
