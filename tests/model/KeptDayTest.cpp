// A monthly, six-monthly or annual reminder keeps its day of the month across every move: the
// event-day step and the roll of a missed one give the same dates, occurrence by occurrence, with
// the kept day carried through the stored block; a block that never stored one (or lost it to a
// program that drops it) keeps the day its event date shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/AdvanceReminder.h"
#include "model/DateRules.h"
#include "model/DateText.h"
#include "model/ReminderAccept.h"
#include "tests/model/PinnedRegion.h"

namespace {

using model::TReminderFields;
using model::TReminderMove;

constexpr const char* kFormat = "dd/mm/yyyy";

// The event date and the kept day stored with it (0: none).
struct Stop {
    std::string event;
    int keptDay;
};

struct SeriesCase {
    const char* name;
    int frequency;
    Stop from;
    std::vector<Stop> next;  // the occurrences that follow, in turn
};

void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

TReminderFields Reminder(const Stop& stop, int frequency) {
    TReminderFields f;
    f.EventDate = stop.event;
    f.NextReminderDate = stop.event;
    f.DateText = "Rent";
    f.EventFrequency = frequency;
    f.FirstReminder = 0;
    f.KeptDay = stop.keptDay;
    return f;
}

// What the next move leaves in the store, read back from the block it would write.
TReminderFields StoredAfter(const TReminderMove& move) {
    EXPECT_EQ(move.What, TReminderMove::MoveTo);
    return model::ParseReminderFields(model::BuildReminderBlock(move.Fields));
}

class MonthEnd : public ::testing::Test {
  protected:
    model_tests::PinnedRegion region_{"/", "dd/mm/yyyy"};
};

class KeepingTheDay : public MonthEnd, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(KeepingTheDay, EventDayStepAndMissedRollAgree) {
    const SeriesCase& c = GetParam();
    TReminderFields stepped = Reminder(c.from, c.frequency);
    TReminderFields rolled = stepped;
    for (const Stop& expected : c.next) {
        // Brought up on its event day, and missed the day after it.
        const model::TDateTime eventDay = model::ParseDateText(stepped.EventDate) + 0.4;
        stepped = StoredAfter(
            model::AdvanceReminder(model::ReminderKey(stepped.EventDate, stepped.DateText), stepped,
                                   0, eventDay, kFormat));
        const model::TDateTime dayAfter = model::ParseDateText(rolled.EventDate) + 1.4;
        rolled = StoredAfter(model::MissedReminder(
            model::ReminderKey(rolled.EventDate, rolled.DateText), rolled, dayAfter, kFormat));
        EXPECT_EQ(stepped.EventDate, expected.event) << "stepped on its day";
        EXPECT_EQ(stepped.KeptDay, expected.keptDay) << "stepped, on " << expected.event;
        EXPECT_EQ(rolled.EventDate, expected.event) << "rolled after its day";
        EXPECT_EQ(rolled.KeptDay, expected.keptDay) << "rolled, on " << expected.event;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, KeepingTheDay,
    ::testing::Values(
        SeriesCase{"Monthly31st",
                   model::efMonthly,
                   {"31/01/2027", 0},
                   {{"28/02/2027", 31}, {"31/03/2027", 0}, {"30/04/2027", 31}, {"31/05/2027", 0}}},
        SeriesCase{"Monthly30th",
                   model::efMonthly,
                   {"30/01/2027", 0},
                   {{"28/02/2027", 30}, {"30/03/2027", 0}, {"30/04/2027", 0}}},
        SeriesCase{"Monthly29thInALeapYear",
                   model::efMonthly,
                   {"29/01/2028", 0},
                   {{"29/02/2028", 0}, {"29/03/2028", 0}}},
        SeriesCase{"Monthly29th",
                   model::efMonthly,
                   {"29/01/2027", 0},
                   {{"28/02/2027", 29}, {"29/03/2027", 0}}},
        SeriesCase{"Monthly15thStoresNothing",
                   model::efMonthly,
                   {"15/01/2027", 0},
                   {{"15/02/2027", 0}, {"15/03/2027", 0}}},
        SeriesCase{"AnnualLeapDay",
                   model::efAnnually,
                   {"29/02/2028", 0},
                   {{"28/02/2029", 29}, {"28/02/2030", 29}, {"28/02/2031", 29}, {"29/02/2032", 0}}},
        SeriesCase{"SixMonthly31stAugust",
                   model::efSixMonthly,
                   {"31/08/2026", 0},
                   {{"28/02/2027", 31}, {"31/08/2027", 0}, {"29/02/2028", 31}, {"31/08/2028", 0}}},
        // Stored with its kept day by an earlier move.
        SeriesCase{"FromAStoredKeptDay",
                   model::efMonthly,
                   {"30/04/2027", 31},
                   {{"31/05/2027", 0}, {"30/06/2027", 31}}},
        // Without one (never written, or dropped by a program that writes thirteen texts), a
        // month-end date keeps its own day, as it always did.
        SeriesCase{"TheSameDateWithoutOne",
                   model::efMonthly,
                   {"28/02/2027", 0},
                   {{"28/03/2027", 0}, {"28/04/2027", 0}}},
        // A kept day that does not explain the date (not on its month's last day) counts for
        // nothing.
        SeriesCase{"AKeptDayThatDoesNotFitIsLeftOut",
                   model::efMonthly,
                   {"15/02/2027", 31},
                   {{"15/03/2027", 0}}},
        SeriesCase{"WeeklyStoresNothing",
                   model::efWeekly,
                   {"28/02/2027", 31},
                   {{"07/03/2027", 0}, {"14/03/2027", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reminder missed for several occurrences at once lands where stepping would have taken it.
TEST_F(MonthEnd, MissedSeveralTimesLandsOnTheKeptDay) {
    const struct {
        Stop from;
        int frequency;
        const char* now;
        Stop expected;
    } cases[] = {
        {{"28/02/2029", 29}, model::efAnnually, "01/06/2031", {"29/02/2032", 0}},
        {{"28/02/2027", 31}, model::efMonthly, "02/04/2027", {"30/04/2027", 31}},
        {{"31/01/2027", 0}, model::efMonthly, "01/03/2027", {"31/03/2027", 0}},
    };
    for (const auto& c : cases) {
        const TReminderFields f = Reminder(c.from, c.frequency);
        const TReminderFields moved =
            StoredAfter(model::MissedReminder(model::ReminderKey(f.EventDate, f.DateText), f,
                                              model::ParseDateText(c.now) + 0.4, kFormat));
        EXPECT_EQ(moved.EventDate, c.expected.event) << c.from.event << " at " << c.now;
        EXPECT_EQ(moved.KeptDay, c.expected.keptDay) << c.from.event << " at " << c.now;
    }
}

// Accept keeps a kept day that goes with the event date and the frequency, rolls a past date onto
// it, and leaves out one that no longer fits.
TEST_F(MonthEnd, AcceptKeepsOnlyAKeptDayThatFits) {
    const struct {
        const char* name;
        Stop given;
        int frequency;
        Stop expected;
    } cases[] = {
        {"Kept", {"28/02/2027", 31}, model::efMonthly, {"28/02/2027", 31}},
        {"RolledOntoIt", {"28/02/2026", 31}, model::efMonthly, {"31/03/2026", 0}},
        {"NotTheMonthsLastDay", {"27/02/2027", 31}, model::efMonthly, {"27/02/2027", 0}},
        {"NoLongerMonthly", {"28/02/2027", 31}, model::efWeekly, {"28/02/2027", 0}},
    };
    const model::TDateTime now = model::EncodeDate(2026, 3, 5) + 0.4;
    for (const auto& c : cases) {
        TReminderFields f = Reminder(c.given, c.frequency);
        f.NextReminderDate.clear();
        const model::TAcceptDecision d = model::DecideAccept(f, "", true, true, now, kFormat);
        ASSERT_EQ(d.What, model::TAcceptDecision::Store) << c.name;
        EXPECT_EQ(d.Fields.EventDate, c.expected.event) << c.name;
        EXPECT_EQ(d.Fields.KeptDay, c.expected.keptDay) << c.name;
        EXPECT_EQ(model::ParseReminderFields(d.Block).KeptDay, c.expected.keptDay) << c.name;
    }
}

}  // namespace
