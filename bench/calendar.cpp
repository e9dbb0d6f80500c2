// A full repaint of the monthly schedule's grid (49 cells, with the month's reminder texts and
// pictures) beside the plain grid, for a month showing 0, 31 and 310 reminders with pictures,
// with and without 100,000 reminders stored in other months. Run with QT_QPA_PLATFORM=offscreen:
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLMARK_BENCH=ON
//   cmake --build build-bench --target bench_calendar
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_calendar
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/WindowBuilder.h"
#include "calendar/DrawCalendar.h"
#include "calendar/calendar.h"
#include "calendar/pikdate.h"
#include "controller/fInvisible.h"
#include "editors/DataInput.h"
#include "editors/Events.h"
#include "model/DateText.h"
#include "model/EventTypeBlock.h"
#include "model/ReminderBlock.h"
#include "platform/Registry.h"
#include "settings/ui/options.h"
#include "store/QDB.h"

namespace {

void Store(store::TQDB& qdb, model::TDateTime date, const std::string& text) {
    model::TReminderFields fields;
    fields.EventDate = model::FormatDateText("dd/mm/yyyy", date);
    fields.NextReminderDate = fields.EventDate;
    fields.DateText = text;
    fields.EventType = "Birthday";
    fields.EventFrequency = model::efAnnually;
    fields.ReminderFrequency = model::kNoChoice;
    fields.ShowText = true;
    fields.ShowBitmap = true;
    const std::string block = model::BuildReminderBlock(fields);
    qdb.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                model::ReminderKey(fields.EventDate, fields.DateText));
}

// The program's windows over a store of its own, the calendar showing March 2027.
struct Schedule {
    Schedule(int inMonth, int elsewhere) {
        QDir::setCurrent(dir.path());
        registry =
            std::make_unique<platform::Registry>((dir.path() + "/registry.reg").toStdString());
        platform::setUserRegistryForTesting(registry.get());
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        picture.save(dir.path() + "/birthday.png");
        {
            store::TQDB events;
            events.setFileName((dir.path() + "/Events.qdb").toStdString());
            const std::string block = model::BuildEventBlock(
                {"", "Birthday", (dir.path() + "/birthday.png").toStdString()});
            events.AddItem(block.data(), static_cast<std::int32_t>(block.size()), "Birthday");
        }
        TController* controller = &windows.MakeThrough<TController>(TWindowBuilder::StartUp::Run);
        controller->State.TheDateFormat = "dd/mm/yyyy";
        model::SetReadingDateFormat("dd/mm/yyyy");
        for (int i = 0; i < inMonth; ++i)
            Store(controller->QDB1, model::EncodeDate(2027, 3, 1 + i % 31),
                  "Reminder " + std::to_string(i));
        for (int i = 0; i < elsewhere; ++i)
            Store(controller->QDB1, model::EncodeDate(2000 + i % 20, 1 + i % 2 * 5, 1 + i % 28),
                  "Other " + std::to_string(i));
        windows.MakeThrough<TfrmListOfRems>(TWindowBuilder::StartUp::Run);
        calendar = &windows.MakeThrough<TfrmCalendar>(TWindowBuilder::StartUp::Leave);
        model::SetReadingDateFormat("dd/mm/yyyy");  // over what the settings loaded
        controller->State.TheDateFormat = "dd/mm/yyyy";
        calendar->SetDisplaySettings(applied.Values());
        calendar->DrawCalendar1->setSelectedDate(model::EncodeDate(2027, 3, 12));
        calendar->show();
        calendar->FormActivate();
        image = QImage(calendar->DrawCalendar1->contentsRect().size(),
                       QImage::Format_ARGB32_Premultiplied);
    }
    ~Schedule() {
        windows.DestroyAll();
        platform::setUserRegistryForTesting(nullptr);
    }
    void Run(benchmark::State& state) {
        for (auto _ : state) {
            QPainter painter(&image);
            calendar->DrawCalendar1->PaintGrid(painter);
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
        state.counters["drawn"] = static_cast<double>(calendar->Decorations().Items().size());
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::Registry> registry;
    settings::TAppliedOptions applied;
    TForms forms;
    TWindowBuilder windows{forms, applied};
    TfrmCalendar* calendar = nullptr;
    QImage image;
};

void BM_PlainGrid(benchmark::State& state) {
    TDrawCalendar grid;
    grid.resize(521, 317);
    grid.show();
    grid.setSelectedDate(model::EncodeDate(2027, 3, 12));
    QImage image(grid.contentsRect().size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        grid.PaintGrid(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlainGrid)->Unit(benchmark::kMicrosecond);

// Arguments: reminders in the shown month, reminders in other months.
void BM_ScheduleRepaint(benchmark::State& state) {
    Schedule schedule(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    schedule.Run(state);
}
BENCHMARK(BM_ScheduleRepaint)
    ->Args({0, 0})
    ->Args({31, 0})
    ->Args({310, 0})
    ->Args({31, 100000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
