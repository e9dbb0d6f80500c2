// The question the editors ask before they delete an entry: the same words in each, the entry's
// name (read through the stored-text unit) on a line of its own after them, and No as the answer
// Return gives, so that a stray Return deletes nothing.
#pragma once

#include <QString>
#include <string>

namespace editors {

// The question's text for the entry stored under storedName; the words alone when it is empty.
QString DeleteQuestionFor(const std::string& storedName);

// Whether the user answered Yes to deleting the entry stored under storedName.
bool ConfirmDelete(const std::string& storedName);

}  // namespace editors
