// The reminder editor's accept through the reminder service on stores of 1,000, 10,000 and
// 100,000 reminders, editing a stored reminder (replaced under its key) and adding a new one
// (the date-text uniqueness over every key, then the add), each with its save (SaveIndex, then
// Pack, which writes the store file back durably), beside the floor of copying the same store
// file once with `dd bs=1M conv=fsync` onto a new file. The store files are built once in
// $TMPDIR/pellmark-bench-accept; each benchmark works on a copy of its own.
//
//   bench_accept --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/ReminderStores.h"
#include "model/DateText.h"
#include "model/DateTime.h"
#include "model/ReminderService.h"
#include "platform/Collation.h"
#include "platform/RegionalSettings.h"
#include "store/QDB.h"

namespace {

constexpr const char* kFormat = "dd/mm/yyyy";

std::filesystem::path BenchDir() {
    return bench::KeptBenchDir("pellmark-bench-accept");
}

// A reminder of the kind users keep: weekly to annual, dates years ahead so that accept never
// rolls them, a description of a line or two.
model::TReminderFields ReminderOf(int i) {
    model::TReminderFields f;
    const model::TDateTime event = model::EncodeDate(2040 + i % 20, 1 + i % 12, 1 + i % 28);
    f.EventDate = model::FormatDateText(kFormat, event);
    f.NextReminderDate = model::FormatDateText(kFormat, event - 7);
    f.DateText = "Reminder " + std::to_string(i);
    f.EventType = i % 3 == 0 ? "Birthday" : "Appointment";
    f.Description = "Remember reminder number " + std::to_string(i) + "\r\nand bring the card";
    f.EventFrequency = 1 + i % 5;
    f.FirstReminder = 5;
    f.ReminderFrequency = 1;
    return f;
}

// Builds (once) a store file of n reminders.
const std::string& StoreFileOf(int n) {
    static std::map<int, std::string> built;
    auto found = built.find(n);
    if (found != built.end()) return found->second;
    bench::PinDayMonthYearRegion();
    const std::string path = (BenchDir() / ("reminders-" + std::to_string(n) + ".qdb")).string();
    if (!std::filesystem::exists(path)) {
        store::TQDB db;
        db.OpenFile(path + ".part");
        for (int i = 0; i < n; ++i) {
            const model::TReminderFields f = ReminderOf(i);
            const std::string block = model::BuildReminderBlock(f);
            db.AddItem(block.data(), std::int32_t(block.size()),
                       model::ReminderKey(f.EventDate, f.DateText));
        }
        db.Close();
        std::filesystem::rename(path + ".part", path);
    }
    return built.emplace(n, path).first->second;
}

// A copy of the store file of n reminders under the given name, opened.
class WorkingStore {
  public:
    WorkingStore(int n, const std::string& name) : path_((BenchDir() / name).string()) {
        std::filesystem::copy_file(StoreFileOf(n), path_,
                                   std::filesystem::copy_options::overwrite_existing);
        store_.OpenFile(path_);
    }
    ~WorkingStore() {
        store_.Discard();
        std::filesystem::remove(path_);
    }
    store::TQDB& Store() { return store_; }
    TReminderService& Service() { return service_; }

  private:
    std::string path_;
    std::string format_ = kFormat;
    store::TQDB store_;
    TReminderService service_{store_, format_};
};

void BM_DdCopyFloor(benchmark::State& state) {
    const std::string& from = StoreFileOf(static_cast<int>(state.range(0)));
    const std::string to = from + ".dd";
    const std::string command = "dd if='" + from + "' of='" + to + "' bs=1M conv=fsync status=none";
    for (auto _ : state) {
        std::filesystem::remove(to);
        if (std::system(command.c_str()) != 0) state.SkipWithError("dd failed");
    }
    std::filesystem::remove(to);
    state.counters["file_MB"] = double(std::filesystem::file_size(from)) / 1e6;
}

void BM_AcceptEdit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WorkingStore working(n, "edit.qdb");
    model::TReminderFields f = ReminderOf(n / 2);
    const std::string key = model::ReminderKey(f.EventDate, f.DateText);
    int round = 0;
    for (auto _ : state) {
        f.Description = "Edited " + std::to_string(++round);
        if (working.Service().Accept(f, key, false).What != model::TAcceptDecision::Store)
            state.SkipWithError("edit refused");
    }
}

void BM_AcceptAdd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WorkingStore working(n, "add.qdb");
    int next = n;
    for (auto _ : state) {
        const model::TReminderFields f = ReminderOf(next++);
        if (working.Service().Accept(f, "", true).What != model::TAcceptDecision::Store)
            state.SkipWithError("add refused");
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000}) b->Arg(n);
    b->ArgNames({"reminders"});
    b->Unit(benchmark::kMillisecond);
    b->UseRealTime();
}

BENCHMARK(BM_DdCopyFloor)->Apply(Sizes);
BENCHMARK(BM_AcceptEdit)->Apply(Sizes);
BENCHMARK(BM_AcceptAdd)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
