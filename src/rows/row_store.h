#pragma once
// The player's rows: seven byte columns (six numbers; SwissLotto's Glückszahl or the two extra
// numbers of the five-number games in the last positions) with room for one more element than
// the capacity.

#include <array>
#include <cstdint>
#include <vector>

namespace zw {

struct RowStore {
    static constexpr int maxRows = 32000;

    RowStore() {
        for (auto& c : columns) c.assign(maxRows + 1, 0);
    }
    std::array<std::vector<std::uint8_t>, 7> columns;
    int rowCount = 0;
    bool rowsSuperzahl = false;

    // Row count 0 and every byte cleared.
    void clearAll() {
        rowCount = 0;
        for (auto& c : columns) std::fill(c.begin(), c.end(), 0);
    }
    void clearBytes() {
        for (auto& c : columns) std::fill(c.begin(), c.end(), 0);
    }
};

}  // namespace zw
