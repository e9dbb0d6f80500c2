// pellmark-qdb: the command-line tool over the record store. The commands live in the table of
// tools/Commands.h, filled by each source file of the tool.
#include <iostream>

#include "tools/Commands.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return tools::RunTool(argc, argv, std::cin, std::cout, std::cerr);
}
