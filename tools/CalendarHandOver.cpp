// pellmark-qdb's calendar commands: handed over, arguments and all, to pellmark-qdb-ics
// (tools/CalendarCommands.h says why), found beside pellmark-qdb in the build tree and in
// libexec/pellmark once installed.
#include <iostream>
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
    c.out.flush();
    c.err.flush();
    return Fail(c, ExecHelper("pellmark-qdb-ics", std::move(args)));
}

void RegisterCalendarHandOver(std::vector<Command>& table) {
    for (Command command : CalendarCommandEntries()) {
        command.use = StoreUse::None;
        command.run = [name = command.name](store::TQDB*, const CommandContext& c) {
            return HandOver(name, c);
        };
        table.push_back(std::move(command));
    }
}

const CommandRegistrar registrar(&RegisterCalendarHandOver);

}  // namespace
}  // namespace tools
