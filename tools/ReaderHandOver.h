// pellmark-qdb is the reading program: it runs the commands whose start-up is most of their cost
// (list, get, texts, reminders, due) and the calendar hand-over itself, linked without the
// dynamic loader's work, and hands every other command, arguments and all, to pellmark-qdb-full,
// the whole tool. A reading whose keys need ICU's collator goes there too, as long as nothing
// has been written yet (after that, ICU is loaded here). Owned by the tool.
#pragma once

#include <iosfwd>
#include <string>

namespace tools {

inline constexpr const char* kFullTool = "pellmark-qdb-full";

// Whether pellmark-qdb runs the command of that name itself.
bool RunsInTheReader(const std::string& command);

// RunTool for pellmark-qdb: the command handed over or run here.
int RunReader(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tools
