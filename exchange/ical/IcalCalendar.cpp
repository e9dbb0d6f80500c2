// The calendar exchange's iCalendar side (exchange/CalendarCodec.h): reminders mapped onto VEVENTs
// and back through libical. Built into pellmark_exchange for the tools and tests, and on its own
// as the module the program loads on the first import or export; it calls nothing of the
// program's, only libical and the C++ library.
#include <libical/ical.h>

#include <array>
#include <cstdio>
#include <memory>
#include <tuple>

#include "exchange/CalendarCodec.h"

// The module exports these two alone.
#define PELLMARK_CALENDAR_EXPORT __attribute__((visibility("default")))

namespace exchange {
namespace {

constexpr int kDaySeconds = 24 * 60 * 60;
// Days before the event of each first-reminder choice, and days between reminders of each
// reminder-frequency choice, by index.
constexpr std::array<int, 8> kFirstReminderDays{0, 1, 2, 3, 5, 7, 14, 28};
constexpr std::array<int, 4> kReminderFrequencyDays{1, 2, 3, 7};

// Pellmark's own properties, which other programs keep and ignore.
constexpr const char* kAlarmRole = "X-PELLMARK-ALARM";  // "TIME" on the alarm-time VALARM
constexpr const char* kShowPicture = "X-PELLMARK-SHOW-PICTURE";
constexpr const char* kShowText = "X-PELLMARK-SHOW-TEXT";
// The day of the month a reminder keeps where its start falls short of it ("31" on 28 February),
// so that the next occurrences come back to it.
constexpr const char* kKeptDay = "X-PELLMARK-KEPT-DAY";

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

void AddX(icalcomponent* component, const char* name, const char* value) {
    icalproperty* property = icalproperty_new_x(value);
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

const char* XValue(icalcomponent* component, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* x = icalproperty_get_x_name(p);
        if (x && std::string_view(x) == name) return icalproperty_get_x(p);
    }
    return nullptr;
}

icalcomponent* DisplayAlarm(const std::string& text, int offsetSeconds) {
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(offsetSeconds);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(text.c_str()));
    return alarm;
}

void SetRecurrence(icalcomponent* event, std::int32_t frequency) {
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    switch (frequency) {
        case model::efWeekly:
            rule.freq = ICAL_WEEKLY_RECURRENCE;
            break;
        case model::efFortnightly:
            rule.freq = ICAL_WEEKLY_RECURRENCE;
            rule.interval = 2;
            break;
        case model::efMonthly:
            rule.freq = ICAL_MONTHLY_RECURRENCE;
            break;
        case model::efSixMonthly:
            rule.freq = ICAL_MONTHLY_RECURRENCE;
            rule.interval = 6;
            break;
        case model::efAnnually:
            rule.freq = ICAL_YEARLY_RECURRENCE;
            break;
        default:
            return;  // a one-off happens once
    }
    icalcomponent_add_property(event, icalproperty_new_rrule(rule));
}

icalcomponent* ReminderEvent(const TCalendarEntry& entry, const icaltimetype& stamp) {
    const model::TReminderFields& r = entry.Fields;
    icaltimetype start = icaltime_null_date();
    start.year = entry.EventDate.year;
    start.month = entry.EventDate.month;
    start.day = entry.EventDate.day;

    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(entry.Uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    icalcomponent_add_property(event, icalproperty_new_summary(r.DateText.c_str()));
    if (!r.Description.empty())
        icalcomponent_add_property(event, icalproperty_new_description(r.Description.c_str()));
    if (!r.EventType.empty())
        icalcomponent_add_property(event, icalproperty_new_categories(r.EventType.c_str()));
    SetRecurrence(event, r.EventFrequency);
    AddX(event, kShowPicture, r.ShowBitmap ? "Y" : "N");
    AddX(event, kShowText, r.ShowText ? "Y" : "N");
    if (r.KeptDay >= 1 && r.KeptDay <= model::kLongestMonthDays)
        AddX(event, kKeptDay, std::to_string(r.KeptDay).c_str());

    if (r.FirstReminder >= 0 && r.FirstReminder < static_cast<int>(kFirstReminderDays.size())) {
        const int days = kFirstReminderDays[static_cast<std::size_t>(r.FirstReminder)];
        icalcomponent* first = DisplayAlarm(r.DateText, -days * kDaySeconds);
        const int every = entry.ReminderEveryDays;
        if (days > 0 && every > 0) {
            icalcomponent_add_property(first, icalproperty_new_repeat(days / every));
            icalcomponent_add_property(
                first, icalproperty_new_duration(icaldurationtype_from_int(every * kDaySeconds)));
        }
        icalcomponent_add_component(event, first);
    }
    int hour = 0;
    int minute = 0;
    if (r.AlarmTime != model::kNoAlarm &&
        std::sscanf(r.AlarmTime.c_str(), "%2d:%2d", &hour, &minute) == 2) {
        icalcomponent* alarm = DisplayAlarm(r.DateText, hour * 3600 + minute * 60);
        AddX(alarm, kAlarmRole, "TIME");
        icalcomponent_add_component(event, alarm);
    }
    return event;
}

// --- reading ---

struct Skip {
    std::string reason;
};

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

// "day", "3 weeks": the step of a recurrence.
std::string Period(icalrecurrencetype_frequency freq, int interval) {
    const char* unit = "time";
    switch (freq) {
        case ICAL_SECONDLY_RECURRENCE:
            unit = "second";
            break;
        case ICAL_MINUTELY_RECURRENCE:
            unit = "minute";
            break;
        case ICAL_HOURLY_RECURRENCE:
            unit = "hour";
            break;
        case ICAL_DAILY_RECURRENCE:
            unit = "day";
            break;
        case ICAL_WEEKLY_RECURRENCE:
            unit = "week";
            break;
        case ICAL_MONTHLY_RECURRENCE:
            unit = "month";
            break;
        case ICAL_YEARLY_RECURRENCE:
            unit = "year";
            break;
        default:
            break;
    }
    return interval == 1 ? unit : std::to_string(interval) + " " + unit + "s";
}

// The event frequency an RRULE gives, or the reason it gives none.
std::int32_t FrequencyOfRule(const icalrecurrencetype& rule, const icaltimetype& start) {
    if (rule.count > 0 || !icaltime_is_null_time(rule.until))
        throw Skip{"it ends after a number of times or on a date; reminders recur without end"};
    const auto none = [](const short* list) { return list[0] == ICAL_RECURRENCE_ARRAY_MAX; };
    // Parts that only repeat what the start already says are no change of rule.
    const bool plainDay = none(rule.by_day) ||
                          (rule.by_day[1] == ICAL_RECURRENCE_ARRAY_MAX &&
                           icalrecurrencetype_day_position(rule.by_day[0]) == 0 &&
                           static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[0])) ==
                               icaltime_day_of_week(start) &&
                           rule.freq == ICAL_WEEKLY_RECURRENCE);
    const bool plainMonthDay =
        none(rule.by_month_day) ||
        (rule.by_month_day[1] == ICAL_RECURRENCE_ARRAY_MAX && rule.by_month_day[0] == start.day);
    const bool plainMonth = none(rule.by_month) || (rule.by_month[1] == ICAL_RECURRENCE_ARRAY_MAX &&
                                                    rule.by_month[0] == start.month);
    if (!plainDay || !plainMonthDay || !plainMonth || !none(rule.by_year_day) ||
        !none(rule.by_week_no) || !none(rule.by_set_pos) || !none(rule.by_hour) ||
        !none(rule.by_minute) || !none(rule.by_second))
        throw Skip{"its recurrence picks days by a rule of its own"};
    const int interval = rule.interval < 1 ? 1 : rule.interval;
    switch (rule.freq) {
        case ICAL_WEEKLY_RECURRENCE:
            if (interval == 1) return model::efWeekly;
            if (interval == 2) return model::efFortnightly;
            break;
        case ICAL_MONTHLY_RECURRENCE:
            if (interval == 1) return model::efMonthly;
            if (interval == 6) return model::efSixMonthly;
            if (interval == 12) return model::efAnnually;
            break;
        case ICAL_YEARLY_RECURRENCE:
            if (interval == 1) return model::efAnnually;
            break;
        default:
            break;
    }
    throw Skip{"it recurs every " + Period(rule.freq, interval) +
               "; reminders recur weekly, fortnightly, monthly, six-monthly or yearly"};
}

