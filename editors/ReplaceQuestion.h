// The question an import asks before entries from its file take the place of stored ones: the
// stored entries it would replace, named through the stored-text unit, and whether to replace
// them (Yes), keep them as they are (No, what Return answers) or import nothing (Cancel). The
// same for the reminder editor's calendar files and the address book's cards.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace editors {

struct TReplaceQuestion {
    QString Stored;       // what the store holds already, with %1 where the names go
    QString Separator;    // between two names
    QString Replacement;  // what would take their place ("the file's events")
};

// Whether the import replaces the stored entries (their stored names). With none, nothing is
// asked and nothing replaced; nothing at all when the user cancelled.
std::optional<bool> AskToReplace(const TReplaceQuestion& question,
                                 const std::vector<std::string>& storedNames);

// The stored names as the user reads them, joined.
QString StoredNames(const std::vector<std::string>& names, const QString& separator);

}  // namespace editors
