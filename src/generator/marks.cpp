/*
 * Changes the bank and tip marks while keeping the rules between them. Main numbers and
 * SwissLotto's Glückszahl cells share the same bitsets, so loops over main numbers end at
 * highestNumber and the cells above are handled apart. The marks outlive a change of game, so
 * makeMarksConsistent has to run before the click functions can build on its rules. Those check
 * the current marks before setting a new one, and ignore a click that does not fit.
 */
#include "generator/marks.h"

#include <algorithm>

namespace zw {

namespace {

bool isLuckyCell(const CurrentGame& g, int n) {
    // The game has to be tested too, since with 49 numbers the cells 43 to 48 are ordinary main
    // numbers.
    return g.isSwiss && n > kLuckyCellBase && n <= kLuckyCellBase + 6;
}

void clearLuckyCells(NumberSet& set) {
    for (int lucky = 1; lucky <= 6; ++lucky) set.reset(kLuckyCellBase + lucky);
}

}  // namespace

int bankMainCount(const CurrentGame& g, const GeneratorState& s) {
    int n = 0;
    for (int v = 1; v <= g.highestNumber; ++v) n += s.bankNumbers[v];
    return n;
}

int tipMainCount(const CurrentGame& g, const GeneratorState& s) {
    int n = 0;
    for (int v = 1; v <= g.highestNumber; ++v) n += s.tipNumbers[v];
    return n;
}

int markedLuckyCells(const GeneratorState& s) {
    int n = 0;
    // A cell marked in both sets counts once.
    for (int lucky = 1; lucky <= 6; ++lucky)
        n += s.bankNumbers[kLuckyCellBase + lucky] || s.tipNumbers[kLuckyCellBase + lucky];
    return n;
}

int bankLuckyCount(const GeneratorState& s) {
    int n = 0;
    for (int lucky = 1; lucky <= 6; ++lucky) n += s.bankNumbers[kLuckyCellBase + lucky];
    return n;
}

int markedExtras(const GeneratorState& s) {
    return int(s.bankExtras.count() + s.tipExtras.count());
}

int clampQuickCount(const CurrentGame& g, long long value) {
    return int(std::clamp<long long>(value, 1, g.highestNumber));
}

void makeMarksConsistent(const CurrentGame& g, GeneratorState& s) {
    // Five bank numbers from a six-number game exceed the limit of 4 in a five-number game. All
    // are cleared, as nothing tells which should stay.
    if (bankMainCount(g, s) > bankLimit(g))
        for (int v = 1; v <= g.highestNumber; ++v) s.bankNumbers.reset(v);
    // A number in both sets stays a bank number. This follows the clearing above, so tips are not
    // lost to bank marks that are dropped anyway.
    s.tipNumbers &= ~s.bankNumbers;
    if (g.isSwiss) {
        // Counted before anything is cleared: several bank cells are dropped and the tips stay,
        // while exactly one stays and removes the tips.
        const int bankLucky = bankLuckyCount(s);
        if (bankLucky > 1) clearLuckyCells(s.bankNumbers);
        if (bankLucky == 1) clearLuckyCells(s.tipNumbers);
    }
    if (int(s.bankExtras.count()) > kMaxBankExtras) s.bankExtras.reset();
    s.tipExtras &= ~s.bankExtras;
    s.bankExtras.reset(0);
    s.tipExtras.reset(0);
}

void clickNumber(const CurrentGame& g, GeneratorState& s, MarkGrid grid, int number) {
    // Must come before the range check below, which would reject these cells as lying above
    // highestNumber.
    if (isLuckyCell(g, number)) {
        if (grid == MarkGrid::Bank) {
            if (s.bankNumbers[number]) {
                s.bankNumbers.reset(number);
            } else {
                clearLuckyCells(s.bankNumbers);  // the clicked one replaces a marked one
                clearLuckyCells(s.tipNumbers);
                s.bankNumbers.set(number);
            }
        } else if (s.tipNumbers[number]) {
            s.tipNumbers.reset(number);
        } else if (bankLuckyCount(s) == 0) {
            s.tipNumbers.set(number);
        }
        return;
    }
    if (number < 1 || number > g.highestNumber) return;
    if (grid == MarkGrid::Bank) {
        if (s.bankNumbers[number])
            s.bankNumbers.reset(number);
        else if (!s.tipNumbers[number] && bankMainCount(g, s) < bankLimit(g))
            s.bankNumbers.set(number);
    } else {
        if (s.tipNumbers[number])
            s.tipNumbers.reset(number);
        else if (!s.bankNumbers[number])
            s.tipNumbers.set(number);
    }
}

void clickExtra(GeneratorState& s, MarkGrid grid, int extra) {
    if (extra < 1 || extra > kExtraCells) return;
    // The count before the click is kept because the last test needs it: going from one bank extra
    // to none or two clears the tips, going from none to one keeps them.
    const int bank = int(s.bankExtras.count());
    if (grid == MarkGrid::Tip) {
        // Two bank extras already fill the pair, so tip clicks do nothing then.
        if (bank < kMaxBankExtras && !s.bankExtras[extra]) s.tipExtras.flip(extra);
        return;
    }
    if (s.tipExtras[extra]) return;
    if (s.bankExtras[extra])
        s.bankExtras.reset(extra);
    else if (bank < kMaxBankExtras)
        s.bankExtras.set(extra);
    // With one bank extra a row's pair was bank + tip; after this change the tips no longer fit.
    if (bank == 1) s.tipExtras.reset();
}

void invertTips(const CurrentGame& g, GeneratorState& s) {
    // With 49 numbers, bank 3 and tips 1 and 2, the tips become 4 to 49.
    for (int v = 1; v <= g.highestNumber; ++v) {
        s.tipNumbers.flip(v);
        if (s.bankNumbers[v]) s.tipNumbers.reset(v);
    }
    if (g.isFiveNumberGame && int(s.bankExtras.count()) < kMaxBankExtras) {
        for (int x = 1; x <= kExtraCells; ++x) {
            s.tipExtras.flip(x);
            if (s.bankExtras[x]) s.tipExtras.reset(x);
        }
    }
    if (g.isSwiss && bankLuckyCount(s) == 0)
        for (int lucky = 1; lucky <= 6; ++lucky) s.tipNumbers.flip(kLuckyCellBase + lucky);
}

void quickTip(const CurrentGame& g, GeneratorState& s, const RandomBelow& random) {
    const int n = g.highestNumber;
    for (int v = 1; v <= n; ++v) s.tipNumbers.reset(v);
    s.quickCount = clampQuickCount(g, s.quickCount);
    // Capped at the free numbers, or the loop could not end: 49 numbers with 5 in the bank leave
    // at most 44.
    const int wanted = std::min(s.quickCount, n - bankMainCount(g, s));
    for (int marked = 0; marked < wanted;) {
        const int v = int(random(std::uint32_t(n))) + 1;
        // A number already taken is drawn again without counting, so marked counts distinct tips.
        if (s.bankNumbers[v] || s.tipNumbers[v]) continue;
        s.tipNumbers.set(v);
        ++marked;
    }
}

// Resets the whole sets, including cells outside the current game's range; filters and quickCount
// stay.
void clearMarks(GeneratorState& s) {
    s.bankNumbers.reset();
    s.tipNumbers.reset();
    s.bankExtras.reset();
    s.tipExtras.reset();
}

}  // namespace zw
