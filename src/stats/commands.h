#pragma once
// The commands of the statistics menu: each draws its chart and runs the console under it.

#include "draws/draw_table.h"
#include "draws/game.h"
#include "present/ui.h"
#include "stats/stat_state.h"

namespace zw {

struct StatsContext {
    Ui& ui;
    const CurrentGame& game;
    DrawTable& draws;
    StatState& st;
};

// Recomputes and redraws the chart of st.statMode off screen and copies it into the chart
// area in one piece; false when nothing was drawn.
bool RedrawStatistic(StatsContext& ctx);

void ShowFrequency(StatsContext& ctx);    // 26
void ShowGap(StatsContext& ctx);          // 27
void ShowOverview(StatsContext& ctx);     // 28
void ShowPairs(StatsContext& ctx);        // 29
void ShowTriples(StatsContext& ctx);      // 40
void ShowTwins(StatsContext& ctx);        // 39
void ShowTriplets(StatsContext& ctx);     // 49
void ShowSmallest(StatsContext& ctx);     // 314
void ShowLargest(StatsContext& ctx);      // 315
void ShowBorderPairs(StatsContext& ctx);  // 316
void ShowEvenOdd(StatsContext& ctx);      // 310
void ShowLowHigh(StatsContext& ctx);      // 311

struct RowStore;
// How often each number occurs in the player's rows, in the frequency chart (138).
void ShowRowNumberFrequency(StatsContext& ctx, const RowStore& rows);

}  // namespace zw
