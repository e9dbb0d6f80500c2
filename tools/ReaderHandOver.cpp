#include "tools/ReaderHandOver.h"

#include "platform/IcuLibrary.h"
#include "tools/Commands.h"
#include "tools/HandOver.h"

namespace tools {

namespace {

std::vector<std::string> g_commandLine;
TextSink* g_out = nullptr;
TextSink* g_err = nullptr;

void HandOverBeforeIcu() {
    if (g_out->AnyWritten() || g_err->AnyWritten()) return;
    ExecHelper(kFullTool, g_commandLine);  // returns only when it cannot start: load ICU here
}

}  // namespace

bool RunsInTheReader(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h" || a == "--version") return false;
    if (args.size() < 2) return false;
    const Command* command = FindCommand(args[1]);
    const std::size_t given = args.size() - 2;
    return command && given >= command->minArgs && given <= command->maxArgs;
}

int RunReader(int argc, char** argv, TextSink& out, TextSink& err) {
    g_commandLine.assign(argv + 1, argv + argc);
    if (!RunsInTheReader(g_commandLine)) {
        const std::string why = ExecHelper(kFullTool, g_commandLine);
        err << "pellmark-qdb: " << why << "\n";
        return kFailure;
    }
    g_out = &out;
    g_err = &err;
    platform::setBeforeIcuLoads(&HandOverBeforeIcu);
    return RunTool(argc, argv, out, err);
}

}  // namespace tools
