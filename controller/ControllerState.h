// The program-wide state that the controller owns and the other windows read and write through
// it: the chosen date format, what the start-up scan and the alarms brought up, and the flags the
// pop-up's answers leave behind.
#pragma once

#include <string>

struct TControllerState {
    std::string TheDateFormat;
    bool TodayFileLoaded = false;
    int DueCount = 0;
    int CurrentAlarmRow = 0;
    bool AlarmAcknowledged = false;
    bool DontShowAgain = false;
    bool AddressBookOpen = false;
    std::string CurrentReminderKey;
    int AnimationFrame = 1;
};
