#include "editors/UnsavedTypingQuestion.h"

#include <QString>

#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"

namespace editors {

QString UnsavedTypingQuestion(model::TEditorKind editor, const std::string& key) {
    const QString noun = QString::fromUtf8(model::ItemNoun(editor));
    const QString what = key.empty() ? QStringLiteral("The new %1 is not saved.").arg(noun)
                                     : QStringLiteral("The changes to the %1 \"%2\" are not saved.")
                                           .arg(noun, platform::TextOfStored(key));
    return what + QStringLiteral(
                      " Save them before the window closes?\n\nYes saves them, No drops "
                      "them, Cancel keeps the window open with them.");
}

bool MayClose(model::TEditorKind editor, const std::string& key,
              const std::function<bool()>& unsaved, const std::function<void()>& save,
              const std::function<void()>& drop) {
    if (!unsaved()) return true;
    switch (platform::dialogs().Confirm(UnsavedTypingQuestion(editor, key))) {
        case platform::DialogAnswer::Yes:
            save();
            return !unsaved();
        case platform::DialogAnswer::No:
            drop();
            return true;
        case platform::DialogAnswer::Ok:
        case platform::DialogAnswer::Cancel:
            break;
    }
    return false;
}

}  // namespace editors
