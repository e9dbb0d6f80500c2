// The stored reminder (reminder.qdb): its key (event date in TheDateFormat, one blank, the date
// text) and its block of 13 zero-terminated texts (and, for a reminder that keeps a day of the
// month its event date falls short of, one tagged text after them), built from the reminder
// editor's fields and read back either into those fields or into a TDatabaseData record. Owned by
// the reminder model; the editor, the start-up scan, the calendar and pellmark-qdb use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/DateText.h"
#include "model/DateTime.h"
#include "model/Reminder.h"

namespace store {
class TQDB;
}

namespace model {

inline constexpr std::size_t kReminderTextCount = 13;

// The editor's fields in the order of the stored texts, as the editor holds them.
struct TReminderFields {
    std::string NextReminderDate;                // 1: eNextReminderDate
    std::string RunProgram;                      // 2: eRunProgram
    std::string EventDate;                       // 3: lblDate
    std::string DateText;                        // 4: eDateText, stored whole
    std::string EventType;                       // 5: cboType
    std::string Description;                     // 6: mDescription, lines joined by CR LF
    std::int32_t EventFrequency = kNoChoice;     // 7: RadioEventFrequency.ItemIndex
    std::int32_t FirstReminder = kNoChoice;      // 8: RadioFirstReminder.ItemIndex
    std::int32_t ReminderFrequency = kNoChoice;  // 9: RadioReminderFrequency.ItemIndex
    bool ShowBitmap = false;                     // 10: cbxShow
    bool Cancelled = false;                      // 11: cbxCancel
    bool ShowText = false;                       // 12: cbxShowText
    std::string AlarmTime = kNoAlarm;            // 13: "hh:nn" when the alarm is on, else "-"
    // After text 13: the kept day of the month (model/DateRules.h, KeptDayOf), 0 for none.
    std::int32_t KeptDay = 0;

    bool operator==(const TReminderFields&) const = default;
};

// The kept day is stored after the thirteenth terminator as one more zero-terminated text: this
// tag and the day in decimal ("KeptDay=31"). Programs that read thirteen texts ignore it; a
// block holding anything else there (files written earlier may hold one stray byte) keeps no
// day. It is written only for a KeptDay of 1..31, so a block without one is byte for byte the
// thirteen texts.
inline constexpr std::string_view kKeptDayTag = "KeptDay=";

// A kept day written as one or two decimal digits of a day of 1..31; 0 for anything else. Inline,
// for the calendar module, which links nothing of the model.
inline std::int32_t KeptDayOfDigits(std::string_view text) {
    if (text.empty() || text.size() > 2) return 0;
    std::int32_t day = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        day = day * 10 + (c - '0');
    }
    return day <= kLongestMonthDays ? day : 0;
}

// The key: the event date written with theDateFormat, one blank and the date text, cut to the
// store's key length on a character boundary.
std::string ReminderKey(TDateTime eventDate, const std::string& dateText,
                        const std::string& theDateFormat);
// The same from the event date as the editor shows it (lblDate).
std::string ReminderKey(const std::string& eventDateText, const std::string& dateText);

// The 13 texts, each followed by one zero byte, and the kept-day text when KeptDay is 1..31; a
// block that would not fit into one stored item (the kept day counts) raises EBlockTooLong
// naming the longest field, and nothing is built.
std::string BuildReminderBlock(const TReminderFields& fields);

// The editor's reader: the 13 texts into its fields. Texts 7 to 9 go through a decimal
// conversion (platform::EConvertError when one is no number); after text 13 only a kept-day text
// is read (KeptDay, 0 without one), other bytes there are ignored.
TReminderFields ParseReminderFields(std::string_view block);

// Which texts a reader over a whole store keeps. ScanTexts: the dates, the numbers, the flags and
// the alarm time, which decide a start-up scan; RunProgram, DateText, EventType and Description
// are left empty. Every text is still checked in the same order, so a block fails exactly where,
// and with the message, it fails when read whole.
enum class ReminderTexts { AllTexts, ScanTexts };

// The dates last read by one walk over many blocks (see TDateTextMemo), kept by the walk.
struct TReminderDatesMemo {
    TDateTextMemo NextReminderDate;
    TDateTextMemo EventDate;
};

// How a block is read; the default reads every text and every date afresh.
struct TReminderParse {
    ReminderTexts Texts = ReminderTexts::AllTexts;
    // The walk's remembered dates; null reads each date afresh.
    TReminderDatesMemo* Dates = nullptr;
};

// The record: dates read with ParseDateText, the short texts cut, the indices turned into days,
// the kept day read as ParseReminderFields reads it.
// Raises platform::EConvertError for a date or number it cannot read. The record may be kept by
// the caller from block to block, so that its texts reuse their room; on failure it holds the
// texts read before the unreadable one.
void ParseReminderBlock(std::string_view block, TDatabaseData& record,
                        const TReminderParse& how = {});

// The record stored under keyList[index]; `previous` unchanged when the store no longer holds
// that key or the index lies outside the list. Moves the store's current item.
TDatabaseData ReadReminder(store::TQDB& store, const std::vector<std::string>& keyList, int index,
                           const TDatabaseData& previous);

}  // namespace model
