#include "controller/DayWatch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>

namespace controller {

std::time_t NextLocalMidnight(model::TDateTime now) {
    return model::LocalEpochSeconds(model::DateOf(now) + 1);
}

TDayWatch::TDayWatch(QObject* parent) : QObject(parent), day_(model::Today()) {
    fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // An expiry gives its count; a clock set gives ECANCELED. Either way: look at the clock.
        std::uint64_t expirations = 0;
        while (::read(fd_, &expirations, sizeof expirations) > 0) {
        }
        Check();
    });
    Arm();
}

TDayWatch::~TDayWatch() {
    if (fd_ >= 0) ::close(fd_);
}

void TDayWatch::Arm() {
    if (fd_ < 0) return;
    itimerspec spec{};
    spec.it_value.tv_sec = NextLocalMidnight(model::Now());
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

void TDayWatch::Check() {
    const model::TDateTime today = model::Today();
    Arm();
    if (today == day_) return;
    day_ = today;
    emit DayChanged();
}

}  // namespace controller
