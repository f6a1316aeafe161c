#pragma once
// The straightforward methods of counting and generating rows: every candidate enumerated, or
// random candidates checked against every earlier row. Slow, but plainly right; kept to check
// the fast methods in the tests and to measure them in the benchmark.

#include <cstdint>
#include <vector>

#include "generator/generator_state.h"
#include "generator/row_pool.h"

namespace zw {

// The candidates are every combination of the free positions from the tips, in lexicographic
// order (last index fastest), the bank numbers in front.
std::int64_t countPossibleRowsByEnumeration(const CurrentGame& g, const GeneratorState& s);

// All allowed rows in generation order, in normal form.
std::vector<RowValues> completeRowsByEnumeration(const CurrentGame& g, const GeneratorState& s);

// `count` distinct allowed rows (count <= the possible rows): random candidates built position
// by position, each accepted when it passes the filters and differs from every earlier row.
std::vector<RowValues> randomRowsByRejection(const CurrentGame& g, const GeneratorState& s,
                                             int count, const RandomBelow& random);

}  // namespace zw
