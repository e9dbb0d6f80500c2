// TPopupQueue: one of the program's pop-ups or questions at a time. Work that may bring
// something up (a scan, the alarm check, what follows a change of the reminders) runs through it:
// at once when nothing is up, else once the open pop-up is answered and the work queued before it
// has run, in the order it came. A modal pop-up's loop goes on delivering the day watch, the file
// watcher and the timers; what they bring waits here instead of filling the open pop-up and
// opening it a second time. Owned by the controller.
#pragma once

#include <deque>
#include <functional>

namespace controller {

class TPopupQueue {
  public:
    // Runs work now, or after the work running now and everything queued before.
    void Run(std::function<void()> work);
    // Some work is running: a pop-up or a question of it may be up.
    bool Busy() const { return running_; }

  private:
    bool running_ = false;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace controller
