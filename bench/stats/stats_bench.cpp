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

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
