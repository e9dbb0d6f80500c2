// The iCalendar side of the calendar exchange, the one part that needs libical: reminders already
// put into plain values (texts in UTF-8, dates as parts) written as a calendar text, and a
// calendar text read into reminders' fields. The rest (date texts, the store, files) stays in
// ReminderCalendar.cpp, so that this part reads none of the program's settings and can live in a
// module of its own: the program loads it on the first import or export
// (exchange/module/CalendarModule.h); pellmark-qdb-ics, the tests and the fuzz target link it in
// (exchange/ical/). Nothing here raises; what the caller reports as an error comes back as a
// value. Owned by the exchange library.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ReminderCalendar.h"
#include "model/DateTime.h"
#include "model/ReminderBlock.h"

namespace exchange {

// A reminder to write: its fields with every text in UTF-8 and the description's lines ended by
// LF alone, its event date, its UID, the days between its reminders (0: none), the day of the
// month it keeps (model::KeptDayOf) and its next reminder date (year 0 when it cannot be read).
struct TCalendarEntry {
    model::TReminderFields Fields;
    model::DateParts EventDate;
    std::string Uid;
    std::int32_t ReminderEveryDays = 0;
    std::int32_t MonthDay = 0;
    model::DateParts NextReminder;
};

// An event that maps onto a reminder: the fields with the event date and the next reminder date
// left empty and the description as the file has it, the event's date in the user's time zone,
// and the next reminder date this program wrote with it (year 0 for none).
struct TCalendarEvent {
    model::TReminderFields Fields;
    model::DateParts EventDate;
    model::DateParts NextReminder;
};

struct TCalendarEvents {
    bool HoldsCalendar = false;  // false: the text holds no calendar, and the lists are empty
    std::vector<TCalendarEvent> Events;
    std::vector<TCalendarNote> Skipped;
    std::vector<TCalendarNote> Dropped;
};

// The lines that open and close a calendar text, which PellmarkWriteCalendar's events go between.
inline constexpr std::string_view kCalendarBegin =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Pellmark//Pellmark reminders//EN\r\n";
inline constexpr std::string_view kCalendarEnd = "END:VCALENDAR\r\n";

// The entry points, looked up in the module by these names. Writing appends the events of the
// entries to calendar (CRLF lines, folded at 75 bytes), so that a long list is written a part at
// a time; stamp: the moment of writing, for DTSTAMP. Reading: today: a one-off event before it is
// over and is skipped; times are read in the process's time zone (TZ).
extern "C" {
void PellmarkWriteCalendar(const std::vector<TCalendarEntry>& entries, std::time_t stamp,
                           std::string& calendar);
void PellmarkReadCalendar(std::string_view text, model::DateParts today, TCalendarEvents& events);
}

struct TCalendarCodec {
    decltype(&PellmarkWriteCalendar) Write = nullptr;
    decltype(&PellmarkReadCalendar) Read = nullptr;
};

// The entry points: linked in, or in the program loaded on the first call. Raises
// ECalendarUnavailable (ReminderCalendar.h) when they cannot be loaded, and again on each call
// while that holds.
const TCalendarCodec& CalendarCodec();

}  // namespace exchange
