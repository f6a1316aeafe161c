#pragma once
// The even/odd and low/high filters of the row generator. Only the main numbers of a row count;
// extra numbers and the Glückszahl never do.

#include "draws/game.h"
#include "generator/generator_state.h"
#include "rows/row_store.h"

namespace zw {

inline bool isEven(int n) {
    return n % 2 == 0;
}
// Low numbers are those below the game's first high number.
inline bool isLow(const CurrentGame& g, int n) {
    return n < g.spec().lowLimit;
}

// How many main numbers of the row are even (low).
int evenCount(const CurrentGame& g, const RowValues& row);
int lowCount(const CurrentGame& g, const RowValues& row);

// True when the row's even count is in evenClasses and its low count in lowClasses.
bool RowPassesFilters(const CurrentGame& g, const RowFilters& f, const RowValues& row);

}  // namespace zw
