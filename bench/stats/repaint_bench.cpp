// A console step as the player sees it: the chart drawn off screen, pasted onto the main
// window's canvas and sent to the screen, measured from the step until the window has been
// painted and flushed to the display. Run it under an X server at the scale to measure, e.g.
//   QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 DISPLAY=:5 repaint_bench
// (Xvfb with a window manager); on the offscreen platform it measures the painting alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_platform.h"
#include "stats/charts.h"
#include "support/draw_history.h"

namespace zw {
namespace {

void BM_StepToScreen(benchmark::State& state) {
    DrawTable table;
    const CurrentGame game = deriveGame(GameId::Lotto);
    fillTable(table, GameId::Lotto, randomDraws(GameId::Lotto, 8000, 42));
    StatState st;
    st.statMode = int(state.range(0));
    st.title = "Häufigkeiten der Gewinnzahlen für den:";
    QtPlatform p;
    Window& w = p.openWindow(0, "Ziehwart", 20, 20, 1003, 494);
    QtCanvas work(1003, 434);
    const StatInput in{table, game};
    // Shown once, so that the steps measure what a step costs.
    DrawStatistic(work, in, st);
    w.canvas().pasteImage(work.copyArea(0, 0, 1003, 434), 0, 0);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    int last = 8000;
    for (auto _ : state) {
        table.rangeLast = (last == 8000) ? 7999 : 8000;
        last = table.rangeLast;
        DrawStatistic(work, in, st);
        w.canvas().pasteImage(work.copyArea(0, 0, 1003, 434), 0, 0);
        p.pollEvent();  // hands the changed part to the window, as the event loop does
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) top->repaint();  // painted and flushed now, not later
        QApplication::processEvents();
    }
    state.counters["scale"] = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
}
BENCHMARK(BM_StepToScreen)->Arg(1)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
