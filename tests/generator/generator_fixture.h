#pragma once
// Marks and filters of the row generator, set up in a line per case.

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <vector>

#include "generator/generator_state.h"
#include "generator/row_pool.h"

namespace zw {

inline NumberSet numbers(std::initializer_list<int> values) {
    NumberSet s;
    for (int v : values) s.set(std::size_t(v));
    return s;
}
inline NumberSet range(int from, int to) {
    NumberSet s;
    for (int v = from; v <= to; ++v) s.set(std::size_t(v));
    return s;
}
inline ExtraSet extras(std::initializer_list<int> values) {
    ExtraSet s;
    for (int v : values) s.set(std::size_t(v));
    return s;
}
inline ClassSet classes(std::initializer_list<int> values) {
    ClassSet s;
    for (int v : values) s.set(std::size_t(v));
    return s;
}
// SwissLotto's Glückszahl cell of Glückszahl g.
inline int luckyCell(int g) {
    return kLuckyCellBase + g;
}

inline std::vector<int> rowVector(const CurrentGame& g, const RowValues& v) {
    const int columns = 6 + g.fiveIndex() + g.extraColumn;
    return std::vector<int>(v.begin(), v.begin() + columns);
}

// A seeded source for the generation functions.
struct SeededRandom {
    explicit SeededRandom(unsigned seed) : rng(seed) {}
    std::mt19937 rng;
    RandomBelow fn() {
        return [this](std::uint32_t n) {
            return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng);
        };
    }
};

// Random consistent marks and filters for a game: a few bank numbers, tips, extras or
// Glückszahl cells, and filter classes chosen at random.
GeneratorState randomMarks(const CurrentGame& g, std::mt19937& rng, int maxTips);

}  // namespace zw
