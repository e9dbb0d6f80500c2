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
    const std::time_t seconds = model::LocalEpochSeconds(when);
    const timespec stamps[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, file.c_str(), stamps, 0) == 0;
}

}  // namespace controller_tests
