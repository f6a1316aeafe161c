#pragma once
// The randomness tests that go with the frequency and gap charts: over the draws of the chart's
// range that follow today's rules of the game (a test against a law the older draws did not
// follow would find only the change of rules).

#include <string>
#include <vector>

#include "stats/counting.h"
#include "stats/randomness.h"

namespace zw {

struct ChartRandomness {
    // The sentences shown with the chart and printed under its heading; empty: no test.
    std::vector<std::string> summary;
    // The lines of the report window: the figures behind the sentences.
    std::vector<std::string> report;
    RandomnessTest test;         // X² of the counts, or of the gaps
    LargestDeviation deviation;  // frequency charts only
    int firstDraw = 0;           // the first draw under today's rules
};

// The tests of the chart `statMode` (1, 2: frequency; 3, 4: gaps) for draws up to rangeLast.
// Other charts, and SwissLotto's extra chart, have none.
ChartRandomness TestChartRandomness(const StatInput& in, int statMode);

}  // namespace zw
