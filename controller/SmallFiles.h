// Reading and writing the program's small text files beside its stores (today.txt, the notes for
// the next start). Only a regular file of the user's own that no other user can write is ever
// read: a FIFO or a device at the name must not hang or feed the program, and another user must
// not steer it. Writing never opens the file at the name: a new file is made beside it,
// synced and renamed over whatever stands there, so a reader sees the old file or the new one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace controller {

// The whole file. Throws platform::EInOutError naming the file and the cause when it cannot be
// opened or read, or when it is not a regular file (opened without blocking, then checked), and
// platform::EUntrustedFile when another user made it or could have changed it.
std::string ReadRegularFile(const std::filesystem::path& file);

// Puts a file holding bytes (mode 0600) in the place of whatever stands at file, by rename; the
// file and its directory are synced first. Throws platform::EInOutError naming the file and the
// cause; the old file is then untouched.
void ReplaceByRename(const std::filesystem::path& file, std::string_view bytes);

}  // namespace controller
