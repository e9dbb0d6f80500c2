#include "model/ReminderTyping.h"

#include <charconv>
#include <string>

namespace model {

namespace {

std::string Flag(bool on) {
    return on ? "1" : "0";
}

// The text at a position, or empty where there is none.
std::string TextAt(const TEditorTexts& texts, std::size_t at) {
    return at < texts.size() ? texts[at] : std::string();
}

std::int32_t NumberAt(const TEditorTexts& texts, std::size_t at, std::int32_t otherwise) {
    const std::string text = TextAt(texts, at);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : otherwise;
}

}  // namespace

TEditorTexts ReminderTypingTexts(const TReminderFields& fields) {
    return {fields.NextReminderDate,
            fields.RunProgram,
            fields.EventDate,
            fields.DateText,
            fields.EventType,
            fields.Description,
            std::to_string(fields.EventFrequency),
            std::to_string(fields.FirstReminder),
            std::to_string(fields.ReminderFrequency),
            Flag(fields.ShowBitmap),
            Flag(fields.Cancelled),
            Flag(fields.ShowText),
            fields.AlarmTime,
            std::to_string(fields.KeptDay)};
}

TReminderFields ReminderFieldsOfTyping(const TEditorTexts& texts) {
    TReminderFields fields;
    fields.NextReminderDate = TextAt(texts, 0);
    fields.RunProgram = TextAt(texts, 1);
    fields.EventDate = TextAt(texts, 2);
    fields.DateText = TextAt(texts, 3);
    fields.EventType = TextAt(texts, 4);
    fields.Description = TextAt(texts, 5);
    fields.EventFrequency = NumberAt(texts, 6, kNoChoice);
    fields.FirstReminder = NumberAt(texts, 7, kNoChoice);
    fields.ReminderFrequency = NumberAt(texts, 8, kNoChoice);
    fields.ShowBitmap = TextAt(texts, 9) == "1";
    fields.Cancelled = TextAt(texts, 10) == "1";
    fields.ShowText = TextAt(texts, 11) == "1";
    if (texts.size() > 12) fields.AlarmTime = texts[12];
    fields.KeptDay = NumberAt(texts, 13, 0);
    return fields;
}

}  // namespace model
