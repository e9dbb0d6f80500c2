// Times two commands as whole processes taken in turn, A B A B ..., and gives the ratio A / B
// pair by pair: on a loaded machine the two runs of one pair see about the same load, so the
// median of the pairs' ratios is steadier than the ratio of two medians. Each side may name
// files to drop from the page cache before each of its runs (posix_fadvise(POSIX_FADV_DONTNEED)
// after fdatasync, only those files, never the whole cache). Standard output goes to /dev/null.
//
//   pair_run RUNS [FILE... --] PROGRAM [ARG...] ::: [FILE... --] PROGRAM [ARG...]
//
// Prints the median wall and CPU (user + system) time of each side and the medians of the
// pairs' wall and CPU ratios with their lower and upper quartiles.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Side {
    std::vector<const char*> evict;
    std::vector<char*> argv;  // ends with nullptr
};

struct Times {
    double wall = 0, cpu = 0;  // milliseconds
};

void Evict(const std::vector<const char*>& files) {
    for (const char* file : files) {
        const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(file);
            std::exit(125);
        }
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

double Ms(const timeval& t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

Times RunOnce(const Side& side) {
    Evict(side.evict);
    // posix_spawn starts the child without a copy of this process (a vfork), so that little
    // but the command itself is counted.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed =
        ::posix_spawn(&pid, side.argv[0], &actions, nullptr, side.argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        std::fprintf(stderr, "pair_run: cannot start %s: %s\n", side.argv[0],
                     std::strerror(failed));
        std::exit(125);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "pair_run: %s did not run to its end\n", side.argv[0]);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

Side ParseSide(char** begin, char** end) {
    Side side;
    char** dashes = std::find_if(begin, end, [](const char* a) { return !std::strcmp(a, "--"); });
    if (dashes != end) {
        side.evict.assign(begin, dashes);
        begin = dashes + 1;
    }
    side.argv.assign(begin, end);
    side.argv.push_back(nullptr);
    return side;
}

}  // namespace

int main(int argc, char** argv) {
    char** end = argv + argc;
    char** split = std::find_if(argv, end, [](const char* a) { return !std::strcmp(a, ":::"); });
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (runs < 1 || split == end || split - argv < 3 || end - split < 2) {
        std::fprintf(stderr,
                     "usage: pair_run RUNS [FILE... --] PROGRAM [ARG...] ::: "
                     "[FILE... --] PROGRAM [ARG...]\n");
        return 2;
    }
    const Side a = ParseSide(argv + 2, split), b = ParseSide(split + 1, end);
    RunOnce(a);  // one warm-up each
    RunOnce(b);
    std::vector<double> wallA, cpuA, wallB, cpuB, wallRatio, cpuRatio;
    for (int i = 0; i < runs; ++i) {
        const Times ta = RunOnce(a), tb = RunOnce(b);
        wallA.push_back(ta.wall);
        cpuA.push_back(ta.cpu);
        wallB.push_back(tb.wall);
        cpuB.push_back(tb.cpu);
        wallRatio.push_back(ta.wall / tb.wall);
        if (tb.cpu > 0) cpuRatio.push_back(ta.cpu / tb.cpu);
    }
    std::printf("A: %s\n   wall %.3f ms, cpu %.3f ms (medians of %d)\n", a.argv[0],
                Quantile(wallA, 0.5), Quantile(cpuA, 0.5), runs);
    std::printf("B: %s\n   wall %.3f ms, cpu %.3f ms\n", b.argv[0], Quantile(wallB, 0.5),
                Quantile(cpuB, 0.5));
    std::printf("A/B pair by pair: wall %.2f (%.2f-%.2f), cpu %.2f (%.2f-%.2f)\n",
                Quantile(wallRatio, 0.5), Quantile(wallRatio, 0.25), Quantile(wallRatio, 0.75),
                cpuRatio.empty() ? 0.0 : Quantile(cpuRatio, 0.5),
                cpuRatio.empty() ? 0.0 : Quantile(cpuRatio, 0.25),
                cpuRatio.empty() ? 0.0 : Quantile(cpuRatio, 0.75));
    return 0;
}
