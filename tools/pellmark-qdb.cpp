// Scaffolding: the command-line tool over the record store is not written yet.
#include <cstdio>

int main() {
    std::fputs("pellmark-qdb: not built yet\n", stderr);
    return 2;
}
