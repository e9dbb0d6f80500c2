// The reminder store's merge: reminders known by their date text, moves on both sides settled by
// the one further on, and the other program's version of a conflict kept under a date text of
// its own that the editor's uniqueness test tells apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "model/NameMerge.h"
#include "model/ReminderBlock.h"
#include "model/ReminderMerge.h"
#include "model/TextBlock.h"
#include "tests/model/PinnedRegion.h"
#include "tests/support/MergeCase.h"

namespace {

using store::TMergeNotice;
using store::TStoreItem;
using store::TStoreItems;
using testing_support::MergeCase;
using testing_support::Sorted;

model::TReminderFields Anna() {
    model::TReminderFields f;
    f.NextReminderDate = "13/03/2027";
    f.EventDate = "20/03/2027";
    f.DateText = "Anna";
    f.EventType = "Birthday";
    f.Description = "Cake";
    f.EventFrequency = model::efAnnually;
    f.FirstReminder = 5;
    f.ReminderFrequency = 1;
    return f;
}

TStoreItem Stored(const model::TReminderFields& f) {
    return {model::ReminderKey(f.EventDate, f.DateText), model::BuildReminderBlock(f)};
}

// Anna with one change made to her fields.
TStoreItem Changed(const std::function<void(model::TReminderFields&)>& change) {
    model::TReminderFields f = Anna();
    change(f);
    return Stored(f);
}

class ReminderMerge : public ::testing::TestWithParam<MergeCase> {
  protected:
    model_tests::PinnedRegion region_{"/", "dd/mm/yyyy"};
    model_tests::PinnedReading reading_{"dd/mm/yyyy"};
};

TEST_P(ReminderMerge, MatchesByDateText) {
    const MergeCase& c = GetParam();
    const store::TMergeResult result = model::MergeReminders(c.base, c.theirs, c.ours);
    EXPECT_EQ(Sorted(result.Items), Sorted(c.merged));
    EXPECT_EQ(result.Notices, c.notices);
}

void MoveToNextYear(model::TReminderFields& f) {
    f.EventDate = "20/03/2028";
    f.NextReminderDate = "13/03/2028";
}
void MoveOnAWeek(model::TReminderFields& f) {
    f.NextReminderDate = "20/03/2027";
}
void Cancel(model::TReminderFields& f) {
    f.Cancelled = true;
}
void EditDescription(model::TReminderFields& f) {
    f.Description = "Flowers";
}

TStoreItem ApartCopy(const std::string& key,
                     const std::function<void(model::TReminderFields&)>& change,
                     const std::string& dateText, const std::string& description) {
    model::TReminderFields f = Anna();
    change(f);
    f.DateText = dateText;
    f.Description = description;
    return {key, model::BuildReminderBlock(f)};
}

const TStoreItem anna = Stored(Anna());

INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderMerge,
    ::testing::Values(
        // A move changes the key: still one reminder, taken from the side that moved it.
        MergeCase{"moved_there",
                  {anna},
                  {Changed(MoveToNextYear)},
                  {anna},
                  {Changed(MoveToNextYear)},
                  {}},
        MergeCase{"moved_here_edited_nowhere",
                  {anna},
                  {anna},
                  {Changed(MoveToNextYear)},
                  {Changed(MoveToNextYear)},
                  {}},
        MergeCase{"moved_there_deleted_here",
                  {anna},
                  {Changed(MoveToNextYear)},
                  {},
                  {Changed(MoveToNextYear)},
                  {{TMergeNotice::EditedThere, "", "20/03/2028 Anna"}}},
        // Both moved on: the one further on, whichever side it is.
        MergeCase{"moved_on_both_theirs_further",
                  {anna},
                  {Changed(MoveToNextYear)},
                  {Changed(MoveOnAWeek)},
                  {Changed(MoveToNextYear)},
                  {}},
        MergeCase{"moved_on_both_ours_further",
                  {anna},
                  {Changed(MoveOnAWeek)},
                  {Changed(MoveToNextYear)},
                  {Changed(MoveToNextYear)},
                  {}},
        MergeCase{"same_dates_cancelled_there",
                  {Changed(MoveOnAWeek)},
                  {Changed([](auto& f) {
                      MoveOnAWeek(f);
                      Cancel(f);
                  })},
                  {Changed(MoveOnAWeek)},
                  {Changed([](auto& f) {
                      MoveOnAWeek(f);
                      Cancel(f);
                  })},
                  {}},
        // Letter case aside, and a new date style, it is the same reminder.
        MergeCase{"date_text_case",
                  {anna},
                  {Changed([](auto& f) { f.DateText = "ANNA"; })},
                  {anna},
                  {Changed([](auto& f) { f.DateText = "ANNA"; })},
                  {}},
        // Moved on one side, edited on the other: both kept, theirs apart.
        MergeCase{"moved_there_edited_here",
                  {anna},
                  {Changed(MoveToNextYear)},
                  {Changed(EditDescription)},
                  {Changed(EditDescription), ApartCopy("20/03/2028 Anna (2)", MoveToNextYear,
                                                       "Anna (2)", "Changed elsewhere\r\nCake")},
                  {{TMergeNotice::BothKept, "20/03/2027 Anna", "20/03/2028 Anna (2)"}}},
        MergeCase{"edited_on_both",
                  {anna},
                  {Changed([](auto& f) { f.Description = ""; })},
                  {Changed(EditDescription)},
                  {Changed(EditDescription),
                   ApartCopy(
                       "20/03/2027 Anna (2)", [](auto&) {}, "Anna (2)", "Changed elsewhere")},
                  {{TMergeNotice::BothKept, "20/03/2027 Anna", "20/03/2027 Anna (2)"}}},
        MergeCase{"deleted_there_edited_here",
                  {anna},
                  {},
                  {Changed(EditDescription)},
                  {Changed(EditDescription)},
                  {{TMergeNotice::EditedHere, "20/03/2027 Anna", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A long date text: the copy's is cut so that the record's 20 characters tell it apart, and an
// "(2)" already there among those 20 characters takes the next number.
TEST_F(ReminderMerge, TheCopysDateTextIsUniqueWithinTwentyCharacters) {
    auto named = [](const std::string& text, const std::string& description) {
        return Changed([&](model::TReminderFields& f) {
            f.DateText = text;
            f.Description = description;
        });
    };
    const std::string longText = "Grandmother's birthday party";
    const TStoreItem taken = named("Grandmother's bi (2) and more", "");
    const store::TMergeResult result =
        model::MergeReminders({named(longText, "a"), taken}, {named(longText, "b"), taken},
                              {named(longText, "c"), taken});
    ASSERT_EQ(result.Notices.size(), 1u);
    EXPECT_EQ(result.Notices[0].TheirsKey, "20/03/2027 Grandmother's bi (3)");
    const auto copy = std::find_if(result.Items.begin(), result.Items.end(), [&](const auto& i) {
        return i.Key == result.Notices[0].TheirsKey;
    });
    ASSERT_NE(copy, result.Items.end());
    const model::TReminderFields fields = model::ParseReminderFields(copy->Bytes);
    EXPECT_EQ(fields.DateText, "Grandmother's bi (3)");
    EXPECT_EQ(fields.Description, "Changed elsewhere\r\nb");
}

// Two reminders of one version that share a date text are matched by their whole keys.
TEST_F(ReminderMerge, ASharedDateTextMatchesByKey) {
    const TStoreItem march = anna;
    const TStoreItem june = Changed([](auto& f) { f.EventDate = "20/06/2027"; });
    const TStoreItem juneEdited = Changed([](auto& f) {
        f.EventDate = "20/06/2027";
        EditDescription(f);
    });
    const store::TMergeResult result =
        model::MergeReminders({march, june}, {march, juneEdited}, {june});
    EXPECT_EQ(Sorted(result.Items), Sorted({juneEdited}));
    EXPECT_TRUE(result.Notices.empty());
}

// Items that hold no whole reminder (a damaged record) are still merged, by their keys' texts.
TEST_F(ReminderMerge, ItemsWithoutAWholeBlockAreKnownByTheirKeys) {
    const store::TMergeResult result = model::MergeReminders(
        {{"01/06/2026 Picnic", "x"}}, {{"02/06/2026 Picnic", "y"}}, {{"01/06/2026 Picnic", "z"}});
    EXPECT_EQ(Sorted(result.Items),
              Sorted({{"01/06/2026 Picnic", "z"}, {"02/06/2026 Picnic (2)", "y"}}));
}

TEST(NameMerge, TheCopyIsRenamedInItsBlockToo) {
    const TStoreItem base{"Birthday", std::string("a.wav\0Birthday\0\0", 16)};
    const TStoreItem theirs{"Birthday", std::string("b.wav\0Birthday\0\0", 16)};
    const TStoreItem ours{"Birthday", std::string("c.wav\0Birthday\0\0", 16)};
    const store::TMergeResult result = model::MergeEventTypes({base}, {theirs}, {ours});
    EXPECT_EQ(Sorted(result.Items),
              Sorted({ours, {"Birthday (2)", std::string("b.wav\0Birthday (2)\0\0", 20)}}));
}

}  // namespace
