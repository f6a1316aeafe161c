#pragma once
// The statistics charts, drawn into a canvas of the chart area's size (1003 x 434).

#include "platform/canvas.h"
#include "stats/counting.h"

namespace zw {

// Frequency and gap of single numbers, ranked (modes 1 to 4).
void DrawRankedBarChart(Canvas& c, const StatInput& in, StatState& st,
                        std::array<int, kStatSlots>& values);
// Frequency above, gap below, same column order (modes 5, 6, 17, 18).
void DrawOverviewChart(Canvas& c, const StatInput& in, StatState& st,
                       std::array<int, kStatSlots>& freq, std::array<int, kStatSlots>& gap);
// The 50 best pairs (mode 13; border pairs mode 19; extra-number pairs with extraPairs).
void DrawPairChart(Canvas& c, const StatInput& in, StatState& st,
                   const std::vector<Combination>& pairs, bool extraPairs = false);
void DrawTripleChart(Canvas& c, const StatInput& in, StatState& st,
                     const std::vector<Combination>& triples);
// Twins (mode 15) and triplets (mode 16) from the frequency and gap arrays.
void DrawTwinChart(Canvas& c, const StatInput& in, StatState& st);
void DrawTripletChart(Canvas& c, const StatInput& in, StatState& st);
// Distributions (modes 7 and 8): count and draw; false (nothing drawn) for an empty table.
bool DrawEvenOddChart(Canvas& c, const StatInput& in, StatState& st, bool largeFont = false);
bool DrawLowHighChart(Canvas& c, const StatInput& in, StatState& st, bool largeFont = false);

// Computes and draws the chart of st.statMode for in.rangeLast(); false when nothing was
// drawn (an empty table in the distributions, or mode 0).
bool DrawStatistic(Canvas& c, const StatInput& in, StatState& st, bool largeFont = false);

}  // namespace zw
