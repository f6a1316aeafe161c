// Laying a system over the chosen numbers: the rows go into the row store, replacing what it
// held. Full, VEW, short and selection systems keep their order; guarantee and loaded systems
// are sorted with duplicates dropped, as the row sort does it.
#pragma once

#include <vector>

#include "draws/game.h"
#include "rows/row_store.h"
#include "systems/system_table.h"

namespace zw {

struct ChosenNumbers {
    std::vector<int> chosen;          // ascending; position p of the system is chosen[p - 1]
    int extraLow = 0, extraHigh = 0;  // five-number games: the two marked extra numbers
    int lucky = 0;                    // SwissLotto: the Glückszahl 1..6
};

// Requires chosen.size() == s.numberCount and every position of s in 1..n.
void Expand(const systems::SystemTable& s, const CurrentGame& g, const ChosenNumbers& chosen,
            RowStore& rows);

}  // namespace zw
