// pellmark-qdb-full: the whole command-line tool over the record store, every command run here;
// pellmark-qdb hands it the commands it does not run itself (tools/ReaderHandOver.h).
#include <unistd.h>

#include "tools/Commands.h"

namespace tools {

std::span<const CommandRegistration> ProgramCommands() {
    static constexpr CommandRegistration kCommands[] = {
        &RegisterAddressCommands, &RegisterCalendarHandOver, &RegisterReminderCommands,
        &RegisterStoreReadingCommands, &RegisterStoreWritingCommands};
    return kCommands;
}

}  // namespace tools

int main(int argc, char** argv) {
    tools::FdSink out(STDOUT_FILENO, tools::FdSink::Buffering::Buffered);
    tools::FdSink err(STDERR_FILENO, tools::FdSink::Buffering::Unbuffered);
    return tools::RunTool(argc, argv, out, err);
}
