// pellmark-qdb-ics: pellmark-qdb's calendar commands (tools/CalendarCommands.h), which
// pellmark-qdb starts in its own place.
#include <iostream>

#include "tools/Commands.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return tools::RunTool(argc, argv, std::cin, std::cout, std::cerr);
}
