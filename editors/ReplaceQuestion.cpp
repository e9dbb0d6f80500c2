#include "editors/ReplaceQuestion.h"

#include <QStringList>

#include "platform/gui/Dialogs.h"
#include "platform/gui/StoredText.h"

namespace editors {

QString StoredNames(const std::vector<std::string>& names, const QString& separator) {
    QStringList list;
    for (const std::string& name : names) list << platform::TextOfStored(name);
    return list.join(separator);
}

std::optional<bool> AskToReplace(const TReplaceQuestion& question,
                                 const std::vector<std::string>& storedNames) {
    if (storedNames.empty()) return false;
    const platform::DialogAnswer answer = platform::dialogs().Confirm(
        question.Stored.arg(StoredNames(storedNames, question.Separator)) +
            QStringLiteral("\n\nReplace them with %1? (No keeps them as they are.)")
                .arg(question.Replacement),
        platform::DialogAnswer::No);
    if (answer == platform::DialogAnswer::Cancel) return std::nullopt;
    return answer == platform::DialogAnswer::Yes;
}

}  // namespace editors
