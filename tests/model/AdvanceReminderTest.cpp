#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/AdvanceReminder.h"
#include "model/DateText.h"
#include "platform/Exception.h"
#include "tests/model/PinnedRegion.h"

namespace {

using model::TReminderFields;
using model::TReminderMove;

constexpr const char* kFormat = "dd/mm/yyyy";

// Radio group indices.
constexpr int kSevenDays = 5, kTwoDays = 2, kNoFirst = -1, kNone = 0;
constexpr int kDaily = 0, kEvery2Days = 1, kEveryWeek = 3, kNoFrequency = -1;

TReminderFields Reminder(const char* event, const char* next, int frequency, int first,
                         int reminderFrequency) {
    TReminderFields f;
    f.EventDate = event;
    f.NextReminderDate = next;
    f.DateText = "Spring";
    f.Description = "Flowers";
    f.EventFrequency = frequency;
    f.FirstReminder = first;
    f.ReminderFrequency = reminderFrequency;
    return f;
}

std::string KeyOf(const TReminderFields& f) {
    return model::ReminderKey(f.EventDate, f.DateText);
}

model::TDateTime At(const char* day, int hour = 9) {
    return model::ParseDateText(day) + hour / 24.0;
}

class MovingReminders : public ::testing::Test {
  protected:
    model_tests::PinnedRegion region_{"/", "dd/mm/yy"};
};

// An annual event on 20 March, first reminder 7 days before it, every 2 days: brought up on
// each reminder day in turn, and on the event day moved to the next year.
TEST_F(MovingReminders, WorkedExampleDayByDay) {
    TReminderFields f =
        Reminder("20/03/2026", "13/03/2026", model::efAnnually, kSevenDays, kEvery2Days);
    const std::vector<std::string> expectedNext{"15/03/2026", "17/03/2026", "19/03/2026",
                                                "20/03/2026"};
    for (const std::string& next : expectedNext) {
        const std::string key = KeyOf(f);
        const TReminderMove move =
            model::AdvanceReminder(key, f, 2, At(f.NextReminderDate.c_str()), kFormat);
        ASSERT_EQ(move.What, TReminderMove::Replace);
        EXPECT_EQ(move.Key, key);
        EXPECT_EQ(move.Fields.NextReminderDate, next);
        EXPECT_EQ(move.Fields.EventDate, "20/03/2026");
        f = move.Fields;
    }
    f.Cancelled = true;
    const TReminderMove eventDay =
        model::AdvanceReminder(KeyOf(f), f, 2, At("20/03/2026"), kFormat);
    ASSERT_EQ(eventDay.What, TReminderMove::MoveTo);
    EXPECT_EQ(eventDay.Key, "20/03/2027 Spring");
    EXPECT_EQ(eventDay.Fields.EventDate, "20/03/2027");
    EXPECT_EQ(eventDay.Fields.NextReminderDate, "13/03/2027");
    EXPECT_FALSE(eventDay.Fields.Cancelled);
    EXPECT_EQ(eventDay.Fields.Description, "Flowers");
}

// Which move: after the reminder day (with the reminder frequency the caller passes), or missed.
enum Way { kBroughtUp, kMissed };

struct MoveCase {
    Way way;
    const char* name;
    TReminderFields stored;
    int days;
    const char* now;
    TReminderMove::Kind what;
    const char* event;  // expected, for Replace and MoveTo
    const char* next;
};

class MovingAReminder : public MovingReminders, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovingAReminder, MovesItsDatesOrLetsItGo) {
    const MoveCase& c = GetParam();
    const std::string key = KeyOf(c.stored);
    const TReminderMove move =
        c.way == kMissed ? model::MissedReminder(key, c.stored, At(c.now, 10), kFormat)
                         : model::AdvanceReminder(key, c.stored, c.days, At(c.now), kFormat);
    ASSERT_EQ(move.What, c.what);
    if (c.what == TReminderMove::Remove) {
        EXPECT_EQ(move.Key, key);
        return;
    }
    EXPECT_EQ(move.Fields.EventDate, c.event);
    EXPECT_EQ(move.Fields.NextReminderDate, c.next);
    EXPECT_EQ(move.Key, std::string(c.event) + " Spring");
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovingAReminder,
    ::testing::Values(
        MoveCase{kBroughtUp, "OneOffOnItsDay",
                 Reminder("10/06/2026", "10/06/2026", model::efOneOff, kNone, kNoFrequency), 0,
                 "10/06/2026", TReminderMove::Remove, "", ""},
        MoveCase{kBroughtUp, "WeeklyOnItsDay",
                 Reminder("10/06/2026", "10/06/2026", model::efWeekly, kTwoDays, kDaily), 1,
                 "10/06/2026", TReminderMove::MoveTo, "17/06/2026", "15/06/2026"},
        // The next occurrence's first reminder, 7 days before it, would be today again.
        MoveCase{kBroughtUp, "WeeklyWhoseNextFirstReminderIsToday",
                 Reminder("10/06/2026", "10/06/2026", model::efWeekly, kSevenDays, kDaily), 1,
                 "10/06/2026", TReminderMove::MoveTo, "17/06/2026", "11/06/2026"},
        MoveCase{kBroughtUp, "MonthlyOnFifteenthOfDecember",
                 Reminder("15/12/2026", "15/12/2026", model::efMonthly, kNone, kNoFrequency), 0,
                 "15/12/2026", TReminderMove::MoveTo, "15/01/2027", "15/01/2027"},
        MoveCase{kBroughtUp, "EveryWeekThreeDaysBefore",
                 Reminder("13/06/2026", "10/06/2026", model::efAnnually, 6, kEveryWeek), 7,
                 "10/06/2026", TReminderMove::Replace, "13/06/2026", "13/06/2026"},
        MoveCase{kBroughtUp, "NoReminderFrequency",
                 Reminder("13/06/2026", "10/06/2026", model::efAnnually, 3, kNoFrequency), 0,
                 "10/06/2026", TReminderMove::Replace, "13/06/2026", "13/06/2026"},
        MoveCase{kBroughtUp, "UnknownEventFrequencyStays",
                 Reminder("10/06/2026", "10/06/2026", 9, kNone, kNoFrequency), 0, "10/06/2026",
                 TReminderMove::Replace, "10/06/2026", "10/06/2026"},
        // Rolled from 3 June past today to 17 June; its first reminder, 7 days before, falls on
        // today, when it has just been brought up: the next one is a day later.
        MoveCase{kMissed, "RecurringWhoseNewReminderIsToday",
                 Reminder("03/06/2026", "27/05/2026", model::efWeekly, kSevenDays, kDaily), 1,
                 "10/06/2026", TReminderMove::MoveTo, "17/06/2026", "11/06/2026"},
        MoveCase{kMissed, "RecurringAfterItsDay",
                 Reminder("01/06/2026", "01/06/2026", model::efMonthly, kNone, kNoFrequency), 0,
                 "10/06/2026", TReminderMove::MoveTo, "01/07/2026", "01/07/2026"},
        MoveCase{kMissed, "RecurringOnItsDayWithAlarmGoneBy",
                 Reminder("10/06/2026", "10/06/2026", model::efAnnually, kNone, kNoFrequency), 0,
                 "10/06/2026", TReminderMove::MoveTo, "10/06/2027", "10/06/2027"},
        MoveCase{kMissed, "BeforeItsDayStaysAndRemindsAgain",
                 Reminder("20/06/2026", "05/06/2026", model::efAnnually, 6, kEvery2Days), 2,
                 "10/06/2026", TReminderMove::Replace, "20/06/2026", "11/06/2026"},
        MoveCase{kMissed, "BeforeItsDayCappedAtTheEvent",
                 Reminder("11/06/2026", "05/06/2026", model::efMonthly, 6, kEveryWeek), 7,
                 "10/06/2026", TReminderMove::Replace, "11/06/2026", "11/06/2026"},
        MoveCase{kMissed, "BeforeItsDayWithoutReminderFrequency",
                 Reminder("20/06/2026", "05/06/2026", model::efWeekly, kNone, kNoFrequency), 0,
                 "10/06/2026", TReminderMove::Replace, "20/06/2026", "20/06/2026"},
        MoveCase{kMissed, "OneOffBeforeItsDayStays",
                 Reminder("12/06/2026", "08/06/2026", model::efOneOff, 4, kDaily), 1, "10/06/2026",
                 TReminderMove::Replace, "12/06/2026", "11/06/2026"},
        MoveCase{kMissed, "OneOffAfterItsDay",
                 Reminder("09/06/2026", "09/06/2026", model::efOneOff, kNoFirst, kNoFrequency), 0,
                 "10/06/2026", TReminderMove::Remove, "", ""}),
    [](const auto& info) {
        return std::string(info.param.way == kMissed ? "Missed" : "BroughtUp") + info.param.name;
    });

