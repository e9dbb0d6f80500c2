// pellmark-qdb is the reading program: it runs the commands whose start-up is most of their cost
// (list, get, texts, reminders, due) and the calendar hand-over itself, linked without the
// dynamic loader's work and without the code that writes, and hands everything else, arguments
// and all, to pellmark-qdb-full, the whole tool: the other commands, --help and --version, and
// any usage error, which the whole tool answers from its whole table. A reading whose keys need
// ICU's collator goes there too, as long as nothing has been written yet (after that, ICU is
// loaded here). Owned by the tool.
#pragma once

#include <string>
#include <vector>

#include "tools/TextSink.h"

namespace tools {

inline constexpr const char* kFullTool = "pellmark-qdb-full";

// Whether pellmark-qdb runs that command line (the arguments after the program's name) itself.
bool RunsInTheReader(const std::vector<std::string>& args);

// RunTool for pellmark-qdb: the command handed over or run here.
int RunReader(int argc, char** argv, TextSink& out, TextSink& err);

}  // namespace tools
