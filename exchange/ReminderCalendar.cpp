// The calendar exchange's side within the program: the stored texts and date texts turned into
// the plain values the iCalendar code takes (CalendarCodec.h) and back, and the file written.
#include "exchange/ReminderCalendar.h"

#include <cstring>
#include <ctime>
#include <map>

#include "exchange/CalendarCodec.h"
#include "model/DateRules.h"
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
    const model::TDateTime eventDate = model::ParseDateText(r.EventDate);
    entry.EventDate = model::DecodeDate(eventDate);
    entry.MonthDay = model::KeptDayOf(eventDate, r.KeptDay);
    try {
        entry.NextReminder = model::DecodeDate(model::ParseDateText(r.NextReminderDate));
    } catch (const platform::EConvertError&) {
        // Accept computes it again on the way back in.
    }
    entry.Fields = r;
    entry.Fields.DateText = platform::Utf8OfStored(r.DateText);
    entry.Fields.Description = LinesToCalendar(platform::Utf8OfStored(r.Description));
    entry.Fields.EventType = platform::Utf8OfStored(r.EventType);
    entry.Uid = std::move(uid);
    entry.ReminderEveryDays = model::ReminderFrequencyDaysOfIndex(r.ReminderFrequency);
    return entry;
}

// Events written to the sink at a time: few enough to hold, many enough that a call into the
// module is no cost.
constexpr std::size_t kEventsAtATime = 256;

}  // namespace

void RequireCalendarCode() {
    CalendarCodec();
}

std::string ReminderUid(const std::string& dateText) {
    return model::ExchangeUid(dateText, "reminder");
}

struct TCalendarWriter::State {
    TCalendarSink sink;
    std::function<bool(const std::string&)> mayRepeat;
    std::time_t stamp = 0;
    const TCalendarCodec* codec = nullptr;
    std::vector<TCalendarEntry> held;
    // The uses of each UID that may repeat, so that each reminder still gets one of its own.
    std::map<std::string, int> uses;
    std::string text;
    bool begun = false;
};

TCalendarWriter::TCalendarWriter(TCalendarSink sink, model::TDateTime now,
                                 std::function<bool(const std::string&)> mayRepeat)
    : state_(std::make_unique<State>()) {
    state_->codec = &CalendarCodec();
    state_->sink = std::move(sink);
    state_->mayRepeat = std::move(mayRepeat);
    state_->stamp = model::LocalEpochSeconds(now);
    state_->held.reserve(kEventsAtATime);
}

TCalendarWriter::~TCalendarWriter() = default;

void TCalendarWriter::Add(const model::TReminderFields& reminder) {
    State& s = *state_;
    std::string uid = ReminderUid(reminder.DateText);
    TCalendarEntry entry = Entry(reminder, uid);
    if (!s.mayRepeat || s.mayRepeat(reminder.DateText))
        if (const int n = ++s.uses[uid]; n > 1)
            entry.Uid.insert(entry.Uid.find('@'), "-" + std::to_string(n));
    s.held.push_back(std::move(entry));
    if (s.held.size() >= kEventsAtATime) Flush();
}

void TCalendarWriter::Flush() {
    State& s = *state_;
    s.text.clear();
    if (!s.begun) s.text = kCalendarBegin;
    s.begun = true;
    s.codec->Write(s.held, s.stamp, s.text);
    s.held.clear();
    s.sink(s.text);
}

void TCalendarWriter::Finish() {
    Flush();
    state_->sink(kCalendarEnd);
}

std::string WriteReminderCalendar(const std::vector<model::TReminderFields>& reminders,
                                  model::TDateTime now) {
    std::string calendar;
    TCalendarWriter writer([&calendar](std::string_view part) { calendar += part; }, now);
    for (const model::TReminderFields& r : reminders) writer.Add(r);
    writer.Finish();
    return calendar;
}

void SaveCalendarText(const std::string& path,
                      const std::function<void(const TCalendarSink&)>& write) {
    platform::ReplaceFile file(path);
    write([&file](std::string_view part) { file.Write(part); });
    file.Commit();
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
        const model::TDateTime eventDate = model::EncodeDate(d.year, d.month, d.day);
        fields.EventDate = model::FormatDateText(theDateFormat, eventDate);
        fields.Description = LinesFromCalendar(fields.Description);
        // The next reminder date written with the event, while it still belongs to the event's
        // date: no earlier than its first reminder, no later than the event.
        const model::DateParts& n = event.NextReminder;
        if (model::IsValidDate(n.year, n.month, n.day)) {
            const model::TDateTime next = model::EncodeDate(n.year, n.month, n.day);
            if (next <= eventDate &&
                next >= model::FirstReminderDate(eventDate, fields.FirstReminder))
                fields.NextReminderDate = model::FormatDateText(theDateFormat, next);
        }
        read.Reminders.push_back(std::move(fields));
    }
    read.Skipped = std::move(events.Skipped);
    read.Dropped = std::move(events.Dropped);
    return read;
}

}  // namespace exchange
