// The commands that write: OnStore opens the store as the program does, runs the action and
// writes the store back when it succeeds. Only pellmark-qdb-full and pellmark-qdb-ics link it;
// the reading program hands these commands over (tools/ReaderHandOver.h). Owned by the tool.
#pragma once

#include <string>

#include "tools/Commands.h"

namespace store {
class TQDB;
}

namespace tools {

// What an action on an open store gets done, as an ExitStatus.
using StoreAction = int (*)(store::TQDB& db, const CommandContext& context);

// The action with the store opened for it: a missing file is created; a folder another user
// may write is refused; a damaged file is refused (pointing to repair) unless the action
// takesDamaged, when the store keeps a copy of the file's original bytes beside it. The store is
// written back when the action succeeds and left as it was when it fails.
CommandAction OnStore(StoreAction act, bool takesDamaged = false);

// Makes the item under key current, or reports that there is none.
bool FindOrReport(store::TQDB& db, const CommandContext& context, const std::string& key);

}  // namespace tools