std::string DaysText(int days) {
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

// The alarms of an event: the alarm time and the first reminder, with what could not be taken.
void ReadAlarms(icalcomponent* event, const icaltimetype& start, model::TReminderFields& fields,
                std::vector<std::string>& dropped) {
    const int startSeconds = start.is_date ? 0 : start.hour * 3600 + start.minute * 60;
    int firstDays = -1;
    int every = 0;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
         alarm; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* triggerProperty =
            icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!triggerProperty) continue;
        const icaltriggertype trigger = icalproperty_get_trigger(triggerProperty);
        icalparameter* related =
            icalproperty_get_first_parameter(triggerProperty, ICAL_RELATED_PARAMETER);
        if (!icaltime_is_null_time(trigger.time)) {
            dropped.push_back("an alarm at a fixed moment (reminders recur)");
            continue;
        }
        if (related && icalparameter_get_related(related) == ICAL_RELATED_END) {
            dropped.push_back("an alarm relative to the end of the event");
            continue;
        }
        const int moment = startSeconds + icaldurationtype_as_int(trigger.duration);
        const char* role = XValue(alarm, kAlarmRole);
        const bool timeOfDay =
            role ? std::string_view(role) == "TIME"
                 : moment >= 0 && moment < kDaySeconds && !(start.is_date && moment == 0);
        if (timeOfDay && moment >= 0 && moment < kDaySeconds) {
            if (fields.AlarmTime != model::kNoAlarm) {
                dropped.push_back("a second alarm on the event day");
                continue;
            }
            char text[6];
            std::snprintf(text, sizeof text, "%02d:%02d", moment / 3600, moment / 60 % 60);
            fields.AlarmTime = text;
            continue;
        }
        if (moment > 0) {
            dropped.push_back("an alarm after the event day");
            continue;
        }
        // Whole days from the alarm's day to the event day.
        const int days = (-moment + kDaySeconds - 1) / kDaySeconds;
        if (days <= firstDays) continue;  // the earliest reminder is the first
        firstDays = days;
        every = 0;
        if (icalproperty* repeat = icalcomponent_get_first_property(alarm, ICAL_REPEAT_PROPERTY);
            repeat && icalproperty_get_repeat(repeat) > 0)
            if (icalproperty* d = icalcomponent_get_first_property(alarm, ICAL_DURATION_PROPERTY))
                every = icaldurationtype_as_int(icalproperty_get_duration(d));
    }
    if (firstDays < 0) return;
    // The nearest choice that reminds no later than asked.
    std::size_t index = kFirstReminderDays.size() - 1;
    for (std::size_t i = 0; i < kFirstReminderDays.size(); ++i)
        if (kFirstReminderDays[i] >= firstDays) {
            index = i;
            break;
        }
    if (kFirstReminderDays[index] != firstDays)
        dropped.push_back("the reminder " + DaysText(firstDays) + " before, taken as " +
                          DaysText(kFirstReminderDays[index]) + " before");
    fields.FirstReminder = static_cast<std::int32_t>(index);
    for (std::size_t i = 0; i < kReminderFrequencyDays.size(); ++i)
        if (every == kReminderFrequencyDays[i] * kDaySeconds)
            fields.ReminderFrequency = static_cast<std::int32_t>(i);
}

