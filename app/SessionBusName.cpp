#include "app/SessionBusName.h"

#include <QAction>
#include <cstdio>
#include <cstdlib>

#include "app/DataDirectory.h"
#include "controller/ApplicationBus.h"
#include "controller/fInvisible.h"

std::unique_ptr<TApplicationBus> TakeSessionBusName(TController& controller,
                                                    const std::filesystem::path& dataDir) {
    if (!IsUserDataDirectory(dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))
        return nullptr;
    auto bus = std::make_unique<TApplicationBus>();
    // As a second start of the program does.
    bus->OnActivate = [&controller] { controller.ShowOnRequest(); };
    const std::pair<const char*, QAction*> windows[] = {
        {"calendar", controller.ViewCalendar1},
        {"reminders", controller.AddReminders1},
        {"event-types", controller.EventEditor1},
        {"alarm", controller.SetAnAlarm1},
        {"address-book", controller.AddressBook1},
        {"options", controller.Options1},
        {"about", controller.About1},
        {"help", controller.Help1},
    };
    for (const auto& [name, action] : windows)
        bus->AddWindow(name, [action] { action->trigger(); });
    QString error;
    if (!bus->Claim(error)) {
        std::fprintf(stderr, "pellmark: runs without its name on the session bus: %s.\n",
                     qPrintable(error));
        return nullptr;
    }
    return bus;
}
