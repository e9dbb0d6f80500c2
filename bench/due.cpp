// The start-up scan report ("pellmark-qdb FILE due") over a store of 100,000 reminders, beside
// the floor of reading that store file once. The store is built once per run in a fresh
// temporary directory; the report reads it into a snapshot and parses every reminder where it
// lies, as the tool does. The store as the program opens it (working files, a key lookup per
// item) is measured beside it for comparison. With PELLMARK_DUE_STORE=path set, a copy of the
// store is left there for timing the tool itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ReminderStores.h"
#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "model/StoredReminders.h"
#include "platform/RegionalSettings.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "store/StoreWalk.h"
#include "tools/reports/ReminderReports.h"

namespace {

constexpr int kReminders = 100000;

// As the program opens a store; one pass over every item gains nothing from the read cache.
bool OpenForReport(store::TQDB& store, const std::string& path) {
    store.setFileName(path);
    store.setCacheSize(0);
    return !store.FileName().empty();
}

// Month first, as the C locale reads dates, so that the real tool can read the copy under LC_ALL=C.
platform::RegionalSettings MonthDayYear() {
    platform::RegionalSettings settings;
    settings.DateSeparator = "/";
    settings.ShortDateFormat = "mm/dd/yy";
    return settings;
}

const platform::RegionalSettings kRegion = MonthDayYear();
constexpr const char* kTheDateFormat = "mm/dd/yyyy";

// A store whose reminders spread over three years around mid-2026, every tenth with an alarm.
class ReminderFile {
  public:
    ReminderFile() {
        platform::setRegionalSettingsForTesting(&kRegion);
        dir_ = bench::MakeBenchDir("due").string();
        path_ = dir_ + "/reminder.qdb";
        bench::WriteReminderStore(path_, kReminders, kTheDateFormat,
                                  {model::EncodeDate(2025, 6, 1), 1100, 3, 3});
        // A copy for timing the real "pellmark-qdb FILE due" from outside (hyperfine).
        if (const char* keep = std::getenv("PELLMARK_DUE_STORE"))
            std::filesystem::copy_file(path_, keep,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    ~ReminderFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::string& Path() const { return path_; }

  private:
    std::string dir_;
    std::string path_;
};

const ReminderFile& File() {
    static const ReminderFile file;
    return file;
}

// Arg 1 runs a benchmark from the disk: before each iteration the store file's pages are
// dropped from the page cache (written back first; only this file's pages, so no root is
// needed and nothing else on the machine loses its cache). Arg 0 leaves the file cached.
void DropFromPageCache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void PrepareIteration(benchmark::State& state, const std::string& path) {
    if (state.range(0) == 0) return;
    state.PauseTiming();
    DropFromPageCache(path);
    state.ResumeTiming();
}

// The floor: the file's bytes read once, in one read.
void BM_ReadStoreFileOnce(benchmark::State& state) {
    const std::string& path = File().Path();
    std::size_t bytes = 0;
    for (auto _ : state) {
        PrepareIteration(state, path);
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::vector<char> content(std::size_t(in.tellg()));
        in.seekg(0);
        in.read(content.data(), std::streamsize(content.size()));
        bytes = content.size();
        benchmark::DoNotOptimize(content.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_ReadStoreFileOnce)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading the file into a snapshot: one read, the sections checked, the index walked.
void BM_OpenSnapshot(benchmark::State& state) {
    const std::string& path = File().Path();
    for (auto _ : state) {
        PrepareIteration(state, path);
        const store::StoreSnapshot snapshot(path);
        benchmark::DoNotOptimize(snapshot.Count());
    }
}
BENCHMARK(BM_OpenSnapshot)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The store as the program opens it, for comparison: working files, then every item found by
// its key and read.
void BM_StoreWalk(benchmark::State& state) {
    const std::string& path = File().Path();
    for (auto _ : state) {
        store::TQDB store;
        if (!OpenForReport(store, path)) state.SkipWithError("store not opened");
        std::vector<std::string> keys;
        store.ListKeys(keys);
        std::string block;
        for (const std::string& key : keys) {
            store.FindKey(key);
            block.resize(std::size_t(store.ItemSize()));
            store.GetItem(block.data());
            benchmark::DoNotOptimize(block.data());
        }
        store.Discard();
    }
}
BENCHMARK(BM_StoreWalk)->Unit(benchmark::kMillisecond);

// The model's share: every block of an open snapshot parsed into one reused record.
void BM_ParseBlocks(benchmark::State& state) {
    const store::StoreSnapshot snapshot(File().Path());
    model::TDatabaseData record;
    for (auto _ : state) {
        for (std::int32_t i = 0; i < snapshot.Count(); ++i) {
            model::ParseReminderBlock(snapshot.Item(i), record);
            benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(BM_ParseBlocks)->Unit(benchmark::kMillisecond);

// The same as the due report parses them: the free texts left out, the last dates remembered.
void BM_ParseBlocksForScan(benchmark::State& state) {
    const store::StoreSnapshot snapshot(File().Path());
    model::TDatabaseData record;
    for (auto _ : state) {
        model::TReminderDatesMemo dates;
        for (std::int32_t i = 0; i < snapshot.Count(); ++i) {
            model::ParseReminderBlock(snapshot.Item(i), record,
                                      {model::ReminderTexts::ScanTexts, &dates});
            benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(BM_ParseBlocksForScan)->Unit(benchmark::kMillisecond);

// The same blocks parsed in the order their bytes lie in the file: what the parse costs without
// waiting for memory (key order jumps about the file, since reminders are not added in date
// order).
void BM_ParseBlocksInFileOrder(benchmark::State& state) {
    const store::StoreSnapshot snapshot(File().Path());
    std::vector<std::string_view> blocks;
    for (std::int32_t i = 0; i < snapshot.Count(); ++i) blocks.push_back(snapshot.Item(i));
    std::sort(blocks.begin(), blocks.end(),
              [](std::string_view a, std::string_view b) { return a.data() < b.data(); });
    model::TDatabaseData record;
    for (auto _ : state) {
        for (std::string_view block : blocks) {
            model::ParseReminderBlock(block, record);
            benchmark::DoNotOptimize(record);
        }
    }
}
BENCHMARK(BM_ParseBlocksInFileOrder)->Unit(benchmark::kMillisecond);

// The report over a file read as Reader reads it, less writing to standard output: every
// reminder parsed and judged, the report's lines made.
template <class Reader>
void DueReportOver(benchmark::State& state) {
    const std::string& path = File().Path();
    const model::TDateTime now = model::EncodeDate(2026, 6, 15) + model::EncodeTime(12, 0, 0);
    std::size_t lines = 0;
    for (auto _ : state) {
        PrepareIteration(state, path);
        const Reader reader(path);
        std::string report;
        tools::StringSink out(report);
        const int unreadable =
            tools::WriteDueReport(reader, now, out, [](const std::string&, const std::string&) {});
        if (unreadable != 0) state.SkipWithError("records could not be read");
        lines = std::size_t(std::count(report.begin(), report.end(), '\n'));
    }
    state.counters["reminders"] = kReminders;
    state.counters["lines"] = double(lines);
}

// Over the snapshot: the file read whole, the index walked into a slot per key.
void BM_DueReport(benchmark::State& state) {
    DueReportOver<store::StoreSnapshot>(state);
}
BENCHMARK(BM_DueReport)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// As "pellmark-qdb FILE due" makes it now: over the walk that reads the file in blocks
// (store::StoreWalk: the index walked once, then runs of positions whose items are read in the
// order they lie), which holds little of the file at any size.
void BM_WalkDueReport(benchmark::State& state) {
    DueReportOver<store::StoreWalk>(state);
}
BENCHMARK(BM_WalkDueReport)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