TCalendarEvent ReadEvent(icalcomponent* event, model::DateParts today,
                         std::vector<std::string>& dropped) {
    TCalendarEvent read;
    model::TReminderFields& fields = read.Fields;
    std::string summary = Text(icalcomponent_get_summary(event));
    for (char& c : summary)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (summary.empty()) throw Skip{"it has no summary to be its date text"};
    fields.DateText = summary;
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
        throw Skip{"it changes one occurrence of another event"};
    const icaltimetype start = icalcomponent_get_dtstart(event);
    if (icaltime_is_null_time(start)) throw Skip{"it has no start date"};
    if (!model::IsValidDate(start.year, start.month, start.day))
        throw Skip{"its start date is no date of the years 1 to 9999"};
    read.EventDate = {start.year, start.month, start.day};

    int rules = 0;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        if (++rules > 1) throw Skip{"it recurs by more than one rule"};
        fields.EventFrequency = FrequencyOfRule(icalproperty_get_rrule(p), start);
    }
    if (icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) ||
        icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY))
        throw Skip{"it has occurrences added or left out by date"};
    if (rules == 0) {
        fields.EventFrequency = model::efOneOff;
        if (std::tie(start.year, start.month, start.day) <
            std::tie(today.year, today.month, today.day))
            throw Skip{"it happened once, and that day is over"};
    }

    fields.Description = Text(icalcomponent_get_description(event));
    if (icalproperty* category = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY))
        fields.EventType = Text(icalproperty_get_categories(category));
    if (const char* show = XValue(event, kShowPicture))
        fields.ShowBitmap = std::string_view(show) == "Y";
    if (const char* show = XValue(event, kShowText))
        fields.ShowText = std::string_view(show) == "Y";
    if (const char* kept = XValue(event, kKeptDay)) fields.KeptDay = model::KeptDayOfDigits(kept);
    ReadAlarms(event, start, fields, dropped);
    return read;
}

}  // namespace

