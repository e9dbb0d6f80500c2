// What the pop-up shows when a reminder or an alarm comes up, decided once for the scan and the
// alarm check: its lines, the reminder or alarm it names, how its status line looks and whether
// it offers "Disable". Texts that come from the store stay as stored bytes, marked so, for the
// window to decode with the stored-text unit; the rest are the program's own words in UTF-8.
// Owned by the reminder model; no Qt.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/DateTime.h"
#include "model/Reminder.h"

namespace model {

// The caption before today's date, as the pop-up and the list of reminders begin.
inline constexpr const char* kTodaysDateCaption = "Today\u2019s Date: ";
// An alarm that goes off more than this late says so in the pop-up.
inline constexpr double kLateAfterDays = 60.0 / 86400.0;
// The event type and " Reminder for: " of a reminder's line are cut to this many characters.
inline constexpr std::size_t kPopupTypeWidth = 40;

// A piece of a line: the program's words (UTF-8) or a stored text (its bytes as stored).
struct TTextPiece {
    std::string Text;
    bool Stored = false;

    bool operator==(const TTextPiece&) const = default;
};

// One line of the pop-up: Head, its pieces cut together to HeadWidth characters once decoded
// (0: not cut), then Tail.
struct TPopupLine {
    std::vector<TTextPiece> Head;
    std::size_t HeadWidth = 0;
    std::vector<TTextPiece> Tail;

    bool operator==(const TPopupLine&) const = default;
};

// What the pop-up's commands act on: the reminder under its stored key, or an alarm row.
struct TPopupSubject {
    std::string Key;  // the stored key of the reminder; empty for a hand-set alarm
    TDatabaseData Record;
    int AlarmRow = -1;  // the alarm table row shown; -1 for a reminder brought up by the scan

    bool operator==(const TPopupSubject&) const = default;
};

// Why the pop-up comes up.
struct TPopupOccasion {
    enum Kind { Due, Missed, Alarm };
    Kind What = Due;
    TDateTime Now = 0;       // the moment it comes up
    TDateTime AlarmDue = 0;  // an alarm's due moment, which may have gone by a while ago
    int AlarmRow = -1;       // the alarm's row in the alarm table
};

struct TPopupContent {
    TPopupOccasion::Kind What = TPopupOccasion::Due;
    TPopupLine Today;        // "Today’s Date: " and today's date
    TPopupLine Named;        // the event type, " Reminder for: ", a date and the date text
    TPopupLine Description;  // the reminder's description
    std::string Status;      // the status line: empty, the next reminder, missed, alarm
    // The status line turns yellow and the description flashes, both for the rest of the run.
    bool Alert = false;
    // "Disable" is offered: the reminder has more reminders before its event.
    bool OfferDisable = false;
    TPopupSubject Subject;

    bool operator==(const TPopupContent&) const = default;
};

// What the pop-up shows for the record stored under key (empty for a hand-set alarm), with
// dates written in dateFormat. A reminder names its event date, an alarm the day it goes off.
TPopupContent PopupContent(const TDatabaseData& record, const std::string& key,
                           const std::string& dateFormat, const TPopupOccasion& occasion);

}  // namespace model
