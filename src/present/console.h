#pragma once
// The statistics console ("Auswahl-Konsole") under every chart: OK, Drucken, Hilfe, Abbruch,
// and "-"/"+" (typed or clicked on the chart's step buttons) to move the last evaluated draw.

#include <functional>
#include <string>
#include <vector>

#include "draws/draw_table.h"
#include "present/ui.h"

namespace zw {

struct ConsoleTarget {
    DrawTable& draws;
    int statMode = 0;              // 0: the chart cannot be stepped
    std::function<void()> redraw;  // recompute and redraw the chart for draws.rangeLast
    // The heading of the printed chart (game, chart, range); none when not set.
    std::function<std::string()> printHeading;
    // The randomness test of the chart for the current range: its sentences (shown in the
    // console and printed under the heading) and its report window. None when not set or empty.
    std::function<std::vector<std::string>()> testSummary;
    std::function<void()> testReport;
};

// Runs until left; leaves ui.stopRequested set when left by "Abbruch" or a close.
void RunStatisticsConsole(Ui& ui, ConsoleTarget target, const std::string& helpTopic);

}  // namespace zw
