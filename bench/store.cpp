// The record store's costs on stores of 10,000, 100,000 and 1,000,000 items of 200 bytes: open,
// close, FindKey + GetItem, AddItem, ListKeys and Pack, beside the cost of copying the same store
// file once (the I/O floor: dd onto a new file, synced) and beside SQLite reading the same items
// by key. The store files are built once in $TMPDIR/bench-pellmark-store.
//
//   bench_store --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/ReminderStores.h"
#include "platform/Collation.h"
#include "platform/Files.h"
#include "store/KeyList.h"
#include "store/QDB.h"

extern char** environ;

namespace {

constexpr int kItemBytes = 200;

std::filesystem::path BenchDir() {
    return bench::KeptBenchDir("bench-pellmark-store");
}

// Keys shaped like the reminder store's: a date, a blank and a short text.
std::string KeyOf(int i) {
    char key[64];
    std::snprintf(key, sizeof key, "%02d/%02d/%04d Reminder number %07d", 1 + i % 28,
                  1 + (i / 28) % 12, 1990 + (i / 336) % 40, i);
    return key;
}

struct Fixture {
    std::string path;
    std::vector<std::string> keys;  // in store order
    std::size_t keyBytes = 0;
};

// Builds (once) a store file of n items, each 200 bytes.
const Fixture& StoreOf(int n) {
    static std::map<int, Fixture> built;
    auto found = built.find(n);
    if (found != built.end()) return found->second;
    platform::setCollationLocaleForTesting("en_US");
    Fixture f;
    f.path = (BenchDir() / ("store-" + std::to_string(n) + ".qdb")).string();
    store::TMyStringList sorted;
    for (int i = 0; i < n; ++i) sorted.Add(KeyOf(i));
    sorted.setSorted(true);
    for (int i = 0; i < n; ++i) f.keys.push_back(sorted.Get(i));
    for (const auto& k : f.keys) f.keyBytes += k.size();
    if (!std::filesystem::exists(f.path)) {
        store::TQDB db;
        db.OpenFile(f.path + ".part");
        std::string item(kItemBytes, 'x');
        for (const auto& k : f.keys) db.AddItem(item.data(), kItemBytes, k);
        db.Close();
        std::filesystem::rename(f.path + ".part", f.path);
    }
    return built.emplace(n, std::move(f)).first->second;
}

// The floor: one copy of the store file to a new file, synced as the store's write-back is.
void BM_CopyFloor(benchmark::State& state) {
    const Fixture& f = StoreOf(static_cast<int>(state.range(0)));
    const std::string to = f.path + ".copy";
    std::vector<char> block(1 << 20);
    const bool sync = state.range(1) != 0;
    for (auto _ : state) {
        int in = ::open(f.path.c_str(), O_RDONLY);
        int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ssize_t got = 0;
        while ((got = ::read(in, block.data(), block.size())) > 0)
            if (::write(out, block.data(), static_cast<std::size_t>(got)) != got) std::abort();
        if (sync) ::fsync(out);
        ::close(out);
        ::close(in);
    }
    std::filesystem::remove(to);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(f.path)));
}

// The floor the open and close of a changed store is held against: dd copying the store file
// onto a new file and syncing it, run as its own process.
void BM_DdFloor(benchmark::State& state) {
    const Fixture& f = StoreOf(static_cast<int>(state.range(0)));
    const std::string to = f.path + ".dd";
    std::string in = "if=" + f.path, out = "of=" + to, bs = "bs=1M", conv = "conv=fsync",
                status = "status=none";
    char dd[] = "dd";
    char* argv[] = {dd, in.data(), out.data(), bs.data(), conv.data(), status.data(), nullptr};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(to);
        state.ResumeTiming();
        pid_t pid = 0;
        if (posix_spawnp(&pid, "dd", nullptr, nullptr, argv, environ) != 0) std::abort();
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
    }
    std::filesystem::remove(to);
}

