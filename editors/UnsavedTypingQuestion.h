// The question an editor window asks when it is closed with typing that is not saved: save it,
// drop it, or stay in the window. Asked through platform::dialogs(), the same for the three
// editors.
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

}  // namespace editors
