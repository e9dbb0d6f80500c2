// The merge of a store file another program changed: the decision alone over item lists
// (model::MergeReminders), and the whole of TQDB::FileChange (the file copied and compared, the
// three versions read, the result held and written once), over stores of 1,000 and 10,000
// reminders of which the other program changed every one and the program every other one, so
// that half are kept twice. Also the opening of a store that keeps the copy of its file beside
// one that does not, and the heap the program keeps after a merge (counter rss_after_kB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ReminderStores.h"
#include "model/DateText.h"
#include "model/ReminderMerge.h"
#include "store/QDB.h"
#include "store/StoreMerge.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTheDateFormat = "dd/mm/yyyy";
const bench::ReminderSpread kSpread{model::EncodeDate(2030, 1, 1), 365, 7, 5};

long RssKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Every `every`-th item with the last byte of its alarm time set to `letter`.
store::TStoreItems Changed(const store::TStoreItems& items, int every, char letter) {
    store::TStoreItems out = items;
    for (std::size_t i = 0; i < out.size(); i += static_cast<std::size_t>(every))
        out[i].Bytes[out[i].Bytes.size() - 2] = letter;
    return out;
}

store::TStoreItems ItemsOf(const std::string& path) {
    store::TQDB db;
    db.OpenFile(path);
    store::TStoreItems items;
    db.ForEachItem(
        [&](std::int32_t, std::string_view key, std::string_view bytes) {
            items.push_back({std::string(key), std::string(bytes)});
        },
        [](std::int32_t, std::string_view, const std::string&) {});
    db.Discard();
    return items;
}

// A store of n reminders in a fresh folder, removed at the end.
struct BenchStore {
    explicit BenchStore(int n) : dir(bench::MakeBenchDir("merge")) {
        model::SetReadingDateFormat(kTheDateFormat);
        bench::WriteReminderStore(File("r.qdb"), n, kTheDateFormat, kSpread);
    }
    ~BenchStore() { fs::remove_all(dir); }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

void BM_MergeDecision(benchmark::State& state) {
    BenchStore files(static_cast<int>(state.range(0)));
    const store::TStoreItems base = ItemsOf(files.File("r.qdb"));
    const store::TStoreItems theirs = Changed(base, 1, 'X');
    const store::TStoreItems ours = Changed(base, 2, 'Y');
    for (auto _ : state) benchmark::DoNotOptimize(model::MergeReminders(base, theirs, ours));
}
BENCHMARK(BM_MergeDecision)
    ->ArgName("reminders")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_FileChange(benchmark::State& state) {
    BenchStore files(static_cast<int>(state.range(0)));
    const store::TStoreItems theirs = Changed(ItemsOf(files.File("r.qdb")), 1, 'X');
    long after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(files.File("r.qdb"));
        bench::WriteReminderStore(files.File("r.qdb"), static_cast<int>(state.range(0)),
                                  kTheDateFormat, kSpread);
        store::TQDB db;
        db.setMergeRules(&model::ReminderMergeRules());
        db.OpenFile(files.File("r.qdb"));
        for (std::int32_t i = 0; i < db.Count(); i += 2) {
            db.setItemIndex(i);
            std::string bytes(static_cast<std::size_t>(db.ItemSize()), '\0');
            db.GetItem(bytes.data());
            bytes[bytes.size() - 2] = 'Y';
            db.ChangeItem(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        }
        {
            store::TQDB other;
            other.OpenFile(files.File("t.qdb"));
            for (const store::TStoreItem& item : theirs)
                other.AddItem(item.Bytes.data(), static_cast<std::int32_t>(item.Bytes.size()),
                              item.Key);
            other.Close();
        }
        fs::rename(files.File("t.qdb"), files.File("r.qdb"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(db.FileChange());
        state.PauseTiming();
        after = RssKilobytes();
        db.Discard();
        state.ResumeTiming();
    }
    state.counters["rss_after_kB"] = static_cast<double>(after);
}
BENCHMARK(BM_FileChange)
    ->ArgName("reminders")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// Opening with the copy of the file kept (1) and without (0), 10,000 reminders.
void BM_OpenKeepingTheBase(benchmark::State& state) {
    BenchStore files(10000);
    for (auto _ : state) {
        store::TQDB db;
        if (state.range(0)) db.setMergeRules(&model::ReminderMergeRules());
        db.OpenFile(files.File("r.qdb"));
        state.PauseTiming();
        db.Discard();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenKeepingTheBase)->ArgName("base")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
