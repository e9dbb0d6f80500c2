#include "model/ReminderAccept.h"

#include <array>
#include <utility>

#include "model/DateRules.h"
#include "model/DateText.h"
#include "model/TextBlock.h"

namespace model {

namespace {

TAcceptDecision Refusal(TAcceptDecision::Kind what, std::string message, TReminderField focus,
                        bool selectAll = false) {
    TAcceptDecision decision;
    decision.What = what;
    decision.Message = std::move(message);
    decision.Focus = focus;
    decision.SelectAll = selectAll;
    return decision;
}

// The field the user is sent to first: the first of the three that is missing.
TReminderField FirstMissing(const TReminderFields& fields) {
    if (fields.EventDate.empty()) return TReminderField::EventDate;
    if (fields.DateText.empty()) return TReminderField::DateText;
    return TReminderField::EventFrequency;
}

// The text field that makes a block too long: the longest one.
TReminderField LongestText(const TReminderFields& fields) {
    const std::array<std::pair<TReminderField, const std::string*>, 7> texts{{
        {TReminderField::NextReminderDate, &fields.NextReminderDate},
        {TReminderField::RunProgram, &fields.RunProgram},
        {TReminderField::EventDate, &fields.EventDate},
        {TReminderField::DateText, &fields.DateText},
        {TReminderField::EventType, &fields.EventType},
        {TReminderField::Description, &fields.Description},
        {TReminderField::AlarmTime, &fields.AlarmTime},
    }};
    auto longest = texts[0];
    for (const auto& text : texts)
        if (text.second->size() > longest.second->size()) longest = text;
    return longest.first;
}

}  // namespace

std::string FirstReminderGoneByMessage(const std::string& firstReminderDate,
                                       const std::string& nextReminderDate) {
    return "The first reminder (" + firstReminderDate +
           ") has already gone by: the next reminder is on " + nextReminderDate + ".";
}

void FitReminderFrequency(TReminderFields& fields) {
    fields.ReminderFrequency = FitReminderFrequency(fields.FirstReminder, fields.ReminderFrequency);
}

TAcceptDecision DecideAccept(const TReminderFields& fields, const std::string& selectedKey,
                             bool addingMode, bool dateTextUnique, TDateTime now,
                             const std::string& theDateFormat) {
    if (addingMode && !dateTextUnique)
        return Refusal(TAcceptDecision::NotUnique, kDateTextNotUniqueMessage,
                       TReminderField::DateText, true);
    if (fields.EventDate.empty() || fields.DateText.empty() || fields.EventFrequency == kNoChoice)
        return Refusal(TAcceptDecision::Incomplete, kMustSpecifyMessage, FirstMissing(fields));

    TAcceptDecision decision;
    TReminderFields& stored = decision.Fields;
    stored = fields;
    const TDateTime today = DateOf(now);
    TDateTime eventDate = ParseDateText(fields.EventDate);
    // The day the reminder kept before accept, when it still goes with the event date given.
    const std::int32_t keptDay = KeptDayOf(eventDate, fields.KeptDay);
    if (eventDate < today) {
        eventDate = RollEventDateForward(eventDate, fields.EventFrequency, now, keptDay);
        stored.EventDate = FormatDateText(theDateFormat, eventDate);
        stored.Cancelled = false;
        // The next reminder date belonged to the occurrence that has gone by.
        stored.NextReminderDate.clear();
        decision.Rolled = true;
    }
    stored.KeptDay = KeptDayToStore(eventDate, fields.EventFrequency, keptDay);
    FitReminderFrequency(stored);
    if (stored.NextReminderDate.empty()) {
        const TDateTime next =
            FirstReminderFromToday(eventDate, stored.FirstReminder,
                                   ReminderFrequencyDaysOfIndex(stored.ReminderFrequency), today);
        stored.NextReminderDate = FormatDateText(theDateFormat, next);
        const TDateTime first = FirstReminderDate(eventDate, stored.FirstReminder);
        if (first < today)
            decision.FirstReminderGoneBy = FirstReminderGoneByMessage(
                FormatDateText(theDateFormat, first), stored.NextReminderDate);
    }
    // A next reminder date that was given must be a date.
    ParseDateText(stored.NextReminderDate);

    try {
        decision.Block = BuildReminderBlock(stored);
    } catch (const EBlockTooLong& tooLong) {
        return Refusal(TAcceptDecision::TooLong, tooLong.what(), LongestText(fields));
    }
    decision.Key = ReminderKey(stored.EventDate, stored.DateText);
    decision.Replace = decision.Key == selectedKey;
    if (!addingMode && decision.Rolled && !decision.Replace &&
        ReminderKey(fields.EventDate, fields.DateText) == selectedKey)
        decision.DeleteKey = selectedKey;
    return decision;
}

}  // namespace model
