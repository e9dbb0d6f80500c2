#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/AdvanceReminder.h"
#include "model/DateText.h"
#include "model/DueRules.h"
#include "model/ReminderAccept.h"
#include "tests/model/PinnedRegion.h"

namespace {

using model::TDateTime;
using model::TReminderFields;
using model::TReminderMove;

constexpr const char* kFormat = "dd/mm/yyyy";

// Reminders of every kind, accepted on 1 March 2026 and then brought up by a program that starts
// once on most days of the next thirteen months (and not at all on the others): after each start
// every reminder is still stored once, its next reminder lies after today and not after its event,
// and only one-off reminders whose day has come are gone.
TEST(ReminderYear, EveryReminderMovesOnAndNoneIsLost) {
    model_tests::PinnedRegion region("/", "dd/mm/yy");
    std::mt19937 random(20260301);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const TDateTime start = model::EncodeDate(2026, 3, 1);

    std::map<std::string, TReminderFields> stored;
    std::map<std::string, TDateTime> oneOffDays;  // date text -> event day
    for (int i = 0; i < 120; ++i) {
        TReminderFields f;
        f.EventDate = model::FormatDateText(kFormat, start + pick(0, 70));
        f.DateText = "Reminder " + std::to_string(i);
        f.EventFrequency = pick(0, 5);
        f.FirstReminder = pick(-1, 7);
        f.ReminderFrequency = pick(-1, 3);
        const model::TAcceptDecision d =
            model::DecideAccept(f, "", true, true, start + 0.5, kFormat);
        ASSERT_EQ(d.What, model::TAcceptDecision::Store);
        stored.emplace(d.Key, d.Fields);
        if (f.EventFrequency == model::efOneOff)
            oneOffDays.emplace(f.DateText, model::ParseDateText(d.Fields.EventDate));
    }

    for (TDateTime today = start + 1; today < start + 400; ++today) {
        if (pick(0, 9) < 3) continue;  // the program does not run that day
        const TDateTime now = today + 9.0 / 24;
        const std::vector<std::string> keys = [&] {
            std::vector<std::string> k;
            for (const auto& entry : stored) k.push_back(entry.first);
            return k;
        }();
        for (const std::string& key : keys) {
            const TReminderFields& f = stored.at(key);
            model::TDatabaseData record;
            model::ParseReminderBlock(model::BuildReminderBlock(f), record);
            TReminderMove move;
            if (model::IsMissedReminder(record, today, now))
                move = model::MissedReminder(key, f, now, kFormat);
            else if (model::IsDueReminder(record, today))
                move = model::AdvanceReminder(key, f, record.ReminderFrequencyDays, now, kFormat);
            else
                continue;
            if (move.What == TReminderMove::Remove) {
                ASSERT_EQ(f.EventFrequency, model::efOneOff) << key;
                EXPECT_LE(oneOffDays.at(f.DateText), today) << key << " removed before its day";
                stored.erase(key);
                continue;
            }
            if (move.What == TReminderMove::MoveTo) {
                ASSERT_FALSE(stored.count(move.Key)) << key << " moved onto " << move.Key;
                stored.erase(key);
            }
            stored[move.Key] = move.Fields;
        }

        std::map<std::string, int> texts;
        for (const auto& [key, f] : stored) {
            const TDateTime next = model::ParseDateText(f.NextReminderDate);
            const TDateTime event = model::ParseDateText(f.EventDate);
            EXPECT_GT(next, today) << key << " on " << model::FormatDateText(kFormat, today);
            EXPECT_LE(next, event) << key;
            EXPECT_EQ(++texts[f.DateText], 1) << f.DateText << " stored twice";
        }
        for (const auto& [text, day] : oneOffDays)
            EXPECT_EQ(texts.count(text), day > today ? 1u : 0u)
                << text << " on " << model::FormatDateText(kFormat, today);
        ASSERT_FALSE(HasFailure()) << "first failing day " << model::FormatDateText(kFormat, today);
    }
    EXPECT_EQ(stored.size(), 120u - oneOffDays.size()) << "every recurring reminder lives on";
}

}  // namespace
