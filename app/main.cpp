// The tray program: the application object, the windows in their start-up order, the event loop,
// and an orderly end on "Close", on a termination signal and at the end of the desktop session.
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ApplicationForms.h"
#include "app/AutostartEntry.h"
#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/DataFolderCheck.h"
#include "app/GraphicalSession.h"
#include "app/PellmarkApplication.h"
#include "app/SessionBusName.h"
#include "app/ShutdownSignals.h"
#include "app/SingleInstance.h"
#include "calendar/calendar.h"
#include "controller/ApplicationBus.h"
#include "controller/fInvisible.h"
#include "peripheral/HintWindow.h"

namespace {

// The application object, or one line and status 1 where there is no graphical session.
TPellmarkApplication* CreateApplication(int& argc, char** argv) {
    TGraphicalSessionCheck check;
    return new TPellmarkApplication(argc, argv);
}

// Chooses the data directory and enters it, so that every store is found in the current
// directory; false, said on standard error, when there is none to enter.
bool EnterTheDataDirectory(const std::optional<std::string>& named) {
    std::error_code unknown;
    const std::filesystem::path current = std::filesystem::current_path(unknown);
    const TDataDirectoryChoice choice =
        ChooseDataDirectory(named, current, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (choice.dir.empty()) {
        std::fprintf(stderr, "pellmark: %s.\n", choice.error.c_str());
        return false;
    }
    // Said where it may surprise: someone started the program in a folder of their own.
    if (choice.why == TDataDirectoryChoice::TWhy::UserDataDirectory && choice.dir != current)
        std::fprintf(stderr,
                     "pellmark: %s holds no reminder.qdb, Events.qdb or address.qdb; the files are "
                     "kept in %s (--data-dir DIR names another folder).\n",
                     current.c_str(), choice.dir.c_str());
    std::string error;
    if (!EnterDataDirectory(choice.dir, error)) {
        std::fprintf(stderr, "pellmark: %s.\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own options, before Qt or a display are needed and before any file is made.
    TProgramOptions options = ReadProgramOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "pellmark: %s\n\n%s", options.error.c_str(),
                     ProgramHelpText().c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs((options.help ? ProgramHelpText() : ProgramVersionText()).c_str(), stdout);
        return 0;
    }
    if (!EnterTheDataDirectory(options.dataDir)) return 1;
    if (!DataFolderAccepted(std::filesystem::current_path())) return 1;
    int qtArgc = static_cast<int>(options.rest.size()) - 1;
    const std::unique_ptr<TPellmarkApplication> application(
        CreateApplication(qtArgc, options.rest.data()));
    TPellmarkApplication& app = *application;
    // Every window's hints in the program's own hint window.
    InstallHintWindow();
    // One program per data directory: a later one brings the first one's window up and ends.
    TSingleInstance single(std::filesystem::current_path());
    if (!single.Claim()) {
        std::fprintf(stderr, "Pellmark already runs in %s; its window was asked to come up.\n",
                     std::filesystem::current_path().c_str());
        return 0;
    }
    // A login entry of an earlier version, which would start the program a second time.
    std::string entryError;
    const std::string replaced = ReplaceOldAutostartEntry(
        AutostartDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), entryError);
    if (!replaced.empty()) std::fprintf(stderr, "pellmark: %s.\n", replaced.c_str());
    if (!entryError.empty()) std::fprintf(stderr, "pellmark: %s.\n", entryError.c_str());
    // Before any window exists, so that a signal during start-up waits for the event loop.
    TShutdownSignals shutdownSignals;

    // Ending the loop directly (not QApplication::quit, which asks every window to close and lets
    // one that only hides itself veto): the forms are then destroyed, writing the stores back.
    // A signal that arrives during start-up (inside a pop-up's own loop, say) must still end the
    // program once start-up is over, before the main loop would begin.
    bool ending = false;
    bool unattended = false;  // ended by a signal: nobody may be there to answer a message
    const auto end = [&ending] {
        ending = true;
        QCoreApplication::exit(0);
    };
    QObject::connect(&shutdownSignals, &TShutdownSignals::Received, &app, [&] {
        unattended = true;
        end();
    });

    TApplicationForms forms;
    shutdownSignals.StartUpOver();
    QObject::connect(&forms.Controller(), &TController::Closed, &app, end);
    QObject::connect(&single, &TSingleInstance::ShowRequested, &forms.Controller(),
                     &TController::ShowOnRequest);
    // The desktop and scripts reach the program in the user's data directory by name.
    const std::unique_ptr<TApplicationBus> busName =
        ending ? nullptr : TakeSessionBusName(forms.Controller(), std::filesystem::current_path());
    // Where the desktop has no notification area, the monthly schedule is the program's window.
    if (!ending) forms.Controller().UseFallbackWindow(*forms.Forms().Calendar);
    // The session is ending: nothing is asked. The files are made current now, in case the
    // session goes without telling the program to quit (the display going away ends it at once);
    // a quit request that follows ends it as after a signal.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&forms](QSessionManager&) { forms.SaveStores(); });
    const int result = ending ? 0 : app.exec();
    forms.Controller().ReleaseFallbackWindow();
    if (unattended || app.QuitRequested()) {
        forms.Quiet();
        forms.CloseStores(false);  // what went wrong waits in the note file for the next start
    } else {
        forms.CloseStores();  // someone is there to hear of it
    }
    return result;
}
