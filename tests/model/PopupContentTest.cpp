// What the pop-up is given to show when a reminder or an alarm comes up: its lines (stored texts
// kept as their bytes for the window to decode), its status line, its alert and "Disable", and
// what its commands act on.
#include <gtest/gtest.h>

#include <string>

#include "model/PopupContent.h"

namespace {

using model::EncodeDate;
using model::EncodeTime;
using model::TDateTime;
using model::TPopupOccasion;

const TDateTime kToday = EncodeDate(2026, 6, 15);
const TDateTime kNow = kToday + EncodeTime(9, 30, 0);
constexpr const char* kFormat = "yyyy-mm-dd";

// A line written out: stored pieces in <>, and the head's width, when it is cut, after it in [].
std::string Written(const model::TPopupLine& line) {
    auto pieces = [](const std::vector<model::TTextPiece>& list) {
        std::string text;
        for (const model::TTextPiece& piece : list)
            text += piece.Stored ? "<" + piece.Text + ">" : piece.Text;
        return text;
    };
    std::string text = pieces(line.Head);
    if (line.HeadWidth > 0) text += "[" + std::to_string(line.HeadWidth) + "]";
    return text + pieces(line.Tail);
}

struct ContentCase {
    const char* name;
    TPopupOccasion::Kind what;
    int eventInDays;
    int frequencyDays;
    const char* eventType;
    const char* dateText;
    int lateSeconds;  // an alarm: how long ago it was due
    const char* named;
    const char* status;
    bool alert;
    bool offerDisable;
};

class PopupContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(PopupContentTest, LinesStatusAndSubject) {
    const ContentCase& c = GetParam();
    model::TDatabaseData record;
    record.EventDate = kToday + c.eventInDays;
    record.NextReminderDate = kToday;
    record.EventType = c.eventType;
    record.DateText = c.dateText;
    record.Description = "Cake\r\nand candles";
    record.ReminderFrequencyDays = c.frequencyDays;
    const bool alarm = c.what == TPopupOccasion::Alarm;
    const TPopupOccasion occasion{c.what, kNow, kNow - c.lateSeconds / 86400.0, alarm ? 7 : -1};
    const std::string key = *c.dateText ? "2026-06-25 Anna" : "";

    const model::TPopupContent content = model::PopupContent(record, key, kFormat, occasion);

    EXPECT_EQ(c.what, content.What);
    EXPECT_EQ("Today\u2019s Date: 2026-06-15", Written(content.Today));
    EXPECT_EQ(c.named, Written(content.Named));
    EXPECT_EQ("<Cake\r\nand candles>", Written(content.Description));
    EXPECT_EQ(c.status, content.Status);
    EXPECT_EQ(c.alert, content.Alert);
    EXPECT_EQ(c.offerDisable, content.OfferDisable);
    EXPECT_EQ(key, content.Subject.Key);
    EXPECT_EQ(record, content.Subject.Record);
    EXPECT_EQ(alarm ? 7 : -1, content.Subject.AlarmRow);
}

const ContentCase kContentCases[] = {
    {"DueToday", TPopupOccasion::Due, 0, 0, "Birthday", "Anna", 0,
     "<Birthday> Reminder for: [40]2026-06-15 <Anna>", "", false, false},
    {"DueBeforeTheEventWithMoreToCome", TPopupOccasion::Due, 10, 3, "Birthday", "Anna", 0,
     "<Birthday> Reminder for: [40]2026-06-25 <Anna>", "Next Reminder in 3 days", false, true},
    {"OneDayBetweenReminders", TPopupOccasion::Due, 10, 1, "Birthday", "Anna", 0,
     "<Birthday> Reminder for: [40]2026-06-25 <Anna>", "Next Reminder in 1 day", false, true},
    {"EventDayOffersNoDisable", TPopupOccasion::Due, 0, 3, "Birthday", "Anna", 0,
     "<Birthday> Reminder for: [40]2026-06-15 <Anna>", "", false, false},
    {"Missed", TPopupOccasion::Missed, -2, 3, "Birthday", "Anna", 0,
     "<Birthday> Reminder for: [40]2026-06-13 <Anna>",
     "PLEASE NOTE : You have missed this reminder!", true, false},
    {"LongTypeIsCutWithItsCaption", TPopupOccasion::Due, 0, 0, "Anniversary of the founding",
     "Club", 0, "<Anniversary of the founding> Reminder for: [40]2026-06-15 <Club>", "", false,
     false},
    {"Windows1252BytesStayAsStored", TPopupOccasion::Due, 0, 0, "Caf\xE9", "J\xFCrgen", 0,
     "<Caf\xE9> Reminder for: [40]2026-06-15 <J\xFCrgen>", "", false, false},
    {"AlarmOnTimeNamesToday", TPopupOccasion::Alarm, 3, 0, "Dentist", "Teeth", 30,
     "<Dentist> Reminder for: 2026-06-15 <Teeth>", "ALARM", true, false},
    {"AlarmWithinAMinuteIsOnTime", TPopupOccasion::Alarm, 0, 0, "Dentist", "Teeth", 59,
     "<Dentist> Reminder for: 2026-06-15 <Teeth>", "ALARM", true, false},
    {"LateAlarmSaysWhenItWasDue", TPopupOccasion::Alarm, 0, 2, "Dentist", "Teeth", 600,
     "<Dentist> Reminder for: 2026-06-15 <Teeth>", "ALARM - late, due at 09:20", true, false},
    {"HandSetAlarmNamesNoDateText", TPopupOccasion::Alarm, 0, 0, "", "", 0,
     "<> Reminder for: 2026-06-15", "ALARM", true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PopupContentTest, ::testing::ValuesIn(kContentCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
