#include "model/AdvanceReminder.h"

#include "model/DateRules.h"
#include "model/DateText.h"
#include "model/ReminderAccept.h"

namespace model {

namespace {

// Stores the fields under their own key: a new key means a move.
TReminderMove StoreUnderKeyOf(const std::string& key, TReminderFields fields) {
    TReminderMove move;
    move.Key = ReminderKey(fields.EventDate, fields.DateText);
    move.What = move.Key == key ? TReminderMove::Replace : TReminderMove::MoveTo;
    move.Fields = std::move(fields);
    return move;
}

TReminderMove Replacement(const std::string& key, TReminderFields fields) {
    return TReminderMove{TReminderMove::Replace, std::move(fields), key};
}

TReminderMove Removal(const std::string& key, const TReminderFields& stored) {
    return TReminderMove{TReminderMove::Remove, stored, key};
}

// The first reminder of an occurrence that follows one brought up today: not today again.
TDateTime FirstReminderOf(TDateTime occurrence, std::int32_t firstReminder, std::int32_t days,
                          TDateTime today) {
    const TDateTime next = ComputeNextReminderDate(occurrence, firstReminder, today);
    return next == today ? AdvanceNextReminderDate(next, occurrence, days) : next;
}

}  // namespace

TReminderMove AdvanceReminder(const std::string& key, const TReminderFields& stored,
                              std::int32_t days, TDateTime now, const std::string& theDateFormat) {
    const TDateTime today = DateOf(now);
    TReminderFields fields = stored;
    FitReminderFrequency(fields);
    const TDateTime eventDate = ParseDateText(stored.EventDate);
    const TDateTime next =
        AdvanceNextReminderDate(ParseDateText(stored.NextReminderDate), eventDate, days);
    fields.NextReminderDate = FormatDateText(theDateFormat, next);
    if (eventDate != today) return Replacement(key, std::move(fields));

    fields.Cancelled = false;
    if (stored.EventFrequency == efOneOff) return Removal(key, stored);
    const std::optional<TDateTime> occurrence =
        NextOccurrence(eventDate, stored.EventFrequency, stored.KeptDay);
    if (!occurrence) return Replacement(key, std::move(fields));
    fields.EventDate = FormatDateText(theDateFormat, *occurrence);
    fields.KeptDay =
        KeptDayToStore(*occurrence, stored.EventFrequency, KeptDayOf(eventDate, stored.KeptDay));
    fields.NextReminderDate = FormatDateText(
        theDateFormat, FirstReminderOf(*occurrence, fields.FirstReminder, days, today));
    return StoreUnderKeyOf(key, std::move(fields));
}

TReminderMove MissedReminder(const std::string& key, const TReminderFields& stored, TDateTime now,
                             const std::string& theDateFormat) {
    const TDateTime today = DateOf(now);
    TReminderFields fields = stored;
    FitReminderFrequency(fields);
    const std::int32_t days = ReminderFrequencyDaysOfIndex(fields.ReminderFrequency);
    const TDateTime eventDate = ParseDateText(stored.EventDate);
    if (eventDate > today) {
        // The first on the reminder's schedule after today, the day it was brought up.
        const TDateTime next =
            ReminderDateFrom(ParseDateText(stored.NextReminderDate), eventDate, days, today + 1);
        fields.NextReminderDate = FormatDateText(theDateFormat, next);
        return Replacement(key, std::move(fields));
    }

    if (stored.EventFrequency == efOneOff) return Removal(key, stored);
    if (stored.EventFrequency < efOneOff || stored.EventFrequency > efAnnually)
        return Replacement(key, std::move(fields));
    const TDateTime rolled =
        RollEventDateForward(eventDate, stored.EventFrequency, now, stored.KeptDay);
    fields.EventDate = FormatDateText(theDateFormat, rolled);
    fields.KeptDay =
        KeptDayToStore(rolled, stored.EventFrequency, KeptDayOf(eventDate, stored.KeptDay));
    fields.Cancelled = false;
    fields.NextReminderDate =
        FormatDateText(theDateFormat, FirstReminderOf(rolled, fields.FirstReminder, days, today));
    return StoreUnderKeyOf(key, std::move(fields));
}

TReminderMove DisableReminder(const std::string& key, const TReminderFields& stored) {
    TReminderFields fields = stored;
    fields.Cancelled = true;
    fields.NextReminderDate = fields.EventDate;
    return Replacement(key, std::move(fields));
}

bool SameReminder(const TReminderFields& a, const TReminderFields& b) {
    TReminderFields left = a, right = b;
    for (TReminderFields* f : {&left, &right}) {
        f->NextReminderDate.clear();
        f->EventDate.clear();
        f->Cancelled = false;
        f->KeptDay = 0;
    }
    return left == right;
}

}  // namespace model
