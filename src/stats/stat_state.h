#pragma once
// The statistics state shared with the generator and the systems: the chart shown now and the
// ranking of the numbers.

#include <array>

namespace zw {

struct StatState {
    int statMode = 0;                 // the chart the console redraws; 0 = none
    std::array<int, 51> rankIndex{};  // rankIndex[1..50]: numbers by rank

    void resetRanking() {
        for (int i = 0; i <= 50; ++i) rankIndex[i] = i;
    }
};

}  // namespace zw
