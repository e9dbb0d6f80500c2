// The start-up's refusal of a data folder that another user could write: a file planted there
// (the alarms kept for the next start, today's list, a store) could make the program run
// something as this user. No Qt here.
#pragma once

#include <cstdio>
#include <filesystem>

// Whether the program may work in dir; otherwise the refusal, naming the folder and the remedy,
// is written to err as one line.
bool DataFolderAccepted(const std::filesystem::path& dir, std::FILE* err = stderr);
