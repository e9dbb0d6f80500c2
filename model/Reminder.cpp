#include "model/Reminder.h"

#include <array>

namespace model {

namespace {

// RadioReminderFrequency indices.
constexpr std::int32_t kDaily = 0;
constexpr std::int32_t kEvery2Days = 1;
constexpr std::int32_t kEvery3Days = 2;
constexpr std::int32_t kEveryWeek = 3;

}  // namespace

std::int32_t FirstReminderDaysOfIndex(std::int32_t index) {
    static constexpr std::array<std::int32_t, 8> kDays{0, 1, 2, 3, 5, 7, 14, 28};
    return index >= 0 && index < std::int32_t(kDays.size()) ? kDays[index] : index;
}

std::int32_t ReminderFrequencyDaysOfIndex(std::int32_t index) {
    static constexpr std::array<std::int32_t, 4> kDays{1, 2, 3, 7};
    if (index == kNoChoice) return 0;
    return index >= 0 && index < std::int32_t(kDays.size()) ? kDays[index] : index;
}

std::int32_t FitReminderFrequency(std::int32_t firstReminderIndex,
                                  std::int32_t reminderFrequencyIndex) {
    switch (firstReminderIndex) {
        case 0:
            return kNoChoice;  // "None": reminded on the event day only
        case 1:
        case 2:
            return kDaily;
        case 3:
            if (reminderFrequencyIndex == kEvery3Days || reminderFrequencyIndex == kEveryWeek)
                return kEvery2Days;
            return reminderFrequencyIndex == kNoChoice ? kDaily : reminderFrequencyIndex;
        case 4:
        case 5:
            if (reminderFrequencyIndex == kEveryWeek || reminderFrequencyIndex == kNoChoice)
                return kEvery3Days;
            return reminderFrequencyIndex;
        case 6:
        case 7:
            return reminderFrequencyIndex == kNoChoice ? kEveryWeek : reminderFrequencyIndex;
        default:
            return reminderFrequencyIndex;
    }
}

}  // namespace model
