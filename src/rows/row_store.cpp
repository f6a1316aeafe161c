/*
 * Hashes the row store, copies single rows between its columns and plain arrays, and orders and
 * checks rows. normaliseRow has to run before isValidImportRow, because the check for equal main
 * numbers looks only at neighbours.
 */
#include "rows/row_store.h"

#include "draws/draw_lines.h"

namespace zw {

std::uint64_t RowStore::fingerprint() const {
    // FNV-1a: quick enough to run before every command that would replace the rows.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    // A count outside 0..maxRows is cut to that range, so the loop below stays inside the columns.
    const int n = std::clamp(rowCount, 0, maxRows);
    mix(std::uint64_t(n));
    mix(std::uint64_t(rowsSuperzahl));
    for (const auto& c : columns)
        for (int i = 0; i < n; ++i) mix(c[std::size_t(i)]);
    return h;
}

RowValues rowAt(const RowStore& s, int r) {
    RowValues v{};
    for (int p = 0; p < 7; ++p) v[p] = s.value(r, p);
    return v;
}

void putRow(RowStore& s, int r, const RowValues& v) {
    for (int p = 0; p < 7; ++p) s.setValue(r, p, v[p]);
}

// Main numbers not yet set are 0 and move to the front: 5, 0, 3 becomes 0, 3, 5. Extras 9 and 4
// become 4 and 9, while 9 and 0 stay, since a swap would put the unset number first.
void normaliseRow(const CurrentGame& g, RowValues& v) {
    const int main = g.mainCount();
    std::sort(v.begin(), v.begin() + main);
    if (g.isFiveNumberGame && v[6] != 0 && v[6] < v[5]) std::swap(v[5], v[6]);
}

void normaliseRows(const CurrentGame& g, RowStore& s) {
    for (int r = 1; r <= s.rowCount; ++r) {
        RowValues v = rowAt(s, r);
        normaliseRow(g, v);
        putRow(s, r, v);
    }
}

void clearRows(RowStore& s) {
    s.clearAll();
}

bool isValidImportRow(const CurrentGame& g, const RowValues& v) {
    const int last = 5 - g.fiveIndex() + g.extraColumn;
    for (int p = 0; p <= last; ++p)
        if (v[p] < 1 || v[p] > g.highestNumber) return false;
    // Sorting has put equal numbers side by side, so one pass finds them; an unsorted 3, 7, 3
    // would get through.
    const int main = g.mainCount();
    for (int p = 1; p < main; ++p)
        if (v[p] == v[p - 1]) return false;
    if (g.isFiveNumberGame) {
        // Both games draw their two extra numbers from 1..12 today (EuroJackpot since
        // 25.03.2022), as the row editor and the draw entry accept them.
        const int top = 12;
        for (int p = 5; p <= 6; ++p)
            if (v[p] < 1 || v[p] > top) return false;
        if (v[5] == v[6]) return false;
    }
    if (g.isSwiss && (v[6] < 1 || v[6] > 6)) return false;
    return true;
}

std::string fixedWidth(int value, int width) {
    return fieldW(value, width);
}

}  // namespace zw
