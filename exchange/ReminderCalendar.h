// Reminders as iCalendar events (RFC 5545), written and read through libical. A reminder is a
// VEVENT on its event date: its event frequency an RRULE (none for a one-off), its first reminder
// a VALARM whole days before the start (repeated by its reminder frequency), its alarm time a
// VALARM at that time of the event day, its date text the SUMMARY and the UID, its description
// the DESCRIPTION, its event type the CATEGORIES. Reading maps events onto the same fields and
// lists what it cannot map, with the reason; storing them is CalendarImport.h's. The program
// loads the libical part on the first call (CalendarCodec.h). Owned by the exchange library.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/ReminderBlock.h"

namespace exchange {

// The calendar code could not be loaded: what() names its file and why ("... is missing").
// Raised by the functions below that read or write a calendar, before anything is written.
class ECalendarUnavailable : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Loads the calendar code now, so that a window can tell the user before asking anything.
// Raises ECalendarUnavailable.
void RequireCalendarCode();

// The UID of the reminder with this date text: the same for every occurrence, so that a calendar
// that imported an earlier export updates the event instead of adding another.
std::string ReminderUid(const std::string& dateText);

// Where a calendar's text goes, a part at a time.
using TCalendarSink = std::function<void(std::string_view part)>;

// Writes a calendar a part at a time, so that no more of it is held than a few events: the
// reminders added, in order, between the calendar's first and last lines. Event dates are read
// with model::ParseDateText; texts that are not UTF-8 are taken as Windows-1252.
class TCalendarWriter {
  public:
    // now: the program's clock, for DTSTAMP. mayRepeat(date text as stored): whether more than
    // one reminder written may have this date text, which then gives each a UID of its own;
    // none: any may.
    TCalendarWriter(TCalendarSink sink, model::TDateTime now,
                    std::function<bool(const std::string&)> mayRepeat = nullptr);
    ~TCalendarWriter();
    TCalendarWriter(const TCalendarWriter&) = delete;
    TCalendarWriter& operator=(const TCalendarWriter&) = delete;

    // Raises platform::EConvertError for an event date that cannot be read; nothing of that
    // reminder is written. Raises ECalendarUnavailable before the first part is written.
    void Add(const model::TReminderFields& reminder);
    // Writes what is held and the calendar's last line.
    void Finish();

  private:
    struct State;
    void Flush();
    std::unique_ptr<State> state_;
};

// The calendar of the reminders, in the order given, as the text of an .ics file (CRLF lines,
// folded at 75 bytes). Event dates are read with model::ParseDateText (the installed reading);
// texts that are not UTF-8 are taken as Windows-1252. now: the program's clock, for DTSTAMP.
// Raises platform::EConvertError for an event date that cannot be read.
std::string WriteReminderCalendar(const std::vector<model::TReminderFields>& reminders,
                                  model::TDateTime now);

// Writes that calendar to path, replacing the file whole or not at all (platform/ReplaceFile.h);
// platform::FileError names the file and the cause.
void SaveReminderCalendar(const std::string& path,
                          const std::vector<model::TReminderFields>& reminders,
                          model::TDateTime now);
// The same for a calendar that write(sink) gives a part at a time; what write raises leaves the
// file as it was.
void SaveCalendarText(const std::string& path,
                      const std::function<void(const TCalendarSink&)>& write);

// An event of a file that did not become a reminder, or a part of one that was left out.
struct TCalendarNote {
    std::string Event;   // its SUMMARY, or the kind of component when it has none
    std::string Reason;  // why, in words for the user
};

struct TCalendarRead {
    // The mapped events as editor fields: the event date in theDateFormat, the indices set; the
    // next reminder date and the cancelled flag as this program wrote them with the event, else
    // empty (accept computes it) and off.
    std::vector<model::TReminderFields> Reminders;
    std::vector<TCalendarNote> Skipped;  // events left out whole
    std::vector<TCalendarNote> Dropped;  // parts of mapped events left out
};

// Reads an .ics text. today: a one-off event before it is over and is skipped. Raises
// platform::EConvertError when the text holds no calendar at all.
TCalendarRead ReadReminderCalendar(std::string_view text, const std::string& theDateFormat,
                                   model::TDateTime today);

}  // namespace exchange
