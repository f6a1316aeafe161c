#pragma once
// The row generator's state: the bank and tip marks, the two row filters and the Quicktipp
// count. It lives for the whole run of the program, across game changes; nothing of it is
// stored in a file.

#include <bitset>
#include <cstdint>

#include "draws/draw_table.h"
#include "draws/game.h"

namespace zw {

// Sets over the numbers 1..63 (index = number). In SwissLotto the cells 43..48 stand for the
// Glückszahl 1..6.
using NumberSet = std::bitset<64>;
// Extra numbers 1..12 of the five-number games (index = number).
using ExtraSet = std::bitset<13>;
// Allowed classes 0..6 of a filter.
using ClassSet = std::bitset<7>;

constexpr int kLuckyCellBase = 42;  // cell 43 is Glückszahl 1
constexpr int kExtraCells = 12;
constexpr int kMaxBankExtras = 2;

struct RowFilters {
    ClassSet evenClasses = ClassSet().set();  // allowed counts of even main numbers
    ClassSet lowClasses = ClassSet().set();   // allowed counts of low main numbers
    // "Beliebte meiden": rows more popular than `popularityLimit` times an average row are
    // not generated (see rows/popularity.h); 0 stands for the game's default.
    bool avoidPopular = false;
    double popularityLimit = 0;
};

struct GeneratorState {
    NumberSet bankNumbers, tipNumbers;
    ExtraSet bankExtras, tipExtras;
    RowFilters filters;
    int quickCount = 15;
    std::int64_t possibleRows = 0;
    // The stored draws, whose rows count as popular; set by the generator before it counts.
    const DrawTable* history = nullptr;
};

// One fewer than a row holds: 5, or 4 in the five-number games.
inline int bankLimit(const CurrentGame& g) {
    return g.mainCount() - 1;
}

}  // namespace zw
