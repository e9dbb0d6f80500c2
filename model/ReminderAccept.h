// What the reminder editor's accept makes of the field values, as a pure decision: the record and
// key to store (with the past event date rolled on, the next reminder date computed, from today
// on when the first reminder has gone by, the reminder frequency fitted to the first reminder
// and the block built), or the message that refuses it and the field the user is sent back to.
// The reminder service (model/ReminderService.h) carries a decision out on the store; nothing
// here touches a store, a file or a window. Owned by the reminder model.
#pragma once

#include <cstdint>
#include <string>

#include "model/DateTime.h"
#include "model/ReminderBlock.h"

namespace model {

// The messages of accept, shown exactly as they stand.
inline constexpr const char* kDateTextNotUniqueMessage =
    "The Date Text Value must be unique. There is another entry with the same Value.  Please try "
    "again!";
inline constexpr const char* kMustSpecifyMessage =
    "YOU MUST Specify a Date,the Date Text and the Event Frequency!!!!";
inline constexpr const char* kDateGoneByMessage =
    "That Date has already gone by.  Updating to next occurence...";

// The line shown when a new first reminder lies in the past: the date it would have had and the
// next reminder date given instead, both as written in the fields.
std::string FirstReminderGoneByMessage(const std::string& firstReminderDate,
                                       const std::string& nextReminderDate);

// The editor's fields, for sending the user back to one.
enum class TReminderField {
    None,
    NextReminderDate,
    RunProgram,
    EventDate,
    DateText,
    EventType,
    Description,
    EventFrequency,
    FirstReminder,
    ReminderFrequency,
    AlarmTime,
};

struct TAcceptDecision {
    enum Kind {
        Store,       // store Fields under Key
        NotUnique,   // adding a date text already stored: nothing stored, AddingMode stays on
        Incomplete,  // no date, no date text or no event frequency: nothing stored
        TooLong,     // the block does not fit into one stored item: nothing stored
    };
    Kind What = Store;

    // Refusals: the text to show, the field to focus and whether its whole text is selected.
    std::string Message;
    TReminderField Focus = TReminderField::None;
    bool SelectAll = false;

    // Store: the fields as stored (the window shows them afterwards), the key, the block.
    TReminderFields Fields;
    std::string Key;
    std::string Block;
    // The past event date was moved to its next occurrence: kDateGoneByMessage is shown.
    bool Rolled = false;
    // Not empty when the first reminder had gone by and the next reminder date was computed from
    // today on: the one line that tells the user so (FirstReminderGoneByMessage).
    std::string FirstReminderGoneBy;
    // Key equals the selected key exactly: the item under it is replaced; otherwise it is added.
    bool Replace = false;
    // Editing a stored reminder whose date was rolled: the item it was stored under (the selected
    // key) is deleted in the same save, so that the old occurrence does not stay behind. Empty
    // otherwise; accept never deletes anything else.
    std::string DeleteKey;
};

// The accept of the editor's field values at `now` (date and time) under theDateFormat.
// selectedKey is the key of the entry selected in the editor's list ("" for none); addingMode is
// on while a new reminder is entered; dateTextUnique is what IsDateTextUnique said (looked at
// only in adding mode). Raises platform::EConvertError when the event date or a next reminder
// date that is given cannot be read, and for dates the date rules cannot reach (years beyond
// 9999): nothing is to be stored then.
TAcceptDecision DecideAccept(const TReminderFields& fields, const std::string& selectedKey,
                             bool addingMode, bool dateTextUnique, TDateTime now,
                             const std::string& theDateFormat);

// The editor's fitting of the reminder frequency to the first reminder, on the fields.
void FitReminderFrequency(TReminderFields& fields);

}  // namespace model
