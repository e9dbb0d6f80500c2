#include "app/CommandLine.h"

#include <string_view>

TProgramOptions ReadProgramOptions(int argc, char** argv) {
    TProgramOptions options;
    constexpr std::string_view kDataDir = "--data-dir";
    for (int i = 0; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i == 0) {
            options.rest.push_back(argv[i]);
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == kDataDir) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                options.error = "--data-dir needs a directory";
            } else {
                options.dataDir = argv[++i];
            }
        } else if (a.substr(0, kDataDir.size() + 1) == "--data-dir=") {
            if (a.size() == kDataDir.size() + 1)
                options.error = "--data-dir needs a directory";
            else
                options.dataDir = std::string(a.substr(kDataDir.size() + 1));
        } else {
            options.rest.push_back(argv[i]);
        }
    }
    options.rest.push_back(nullptr);
    return options;
}

std::string ProgramHelpText() {
    return "Usage: pellmark [--data-dir DIR] [Qt options]\n"
           "       pellmark --help | --version\n"
           "\n"
           "Pellmark sits in the notification area and brings up reminders when they are due.\n"
           "\n"
           "  --data-dir DIR  keep the reminders, event types and addresses in DIR (made\n"
           "                  when missing)\n"
           "  --help          print this text and end\n"
           "  --version       print the version and end\n"
           "\n"
           "Without --data-dir, a current folder that holds reminder.qdb, Events.qdb or\n"
           "address.qdb is the data directory; otherwise the program uses\n"
           "$XDG_DATA_HOME/pellmark (~/.local/share/pellmark when XDG_DATA_HOME is unset),\n"
           "as the menu entry does, and says so on standard error.\n"
           "One program runs for each data directory: a second one brings the first one's\n"
           "window up and ends.\n";
}

std::string ProgramVersionText() {
    return std::string("pellmark ") + PELLMARK_VERSION + "\n";
}
