#include "rows/row_utils.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "present/ask_box.h"

namespace zw {

void sortRows(const CurrentGame& g, RowStore& s) {
    // One byte per position, first position highest: for the values 0..99 the order of the
    // two-digit text keys, at a fraction of the cost. A damaged value above 99 keeps its own
    // value and sorts after them; sorting never changes a value.
    const int columns = rowColumns(g);
    const int n = std::clamp(s.rowCount, 0, RowStore::maxRows);
    std::vector<std::uint64_t> keys(std::size_t(n), 0);
    for (int p = 0; p < columns; ++p) {
        const std::uint8_t* col = s.columns[p].data();
        for (int i = 0; i < n; ++i) keys[i] = keys[i] << 8 | col[i];
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    s.clearAll();
    const int kept = int(keys.size());
    for (int p = columns - 1; p >= 0; --p) {
        std::uint8_t* col = s.columns[p].data();
        for (int i = 0; i < kept; ++i) {
            col[i] = std::uint8_t(keys[i] & 0xFF);
            keys[i] >>= 8;
        }
    }
    s.rowCount = kept;
}

bool deleteAllRows(RowContext& ctx) {
    Window& w = ctx.ui.mainWindow();
    if (AskBox(ctx.ui, w, 380, 180, "ALLE Reihen löschen?", "_JA|_NEIN", 2) != 1) return false;
    ctx.rows.clearAll();
    return true;
}

}  // namespace zw