TEST_F(MovingReminders, MissedRollClearsTheCancelledFlag) {
    TReminderFields f = Reminder("03/06/2026", "03/06/2026", model::efWeekly, kNone, kDaily);
    f.Cancelled = true;
    EXPECT_FALSE(model::MissedReminder(KeyOf(f), f, At("10/06/2026"), kFormat).Fields.Cancelled);
}

TEST_F(MovingReminders, DisablingThreeDaysBeforeLeavesTheEventDay) {
    const TReminderFields f =
        Reminder("13/06/2026", "10/06/2026", model::efAnnually, kSevenDays, kDaily);
    const TReminderMove move = model::DisableReminder(KeyOf(f), f);
    ASSERT_EQ(move.What, TReminderMove::Replace);
    EXPECT_TRUE(move.Fields.Cancelled);
    EXPECT_EQ(move.Fields.NextReminderDate, "13/06/2026");
    EXPECT_EQ(move.Fields.EventDate, "13/06/2026");
    EXPECT_EQ(move.Key, KeyOf(f));
}

TEST_F(MovingReminders, SameReminderIgnoresOnlyTheMovedState) {
    const TReminderFields a = Reminder("03/06/2026", "01/06/2026", model::efWeekly, 1, kDaily);
    TReminderFields b = Reminder("10/06/2026", "09/06/2026", model::efWeekly, 1, kDaily);
    b.Cancelled = true;
    b.KeptDay = 31;
    EXPECT_TRUE(model::SameReminder(a, b));
    b.Description = "Other flowers";
    EXPECT_FALSE(model::SameReminder(a, b));
}

TEST_F(MovingReminders, UnreadableDateRaises) {
    TReminderFields f = Reminder("20/06/2026", "someday", model::efWeekly, kNone, kDaily);
    EXPECT_THROW(model::AdvanceReminder(KeyOf(f), f, 1, At("10/06/2026"), kFormat),
                 platform::EConvertError);
}

}  // namespace
