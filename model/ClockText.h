// The hour and minute of an alarm as the arrows of the set-an-alarm window and the reminder
// editor give them, and the "hh:nn" text an alarm is stored and queued as. Owned by the reminder
// model; no Qt.
#pragma once

#include <string>

#include "model/DateTime.h"

namespace model {

inline constexpr int kHoursPerDay = 24;
inline constexpr int kMinutesPerHour = 60;

// The arrows run one step past the last hour (24) and minute (60); that step comes round to 0.
// For values that are not negative.
inline int ClockHour(int value) {
    return value % kHoursPerDay;
}
inline int ClockMinute(int value) {
    return value % kMinutesPerHour;
}

// "hh:nn": the hour and minute, each brought round its clock, with two digits.
std::string ClockText(int hour, int minute);
// "hh:nn" of the moment's time of day.
std::string ClockTextAt(TDateTime moment);

}  // namespace model
