// One console step of every statistics chart: recount for the new range end and redraw into
// an off-screen canvas with real fonts, on 6 000 draws of Lotto Samstag & Mittwoch and on
// 8 000 draws (the capacity).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/qt/qt_canvas.h"
#include "stats/charts.h"
#include "support/draw_history.h"

namespace zw {
namespace {

// A chart of Lotto Samstag & Mittwoch over `count` random draws.
struct Chart {
    DrawTable table;
    CurrentGame game = deriveGame(GameId::Lotto);
    StatState st;
    Chart(int mode, int count) {
        fillTable(table, GameId::Lotto, randomDraws(GameId::Lotto, count, 42));
        st.statMode = mode;
        st.title = "Häufigkeiten der Gewinnzahlen für den:";
    }
};

void BM_ConsoleStep(benchmark::State& state) {
    const int count = int(state.range(1));
    Chart ch(int(state.range(0)), count);
    DrawTable& table = ch.table;
    StatState& st = ch.st;
    QtCanvas canvas(1003, 434);
    const StatInput in{table, ch.game};
    int last = count;
    for (auto _ : state) {
        // Alternate "-" and "+" so that each step really recounts.
        table.rangeLast = (last == count) ? count - 1 : count;
        last = table.rangeLast;
        benchmark::DoNotOptimize(DrawStatistic(canvas, in, st));
    }
}

BENCHMARK(BM_ConsoleStep)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19}, {6000, 8000}})
    ->Unit(benchmark::kMillisecond);

// The same step as the player sees it on a scaled screen: the chart drawn off screen, shown on
// the main window's canvas, and drawn there once more at `tenths` / 10 times the size (at 1.5
// canvas pixels fall on parts of device pixels).
void stepShownAt(benchmark::State& state, int tenths) {
    const int count = 8000;
    Chart ch(int(state.range(0)), count);
    DrawTable& table = ch.table;
    StatState& st = ch.st;
    QtCanvas work(1003, 434), shown(1003, 494);
    shown.setSharpSize(QSize((1003 * tenths + 5) / 10, (494 * tenths + 5) / 10));
    const StatInput in{table, ch.game};
    int last = count;
    for (auto _ : state) {
        table.rangeLast = (last == count) ? count - 1 : count;
        last = table.rangeLast;
        benchmark::DoNotOptimize(DrawStatistic(work, in, st));
        shown.pasteImage(work.copyArea(0, 0, 1003, 434), 0, 0);
    }
    state.counters["ops"] = double(shown.drawing()->ops().size());
}

void BM_ConsoleStepShownAtTwice(benchmark::State& state) {
    stepShownAt(state, 20);
}
BENCHMARK(BM_ConsoleStepShownAtTwice)->Arg(1)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond);

void BM_ConsoleStepShownAtOneAndAHalf(benchmark::State& state) {
    stepShownAt(state, 15);
}
BENCHMARK(BM_ConsoleStepShownAtOneAndAHalf)
    ->Arg(1)
    ->Arg(13)
    ->Arg(19)
    ->Unit(benchmark::kMillisecond);

// Drawing the whole main window anew after the window changed its size.
void BM_ReplayAfterResize(benchmark::State& state) {
    Chart ch(int(state.range(0)), 8000);
    QtCanvas work(1003, 434), shown(1003, 494);
    DrawStatistic(work, StatInput{ch.table, ch.game}, ch.st);
    shown.pasteImage(work.copyArea(0, 0, 1003, 434), 0, 0);
    bool big = false;
    for (auto _ : state) {
        big = !big;
        shown.setSharpSize(big ? QSize(2006, 988) : QSize(1504, 741));
    }
    state.counters["ops"] = double(shown.drawing()->ops().size());
}

BENCHMARK(BM_ReplayAfterResize)->Arg(1)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
