#include <gtest/gtest.h>

#include <string>

#include "model/DateText.h"
#include "model/ReminderAccept.h"
#include "platform/Exception.h"
#include "tests/model/PinnedRegion.h"

namespace {

using model::TAcceptDecision;
using model::TReminderField;
using model::TReminderFields;

constexpr const char* kFormat = "dd/mm/yyyy";

class AcceptingFields : public ::testing::Test {
  protected:
    TAcceptDecision Decide(const TReminderFields& f, const std::string& selectedKey, bool adding,
                           bool unique = true) {
        return model::DecideAccept(f, selectedKey, adding, unique, now_, kFormat);
    }

    static TReminderFields Weekly(const char* event) {
        TReminderFields f;
        f.EventDate = event;
        f.DateText = "Bins";
        f.EventFrequency = model::efWeekly;
        f.FirstReminder = 1;
        f.ReminderFrequency = 0;
        return f;
    }

    model_tests::PinnedRegion region_{"/", "dd/mm/yy"};
    // Wednesday 10 June 2026, 09:00.
    model::TDateTime now_ = model::EncodeDate(2026, 6, 10) + 9 / 24.0;
};

TEST_F(AcceptingFields, AddingATextAlreadyStoredIsRefusedWithTheTextSelected) {
    const TAcceptDecision d = Decide(Weekly("20/06/2026"), "", true, false);
    EXPECT_EQ(d.What, TAcceptDecision::NotUnique);
    EXPECT_EQ(d.Message,
              "The Date Text Value must be unique. There is another entry with the same Value.  "
              "Please try again!");
    EXPECT_EQ(d.Focus, TReminderField::DateText);
    EXPECT_TRUE(d.SelectAll);
    EXPECT_TRUE(d.Block.empty());
}

TEST_F(AcceptingFields, EditingDoesNotAskForUniqueness) {
    EXPECT_EQ(Decide(Weekly("20/06/2026"), "20/06/2026 Bins", false, false).What,
              TAcceptDecision::Store);
}

TEST_F(AcceptingFields, EachMissingKeyFieldSendsTheUserToIt) {
    TReminderFields noDate = Weekly("");
    TReminderFields noText = Weekly("20/06/2026");
    noText.DateText.clear();
    TReminderFields noFrequency = Weekly("20/06/2026");
    noFrequency.EventFrequency = model::kNoChoice;
    for (const auto& [fields, focus] :
         {std::pair{noDate, TReminderField::EventDate}, std::pair{noText, TReminderField::DateText},
          std::pair{noFrequency, TReminderField::EventFrequency}}) {
        const TAcceptDecision d = Decide(fields, "", true);
        EXPECT_EQ(d.What, TAcceptDecision::Incomplete);
        EXPECT_EQ(d.Message, "YOU MUST Specify a Date,the Date Text and the Event Frequency!!!!");
        EXPECT_EQ(d.Focus, focus);
    }
}

TEST_F(AcceptingFields, NewReminderGetsItsFirstReminderAndKey) {
    const TAcceptDecision d = Decide(Weekly("20/06/2026"), "13/06/2026 Other", true);
    ASSERT_EQ(d.What, TAcceptDecision::Store);
    EXPECT_EQ(d.Key, "20/06/2026 Bins");
    EXPECT_EQ(d.Fields.NextReminderDate, "19/06/2026");
    EXPECT_FALSE(d.Replace);
    EXPECT_FALSE(d.Rolled);
    EXPECT_TRUE(d.DeleteKey.empty());
    EXPECT_EQ(model::ParseReminderFields(d.Block), d.Fields);
}

TEST_F(AcceptingFields, AStoredNextReminderDateIsKept) {
    TReminderFields f = Weekly("20/06/2026");
    f.NextReminderDate = "12/06/2026";
    EXPECT_EQ(Decide(f, "", true).Fields.NextReminderDate, "12/06/2026");
}

TEST_F(AcceptingFields, SameKeyReplacesOnlyWhenExactlyEqual) {
    EXPECT_TRUE(Decide(Weekly("20/06/2026"), "20/06/2026 Bins", false).Replace);
    EXPECT_FALSE(Decide(Weekly("20/06/2026"), "20/06/2026 BINS", false).Replace);
}

// Two weeks back, weekly: 27 May + 14 days is today, which has begun, so one step more.
TEST_F(AcceptingFields, PastDateRollsPastTodayAndComputesItsReminderAfresh) {
    TReminderFields f = Weekly("27/05/2026");
    f.Cancelled = true;
    f.NextReminderDate = "26/05/2026";
    const TAcceptDecision d = Decide(f, "27/05/2026 Bins", false);
    ASSERT_EQ(d.What, TAcceptDecision::Store);
    EXPECT_TRUE(d.Rolled);
    EXPECT_EQ(d.Fields.EventDate, "17/06/2026");
    EXPECT_EQ(d.Fields.NextReminderDate, "16/06/2026");
    EXPECT_FALSE(d.Fields.Cancelled);
    EXPECT_EQ(d.Key, "17/06/2026 Bins");
    EXPECT_EQ(d.DeleteKey, "27/05/2026 Bins");
}

// An annual event 16 days ahead with "28 Days", every week: the reminders still to come are kept
// and the user is told in one line where the next one is.
TEST_F(AcceptingFields, FirstReminderGoneByStartsFromTodayAndSaysSo) {
    TReminderFields f = Weekly("26/06/2026");
    f.EventFrequency = model::efAnnually;
    f.FirstReminder = 7;
    f.ReminderFrequency = 3;
    const TAcceptDecision d = Decide(f, "", true);
    ASSERT_EQ(d.What, TAcceptDecision::Store);
    // 29 May, 5 June, then 12 June.
    EXPECT_EQ(d.Fields.NextReminderDate, "12/06/2026");
    EXPECT_EQ(d.FirstReminderGoneBy,
              "The first reminder (29/05/2026) has already gone by: the next reminder is on "
              "12/06/2026.");
    EXPECT_EQ(d.FirstReminderGoneBy.find('\n'), std::string::npos);
    EXPECT_FALSE(d.Rolled);

    // A first reminder still to come, or a next reminder date the user kept, says nothing.
    f.FirstReminder = 6;
    EXPECT_TRUE(Decide(f, "", true).FirstReminderGoneBy.empty());
    f.FirstReminder = 7;
    f.NextReminderDate = "20/06/2026";
    EXPECT_TRUE(Decide(f, "", true).FirstReminderGoneBy.empty());
}

// A past date rolled to an occurrence whose first reminder has gone by too: both are told.
TEST_F(AcceptingFields, RolledDateWhoseFirstReminderHasGoneBy) {
    TReminderFields f = Weekly("08/06/2026");
    f.FirstReminder = 6;  // 14 days before 15 June, every week
    f.ReminderFrequency = 3;
    const TAcceptDecision d = Decide(f, "", true);
    EXPECT_TRUE(d.Rolled);
    EXPECT_EQ(d.Fields.EventDate, "15/06/2026");
    EXPECT_EQ(d.Fields.NextReminderDate, "15/06/2026") << "1 and 8 June, then the event";
    EXPECT_EQ(d.FirstReminderGoneBy,
              "The first reminder (01/06/2026) has already gone by: the next reminder is on "
              "15/06/2026.");
}

TEST_F(AcceptingFields, RollDeletesNothingButTheEditedReminder) {
    // Adding: there is no old item.
    EXPECT_TRUE(Decide(Weekly("27/05/2026"), "27/05/2026 Bins", true).DeleteKey.empty());
    // Editing another entry than the one selected (the calendar's way in).
    EXPECT_TRUE(Decide(Weekly("27/05/2026"), "01/06/2026 Rent", false).DeleteKey.empty());
}

TEST_F(AcceptingFields, OneOffGoneByBecomesTomorrow) {
    TReminderFields f = Weekly("09/06/2026");
    f.EventFrequency = model::efOneOff;
    const TAcceptDecision d = Decide(f, "", true);
    EXPECT_EQ(d.Fields.EventDate, "11/06/2026");
    EXPECT_EQ(d.Fields.NextReminderDate, "10/06/2026");
}

TEST_F(AcceptingFields, ReminderFrequencyIsFittedToTheFirstReminder) {
    TReminderFields f = Weekly("30/06/2026");
    f.FirstReminder = 3;                                         // 3 Days
    f.ReminderFrequency = 3;                                     // Every Week
    EXPECT_EQ(Decide(f, "", true).Fields.ReminderFrequency, 1);  // Every 2 Days
}

TEST_F(AcceptingFields, BlockThatDoesNotFitNamesTheFieldAndStoresNothing) {
    TReminderFields f = Weekly("20/06/2026");
    f.Description.assign(70000, 'x');
    const TAcceptDecision d = Decide(f, "", true);
    EXPECT_EQ(d.What, TAcceptDecision::TooLong);
    EXPECT_NE(d.Message.find("description"), std::string::npos) << d.Message;
    EXPECT_EQ(d.Focus, TReminderField::Description);
    EXPECT_TRUE(d.Key.empty());
}

TEST_F(AcceptingFields, UnreadableDatesRaise) {
    EXPECT_THROW(Decide(Weekly("31/02/2026"), "", true), platform::EConvertError);
    TReminderFields f = Weekly("20/06/2026");
    f.NextReminderDate = "soon";
    EXPECT_THROW(Decide(f, "", true), platform::EConvertError);
}

}  // namespace