// Open, one item changed, close: the store is written back.
void BM_OpenChangeClose(benchmark::State& state) {
    const Fixture& f = StoreOf(static_cast<int>(state.range(0)));
    const std::string path = f.path + ".changed";
    std::filesystem::copy_file(f.path, path, std::filesystem::copy_options::overwrite_existing);
    const std::string item(kItemBytes, 'c');
    for (auto _ : state) {
        store::TQDB db;
        db.OpenFile(path);
        if (!db.FindKey(f.keys[f.keys.size() / 2])) std::abort();
        db.ChangeItem(item.data(), kItemBytes);
        db.Close();
    }
    std::filesystem::remove(path);
}

// What this process has written so far: the bytes handed to write calls (copies inside the
// kernel included, and writes to a memory file system), from /proc/self/io.
std::int64_t BytesWrittenSoFar() {
    std::FILE* io = std::fopen("/proc/self/io", "r");
    if (!io) return 0;
    char name[32];
    long long value = 0;
    std::int64_t written = 0;
    while (std::fscanf(io, "%31s %lld", name, &value) == 2)
        if (std::strcmp(name, "wchar:") == 0) written = value;
    std::fclose(io);
    return written;
}

// An unchanged store opened and closed, as the program opens its stores (merging, so keeping a
// base) or as a tool does (merge:0); the counter is the bytes written per opening.
void BM_OpenClose(benchmark::State& state) {
    const Fixture& f = StoreOf(static_cast<int>(state.range(0)));
    const store::TMergeRules rules;
    const std::int64_t before = BytesWrittenSoFar();
    for (auto _ : state) {
        store::TQDB db;
        if (state.range(1)) db.setMergeRules(&rules);
        db.OpenFile(f.path);
        db.Close();
    }
    state.counters["written_B"] =
        static_cast<double>(BytesWrittenSoFar() - before) / static_cast<double>(state.iterations());
}

void BM_Open(benchmark::State& state) {
    const Fixture& f = StoreOf(static_cast<int>(state.range(0)));
    std::size_t memory = 0;
    for (auto _ : state) {
        store::TQDB db;
        db.OpenFile(f.path);
        state.PauseTiming();
        memory = db.IndexMemoryBytes();
        db.Discard();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(f.keys.size());
    state.counters["index_B_per_item"] = static_cast<double>(memory) / n;
    state.counters["beyond_keys_B_per_item"] =
        (static_cast<double>(memory) - static_cast<double>(f.keyBytes)) / n;
}

void BM_Close(benchmark::State& state) {
    const Fixture& f = StoreOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        store::TQDB db;
        db.OpenFile(f.path);
        state.ResumeTiming();
        db.Close();
    }
}

// One open store per size, shared by the benchmarks that work inside a store.
store::TQDB& OpenStoreOf(int n) {
    static std::map<int, std::unique_ptr<store::TQDB>> open;
    auto& db = open[n];
    if (!db) {
        const Fixture& f = StoreOf(n);
        std::filesystem::copy_file(f.path, f.path + ".work",
                                   std::filesystem::copy_options::overwrite_existing);
        db = std::make_unique<store::TQDB>();
        db->OpenFile(f.path + ".work");
    }
    return *db;
}

