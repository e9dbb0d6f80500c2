// pellmark-qdb's command table. Each source file of the tool registers its commands with a
// CommandRegistrar at start-up; main() in pellmark-qdb.cpp parses the arguments, opens the store
// as the command asks and dispatches. Usage text is built from the table, so a new command only
// needs its entry. Owned by the tool.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"

namespace tools {

enum ExitStatus : int { kSuccess = 0, kFailure = 1, kUsage = 2 };

// How a command wants its store.
enum class StoreUse {
    Read,   // the file must exist; it is read once into a snapshot and never written
    Write,  // a missing file is created; the store is written back when the command succeeds
    None,   // the command reads the file itself (the store is not opened)
};

struct CommandContext {
    std::string file;               // FILE as given
    std::vector<std::string> args;  // the command's own arguments
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string name;
    std::string arguments;  // for the usage line: "KEY", "[PATTERN]"
    std::string summary;    // one line for --help
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    StoreUse use = StoreUse::Read;
    // Acts on the open store (nullptr for StoreUse::None) and returns an ExitStatus. Store
    // errors may be thrown; main() reports them and exits with kFailure. Not used by Read.
    std::function<int(store::TQDB* db, const CommandContext& context)> run;
    // A Read command's action on the file's snapshot; same contract.
    std::function<int(const store::StoreSnapshot& snapshot, const CommandContext& context)> read;
    // A Write command that works on a damaged file (the others refuse one, pointing to repair):
    // the store keeps a copy of the file's original bytes beside it when it opens.
    bool takesDamaged = false;
    // A Read command that walks every item in key order: its action on a walk over the file,
    // which holds little of it whatever its size (store/StoreWalk.h), in place of read.
    std::function<int(const store::StoreWalk& walk, const CommandContext& context)> walk = nullptr;
};

// Commands in registration order.
std::vector<Command>& CommandTable();

// Registers a file's commands from a static object:
//   static tools::CommandRegistrar registrar(&RegisterMyCommands);
struct CommandRegistrar {
    explicit CommandRegistrar(void (*registerCommands)(std::vector<Command>& table)) {
        registerCommands(CommandTable());
    }
};

// The usage text from the table.
std::string UsageText();

// Parses argv, runs the command and returns the exit status. Messages go to err.
int RunTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

// Helpers for commands.
// Reports "pellmark-qdb: message" on err and returns kFailure.
int Fail(const CommandContext& context, const std::string& message);
// Makes the item under key current, or reports that there is none.
bool FindOrReport(store::TQDB& db, const CommandContext& context, const std::string& key);
// The position of the item under key in the snapshot, or -1 after reporting that there is none.
std::int32_t FindOrReport(const store::StoreSnapshot& snapshot, const CommandContext& context,
                          const std::string& key);
// The current item's bytes.
std::string CurrentItem(store::TQDB& db);

}  // namespace tools
