#include "model/ClockText.h"

#include <cstdio>

namespace model {

std::string ClockText(int hour, int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", ClockHour(hour), ClockMinute(minute));
    return text;
}

std::string ClockTextAt(TDateTime moment) {
    const TimeParts time = DecodeTime(moment);
    return ClockText(time.hour, time.minute);
}

}  // namespace model
