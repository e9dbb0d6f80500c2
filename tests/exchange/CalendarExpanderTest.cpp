// Every kind of reminder, exported, means the same days to a reader nobody here wrote: python3's
// dateutil expands each event's RRULE from its DTSTART over two years, and the dates it gives are
// the occurrences this program steps the reminder through (model::NextOccurrence), the month-end
// days of reminders on the 29th to the 31st and on 29 February included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "exchange/ReminderCalendar.h"
#include "model/DateRules.h"
#include "tests/exchange/CalendarFileFixture.h"

namespace {

using exchange_tests::CalendarFileFixture;
using model::TReminderFields;

// Prints "UID date date ..." for each event of the file, the dates from DTSTART up to two years
// on as dateutil's rrulestr expands the event's RRULE (the start alone without one).
constexpr const char* kExpander = R"(
import sys
from datetime import datetime, timedelta
from dateutil.rrule import rrulestr
text = open(sys.argv[1], newline='').read().replace('\r\n ', '')
for block in text.split('BEGIN:VEVENT')[1:]:
    fields = {}
    for line in block.split('\r\n'):
        name, _, value = line.partition(':')
        fields[name.split(';')[0]] = value
    start = datetime.strptime(fields['DTSTART'], '%Y%m%d')
    end = start.replace(year=start.year + 2) if (start.month, start.day) != (2, 29) \
        else start.replace(year=start.year + 2, day=28)
    if 'RRULE' in fields:
        dates = rrulestr('RRULE:' + fields['RRULE'], dtstart=start).between(start, end, inc=True)
    else:
        dates = [start]
    print(fields['UID'], ' '.join(d.strftime('%Y-%m-%d') for d in dates))
)";

struct Kind {
    const char* dateText;
    const char* eventDate;
    std::int32_t frequency;
    std::int32_t keptDay;  // as stored: 0, or the day the event date falls short of
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string IsoDate(model::TDateTime date) {
    const model::DateParts d = model::DecodeDate(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// The occurrences from the event date up to two years on, as the program steps them.
std::string OurDates(const TReminderFields& stored) {
    const model::TDateTime start = model::ParseDateText(stored.EventDate);
    const model::DateParts s = model::DecodeDate(start);
    const model::TDateTime end = model::EncodeDate(
        s.year + 2, s.month, std::min(s.day, model::DaysInMonth(s.year + 2, s.month)));
    std::string dates = IsoDate(start);
    model::TDateTime date = start;
    std::int32_t kept = stored.KeptDay;
    for (;;) {
        const std::optional<model::TDateTime> next =
            model::NextOccurrence(date, stored.EventFrequency, kept);
        if (!next || *next > end) break;
        kept = model::KeptDayOf(date, kept);
        date = *next;
        dates += " " + IsoDate(date);
    }
    return dates;
}

std::string Python() {
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (std::system(
                (std::string(candidate) + " -c 'import dateutil.rrule' >/dev/null 2>&1").c_str()) ==
            0)
            return candidate;
    return "";
}

TEST_F(CalendarFileFixture, EveryKindOfReminderMeansTheSameDaysToAnotherExpander) {
    const std::string python = Python();
    if (python.empty())
        GTEST_SKIP() << "python3-dateutil is not installed (scripts/install-deps.sh installs it): "
                        "the export was not expanded by another reader";
    const Kind kinds[] = {
        {"One-off", "20/06/2026", model::efOneOff, 0},
        {"Weekly", "12/06/2026", model::efWeekly, 0},
        {"Fortnightly", "30/06/2026", model::efFortnightly, 0},
        {"Monthly 1st", "01/07/2026", model::efMonthly, 0},
        {"Monthly 28th", "28/06/2026", model::efMonthly, 0},
        {"Monthly 29th", "29/06/2026", model::efMonthly, 0},
        {"Monthly 30th", "30/06/2026", model::efMonthly, 0},
        {"Monthly 31st", "31/07/2026", model::efMonthly, 0},
        // Stored on a short month's last day, keeping the day it came from.
        {"Monthly kept 31st", "30/06/2026", model::efMonthly, 31},
        {"Monthly kept 30th", "28/02/2027", model::efMonthly, 30},
        {"Monthly kept 29th", "28/02/2027", model::efMonthly, 29},
        {"Six-monthly 31st", "31/08/2026", model::efSixMonthly, 0},
        {"Six-monthly 30th", "30/08/2026", model::efSixMonthly, 0},
        {"Six-monthly 29th", "29/08/2026", model::efSixMonthly, 0},
        {"Six-monthly 31 Jan", "31/01/2027", model::efSixMonthly, 0},
        {"Six-monthly 15th", "15/12/2026", model::efSixMonthly, 0},
        {"Yearly 29 Feb", "29/02/2028", model::efAnnually, 0},
        {"Yearly kept 29 Feb", "28/02/2027", model::efAnnually, 29},
        {"Yearly 31 Dec", "31/12/2026", model::efAnnually, 0},
        {"Yearly 30 Apr", "30/04/2027", model::efAnnually, 0},
    };
    std::vector<TReminderFields> stored;
    std::map<std::string, std::string> ours;
    for (const Kind& k : kinds) {
        TReminderFields fields;
        fields.EventDate = k.eventDate;
        fields.DateText = k.dateText;
        fields.EventFrequency = k.frequency;
        fields.FirstReminder = 0;
        fields.KeptDay = k.keptDay;
        stored.push_back(Add(fields));
        ASSERT_EQ(stored.back().KeptDay, k.keptDay) << k.dateText;
        ours[exchange::ReminderUid(k.dateText)] = OurDates(stored.back());
    }
    const std::string calendar = exchange::WriteReminderCalendar(stored, model::Now());
    std::ofstream(dir_.File("all.ics"), std::ios::binary) << calendar;
    std::ofstream(dir_.File("expand.py")) << kExpander;
    const std::string command = python + " '" + dir_.File("expand.py") + "' '" +
                                dir_.File("all.ics") + "' > '" + dir_.File("dates.txt") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadWhole(dir_.File("dates.txt"));

    std::istringstream lines(ReadWhole(dir_.File("dates.txt")));
    std::map<std::string, std::string> theirs;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.find(' ');
        theirs[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    for (const auto& [uid, dates] : ours) EXPECT_EQ(theirs[uid], dates) << uid << "\n" << calendar;
    EXPECT_EQ(theirs.size(), ours.size());
}

}  // namespace
