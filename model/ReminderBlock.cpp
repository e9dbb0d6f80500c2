#include "model/ReminderBlock.h"

#include <array>
#include <span>

#include "model/DateText.h"
#include "model/DecimalText.h"
#include "model/TextBlock.h"
#include "platform/TextEncoding.h"
#include "store/QDB.h"

namespace model {

namespace {

constexpr const char* kYes = "Y";
constexpr const char* kNo = "N";

const char* FlagText(bool on) {
    return on ? kYes : kNo;
}
// Exactly "Y": a lower-case y is not ticked.
bool FlagOf(std::string_view text) {
    return text == kYes;
}

// A text cut to its limit; the common short text is copied without building a cut copy first.
void AssignCut(std::string& to, std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        to.assign(text);
    } else {
        to = platform::CutUtf8(text, limit);
    }
}

// The kept-day text for a day of 1..31, empty for none.
std::string KeptDayText(std::int32_t day) {
    if (day < 1 || day > kLongestMonthDays) return {};
    return std::string(kKeptDayTag) + std::to_string(day);
}

// The kept day stored after the thirteenth text, whose view into the block is `last`: the tag,
// one or two digits of a day of 1..31 and a terminator; 0 for anything else.
std::int32_t KeptDayAfter(std::string_view block, std::string_view last) {
    if (last.data() == nullptr) return 0;  // the block ended before its thirteenth text
    const std::size_t end = std::size_t(last.data() - block.data()) + last.size();
    if (end >= block.size()) return 0;  // the thirteenth text is not terminated
    std::string_view tail = block.substr(end + 1);
    if (!tail.starts_with(kKeptDayTag)) return 0;
    tail.remove_prefix(kKeptDayTag.size());
    const std::size_t zero = tail.find('\0');
    return zero == std::string_view::npos ? 0 : KeptDayOfDigits(tail.substr(0, zero));
}

}  // namespace

std::string ReminderKey(TDateTime eventDate, const std::string& dateText,
                        const std::string& theDateFormat) {
    return ReminderKey(FormatDateText(theDateFormat, eventDate), dateText);
}

std::string ReminderKey(const std::string& eventDateText, const std::string& dateText) {
    return StoreKeyText(eventDateText + " " + dateText);
}

std::string BuildReminderBlock(const TReminderFields& fields) {
    const std::string eventFrequency = std::to_string(fields.EventFrequency);
    const std::string firstReminder = std::to_string(fields.FirstReminder);
    const std::string reminderFrequency = std::to_string(fields.ReminderFrequency);
    const std::string keptDay = KeptDayText(fields.KeptDay);
    const std::array<BlockField, kReminderTextCount + 1> row{{
        {"next reminder date", fields.NextReminderDate},
        {"program to run", fields.RunProgram},
        {"event date", fields.EventDate},
        {"date text", fields.DateText},
        {"event type", fields.EventType},
        {"description", fields.Description},
        {"event frequency", eventFrequency},
        {"first reminder", firstReminder},
        {"reminder frequency", reminderFrequency},
        {"show bitmap", FlagText(fields.ShowBitmap)},
        {"reminder cancelled", FlagText(fields.Cancelled)},
        {"show text", FlagText(fields.ShowText)},
        {"alarm time", fields.AlarmTime},
        {"kept day of the month", keptDay},
    }};
    const std::span<const BlockField> texts(row);
    return BuildTextBlock(keptDay.empty() ? texts.first(kReminderTextCount) : texts);
}

TReminderFields ParseReminderFields(std::string_view block) {
    const std::vector<std::string_view> t = SplitTextBlock(block, kReminderTextCount);
    TReminderFields fields;
    fields.NextReminderDate = t[0];
    fields.RunProgram = t[1];
    fields.EventDate = t[2];
    fields.DateText = t[3];
    fields.EventType = t[4];
    fields.Description = t[5];
    fields.EventFrequency = DecimalToInt(t[6]);
    fields.FirstReminder = DecimalToInt(t[7]);
    fields.ReminderFrequency = DecimalToInt(t[8]);
    fields.ShowBitmap = FlagOf(t[9]);
    fields.Cancelled = FlagOf(t[10]);
    fields.ShowText = FlagOf(t[11]);
    fields.AlarmTime = t[12];
    fields.KeptDay = KeptDayAfter(block, t[12]);
    return fields;
}

void ParseReminderBlock(std::string_view block, TDatabaseData& record, const TReminderParse& how) {
    // Kept from call to call: clearing thirteen fresh views on every call (a string instruction
    // that is slow to start) cost a store-wide scan a tenth of its time, and SplitTextBlock sets
    // every one of them anyway. Nothing called from here reads blocks, so one per thread is safe.
    thread_local std::array<std::string_view, kReminderTextCount> t;
    SplitTextBlock(block, t);
    // Copying the free texts is most of a scan's memory traffic, and nothing a scan decides
    // reads them; none of them can fail, so leaving them out changes no result.
    const bool all = how.Texts == ReminderTexts::AllTexts;
    const auto freeText = [all](std::string& to, std::string_view text, std::size_t limit) {
        if (all)
            AssignCut(to, text, limit);
        else
            to.clear();
    };
    constexpr std::size_t kWhole = std::string_view::npos;
    TReminderDatesMemo* const dates = how.Dates;
    // In the order of the texts, so that the first unreadable one is the one reported.
    record.NextReminderDate = dates ? dates->NextReminderDate.Read(t[0]) : ParseDateText(t[0]);
    freeText(record.RunProgram, t[1], kWhole);
    record.EventDate = dates ? dates->EventDate.Read(t[2]) : ParseDateText(t[2]);
    freeText(record.DateText, t[3], kDateTextBytes);
    freeText(record.EventType, t[4], kEventTypeBytes);
    freeText(record.Description, t[5], kWhole);
    record.EventFrequency = DecimalToInt(t[6]);
    record.FirstReminderDays = FirstReminderDaysOfIndex(DecimalToInt(t[7]));
    record.ReminderFrequencyDays = ReminderFrequencyDaysOfIndex(DecimalToInt(t[8]));
    record.ShowBitmap = FlagOf(t[9]);
    record.Cancelled = FlagOf(t[10]);
    record.ShowText = FlagOf(t[11]);
    AssignCut(record.AlarmTime, t[12], kAlarmTimeBytes);
    record.KeptDay = KeptDayAfter(block, t[12]);
}

TDatabaseData ReadReminder(store::TQDB& store, const std::vector<std::string>& keyList, int index,
                           const TDatabaseData& previous) {
    if (index < 0 || std::size_t(index) >= keyList.size()) return previous;
    if (!store.FindKey(keyList[std::size_t(index)])) return previous;
    std::string block(std::size_t(store.ItemSize()), '\0');
    if (!block.empty()) store.GetItem(block.data());
    TDatabaseData record;
    ParseReminderBlock(block, record);
    return record;
}

}  // namespace model
