// pellmark-qdb's calendar commands: handed over, arguments and all, to pellmark-qdb-ics
// (tools/CalendarCommands.h says why), found beside pellmark-qdb in the build tree and in
// libexec/pellmark once installed.
#include <string>
#include <vector>

#include "tools/CalendarCommands.h"
#include "tools/Commands.h"
#include "tools/HandOver.h"

namespace tools {
namespace {

int HandOver(const std::string& name, const CommandContext& c) {
    std::vector<std::string> args{c.file, name};
    args.insert(args.end(), c.args.begin(), c.args.end());
    c.out.Flush();
    c.err.Flush();
    return Fail(c, ExecHelper("pellmark-qdb-ics", std::move(args)));
}

}  // namespace

void RegisterCalendarHandOver(std::vector<Command>& table) {
    for (Command command : CalendarCommandEntries()) {
        command.run = [name = command.name](const CommandContext& c) { return HandOver(name, c); };
        table.push_back(std::move(command));
    }
}

}  // namespace tools
