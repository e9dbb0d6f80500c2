// TPopupShowing: what the reminder pop-up offers those who bring reminders and alarms up (the
// scan, the alarm check, the tray click): it takes what to show as one value, shows it modally or
// again later, and tells how its last showing ended. The pop-up window implements it; callers
// include only this header and never touch the window's controls.
#pragma once

#include "model/PopupContent.h"

class TPopupShowing {
  public:
    virtual ~TPopupShowing() = default;

    // Takes what to show from now on, also when it is not shown now (a reminder that runs its
    // program): the tray's click shows it again later. "Disable" starts unticked.
    virtual void Hold(const model::TPopupContent& content) = 0;
    // Shows what it holds modally and returns once the user closed it.
    virtual void ShowModal() = 0;
    // Shows what it holds again without waiting, at its shown height (the tray's click).
    virtual void ShowAgain() = 0;
    // The last showing ended in a snooze.
    virtual bool Snoozed() const = 0;
    // What it holds came up without the pop-up (it waits behind the tray icon).
    virtual void CameUpQuietly() = 0;
    // Answers what it holds as OK and the snooze button do, whether shown or not (the answer
    // came from elsewhere, a desktop notification); a shown pop-up closes.
    virtual void Acknowledge() = 0;
    virtual void SnoozeBySetLength() = 0;
    // How long the snooze puts the alarm off, in minutes, as set now.
    virtual int SnoozeLength() const = 0;
};
