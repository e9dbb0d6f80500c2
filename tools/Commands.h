// pellmark-qdb's command table. Each program of the tool names the files whose commands it runs
// (ProgramCommands, in its main file); the table is made from them when first asked for, so that
// nothing is built before main(). RunTool parses the arguments and runs the command, which opens
// the store as it needs (OnSnapshot, OnWalk here; OnStore in tools/StoreRun.h for the commands
// that write). Usage text is built from the table, so a new command only needs its entry. Owned
// by the tool.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "tools/TextSink.h"

namespace store {
class StoreSnapshot;
class StoreWalk;
}  // namespace store

namespace tools {

enum ExitStatus : int { kSuccess = 0, kFailure = 1, kUsage = 2 };

struct CommandContext {
    std::string file;               // FILE as given
    std::vector<std::string> args;  // the command's own arguments
    TextSink& out;
    TextSink& err;
};

// A command's whole action: it opens the store as it needs and returns an ExitStatus. Store
// errors may be thrown; RunTool reports them and exits with kFailure.
using CommandAction = std::function<int(const CommandContext& context)>;

struct Command {
    std::string name;
    std::string arguments;  // for the usage line: "KEY", "[PATTERN]"
    std::string summary;    // one line for --help
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;
    CommandAction run;
};

// Adds a file's commands to the table.
using CommandRegistration = void (*)(std::vector<Command>& table);

// The registrations of the program's commands, in the order --help lists them. Defined once in
// each program of the tool.
std::span<const CommandRegistration> ProgramCommands();

// The registration of each file of commands.
void RegisterAddressCommands(std::vector<Command>& table);
void RegisterCalendarCommands(std::vector<Command>& table);
void RegisterCalendarHandOver(std::vector<Command>& table);
void RegisterReminderCommands(std::vector<Command>& table);
void RegisterStoreReadingCommands(std::vector<Command>& table);
void RegisterStoreWritingCommands(std::vector<Command>& table);

// Commands in registration order.
const std::vector<Command>& CommandTable();
// The command of that name, or nullptr.
const Command* FindCommand(const std::string& name);

// The usage text from the table.
std::string UsageText();

// Parses argv, runs the command and returns the exit status. Messages go to err.
int RunTool(int argc, char** argv, TextSink& out, TextSink& err);

// The actions of the commands that only read: the file must exist; a damaged one is read as far
// as it can be, after a word on err of what is missing. OnSnapshot reads the file once into
// memory (store/StoreSnapshot.h); OnWalk walks every item in key order holding little of the
// file, whatever its size (store/StoreWalk.h).
CommandAction OnSnapshot(int (*read)(const store::StoreSnapshot& snapshot,
                                     const CommandContext& context));
CommandAction OnWalk(int (*walk)(const store::StoreWalk& walk, const CommandContext& context));

// Helpers for commands.
// Reports "pellmark-qdb: message" on err and returns kFailure.
int Fail(const CommandContext& context, const std::string& message);
// Reports that no item is stored under key and returns kFailure.
int ReportNoItem(const CommandContext& context, const std::string& key);
// The position of the item under key in the snapshot, or -1 after reporting that there is none.
std::int32_t FindOrReport(const store::StoreSnapshot& snapshot, const CommandContext& context,
                          const std::string& key);

}  // namespace tools
