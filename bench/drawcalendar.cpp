// A full repaint of the month grid (49 cells) into an image, once with no draw-cell handler and
// once with a handler that puts a text and a 32 x 32 picture into every day cell, as the monthly
// schedule does for a busy month. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <string>
#include <vector>

#include "calendar/DrawCalendar.h"
#include "model/DateTime.h"

namespace {

struct Grid {
    Grid() {
        calendar.setBorderSingle(false);
        calendar.resize(521, 317);
        calendar.show();
        calendar.setSelectedDate(model::EncodeDate(1997, 3, 12));
        image = QImage(calendar.contentsRect().size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Run(benchmark::State& state) {
        for (auto _ : state) {
            QPainter painter(&image);
            calendar.PaintGrid(painter);
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }

    TDrawCalendar calendar;
    QImage image;
};

void BM_RepaintWithoutHandler(benchmark::State& state) {
    Grid grid;
    grid.Run(state);
}
BENCHMARK(BM_RepaintWithoutHandler)->Unit(benchmark::kMicrosecond);

void BM_RepaintWithTextAndPictureInEveryDay(benchmark::State& state) {
    Grid grid;
    QPixmap picture(32, 32);
    picture.fill(QColor(200, 40, 40));
    const int year = grid.calendar.Year();
    const int month = grid.calendar.Month();
    grid.calendar.OnDrawCell = [&](TDrawCalendar& sender, int col, int row, const QRect&,
                                   TGridDrawState) {
        const std::string caption = sender.CellCaption(col, row);
        if (row == 0 || caption.empty()) return;
        const model::TDateTime day = model::EncodeDate(year, month, std::stoi(caption));
        sender.DrawDayText("Birthday", day);
        sender.DrawDayBitmap(picture, day);
    };
    grid.Run(state);
}
BENCHMARK(BM_RepaintWithTextAndPictureInEveryDay)->Unit(benchmark::kMicrosecond);

// The monthly schedule's way: after every cell, every reminder of the month is drawn again (here
// one text and one picture on each of the 31 days), so that texts running over their cell stay
// on top.
void BM_RepaintWithTheWholeMonthAfterEveryCell(benchmark::State& state) {
    Grid grid;
    QPixmap picture(32, 32);
    picture.fill(QColor(200, 40, 40));
    std::vector<model::TDateTime> days;
    for (int day = 1; day <= 31; ++day) days.push_back(model::EncodeDate(1997, 3, day));
    grid.calendar.OnDrawCell = [&](TDrawCalendar& sender, int, int, const QRect&, TGridDrawState) {
        for (const model::TDateTime day : days) {
            sender.DrawDayText("Birthday", day);
            sender.DrawDayBitmap(picture, day);
        }
    };
    grid.Run(state);
}
BENCHMARK(BM_RepaintWithTheWholeMonthAfterEveryCell)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
