// Messages for the next start: what the program could not tell the user when it ended unattended
// (on a signal, at the end of the desktop session), such as a store written beside its own file.
// They are kept in one small file in the data directory, written by rename so that a killed write
// leaves the old notes whole, and read and removed at the next start, which shows them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace controller {

inline constexpr const char* kNoteFileName = ".pellmark-notes";

// Adds the notes after those already kept in dir. Throws platform::EInOutError naming the file.
void AddNotes(const std::filesystem::path& dir, const std::vector<std::string>& notes);

// The notes kept in dir, oldest first, and the file removed; none when there is no file. A file
// that cannot be read (or is no regular file) is left and raises platform::EInOutError. One that
// another user made or could have changed is removed unread: its one note says so.
std::vector<std::string> TakeNotes(const std::filesystem::path& dir);

}  // namespace controller
