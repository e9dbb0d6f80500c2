// pellmark-qdb-ics: pellmark-qdb's calendar commands (tools/CalendarCommands.h), which
// pellmark-qdb starts in its own place.
#include <unistd.h>

#include "tools/Commands.h"

namespace tools {

std::span<const CommandRegistration> ProgramCommands() {
    static constexpr CommandRegistration kCommands[] = {&RegisterCalendarCommands};
    return kCommands;
}

}  // namespace tools

int main(int argc, char** argv) {
    tools::FdSink out(STDOUT_FILENO, tools::FdSink::Buffering::Buffered);
    tools::FdSink err(STDERR_FILENO, tools::FdSink::Buffering::Unbuffered);
    return tools::RunTool(argc, argv, out, err);
}
