// pellmark-qdb's calendar commands: handed over, arguments and all, to pellmark-qdb-ics
// (tools/CalendarCommands.h says why), found beside pellmark-qdb in the build tree and in
// libexec/pellmark once installed.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/CalendarCommands.h"
#include "tools/Commands.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelper = "pellmark-qdb-ics";

fs::path Helper() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path beside = self / kHelper;
    if (fs::exists(beside, error)) return beside;
    return self.parent_path() / "libexec" / "pellmark" / kHelper;
}

int HandOver(const std::string& name, const CommandContext& c) {
    const std::string helper = Helper().string();
    std::vector<std::string> args{helper, c.file, name};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    c.out.flush();
    c.err.flush();
    ::execv(helper.c_str(), argv.data());
    return Fail(c, "cannot start " + helper + ": " + std::strerror(errno));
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
