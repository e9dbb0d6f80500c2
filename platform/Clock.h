// The one clock of the program. Nothing reads the system time except through clock(); tests
// install a fixed clock with setClockForTesting so that dates, alarms and cache stamps are
// reproducible.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // The local date and time as a date-time value: days since 30 December 1899, the fraction
    // being the time of day.
    virtual double Now() const = 0;
    // Milliseconds from an arbitrary start, never decreasing.
    virtual std::uint64_t TickCount() const = 0;
};

// The system clock in the user's local time zone.
class SystemClock final : public Clock {
  public:
    double Now() const override;
    std::uint64_t TickCount() const override;
};

const Clock& clock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void setClockForTesting(const Clock* clock);

}  // namespace platform
