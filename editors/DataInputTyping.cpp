// The reminder editor's unsaved typing: what it is measured against, and the question asked
// when the window closes with it.
#include <string>

#include "editors/DataInput.h"
#include "model/UnsavedChanges.h"

namespace {

// The fields as texts in the order of the stored block, the day of the month kept last. The next
// reminder date comes first.
constexpr std::size_t kNextReminderDateText = 0;

model::TEditorTexts TextsOf(const model::TReminderFields& fields) {
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    return {fields.NextReminderDate,
            fields.RunProgram,
            fields.EventDate,
            fields.DateText,
            fields.EventType,
            fields.Description,
            std::to_string(fields.EventFrequency),
            std::to_string(fields.FirstReminder),
            std::to_string(fields.ReminderFrequency),
            flag(fields.ShowBitmap),
            flag(fields.Cancelled),
            flag(fields.ShowText),
            fields.AlarmTime,
            std::to_string(fields.KeptDay)};
}

}  // namespace

bool TfrmDatabase::HasUnsavedTyping() const {
    return unsaved_.Unsaved(TextsOf(Fields()));
}

void TfrmDatabase::MarkShown() {
    unsaved_ = model::TUnsavedChanges({kNextReminderDateText});
    unsaved_.Shown(shownKey_, TextsOf(Fields()));
}
