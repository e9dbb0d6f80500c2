// A clock for tests: it shows the time it is set to and installs itself while it lives.
#pragma once

#include "model/DateTime.h"
#include "platform/Clock.h"

namespace testing_support {

class FixedClock final : public platform::Clock {
  public:
    explicit FixedClock(model::TDateTime now = 0) : now_(now) {
        platform::setClockForTesting(this);
    }
    ~FixedClock() override { platform::setClockForTesting(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(model::TDateTime now) { now_ = now; }
    // Sets the date and time of day.
    void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        now_ = model::EncodeDate(year, month, day) + model::EncodeTime(hour, minute, second);
    }
    void AdvanceTicks(std::uint64_t ms) { ticks_ += ms; }

    double Now() const override { return now_; }
    // Every reading is one millisecond later than the one before, so stamps keep their order.
    std::uint64_t TickCount() const override { return ticks_++; }

  private:
    model::TDateTime now_;
    mutable std::uint64_t ticks_ = 1000;
};

}  // namespace testing_support
