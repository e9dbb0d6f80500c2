// Starts a reminder's program from its command line without a shell and without waiting: the line
// is split into arguments as a shell would split it (quotes and backslashes honoured, nothing
// expanded) and the program is started directly. Tests install a recorder.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Launcher {
  public:
    virtual ~Launcher() = default;
    // False when the program could not be started (not found, not executable, a line that does not
    // split). Any length of command line is accepted whole.
    virtual bool Start(const std::string& commandLine) = 0;
};

// Splits a command line into its arguments; false for an unterminated quote or an empty line.
bool SplitCommandLine(const std::string& commandLine, std::vector<std::string>& arguments);

Launcher& launcher();
// Installs a launcher (nullptr goes back to the real one). The caller keeps ownership.
void setLauncherForTesting(Launcher* launcher);

}  // namespace platform