void BM_FindKeyGetItem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Fixture& f = StoreOf(n);
    store::TQDB& db = OpenStoreOf(n);
    std::mt19937 random(42);
    std::vector<std::string> probes;
    for (int i = 0; i < 4096; ++i) probes.push_back(f.keys[random() % f.keys.size()]);
    std::vector<char> buffer(kItemBytes);
    std::size_t i = 0;
    for (auto _ : state) {
        if (!db.FindKey(probes[i++ % probes.size()])) std::abort();
        db.GetItem(buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
}

// Every key once, in shuffled order: one iteration is the whole pass.
std::vector<std::string> Shuffled(const Fixture& f) {
    std::vector<std::string> keys = f.keys;
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    return keys;
}

void BM_FindKeyGetItemEveryKey(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> keys = Shuffled(StoreOf(n));
    store::TQDB& db = OpenStoreOf(n);
    std::vector<char> buffer(kItemBytes);
    for (auto _ : state) {
        for (const std::string& key : keys) {
            if (!db.FindKey(key)) std::abort();
            db.GetItem(buffer.data());
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every key once, shuffled, from a store nothing changed (read from the store file itself, each
// read checked by the file's stamp) and from one changed once (read from its working data file).
void BM_FindKeyGetItemBeforeAndAfterAChange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Fixture& f = StoreOf(n);
    const std::vector<std::string> keys = Shuffled(f);
    const std::string path = f.path + ".read";
    std::filesystem::copy_file(f.path, path, std::filesystem::copy_options::overwrite_existing);
    std::vector<char> buffer(kItemBytes);
    {
        store::TQDB db;
        db.OpenFile(path);
        if (state.range(1)) {
            if (!db.FindKey(keys[0])) std::abort();
            db.GetItem(buffer.data());
            db.ChangeItem(buffer.data(), kItemBytes);
        }
        for (auto _ : state) {
            for (const std::string& key : keys) {
                if (!db.FindKey(key)) std::abort();
                db.GetItem(buffer.data());
                benchmark::DoNotOptimize(buffer.data());
            }
        }
        db.Discard();
    }
    std::filesystem::remove(path);
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same keys read from SQLite: a WITHOUT ROWID table keyed by the text, filled with the same
// items, read in one transaction through one prepared statement.
void BM_SqliteKeyedRead(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Fixture& f = StoreOf(n);
    const std::string path = f.path + ".sqlite";
    sqlite3* db = nullptr;
    const bool built = std::filesystem::exists(path);
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    if (!built) {
        sqlite3_exec(db,
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE items(key TEXT "
                     "PRIMARY KEY, value BLOB) WITHOUT ROWID; BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO items VALUES(?, ?)", -1, &insert, nullptr);
        const std::string item(kItemBytes, 'x');
        for (const std::string& key : f.keys) {
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_blob(insert, 2, item.data(), kItemBytes, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    const std::vector<std::string> keys = Shuffled(f);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM items WHERE key = ?", -1, &select, nullptr);
    std::vector<char> buffer(kItemBytes);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const std::string& key : keys) {
            sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(select) != SQLITE_ROW) std::abort();
            std::memcpy(buffer.data(), sqlite3_column_blob(select, 0),
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
            benchmark::DoNotOptimize(buffer.data());
            sqlite3_reset(select);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AddItem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    store::TQDB& db = OpenStoreOf(n);
    std::string item(kItemBytes, 'n');
    int next = 0;
    for (auto _ : state) {
        // New keys fall between the stored ones, all over the index.
        db.AddItem(item.data(), kItemBytes, KeyOf(next % n) + " added " + std::to_string(next));
        ++next;
    }
}

void BM_ListKeys(benchmark::State& state) {
    store::TQDB& db = OpenStoreOf(static_cast<int>(state.range(0)));
    std::vector<std::string> keys;
    for (auto _ : state) {
        db.ListKeys(keys);
        benchmark::DoNotOptimize(keys.data());
    }
}

// Pack compacts the working data file and then writes the store file back (a save).
void BM_Pack(benchmark::State& state) {
    store::TQDB& db = OpenStoreOf(static_cast<int>(state.range(0)));
    for (auto _ : state) db.Pack();
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000, 1000000}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void MergingSizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000, 1000000})
        for (int merge : {0, 1}) b->Args({n, merge});
    b->ArgNames({"items", "merge"});
    b->Unit(benchmark::kMillisecond);
}

void FloorSizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000, 1000000})
        for (int sync : {0, 1}) b->Args({n, sync});
    b->ArgNames({"items", "sync"});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CopyFloor)->Apply(FloorSizes);
BENCHMARK(BM_DdFloor)->Apply(Sizes);
BENCHMARK(BM_OpenChangeClose)->Apply(Sizes);
BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_Close)->Apply(Sizes);
BENCHMARK(BM_OpenClose)->Apply(MergingSizes);
BENCHMARK(BM_FindKeyGetItem)
    ->Apply(Sizes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FindKeyGetItemEveryKey)->Apply(Sizes)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FindKeyGetItemBeforeAndAfterAChange)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"items", "changed"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteKeyedRead)->Apply(Sizes)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListKeys)->Apply(Sizes);
BENCHMARK(BM_AddItem)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_Pack)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
