// The program's well-known name on the session bus (controller/ApplicationBus.h), taken by the
// program that runs in the user's data directory, the one the menu entry and the login entry
// start; a program started in another data directory runs without it. What Activate and each
// window's name bring up are the tray menu's own commands.
#pragma once

#include <filesystem>
#include <memory>

class TApplicationBus;
class TController;

// The name for the program running in dataDir, or nullptr (said on standard error when the name
// was due to it but could not be had).
std::unique_ptr<TApplicationBus> TakeSessionBusName(TController& controller,
                                                    const std::filesystem::path& dataDir);
