// pellmark-qdb: the command-line tool over the record store, as the reading program that hands
// the other commands to pellmark-qdb-full (tools/ReaderHandOver.h). It writes through file
// descriptors, never a C++ stream, and builds nothing before main().
#include <unistd.h>

#include "tools/Commands.h"
#include "tools/ReaderHandOver.h"

// Time-critical: its start-up is most of a reading command's cost (bench/due-vs-remind.sh).

namespace tools {

std::span<const CommandRegistration> ProgramCommands() {
    static constexpr CommandRegistration kCommands[] = {
        &RegisterCalendarHandOver, &RegisterReminderCommands, &RegisterStoreReadingCommands};
    return kCommands;
}

}  // namespace tools

int main(int argc, char** argv) {
    tools::FdSink out(STDOUT_FILENO, tools::FdSink::Buffering::Buffered);
    tools::FdSink err(STDERR_FILENO, tools::FdSink::Buffering::Unbuffered);
    return tools::RunReader(argc, argv, out, err);
}
