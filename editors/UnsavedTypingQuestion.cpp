#include "editors/UnsavedTypingQuestion.h"

#include <QString>

#include "model/KeptTyping.h"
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

QString KeptTypingQuestion(const model::TEditorTyping& typing) {
    const QString noun = QString::fromUtf8(model::ItemNoun(typing.Editor));
    const QString what = typing.Key.empty() ? QStringLiteral("a new %1").arg(noun)
                                            : QStringLiteral("changes to the %1 \"%2\"")
                                                  .arg(noun, platform::TextOfStored(typing.Key));
    QString question = QStringLiteral(
                           "When Pellmark last ended, the %1 held typing that was not "
                           "saved: %2.")
                           .arg(QString::fromUtf8(model::EditorName(typing.Editor)), what);
    for (const std::string& program : model::ProgramsToRun(typing))
        question +=
            QStringLiteral("\nIt runs the program %1.").arg(platform::TextOfStored(program));
    return question + QStringLiteral(
                          "\n\nYes brings it back into the window, unsaved until you "
                          "accept it; No drops it; Cancel asks again at the next "
                          "start.");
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
