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

void BM_ConsoleStep(benchmark::State& state) {
    const int mode = int(state.range(0)), count = int(state.range(1));
    DrawTable table;
    fillTable(table, 4, randomDraws(4, count, 42));
    CurrentGame game = deriveGame(4);
    StatState st;
    st.statMode = mode;
    st.title = "Häufigkeiten der Gewinnzahlen für den:";
    QtCanvas canvas(1003, 434);
    const StatInput in{table, game};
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
// the main window's canvas, and drawn there once more at twice the size.
void BM_ConsoleStepShownAtTwice(benchmark::State& state) {
    const int mode = int(state.range(0)), count = 8000;
    DrawTable table;
    fillTable(table, 4, randomDraws(4, count, 42));
    CurrentGame game = deriveGame(4);
    StatState st;
    st.statMode = mode;
    st.title = "Häufigkeiten der Gewinnzahlen für den:";
    QtCanvas work(1003, 434), shown(1003, 494);
    shown.setSharpSize(QSize(2006, 988));
    const StatInput in{table, game};
    int last = count;
    for (auto _ : state) {
        table.rangeLast = (last == count) ? count - 1 : count;
        last = table.rangeLast;
        benchmark::DoNotOptimize(DrawStatistic(work, in, st));
        shown.pasteImage(work.copyArea(0, 0, 1003, 434), 0, 0);
    }
    state.counters["ops"] = double(shown.drawing()->ops().size());
}

BENCHMARK(BM_ConsoleStepShownAtTwice)->Arg(1)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond);

// Drawing the whole main window anew after the window changed its size.
void BM_ReplayAfterResize(benchmark::State& state) {
    DrawTable table;
    fillTable(table, 4, randomDraws(4, 8000, 42));
    CurrentGame game = deriveGame(4);
    StatState st;
    st.statMode = int(state.range(0));
    st.title = "Häufigkeiten der Gewinnzahlen für den:";
    QtCanvas work(1003, 434), shown(1003, 494);
    DrawStatistic(work, StatInput{table, game}, st);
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
