/*
 * Turns a system's rows of positions into rows of the chosen numbers, adds the game's extra
 * numbers and sorts the result for two kinds of system.
 */
#include "systems/expansion.h"

#include <algorithm>

#include "rows/row_utils.h"

namespace zw {

void Expand(const systems::SystemTable& s, const CurrentGame& g, const ChosenNumbers& chosen,
            RowStore& rows) {
    using systems::SystemKind;
    rows.clearAll();
    // Rows beyond the store's capacity are left out.
    const int count = std::min(s.systemRowCount(), RowStore::maxRows);
    for (int r = 0; r < count; ++r) {
        const systems::PositionRow& pr = s.rows[std::size_t(r)];
        // Positions count from 1, so position 3 reads chosen[2].
        for (int j = 0; j < s.rowLength; ++j)
            rows.setValue(r + 1, j,
                          std::uint8_t(chosen.chosen[std::size_t(pr[std::size_t(j)] - 1)]));
        if (g.isFiveNumberGame) {
            rows.setValue(r + 1, 5, std::uint8_t(chosen.extraLow));
            rows.setValue(r + 1, 6, std::uint8_t(chosen.extraHigh));
        } else if (g.isSwiss) {
            rows.setValue(r + 1, 6, std::uint8_t(chosen.lucky));
        }
    }
    rows.rowCount = count;
    if (s.kind == SystemKind::Guarantee || s.kind == SystemKind::Loaded) sortRows(g, rows);
}

}  // namespace zw
