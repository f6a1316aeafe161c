/*
 * Walks every combination of free tips, applies the filters to the main numbers and hands each
 * survivor to a callback: counting adds one per call, listing writes the row once for each tail.
 * The random method does without the walk and the row pool: it reads the marks itself, builds a
 * row from single draws and starts afresh when the row is refused. All of them only read the
 * GeneratorState.
 */
#include "generator/reference_methods.h"

#include <algorithm>

#include "generator/filters.h"

namespace zw {

namespace {

// Calls visit(row) for each candidate that passes the filters, main numbers not yet sorted.
template <class Visit>
void forEachCandidate(const CurrentGame& g, const GeneratorState& s, Visit visit) {
    const RowPool pool = makeRowPool(g, s);
    const PopularityModel model(g, s.history);
    const int k = pool.mainCount;
    const int b = int(pool.bank.size());
    const int t = int(pool.tips.size());
    const int free = k - b;
    // More bank numbers than a row holds, or too few tips to fill it, give no candidate at all.
    if (free < 0 || t < free) return;
    std::vector<int> idx(static_cast<std::size_t>(free));
    for (int i = 0; i < free; ++i) idx[std::size_t(i)] = i;
    for (;;) {
        RowValues v{};
        for (int i = 0; i < b; ++i) v[std::size_t(i)] = std::uint8_t(pool.bank[std::size_t(i)]);
        for (int i = 0; i < free; ++i)
            v[std::size_t(b + i)] = std::uint8_t(pool.tips[std::size_t(idx[std::size_t(i)])]);
        if (RowPassesFilters(g, s.filters, v) && PassesPopularity(model, s.filters, v)) visit(v);
        // Next combination: the last index that can still move moves, the later ones follow.
        int i = free - 1;
        while (i >= 0 && idx[std::size_t(i)] == t - free + i) --i;
        // No index can move, so the last combination is done. With 2 of 4 tips, 0,3 is followed by
        // 1,2, and 2,3 is the end. When the bank fills the row, i starts at -1 and that single row
        // is visited once.
        if (i < 0) return;
        ++idx[std::size_t(i)];
        for (int j = i + 1; j < free; ++j) idx[std::size_t(j)] = idx[std::size_t(j - 1)] + 1;
    }
}

}  // namespace

std::int64_t countPossibleRowsByEnumeration(const CurrentGame& g, const GeneratorState& s) {
    std::int64_t n = 0;
    forEachCandidate(g, s, [&](const RowValues&) { ++n; });
    // The filters look at main numbers only, so each survivor counts once per tail; no tails means
    // no rows.
    return n * std::int64_t(makeRowPool(g, s).tails.size());
}

std::vector<RowValues> completeRowsByEnumeration(const CurrentGame& g, const GeneratorState& s) {
    const RowPool pool = makeRowPool(g, s);
    std::vector<RowValues> rows;
    // Tails run innermost, which gives the same order as the indices of AllowedRows::row.
    forEachCandidate(g, s, [&](const RowValues& candidate) {
        for (const RowTail& tail : pool.tails) {
            RowValues v = candidate;
            if (g.isSwiss) v[6] = tail.p6;
            if (g.isFiveNumberGame) {
                v[5] = tail.p5;
                v[6] = tail.p6;
            }
            normaliseRow(g, v);
            rows.push_back(v);
        }
    });
    return rows;
}

std::vector<RowValues> randomRowsByRejection(const CurrentGame& g, const GeneratorState& s,
                                             int count, const RandomBelow& random) {
    const int k = g.mainCount();
    std::vector<int> bank, bankExtras;
    for (int n = 1; n <= g.highestNumber; ++n)
        if (s.bankNumbers[n]) bank.push_back(n);
    for (int x = 1; x <= kExtraCells; ++x)
        if (s.bankExtras[x]) bankExtras.push_back(x);
    int bankLucky = 0;
    // Counting down leaves the lowest marked cell in bankLucky; 0 means that none is marked.
    for (int lucky = 6; lucky >= 1; --lucky)
        if (s.bankNumbers[kLuckyCellBase + lucky]) bankLucky = lucky;

    const PopularityModel model(g, s.history);
    std::vector<RowValues> rows;
    while (int(rows.size()) < count) {
        RowValues v{};
        int pos = 0;
        for (int n : bank) v[std::size_t(pos++)] = std::uint8_t(n);
        // One bank extra leaves position 6 to be drawn, two leave nothing.
        int extraPos = 5;
        if (g.isFiveNumberGame)
            for (int x : bankExtras) v[std::size_t(extraPos++)] = std::uint8_t(x);
        if (g.isSwiss && bankLucky) v[6] = std::uint8_t(bankLucky);

        for (; pos < k; ++pos) {
            for (;;) {
                const int n = int(random(std::uint32_t(g.highestNumber))) + 1;
                if (!s.tipNumbers[n] || s.bankNumbers[n]) continue;
                // Only the positions filled so far are searched; a repeat is drawn again.
                if (std::find(v.begin(), v.begin() + pos, n) != v.begin() + pos) continue;
                v[std::size_t(pos)] = std::uint8_t(n);
                break;
            }
        }
        // Sorted main numbers let the comparison with earlier rows recognise the same numbers
        // drawn in another order.
        std::sort(v.begin(), v.begin() + k);
        if (g.isFiveNumberGame && bankExtras.size() < 2) {
            for (; extraPos <= 6; ++extraPos) {
                for (;;) {
                    const int x = int(random(kExtraCells)) + 1;
                    if (!s.tipExtras[x] || (extraPos == 6 && v[5] == x)) continue;
                    v[std::size_t(extraPos)] = std::uint8_t(x);
                    break;
                }
            }
            // The drawn extra may be smaller than the one in position 5; the pair is kept
            // ascending for the same comparison.
            if (v[6] < v[5]) std::swap(v[5], v[6]);
        }
        if (g.isSwiss && !bankLucky) {
            for (;;) {
                const int lucky = int(random(6)) + 1;
                if (!s.tipNumbers[kLuckyCellBase + lucky]) continue;
                v[6] = std::uint8_t(lucky);
                break;
            }
        }
        // A refused row is dropped whole, not repaired, so every allowed row stays equally likely.
        if (!RowPassesFilters(g, s.filters, v) || !PassesPopularity(model, s.filters, v)) continue;
        if (std::find(rows.begin(), rows.end(), v) != rows.end()) continue;
        rows.push_back(v);
    }
    return rows;
}

}  // namespace zw
