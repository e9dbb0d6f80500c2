#include "editors/DeleteQuestion.h"

#include "editors/EditorConventions.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"

namespace editors {

QString DeleteQuestionFor(const std::string& storedName) {
    const QString question = QString::fromUtf8(kDeleteQuestion);
    if (storedName.empty()) return question;
    return question + QLatin1Char('\n') + platform::TextOfStored(storedName);
}

bool ConfirmDelete(const std::string& storedName) {
    return platform::dialogs().Confirm(DeleteQuestionFor(storedName), platform::DialogAnswer::No) ==
           platform::DialogAnswer::Yes;
}

}  // namespace editors
