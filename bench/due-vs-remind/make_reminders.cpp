// Writes the same N reminders twice: as a reminder store (one block per reminder, the file
// written directly, its index in the store's order and the items in the order they were made,
// as a user's are added) and as a remind(1) file with one REM line per reminder (the same event
// date, three days of warning, the alarm time on every tenth, the same repeat). Dates are month
// first, as the C locale reads them.
//
//   make_reminders COUNT STORE.qdb REMINDERS.rem
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/DateText.h"
#include "model/DateTime.h"
#include "model/ReminderBlock.h"
#include "platform/Collation.h"
#include "platform/RegionalSettings.h"

namespace {

void PutInt(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xff);
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_reminders COUNT STORE.qdb REMINDERS.rem\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    platform::RegionalSettings region;
    region.DateSeparator = "/";
    region.ShortDateFormat = "mm/dd/yy";
    platform::setRegionalSettingsForTesting(&region);
    constexpr const char* kFormat = "mm/dd/yyyy";
    const model::TDateTime first = model::EncodeDate(2025, 6, 1);

    std::string data;
    std::vector<std::string> keys;
    std::vector<std::pair<std::int32_t, std::int32_t>> where;
    std::ofstream rem(argv[3]);
    for (int i = 0; i < count; ++i) {
        // Spread over three years around mid-2026, not in date order.
        const model::TDateTime event = first + (std::int64_t(i) * 7919) % 1100;
        model::TReminderFields f;
        f.EventDate = model::FormatDateText(kFormat, event);
        f.NextReminderDate = model::FormatDateText(kFormat, event - 3);
        f.DateText = "R" + std::to_string(i);
        f.EventType = "Birthday";
        f.Description = "Reminder number " + std::to_string(i) + "\r\nsecond line";
        f.EventFrequency = i % 6;
        f.FirstReminder = 3;
        f.ReminderFrequency = 1;
        f.AlarmTime = i % 10 == 0 ? "18:30" : "-";
        const std::string block = model::BuildReminderBlock(f);
        where.emplace_back(std::int32_t(data.size()), std::int32_t(block.size()));
        data += block;
        keys.push_back(model::ReminderKey(f.EventDate, f.DateText));

        const model::DateParts date = model::DecodeDate(event);
        const int y = date.year, m = date.month, d = date.day;
        const int weekday = model::DayOfWeek(event) - 1;
        std::string when;
        switch (f.EventFrequency) {
            case 0:  // once
                when = std::to_string(d) + " " + kMonths[m - 1] + " " + std::to_string(y);
                break;
            case 1:  // weekly
                when = kWeekdays[weekday];
                break;
            case 2:  // monthly
                when = std::to_string(d);
                break;
            default:  // yearly and the rest
                when = std::to_string(d) + " " + kMonths[m - 1];
        }
        rem << "REM " << when << " +3" << (i % 10 == 0 ? " AT 18:30" : "") << " MSG R" << i
            << " Reminder number " << i << "\n";
    }

    std::vector<std::int32_t> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[std::size_t(i)] = i;
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return platform::collation().Compare(keys[std::size_t(a)], keys[std::size_t(b)]) > 0;
    });
    std::string index;
    PutInt(index, count);
    for (const std::int32_t i : order) {  // descending, as a store file holds its keys
        index += keys[std::size_t(i)];
        index += '\0';
        PutInt(index, where[std::size_t(i)].first);
        PutInt(index, where[std::size_t(i)].second);
        PutInt(index, 0);
    }
    std::string file("QDB", 4);
    PutInt(file, std::int32_t(data.size()));
    file += data;
    file.append("QIX", 4);
    PutInt(file, std::int32_t(index.size()));
    file += index;
    std::ofstream(argv[2], std::ios::binary).write(file.data(), std::streamsize(file.size()));
    return 0;
}
