/*
 * Builds random but repeatable generator marks from the caller's rng: bank numbers first, then
 * tips that avoid them, then Glückszahl cells or extras where the game has them, and the filters
 * last.
 */
#include "generator_fixture.h"

#include "generator/marks.h"

namespace zw {

GeneratorState randomMarks(const CurrentGame& g, std::mt19937& rng, int maxTips) {
    GeneratorState s;
    auto below = [&](int n) { return int(rng() % unsigned(n)); };
    // The target is drawn once, before the loop, which repeats until duplicates no longer leave it
    // short.
    const int bank = below(bankLimit(g) + 1);
    while (bankMainCount(g, s) < bank) s.bankNumbers.set(1 + below(g.highestNumber));
    const int tips = below(maxTips + 1);
    for (int i = 0; i < tips; ++i) {
        const int v = 1 + below(g.highestNumber);
        // A value that hits a bank number or an earlier tip is lost, so maxTips is only an upper
        // bound.
        if (!s.bankNumbers[v]) s.tipNumbers.set(v);
    }
    if (g.isSwiss) {
        if (below(3) == 0)
            s.bankNumbers.set(luckyCell(1 + below(6)));
        else
            for (int l = 1; l <= 6; ++l)
                if (below(2)) s.tipNumbers.set(luckyCell(l));
    }
    if (g.isFiveNumberGame) {
        const int bankExtras = below(3);
        while (int(s.bankExtras.count()) < bankExtras) s.bankExtras.set(1 + below(kExtraCells));
        for (int x = 1; x <= kExtraCells; ++x)
            if (!s.bankExtras[x] && below(3) == 0) s.tipExtras.set(x);
    }
    for (int c = 0; c <= 6; ++c) {
        s.filters.evenClasses[c] = below(4) != 0;
        s.filters.lowClasses[c] = below(4) != 0;
    }
    if (below(4) == 0) s.filters = RowFilters{};
    return s;
}

}  // namespace zw
