// Sets a file's last-write time to a local date and time of day, for tests of what counts as a
// file of an earlier day.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "model/DateTime.h"

namespace controller_tests {

// False when the stamp could not be set.
inline bool SetLastWrite(const std::string& file, model::TDateTime when) {
    const auto date = model::DecodeDate(when);
    const auto time = model::DecodeTime(when);
    std::tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = time.hour;
    local.tm_min = time.minute;
    local.tm_sec = time.second;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    const timespec stamps[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, file.c_str(), stamps, 0) == 0;
}

}  // namespace controller_tests
