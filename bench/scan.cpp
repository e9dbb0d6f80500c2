// The start-up scan inside the program over stores of 1,000, 10,000 and 100,000 reminders of
// which none is due (the windows hidden, no pop-up), beside the due report of "pellmark-qdb FILE
// due" on the same file in the same run; and the windows' whole start-up (store, editor, scan)
// with 1,000 reminders beside the same start-up over an empty store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <streambuf>
#include <vector>

#include "app/WindowBuilder.h"
#include "bench/ReminderStores.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/RemList.h"
#include "controller/ReminderScan.h"
#include "controller/SetAlarm.h"
#include "controller/fInvisible.h"
#include "controller/frmQueue.h"
#include "editors/DataInput.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "model/DateText.h"
#include "model/ReminderBlock.h"
#include "platform/Clock.h"
#include "platform/RegionalSettings.h"
#include "platform/Registry.h"
#include "settings/ui/options.h"
#include "store/QDB.h"
#include "store/StoreSnapshot.h"
#include "tools/reports/ReminderReports.h"

namespace {

constexpr const char* kTheDateFormat = "dd/mm/yyyy";
const model::TDateTime kNow = model::EncodeDate(2026, 12, 24) + model::EncodeTime(10, 30, 0);

class BenchClock final : public platform::Clock {
  public:
    double Now() const override { return kNow; }
    std::uint64_t TickCount() const override { return ticks_++; }

  private:
    mutable std::uint64_t ticks_ = 0;
};

// A folder of its own holding reminder.qdb with `count` reminders, none due at kNow.
std::filesystem::path MakeStore(int count) {
    const std::filesystem::path dir = bench::MakeBenchDir("scan");
    bench::WriteReminderStore((dir / "reminder.qdb").string(), count, kTheDateFormat,
                              {kNow + 30, 700, 7, 5});
    return dir;
}

// The windows the scan works with, started as at program start in `dir`.
class Windows {
  public:
    explicit Windows(const std::filesystem::path& dir) {
        std::filesystem::current_path(dir);
        registry_ = std::make_unique<platform::Registry>((dir / "registry.reg").string());
        platform::setUserRegistryForTesting(registry_.get());
        // Started up to the list; the scans measured are the benchmark's own.
        windows_.MakeThrough<TfrmListOfRems>(TWindowBuilder::StartUp::Run);
        windows_.MakeThrough<TfrmCalendar>(TWindowBuilder::StartUp::Leave);
    }
    ~Windows() {
        windows_.DestroyAll();
        platform::setUserRegistryForTesting(nullptr);
    }
    TForms& Forms() { return forms_; }

  private:
    settings::TAppliedOptions applied_;
    TForms forms_;
    std::unique_ptr<platform::Registry> registry_;
    TWindowBuilder windows_{forms_, applied_};
};

void BM_ScanInProgram(benchmark::State& state) {
    const std::filesystem::path dir = MakeStore(static_cast<int>(state.range(0)));
    Windows windows(dir);
    for (auto _ : state) {
        controller::TReminderScan scan(*windows.Forms().Controller);
        scan.NoArguments = false;
        benchmark::DoNotOptimize(scan.ScanReminders());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScanInProgram)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What "pellmark-qdb FILE due" does: the store read as a snapshot and every reminder looked at.
void BM_DueReport(benchmark::State& state) {
    const std::filesystem::path dir = MakeStore(static_cast<int>(state.range(0)));
    std::string report;
    tools::StringSink out(report);
    for (auto _ : state) {
        report.clear();
        store::StoreSnapshot snapshot((dir / "reminder.qdb").string());
        benchmark::DoNotOptimize(tools::WriteDueReport(
            snapshot, kNow, out, [](const std::string&, const std::string&) {}));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DueReport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The windows' start-up with the scan, over an empty store and over 1,000 reminders.
void BM_StartUp(benchmark::State& state) {
    const std::filesystem::path dir = MakeStore(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Windows windows(dir);
        controller::TReminderScan scan(*windows.Forms().Controller);
        scan.NoArguments = false;
        benchmark::DoNotOptimize(scan.ScanReminders());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchClock clock;
    platform::setClockForTesting(&clock);
    platform::RegionalSettings region;
    region.DateSeparator = "/";
    region.ShortDateFormat = "dd/mm/yy";
    platform::setRegionalSettingsForTesting(&region);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setClockForTesting(nullptr);
    return 0;
}
