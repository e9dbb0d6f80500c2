// pellmark-qdb: the command-line tool over the record store, as the reading program that hands
// the other commands to pellmark-qdb-full (tools/ReaderHandOver.h). The commands live in the
// table of tools/Commands.h, filled by each source file of the tool.
#include <iostream>

#include "tools/ReaderHandOver.h"

// Time-critical: its start-up is most of a reading command's cost (bench/due-vs-remind.sh).

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return tools::RunReader(argc, argv, std::cin, std::cout, std::cerr);
}
