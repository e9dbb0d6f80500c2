// Reminder stores for the benchmarks: a fresh folder under /tmp or one kept between runs, the
// regional settings the generated dates are written in, and a store file filled with
// generated reminders whose event dates scatter over a span of days (not added in date order,
// as a user's are not), every tenth with an alarm at 18:30. The dates are written in the given
// date format with the regional settings installed at the time of the call.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "platform/Collation.h"
#include "platform/RegionalSettings.h"
#include "store/QDB.h"

namespace bench {

// A new folder /tmp/pellmark-bench-NAME-XXXXXX; the caller removes it.
inline std::filesystem::path MakeBenchDir(const std::string& name) {
    std::string pattern = "/tmp/pellmark-bench-" + name + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    return pattern;
}

// $TMPDIR/NAME (or /tmp/NAME), made when missing and kept, so that stores built once serve
// later runs.
inline std::filesystem::path KeptBenchDir(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// Day-month-year dates with "/" and English collation, whatever the machine's locale.
inline void PinDayMonthYearRegion() {
    static platform::RegionalSettings region = [] {
        platform::RegionalSettings r;
        r.DateSeparator = "/";
        r.ShortDateFormat = "dd/mm/yy";
        return r;
    }();
    platform::setRegionalSettingsForTesting(&region);
    platform::setCollationLocaleForTesting("en_US");
}

struct ReminderSpread {
    model::TDateTime firstEvent;  // the earliest event date
    int days;                     // event dates fall within this many days of it
    int nextBefore;               // the next reminder date, this many days before the event
    int firstReminder;            // the reminders' first reminder, in days before the event
};

// Writes `count` reminders, numbered from 0, into the store file at path.
inline void WriteReminderStore(const std::string& path, int count, const char* dateFormat,
                               const ReminderSpread& spread) {
    store::TQDB store;
    store.setFileName(path);
    for (int i = 0; i < count; ++i) {
        const model::TDateTime event = spread.firstEvent + (i * 7919) % spread.days;
        model::TReminderFields f;
        f.EventDate = model::FormatDateText(dateFormat, event);
        f.NextReminderDate = model::FormatDateText(dateFormat, event - spread.nextBefore);
        char text[64];
        std::snprintf(text, sizeof text, "R%d", i);
        f.DateText = text;
        f.EventType = "Birthday";
        std::snprintf(text, sizeof text, "Reminder number %d\r\nsecond line", i);
        f.Description = text;
        f.EventFrequency = i % 6;
        f.FirstReminder = spread.firstReminder;
        f.ReminderFrequency = 1;
        f.AlarmTime = i % 10 == 0 ? "18:30" : "-";
        const std::string block = model::BuildReminderBlock(f);
        store.AddItem(block.data(), std::int32_t(block.size()),
                      model::ReminderKey(f.EventDate, f.DateText));
    }
    store.Close();
}

}  // namespace bench
