#pragma once
// The statistics state shared with the generator and the systems: the chart shown now, the
// value arrays, the ranking and the combination tables.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zw {

class Canvas;

constexpr int kStatSlots = 64;  // value arrays are indexed by number 0..63

struct StatState {
    StatState();
    ~StatState();

    int statMode = 0;                         // the chart the console redraws; 0 = none
    std::array<int, kStatSlots> rankIndex{};  // position p (0..N) holds the number of rank p

    std::array<int, kStatSlots> mainFreq{}, extraFreq{}, mainGap{}, extraGap{};
    std::string title;
    int barColour = 4;

    // Pair counts by (first, second) number; also the border pairs and the extra-number pairs.
    std::vector<std::int32_t> pairCounts;  // kStatSlots * kStatSlots
    // Triple counts by their position in the enumeration a < b < c of 1..N.
    std::vector<std::int32_t> tripleCounts;
    // A scratch slot per ordered triple, -1 when unused: finds the shown triples in a draw.
    std::vector<std::int16_t> tripleSlot;

    std::array<int, 7> evenDistribution{}, lowDistribution{};

    // The hidden work canvas of the chart redraw, made on first use.
    std::unique_ptr<Canvas> work;

    void resetRanking() {
        for (int i = 0; i < kStatSlots; ++i) rankIndex[i] = i;
    }
    std::int32_t& pair(int a, int b) { return pairCounts[std::size_t(a) * kStatSlots + b]; }
    std::int32_t pair(int a, int b) const { return pairCounts[std::size_t(a) * kStatSlots + b]; }
};

}  // namespace zw
