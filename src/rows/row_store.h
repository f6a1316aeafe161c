#pragma once
// The player's rows: seven byte columns (six numbers; SwissLotto's Glückszahl or the two extra
// numbers of the five-number games in the last positions) with room for the element after the
// last row. Row r (1-based) is at index r - 1 of every column; a value 0 means empty.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "draws/game.h"

namespace zw {

struct RowStore {
    static constexpr int maxRows = 32000;
    static constexpr int columnSize = maxRows + 2;  // indices 0 .. 32 001

    RowStore() {
        for (auto& c : columns) c.assign(columnSize, 0);
    }
    std::array<std::vector<std::uint8_t>, 7> columns;
    int rowCount = 0;
    // German Lotto games: the one Superzahl 0..9 that applies to all rows, as on a ticket.
    int rowsSuperzahl = 0;

    // Row count 0 and every byte cleared.
    void clearAll() {
        rowCount = 0;
        clearBytes();
    }
    void clearBytes() {
        for (auto& c : columns) std::fill(c.begin(), c.end(), 0);
    }

    // Whether the rows differ from those last loaded or saved. No rows are never "changed":
    // there is nothing to lose. Compared by content, so every way of editing counts.
    bool changedSinceSaved() const { return rowCount > 0 && fingerprint() != savedFingerprint_; }
    // The rows as they are now were loaded or saved.
    void markSaved() { savedFingerprint_ = fingerprint(); }
    // A hash over the row count, the Superzahl and the bytes of the rows in use.
    std::uint64_t fingerprint() const;

    // Value at position p (0..6) of row r (1-based).
    std::uint8_t value(int r, int p) const { return columns[p][r - 1]; }
    void setValue(int r, int p, std::uint8_t v) { columns[p][r - 1] = v; }

private:
    std::uint64_t savedFingerprint_ = 0;
};

// The number of row positions a game uses: 6, or 7 for SwissLotto and the five-number games.
inline int rowColumns(const CurrentGame& g) {
    return 6 + g.fiveIndex() + g.extraColumn;
}

// The row of a game as plain values, for building and checking rows outside the store.
using RowValues = std::array<std::uint8_t, 7>;

RowValues rowAt(const RowStore& s, int r);
void putRow(RowStore& s, int r, const RowValues& v);

// Normal form: main numbers ascending; in the five-number games the two extra numbers ascending
// too (an unset second extra number stays where it is).
void normaliseRow(const CurrentGame& g, RowValues& v);
// Brings every stored row into normal form (the rows themselves keep their order).
void normaliseRows(const CurrentGame& g, RowStore& s);
// rowCount 0 and all bytes of all columns 0.
void clearRows(RowStore& s);

// The import's validity rule (numbers in range and distinct, extra numbers and Glückszahl in
// their ranges). Expects a row in normal form.
bool isValidImportRow(const CurrentGame& g, const RowValues& v);

// W(v, w): the decimal value right-aligned in w characters (a wider number is not cut).
std::string fixedWidth(int value, int width);

}  // namespace zw
