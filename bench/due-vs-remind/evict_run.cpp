// Runs a command with the files named before "--" evicted from the page cache first
// (posix_fadvise(POSIX_FADV_DONTNEED) on each, after fdatasync), so that the command reads
// them from the disk: the program, its libraries and its input, never the whole cache. Pages
// that a running process has mapped stay (the C library, which every process maps).
//
//   evict_run FILE... -- COMMAND [ARG...]
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(argv[i]);
            return 125;
        }
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: evict_run FILE... -- COMMAND [ARG...]\n");
        return 125;
    }
    ::execv(argv[i + 1], argv + i + 1);
    std::perror(argv[i + 1]);
    return 127;
}
