// The questions about typing that is not saved, the same for the three editors and asked through
// platform::dialogs(): when an editor window is closed with it (save it, drop it, or stay in the
// window), and at the start after an ending that kept it (restore it, drop it, or later).
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "model/UnsavedChanges.h"

namespace editors {

// "The changes to the reminder "01/01/2027 Party" are not saved. ..." for a stored item (its
// key shown through the stored-text unit), "The new reminder is not saved. ..." for a new one.
QString UnsavedTypingQuestion(model::TEditorKind editor, const std::string& key);

// Whether the window may close now. Without unsaved typing it may, and nothing is asked. Else
// the user is asked: Yes runs save, and the window may close when the typing is stored then (a
// refused save has told the user why, and the window stays); No runs drop; Cancel leaves
// everything as it is and the window open.
bool MayClose(model::TEditorKind editor, const std::string& key,
              const std::function<bool()>& unsaved, const std::function<void()>& save,
              const std::function<void()>& drop);

// "When Pellmark last ended, the reminder editor held typing that was not saved: ..." naming the
// item and every program the typing would have a reminder run. Yes restores it into the
// editor, No drops it, Cancel keeps it for the next start.
QString KeptTypingQuestion(const model::TEditorTyping& typing);

}  // namespace editors
