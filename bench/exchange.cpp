// The calendar exchange in one process, at 1,000, 10,000 and 100,000 events: reading a calendar
// text (libical's parse and the mapping onto reminders), importing what was read into an empty
// store in one save (the lookup of every date text among those stored, accept, the save), and
// exporting a store file the way export-ics does (store::StoreWalk, the calendar written a part
// at a time, here to nothing). Import time per event should stay flat as the sizes grow; the
// figures beside calcurse are bench/calendar-vs-calcurse.sh's, in docs/performance.md.
//
//   bench_exchange --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/ReminderStores.h"
#include "exchange/CalendarImport.h"
#include "exchange/ReminderCalendar.h"
#include "exchange/StoredCalendar.h"
#include "model/DateTime.h"
#include "model/ReminderService.h"
#include "platform/Collation.h"
#include "platform/RegionalSettings.h"
#include "store/QDB.h"
#include "store/StoreWalk.h"

namespace {

constexpr const char* kFormat = "dd/mm/yyyy";

std::filesystem::path BenchDir() {
    return bench::KeptBenchDir("pellmark-bench-exchange");
}

// n all-day events years ahead, monthly and yearly, each with a reminder the day before, as
// calendar programs write them.
std::string CalendarOf(int n) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n";
    for (int i = 0; i < n; ++i) {
        char start[32];
        std::snprintf(start, sizeof start, "%04d%02d%02d", 2040 + i % 5, 1 + i % 12, 1 + i % 28);
        const std::string name = "Event " + std::to_string(i);
        text += "BEGIN:VEVENT\r\nUID:event-" + std::to_string(i) +
                "@bench.invalid\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + start +
                "\r\nSUMMARY:" + name +
                (i % 2 ? "\r\nRRULE:FREQ=YEARLY" : "\r\nRRULE:FREQ=MONTHLY") +
                "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:" + name +
                "\r\nTRIGGER:-P1D\r\nEND:VALARM\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

void BM_ReadCalendar(benchmark::State& state) {
    bench::PinDayMonthYearRegion();
    const std::string text = CalendarOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const exchange::TCalendarRead read =
            exchange::ReadReminderCalendar(text, kFormat, model::Today());
        benchmark::DoNotOptimize(read.Reminders.data());
    }
    state.counters["file_MB"] = double(text.size()) / 1e6;
}

void BM_ImportCalendar(benchmark::State& state) {
    bench::PinDayMonthYearRegion();
    const int n = static_cast<int>(state.range(0));
    const exchange::TCalendarRead read =
        exchange::ReadReminderCalendar(CalendarOf(n), kFormat, model::Today());
    const std::string path = (BenchDir() / "import.qdb").string();
    const std::string format = kFormat;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        store::TQDB db;
        db.OpenFile(path);
        TReminderService service(db, format);
        state.ResumeTiming();
        const exchange::TCalendarImport import = exchange::ImportCalendar(service, read, false);
        if (import.Stored.size() != static_cast<std::size_t>(n)) state.SkipWithError("not stored");
        state.PauseTiming();
        db.Close();
        state.ResumeTiming();
    }
    state.counters["per_event_us"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}

void BM_ExportStore(benchmark::State& state) {
    bench::PinDayMonthYearRegion();
    const int n = static_cast<int>(state.range(0));
    const std::string path = (BenchDir() / ("export-" + std::to_string(n) + ".qdb")).string();
    if (!std::filesystem::exists(path)) {
        store::TQDB db;
        db.OpenFile(path + ".part");
        const std::string format = kFormat;
        TReminderService service(db, format);
        exchange::ImportCalendar(
            service, exchange::ReadReminderCalendar(CalendarOf(n), kFormat, model::Today()), false);
        db.Close();
        std::filesystem::rename(path + ".part", path);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const store::StoreWalk walk(path);
        exchange::WriteStoredCalendar(
            walk, model::Now(), [&bytes](std::string_view part) { bytes += part.size(); },
            [&state](std::string_view, const std::string&) { state.SkipWithError("unreadable"); });
    }
    state.counters["calendar_MB"] = double(bytes) / 1e6;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000}) b->Arg(n);
    b->ArgNames({"events"});
    b->Unit(benchmark::kMillisecond);
    b->UseRealTime();
}

BENCHMARK(BM_ReadCalendar)->Apply(Sizes);
BENCHMARK(BM_ImportCalendar)->Apply(Sizes);
BENCHMARK(BM_ExportStore)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
