// The alarms that would die with the program: hand-set and snoozed alarms, kept in one small file
// beside the stores, written whole (by rename) at each change and queued again at the next start
// (those whose moment went by fire at the first tick, late). Alarms of reminders are not kept: the
// next start's scan queues them again. One alarm a line, tab-separated: the due moment
// "yyyy-mm-dd hh:nn:ss", the six texts of its row, its reminder's stored key and Y or N for
// "moved on already"; tabs, line breaks and backslashes in a text are written \t, \n, \r and \\.
// The program column is always written empty and never read: what an alarm runs is taken from its
// stored reminder, so whoever could write this file still could not choose a program. The file is
// read only when it is the user's own (platform/FileTrust.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "controller/AlarmTable.h"

namespace controller {

inline constexpr const char* kAlarmsFileName = ".pellmark-alarms";

struct TKeptAlarm {
    TAlarmRow Row;
    TAlarmState State;

    bool operator==(const TKeptAlarm&) const = default;
};

// The file's text for the kept rows that still hold a time, in row order.
std::string KeptAlarmsText(const TAlarmTable& table);
// The alarms of a file's text, with no program; a line that cannot be read is skipped.
std::vector<TKeptAlarm> ParseKeptAlarms(std::string_view text);

// Writes the kept alarms of the table into dir (the file is removed when none is left). Throws
// platform::EInOutError naming the file.
void KeepAlarms(const TAlarmTable& table,
                const std::filesystem::path& dir = std::filesystem::current_path());
// The alarms kept in dir; none when there is no file. Throws platform::EInOutError for a file that
// cannot be read, platform::EUntrustedFile for one another user made or could have changed.
std::vector<TKeptAlarm> ReadKeptAlarms(
    const std::filesystem::path& dir = std::filesystem::current_path());

}  // namespace controller
