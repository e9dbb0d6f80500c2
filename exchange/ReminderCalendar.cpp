// The calendar exchange's side within the program: the stored texts and date texts turned into
// the plain values the iCalendar code takes (CalendarCodec.h) and back, and the file written.
#include "exchange/ReminderCalendar.h"

#include <cstring>
#include <ctime>
#include <map>

#include "exchange/CalendarCodec.h"
#include "model/DateText.h"
#include "model/DateTime.h"
#include "model/ExchangeUid.h"
#include "model/Reminder.h"
#include "platform/Exception.h"
#include "platform/ReplaceFile.h"
#include "platform/TextEncoding.h"

namespace exchange {
namespace {

constexpr const char* kNoCalendar =
    "the file holds no calendar, or one cut short (BEGIN:VCALENDAR to END:VCALENDAR)";

// Stored descriptions end their lines with CR LF; iCalendar texts with LF alone.
std::string LinesToCalendar(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

std::string LinesFromCalendar(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

TCalendarEntry Entry(const model::TReminderFields& r, std::string uid) {
    TCalendarEntry entry;
    entry.EventDate = model::DecodeDate(model::ParseDateText(r.EventDate));
    entry.Fields = r;
    entry.Fields.DateText = platform::Utf8OfStored(r.DateText);
    entry.Fields.Description = LinesToCalendar(platform::Utf8OfStored(r.Description));
    entry.Fields.EventType = platform::Utf8OfStored(r.EventType);
    entry.Uid = std::move(uid);
    entry.ReminderEveryDays = model::ReminderFrequencyDaysOfIndex(r.ReminderFrequency);
    return entry;
}

}  // namespace

void RequireCalendarCode() {
    CalendarCodec();
}

std::string ReminderUid(const std::string& dateText) {
    return model::ExchangeUid(dateText, "reminder");
}

std::string WriteReminderCalendar(const std::vector<model::TReminderFields>& reminders,
                                  model::TDateTime now) {
    const TCalendarCodec& codec = CalendarCodec();
    // Date texts are unique as the editor stores them; a store from elsewhere may repeat one,
    // and each reminder still gets a UID of its own.
    std::map<std::string, int> uses;
    std::vector<TCalendarEntry> entries;
    entries.reserve(reminders.size());
    for (const model::TReminderFields& r : reminders) {
        std::string uid = ReminderUid(r.DateText);
        if (const int n = ++uses[uid]; n > 1) uid.insert(uid.find('@'), "-" + std::to_string(n));
        entries.push_back(Entry(r, std::move(uid)));
    }
    std::string calendar;
    codec.Write(entries, model::LocalEpochSeconds(now), calendar);
    return calendar;
}

void SaveReminderCalendar(const std::string& path,
                          const std::vector<model::TReminderFields>& reminders,
                          model::TDateTime now) {
    platform::ReplaceFileWith(path, WriteReminderCalendar(reminders, now));
}

TCalendarRead ReadReminderCalendar(std::string_view text, const std::string& theDateFormat,
                                   model::TDateTime today) {
    TCalendarEvents events;
    CalendarCodec().Read(text, model::DecodeDate(today), events);
    if (!events.HoldsCalendar) throw platform::EConvertError(kNoCalendar);
    TCalendarRead read;
    read.Reminders.reserve(events.Events.size());
    for (TCalendarEvent& event : events.Events) {
        model::TReminderFields& fields = event.Fields;
        const model::DateParts& d = event.EventDate;
        fields.EventDate =
            model::FormatDateText(theDateFormat, model::EncodeDate(d.year, d.month, d.day));
        fields.Description = LinesFromCalendar(fields.Description);
        read.Reminders.push_back(std::move(fields));
    }
    read.Skipped = std::move(events.Skipped);
    read.Dropped = std::move(events.Dropped);
    return read;
}

}  // namespace exchange
