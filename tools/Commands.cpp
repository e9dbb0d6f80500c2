#include "tools/Commands.h"

#include <filesystem>

#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"

namespace tools {

const std::vector<Command>& CommandTable() {
    static const std::vector<Command> table = [] {
        std::vector<Command> commands;
        for (const CommandRegistration registration : ProgramCommands()) registration(commands);
        return commands;
    }();
    return table;
}

const Command* FindCommand(const std::string& name) {
    for (const Command& c : CommandTable())
        if (c.name == name) return &c;
    return nullptr;
}

std::string UsageText() {
    std::string s =
        "Usage: pellmark-qdb FILE COMMAND [ARGUMENTS]\n"
        "       pellmark-qdb --help | --version\n\n"
        "Works on a Pellmark record store file (such as reminder.qdb). Commands:\n";
    std::size_t width = 0;
    for (const Command& c : CommandTable())
        width = std::max(width, c.name.size() + 1 + c.arguments.size());
    for (const Command& c : CommandTable()) {
        const std::string head = c.name + (c.arguments.empty() ? "" : " " + c.arguments);
        s += "  " + head + std::string(width - head.size() + 3, ' ') + c.summary + "\n";
    }
    s += "\nA command that writes opens the file as the program does (a missing file is\n"
         "created), acts and writes the file back; it is refused while the program (or\n"
         "another command) has the file open, and in a folder another user may write.\n"
         "A command that reads refuses a missing file and leaves the file as it was.\n"
         "Keys are compared without regard to case.\n"
         "A PATTERN is matched exactly and with regard to case; a \"<\" at its start leaves\n"
         "the start of the key open, a \">\" at its end leaves the end open (\"</05/>\"\n"
         "lists the keys holding /05/).\n"
         "Errors go to standard error.\n\n"
         "Exit status: 0 success, 1 failure (a check that finds a bad file included),\n"
         "2 wrong usage.\n";
    return s;
}

int Fail(const CommandContext& context, const std::string& message) {
    context.err << "pellmark-qdb: " << message << "\n";
    return kFailure;
}

int ReportNoItem(const CommandContext& context, const std::string& key) {
    return Fail(context, "no item under the key " + key);
}

std::int32_t FindOrReport(const store::StoreSnapshot& snapshot, const CommandContext& context,
                          const std::string& key) {
    std::int32_t index = 0;
    if (snapshot.Find(key, index)) return index;
    ReportNoItem(context, key);
    return -1;
}

namespace {

// Opens the file for reading by Reader (a snapshot or a walk) and hands it to act.
template <class Reader>
int ReadAndRun(int (*act)(const Reader&, const CommandContext&), const CommandContext& context) {
    if (!std::filesystem::exists(context.file))
        return Fail(context, "Could not find the file " + context.file);
    const Reader reader(context.file);
    // A damaged file is read as far as it can be, and the reader is told what is missing.
    if (const store::TLoadLosses& losses = reader.LoadLosses(); losses.Any())
        context.err << "pellmark-qdb: " << context.file << " is damaged: " << losses.Describe()
                    << " \"pellmark-qdb " << context.file << " repair\" mends it.\n";
    return act(reader, context);
}

int UsageError(TextSink& err, const std::string& message) {
    err << "pellmark-qdb: " << message << "\n\n" << UsageText();
    return kUsage;
}

}  // namespace

CommandAction OnSnapshot(int (*read)(const store::StoreSnapshot&, const CommandContext&)) {
    return [read](const CommandContext& context) { return ReadAndRun(read, context); };
}

CommandAction OnWalk(int (*walk)(const store::StoreWalk&, const CommandContext&)) {
    return [walk](const CommandContext& context) { return ReadAndRun(walk, context); };
}

int RunTool(int argc, char** argv, TextSink& out, TextSink& err) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << UsageText();
            return kSuccess;
        }
        if (a == "--version") {
            out << "pellmark-qdb " << PELLMARK_VERSION << "\n";
            return kSuccess;
        }
    }
    if (args.size() < 2) return UsageError(err, "a FILE and a COMMAND are needed");
    const Command* command = FindCommand(args[1]);
    if (!command) return UsageError(err, "unknown command " + args[1]);
    const std::size_t given = args.size() - 2;
    if (given < command->minArgs || given > command->maxArgs)
        return UsageError(err, "wrong number of arguments for " + command->name);
    CommandContext context{args[0], std::vector<std::string>(args.begin() + 2, args.end()), out,
                           err};
    try {
        return command->run(context);
    } catch (const std::exception& e) {
        return Fail(context, e.what());
    }
}

}  // namespace tools
