#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
const Clock* g_clock = nullptr;
}

double SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // Days from 30 December 1899 to the local civil date, then the time of day.
    const auto civil = year_month_day{year{local.tm_year + 1900}, month{unsigned(local.tm_mon + 1)},
                                      day{unsigned(local.tm_mday)}};
    const auto epoch = sys_days{year{1899} / December / 30};
    const double days = double((sys_days{civil} - epoch).count());
    const double secs = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
    return days + secs / 86400.0;
}

std::uint64_t SystemClock::TickCount() const {
    using namespace std::chrono;
    return std::uint64_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

const Clock& clock() {
    static const SystemClock system;
    return g_clock ? *g_clock : system;
}

void setClockForTesting(const Clock* clock) {
    g_clock = clock;
}

}  // namespace platform
