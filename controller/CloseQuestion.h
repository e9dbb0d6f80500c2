// TCloseQuestion: what the queued-alarms window offers the controller as the program is closed
// while alarms are queued: it names them and asks whether to close all the same. The window
// implements it; the controller includes only this header.
#pragma once

#include <string>
#include <vector>

class TCloseQuestion {
  public:
    virtual ~TCloseQuestion() = default;
    // Asks, listing the queued alarms (one line each, stored text); true when the user agreed to
    // close. Waits for the answer.
    virtual bool ConfirmClose(const std::vector<std::string>& queuedAlarms) = 0;
};
