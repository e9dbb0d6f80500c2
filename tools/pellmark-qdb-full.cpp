// pellmark-qdb-full: the whole command-line tool over the record store, every command run here;
// pellmark-qdb hands it the commands it does not run itself (tools/ReaderHandOver.h).
#include <iostream>

#include "tools/Commands.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return tools::RunTool(argc, argv, std::cin, std::cout, std::cerr);
}