extern "C" PELLMARK_CALENDAR_EXPORT void PellmarkWriteCalendar(
    const std::vector<TCalendarEntry>& entries, std::time_t stamp, std::string& calendar) {
    Component root(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(),
                               icalproperty_new_prodid("-//Pellmark//Pellmark reminders//EN"));
    const icaltimetype utc =
        icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    for (const TCalendarEntry& entry : entries)
        icalcomponent_add_component(root.get(), ReminderEvent(entry, utc));
    char* text = icalcomponent_as_ical_string_r(root.get());
    calendar.assign(text);
    icalmemory_free_buffer(text);
}

extern "C" PELLMARK_CALENDAR_EXPORT void PellmarkReadCalendar(std::string_view text,
                                                              model::DateParts today,
                                                              TCalendarEvents& events) {
    events = {};
    const std::string owned(text);
    Component root(icalparser_parse_string(owned.c_str()));
    icalerror_clear_errno();
    if (!root) return;
    std::vector<icalcomponent*> calendars;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root.get());
    } else {
        for (icalcomponent* c =
                 icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    if (calendars.empty()) return;

    events.HoldsCalendar = true;
    for (icalcomponent* calendar : calendars) {
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            const std::string summary = Text(icalcomponent_get_summary(c));
            const std::string name =
                summary.empty() ? Text(icalcomponent_kind_to_string(kind)) : summary;
            if (kind == ICAL_VTODO_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
                events.Skipped.push_back({name, "it is a to-do or a journal entry, not an event"});
                continue;
            }
            if (kind != ICAL_VEVENT_COMPONENT) continue;  // time zones, free/busy
            std::vector<std::string> dropped;
            try {
                events.Events.push_back(ReadEvent(c, today, dropped));
            } catch (const Skip& skip) {
                events.Skipped.push_back({name, skip.reason});
                continue;
            }
            for (std::string& d : dropped) events.Dropped.push_back({name, std::move(d)});
        }
    }
}

}  // namespace exchange
