// The files the address book and the reminder editor exchange with other programs (vCard and
// iCalendar): picking one through the dialogs seam, starting in the home folder, and reading one
// whole, the user told in words when it cannot be read. Used by the windows' Import and Export.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace platform {

// The file the user picks, or nothing when the dialog was cancelled. filter: the first name
// filter (such as "vCard Files (*.vcf)"), "All Files (*)" follows it; suffix: the extension a
// name typed without one is given.
std::optional<QString> ChooseExchangeFile(const QString& title, const QString& filter,
                                          const QString& suffix, bool mustExist);

// The whole of the file at path, or nothing after a message naming the file and the cause (not a
// regular file, access denied, ...). Never blocks on a FIFO.
std::optional<std::string> ReadExchangeFile(const QString& path);

}  // namespace platform
