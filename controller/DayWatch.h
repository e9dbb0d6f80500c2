// TDayWatch: tells when a new day has begun while the program runs, so that it does for that day
// what a new start does. The system says when: a real-time timer set for the next local midnight,
// cancelled by the kernel whenever the clock is set, so a clock set across midnight, a change of
// time zone handled by a clock set, and a resume from a suspend that slept past midnight all wake
// it at once. No polling: with nothing else to do the program wakes once a day.
#pragma once

#include <QObject>
#include <ctime>

#include "model/DateTime.h"

class QSocketNotifier;

namespace controller {

// The local midnight that follows the day of `now` (a date-time value), as seconds since the epoch.
std::time_t NextLocalMidnight(model::TDateTime now);

class TDayWatch : public QObject {
    Q_OBJECT
  public:
    explicit TDayWatch(QObject* parent = nullptr);
    ~TDayWatch() override;

    // Without a timer from the system (none granted) the watch tells nothing.
    bool Watching() const { return fd_ >= 0; }
    // Looks at the clock: raises DayChanged when its day is no longer the one last seen, and sets
    // the timer for the next midnight.
    void Check();

  signals:
    void DayChanged();

  private:
    void Arm();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    model::TDateTime day_ = 0;
};

}  // namespace controller
