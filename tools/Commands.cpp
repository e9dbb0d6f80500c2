#include "tools/Commands.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/FileTrust.h"

namespace tools {

std::vector<Command>& CommandTable() {
    static std::vector<Command> table;
    return table;
}

std::string UsageText() {
    std::ostringstream s;
    s << "Usage: pellmark-qdb FILE COMMAND [ARGUMENTS]\n"
         "       pellmark-qdb --help | --version\n\n"
         "Works on a Pellmark record store file (such as reminder.qdb). Commands:\n";
    std::size_t width = 0;
    for (const Command& c : CommandTable())
        width = std::max(width, c.name.size() + 1 + c.arguments.size());
    for (const Command& c : CommandTable()) {
        std::string head = c.name + (c.arguments.empty() ? "" : " " + c.arguments);
        s << "  " << head << std::string(width - head.size() + 3, ' ') << c.summary << "\n";
    }
    s << "\nA command that writes opens the file as the program does (a missing file is\n"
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
    return s.str();
}

int Fail(const CommandContext& context, const std::string& message) {
    context.err << "pellmark-qdb: " << message << "\n";
    return kFailure;
}

namespace {
void ReportNoItem(const CommandContext& context, const std::string& key) {
    Fail(context, "no item under the key " + key);
}
}  // namespace

bool FindOrReport(store::TQDB& db, const CommandContext& context, const std::string& key) {
    if (db.FindKey(key)) return true;
    ReportNoItem(context, key);
    return false;
}

std::int32_t FindOrReport(const store::StoreSnapshot& snapshot, const CommandContext& context,
                          const std::string& key) {
    std::int32_t index = 0;
    if (snapshot.Find(key, index)) return index;
    ReportNoItem(context, key);
    return -1;
}

std::string CurrentItem(store::TQDB& db) {
    std::string bytes(static_cast<std::size_t>(db.ItemSize()), '\0');
    db.GetItem(bytes.data());
    return bytes;
}

namespace {

int UsageError(std::ostream& err, const std::string& message) {
    err << "pellmark-qdb: " << message << "\n\n" << UsageText();
    return kUsage;
}

int Run(const Command& command, const CommandContext& context) {
    if (command.use == StoreUse::None) return command.run(nullptr, context);
    if (command.use == StoreUse::Read) {
        if (!std::filesystem::exists(context.file))
            return Fail(context, "Could not find the file " + context.file);
        // A damaged file is read as far as it can be, and the reader is told what is missing.
        const auto tellLosses = [&context](const store::TLoadLosses& losses) {
            if (losses.Any())
                context.err << "pellmark-qdb: " << context.file
                            << " is damaged: " << losses.Describe() << " \"pellmark-qdb "
                            << context.file << " repair\" mends it.\n";
        };
        if (command.walk) {
            const store::StoreWalk walk(context.file);
            tellLosses(walk.LoadLosses());
            return command.walk(walk, context);
        }
        const store::StoreSnapshot snapshot(context.file);
        tellLosses(snapshot.LoadLosses());
        return command.read(snapshot, context);
    }
    // A folder another user could write is refused as the program refuses it.
    const std::string refusal =
        platform::DataFolderRefusal(std::filesystem::absolute(context.file).parent_path().string());
    if (!refusal.empty()) return Fail(context, refusal);
    // Repairing a file that is not there would only create an empty one.
    if (command.takesDamaged && !std::filesystem::exists(context.file))
        return Fail(context, "Could not find the file " + context.file);
    store::TQDB db;
    db.setKeepDamagedCopy(command.takesDamaged);
    db.OpenFile(context.file);
    if (!command.takesDamaged && db.LoadLosses().Any()) {
        const std::string lost = db.LoadLosses().Describe();
        db.Discard();
        return Fail(context, "The file " + context.file + " is damaged and was not changed: " +
                                 lost + " \"pellmark-qdb " + context.file +
                                 " repair\" keeps a copy of it and writes back what can be read.");
    }
    int status = kFailure;
    try {
        status = command.run(&db, context);
    } catch (...) {
        db.Discard();
        throw;
    }
    if (status == kSuccess) {
        db.Close();
        // Another program replaced the file while the command worked: its file was kept, and
        // the result lies beside it, where nothing reads it unless the user moves it.
        if (!db.WrittenBeside().empty())
            return Fail(context, "the file " + context.file +
                                     " was changed by another program meanwhile; the result "
                                     "was written to " +
                                     db.WrittenBeside() + " instead");
    } else {
        db.Discard();
    }
    return status;
}

}  // namespace

int RunTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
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
    const Command* command = nullptr;
    for (const Command& c : CommandTable())
        if (c.name == args[1]) command = &c;
    if (!command) return UsageError(err, "unknown command " + args[1]);
    const std::size_t given = args.size() - 2;
    if (given < command->minArgs || given > command->maxArgs)
        return UsageError(err, "wrong number of arguments for " + command->name);
    CommandContext context{args[0], std::vector<std::string>(args.begin() + 2, args.end()), in, out,
                           err};
    try {
        return Run(*command, context);
    } catch (const std::exception& e) {
        return Fail(context, e.what());
    }
}

}  // namespace tools
