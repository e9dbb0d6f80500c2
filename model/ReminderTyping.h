// The reminder editor's fields as the texts of its unsaved typing (model/UnsavedChanges.h), in the
// order of the stored block and the kept day of the month after them, and back again.
#pragma once

#include <cstddef>

#include "model/ReminderBlock.h"
#include "model/UnsavedChanges.h"

namespace model {

// The positions of two texts others look at: the next reminder date, which the editor works out
// itself, and the program the reminder runs.
inline constexpr std::size_t kTypingNextReminderDate = 0;
inline constexpr std::size_t kTypingRunProgram = 1;

TEditorTexts ReminderTypingTexts(const TReminderFields& fields);
// A missing text, or a number or flag that does not read as one, gives the field's default.
TReminderFields ReminderFieldsOfTyping(const TEditorTexts& texts);

}  // namespace model
