/*
 * Turns draws 1 to rangeLast into frequencies and gaps, a gap being the number of draws since the
 * last hit, with 0 for a hit in the latest draw. The counting functions run forward over the
 * range, while the gap functions share walkBack and mostly stop once everything wanted has been
 * met. Results go into arrays of StatState that several statistics reuse: pairCounts serves main,
 * extra and border pairs, and mainFreq and mainGap also serve twins, triplets, smallest and
 * largest numbers. A Top function therefore has to follow its own Count function, with no other
 * count on the same table in between.
 */
#include "stats/counting.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas.h"

namespace zw {

// Both tables are allocated once at full size, because a number serves directly as an index. In
// tripleSlot, -1 means "not searched for"; TopTriples relies on finding the whole table at -1 and
// leaves it that way.
StatState::StatState()
    : pairCounts(kStatSlots * kStatSlots, 0),
      tripleSlot(std::size_t(kStatSlots) * kStatSlots * kStatSlots, -1) {
    resetRanking();
}

StatState::~StatState() = default;

namespace {

// Sorts out 0, which stands for no value, and damaged bytes. It also guards the arrays of
// kStatSlots entries, since values are used as indexes unchecked after this test.
bool valid(int v) {
    return v >= 1 && v < kStatSlots;
}

// Lotto 6 aus 49: the first draw with a Superzahl; 0 for the other games.
int superzahlStart(const StatInput& in) {
    return in.game.isGermanLotto ? in.game.superzahlFromDraw : 0;
}

constexpr int kGlueckStart = 3074;  // SwissLotto: byte 6 holds the Glückszahl from here on

// Walks back from rangeLast to draw `first`, handing each draw and its counter (0 at
// rangeLast) to f; f returns false to stop.
template <class F>
void walkBack(const StatInput& in, int first, F f) {
    // With rangeLast 10, a number last seen in draw 7 is reported with counter 3. The lower bound
    // of 1 is needed because `first` may be 0, and draws count from 1. An empty range never calls
    // f.
    for (int d = in.rangeLast(), c = 0; d >= std::max(first, 1); --d, ++c)
        if (!f(d, c)) return;
}

}  // namespace

void CountFrequencies(const StatInput& in, StatState& st) {
    st.mainFreq.fill(0);
    st.extraFreq.fill(0);
    const int m = in.mainCount(), last = in.rangeLast();
    const bool five = in.game.isFiveNumberGame;
    for (int d = 1; d <= last; ++d) {
        for (int i = 0; i < m; ++i)
            if (int v = in.value(d, i); valid(v)) ++st.mainFreq[v];
        // The place after the main numbers holds the extra number; the five-number games have a
        // second one at position 6, counted into the same array.
        if (int v = in.value(d, m); valid(v)) ++st.extraFreq[v];
        if (five)
            if (int v = in.value(d, 6); valid(v)) ++st.extraFreq[v];
    }
    // The first pass counted from draw 1; this game's extra numbers are counted afresh, from the
    // first draw with a Superzahl on.
    if (in.game.isGermanLotto) {
        st.extraFreq.fill(0);
        const int s = superzahlStart(in);
        for (int d = s; d <= last; ++d)
            if (int v = in.value(d, 6); valid(v)) ++st.extraFreq[v];
    }
    if (in.game.isSwiss) {
        // Slots 44 to 49 are reused for the Glückszahlen 1 to 6, so hits of the old main numbers
        // 44 and 45 must be cleared out first.
        for (int i = 44; i <= 49; ++i) st.mainFreq[i] = 0;
        for (int d = kGlueckStart; d <= last; ++d)
            if (int g = in.value(d, 6); g >= 1 && g <= 6) ++st.mainFreq[43 + g];
    }
}

// Each section first stores the gap of a number that was never met, then overwrites it on the
// first hit of the backward walk. The met flags keep older hits from replacing the newest one. The
// Glückszahl section must come last, as it overwrites slots 44 to 49 of the main array.
void ScanGaps(const StatInput& in, StatState& st) {
    const int last = in.rangeLast(), m = in.mainCount(), n = in.n();
    // 1. Main numbers; SwissLotto's older draws use the numbers 1..45.
    st.mainGap.fill(last);
    {
        std::array<bool, kStatSlots> met{};
        // The three old SwissLotto numbers raise `found` too. With only n wanted, the walk could
        // stop on them while a current number is still missing.
        const int wanted = in.game.isSwiss ? n + 3 : n;
        int found = 0;
        walkBack(in, 1, [&](int d, int c) {
            for (int i = 0; i < m; ++i) {
                const int v = in.value(d, i);
                if (valid(v) && !met[v]) {
                    met[v] = true;
                    st.mainGap[v] = c;
                    ++found;
                }
            }
            return found < wanted;
        });
    }
    // 2.-5. Extra numbers.
    if (in.game.isFiveNumberGame) {
        st.extraGap.fill(0);
        const bool euroMillionen = in.game.isEuroMillionen;
        for (int s = 1; s <= 12; ++s) {
            // The draws since the number came into the game, its first draw included
            // (stars 10, 11 from draw 379, star 12 from 941; Euro numbers 9, 10 from draw
            // 134, 11, 12 from 523).
            int start = last;
            if (euroMillionen) {
                if (s == 10 || s == 11) start = std::max(last - 378, 0);
                if (s == 12) start = std::max(last - 940, 0);
            } else {
                if (s == 9 || s == 10) start = std::max(last - 133, 0);
                if (s == 11 || s == 12) start = std::max(last - 522, 0);
            }
            // Stays only if the walk below does not meet the number. Star 10 with last = 400 gets
            // 400 - 378 = 22, the draws 379 to 400; before its introduction the result is 0.
            st.extraGap[s] = start;
        }
        std::array<bool, kStatSlots> met{};
        int found = 0;
        walkBack(in, 1, [&](int d, int c) {
            for (int i = 5; i <= 6; ++i) {
                const int v = in.value(d, i);
                if (v >= 1 && v <= 12 && !met[v]) {
                    met[v] = true;
                    st.extraGap[v] = c;
                    ++found;
                }
            }
            // A number not yet in the game is never met, so in early ranges the walk runs down to
            // draw 1.
            return found < 12;
        });
    } else if (in.game.isGermanLotto) {
        const int s = superzahlStart(in);
        st.extraGap.fill(0);
        // A range ending before the first Superzahl leaves all gaps at 0. Otherwise the unmet
        // value is the number of draws from s on: s = 100 and last = 109 give 10, one more than
        // the largest possible counter, 9.
        if (last >= s) {
            st.extraGap.fill(last - s + 1);
            std::array<bool, kStatSlots> met{};
            int found = 0;
            walkBack(in, s, [&](int d, int c) {
                const int v = in.value(d, 6);
                if (valid(v) && !met[v]) {
                    met[v] = true;
                    st.extraGap[v] = c;
                    // Only the values 1 to 10 count towards the stop; the slots above them are set
                    // to 0 after the walk.
                    if (v <= 10) ++found;
                }
                return found < 10;
            });
        }
        for (int i = 11; i < kStatSlots; ++i) st.extraGap[i] = 0;
        st.extraGap[0] = 0;
    } else {
        st.extraGap.fill(last);
        std::array<bool, kStatSlots> met{};
        // Always walks the whole range, as no number of expected values is given that could end it
        // early.
        walkBack(in, 1, [&](int d, int c) {
            const int v = in.value(d, m);
            if (valid(v) && !met[v]) {
                met[v] = true;
                st.extraGap[v] = c;
            }
            return true;
        });
    }
    // 6. SwissLotto Glückszahlen in the main array.
    if (in.game.isSwiss) {
        // Gap of a Glückszahl not met: last = 3080 gives 3080 - 3073 = 7, the draws 3074 to 3080.
        // Ranges ending earlier give 0.
        for (int g = 1; g <= 6; ++g) st.mainGap[43 + g] = std::max(last - (kGlueckStart - 1), 0);
        if (last >= kGlueckStart) {
            std::array<bool, 7> met{};
            int found = 0;
            walkBack(in, kGlueckStart, [&](int d, int c) {
                const int g = in.value(d, 6);
                if (g >= 1 && g <= 6 && !met[g]) {
                    met[g] = true;
                    st.mainGap[43 + g] = c;
                    ++found;
                }
                return found < 6;
            });
        }
    }
}

// Fills st.rankIndex so that r[p] is the number shown at position p, with the largest value at
// position n. Values 5, 9, 5 for the numbers 1, 2, 3 end as r[1..3] = 3, 1, 2. Slot 0 is no
// number, and the caller's values[0] is overwritten with -1.
void RankNumbers(const StatInput& in, StatState& st, std::array<int, kStatSlots>& values) {
    const int n = std::min(in.n(), kStatSlots - 1);
    values[0] = -1;
    auto& r = st.rankIndex;
    // Smallest and largest number keep the order of the numbers, whatever their values: position n
    // holds number 1, position 1 holds number n.
    if (st.statMode == 17 || st.statMode == 18) {
        for (int p = 0; p <= n; ++p) r[p] = n - p + 1;
        r[0] = 0;
        return;
    }
    for (int p = 0; p <= n; ++p) r[p] = p;
    // Selection: the largest value (the last of equal ones) to the top position.
    for (int p = n; p >= 1; --p) {
        int best = 1;
        for (int q = 1; q <= p; ++q)
            if (values[r[q]] >= values[r[best]]) best = q;
        std::swap(r[best], r[p]);
    }
    // Equal values: the smaller number to the higher position, so it is drawn further left.
    for (int p = 1; p <= n - 1; ++p) {
        if (values[r[p]] == values[r[p + 1]] && r[p + 1] > r[p]) {
            std::swap(r[p], r[p + 1]);
            // With the ++p of the loop this steps back one position, so the swapped number can
            // move on down through a longer run of equal values. At p = 1 there is nothing below
            // to compare. Each swap removes one wrong order, so the loop ends.
            if (p >= 2) p -= 2;
        }
    }
}

// --- pairs ---------------------------------------------------------------------------------

namespace {

// The most frequent cells a < b <= limit of the pair table, ties in enumeration order.
std::vector<Combination> topCells(const StatState& st, int limit, int shown) {
    // Pairs with count 0 are listed as well, so the result has `shown` entries whenever the limit
    // allows that many pairs. Cells with a >= b are never read.
    std::vector<Combination> all;
    for (int a = 1; a <= limit; ++a)
        for (int b = a + 1; b <= limit; ++b) all.push_back({a, b, 0, st.pair(a, b), 0});
    const auto byCount = [](const Combination& x, const Combination& y) {
        return x.count > y.count;
    };
    shown = std::min<int>(shown, int(all.size()));
    // The stable sort is what keeps equal counts in the order of a, then b.
    std::stable_sort(all.begin(), all.end(), byCount);
    all.resize(shown);
    return all;
}

// One backward walk finds the gaps of all the given pairs; match(d, a, b) tells whether the
// pair occurs in draw d. `cellsOf(d, visit)` visits the candidate cells of a draw.
template <class Cells>
void pairGaps(const StatInput& in, std::vector<Combination>& combos, Cells cellsOf) {
    // Maps a pair to its index in combos, so a visited cell needs one lookup instead of a search
    // through all pairs. Visitors must hand in valid numbers, as the index is not checked here.
    std::array<std::int16_t, kStatSlots * kStatSlots> slot;
    slot.fill(-1);
    int remaining = 0;
    for (std::size_t i = 0; i < combos.size(); ++i) {
        // Preset for a pair that never occurs. The walk's counter reaches at most rangeLast - 1,
        // so the two cannot be confused.
        combos[i].gap = in.rangeLast();
        std::int16_t& s = slot[combos[i].a * kStatSlots + combos[i].b];
        // A repeated pair is entered only once; its later copies keep the preset gap.
        if (s < 0) {
            s = std::int16_t(i);
            ++remaining;
        }
    }
    walkBack(in, 1, [&](int d, int c) {
        cellsOf(d, [&](int a, int b) {
            std::int16_t& s = slot[a * kStatSlots + b];
            if (s >= 0) {
                combos[s].gap = c;
                // Clearing the slot protects the newest hit from older draws and lets the walk
                // stop as soon as no pair is left.
                s = -1;
                --remaining;
            }
        });
        return remaining > 0;
    });
}

template <class Visit>
void mainPairCells(const StatInput& in, int d, Visit visit) {
    const int m = in.mainCount();
    for (int i = 0; i < m; ++i) {
        const int a = in.value(d, i);
        if (!valid(a)) continue;
        for (int j = i + 1; j < m; ++j) {
            const int b = in.value(d, j);
            // Pairs are taken in position order and only with the smaller number first, the half
            // of the table that topCells reads.
            if (valid(b) && a < b) visit(a, b);
        }
    }
}

}  // namespace

void CountPairs(const StatInput& in, StatState& st) {
    std::fill(st.pairCounts.begin(), st.pairCounts.end(), 0);
    for (int d = 1; d <= in.rangeLast(); ++d)
        mainPairCells(in, d, [&](int a, int b) { ++st.pair(a, b); });
}

// Ranks the table as CountPairs left it. Only the gaps are computed here, for the pairs that made
// the list.
std::vector<Combination> TopPairs(const StatInput& in, StatState& st, int shown) {
    auto top = topCells(st, std::min(in.n(), kStatSlots - 1), shown);
    pairGaps(in, top, [&](int d, auto visit) { mainPairCells(in, d, visit); });
    return top;
}

int PairGap(const StatInput& in, int a, int b) {
    std::vector<Combination> one{{a, b, 0, 0, 0}};
    // Numbers outside the table are answered like a pair that never occurred. The same value
    // results for a > b, since the visitor delivers ascending pairs only.
    if (!valid(a) || !valid(b)) return in.rangeLast();
    pairGaps(in, one, [&](int d, auto visit) { mainPairCells(in, d, visit); });
    return one[0].gap;
}

void CountExtraPairs(const StatInput& in, StatState& st) {
    std::fill(st.pairCounts.begin(), st.pairCounts.end(), 0);
    for (int d = 1; d <= in.rangeLast(); ++d) {
        const int a = in.value(d, 5), b = in.value(d, 6);
        // The pair is stored as it stands in the draw, without sorting; topCells sees it only if
        // position 5 holds the smaller number.
        if (valid(a) && valid(b)) ++st.pair(a, b);
    }
}

std::vector<Combination> TopExtraPairs(const StatInput& in, StatState& st, int shown) {
    // Extra numbers run from 1 to 12 here, which makes 66 candidate pairs.
    auto top = topCells(st, 12, shown);
    pairGaps(in, top, [&](int d, auto visit) {
        const int a = in.value(d, 5), b = in.value(d, 6);
        if (valid(a) && valid(b)) visit(a, b);
    });
    return top;
}

// Compares in stored order, so a must be the number at position 5 and b the one at position 6.
int ExtraPairGap(const StatInput& in, int a, int b) {
    std::vector<Combination> one{{a, b, 0, 0, 0}};
    if (!valid(a) || !valid(b)) return in.rangeLast();
    pairGaps(in, one, [&](int d, auto visit) {
        const int x = in.value(d, 5), y = in.value(d, 6);
        if (valid(x) && valid(y)) visit(x, y);
    });
    return one[0].gap;
}

void CountBorderPairs(const StatInput& in, StatState& st) {
    std::fill(st.pairCounts.begin(), st.pairCounts.end(), 0);
    const int m = in.mainCount();
    for (int d = 1; d <= in.rangeLast(); ++d) {
        // First and last main position stand for smallest and largest number, which requires draws
        // stored in ascending order.
        const int a = in.value(d, 0), b = in.value(d, m - 1);
        if (valid(a) && valid(b)) ++st.pair(a, b);
    }
}

std::vector<Combination> TopBorderPairs(const StatInput& in, StatState& st, int shown) {
    auto top = topCells(st, std::min(in.n(), kStatSlots - 1), shown);
    const int m = in.mainCount();
    pairGaps(in, top, [&](int d, auto visit) {
        const int a = in.value(d, 0), b = in.value(d, m - 1);
        if (valid(a) && valid(b)) visit(a, b);
    });
    return top;
}

int BorderPairGap(const StatInput& in, int a, int b) {
    std::vector<Combination> one{{a, b, 0, 0, 0}};
    if (!valid(a) || !valid(b)) return in.rangeLast();
    const int m = in.mainCount();
    pairGaps(in, one, [&](int d, auto visit) {
        const int x = in.value(d, 0), y = in.value(d, m - 1);
        if (valid(x) && valid(y)) visit(x, y);
    });
    return one[0].gap;
}

// --- triples -------------------------------------------------------------------------------

namespace {

// Enumeration position of a < b < c within 1..n: C(n,3) - C(n-a+1,3) + ... computed by
// counting; kept simple with a running table per n.
struct TripleEnumeration {
    // Size the tables were built for; -1 matches no real size and so forces the first build.
    int n = -1;
    std::vector<std::int32_t> index;  // by a*64*64 + b*64 + c, -1 outside
    // The reverse of index: position to numbers. For n = 4 the order is 1-2-3, 1-2-4, 1-3-4, 2-3-4
    // at positions 0 to 3.
    std::vector<std::array<std::uint8_t, 3>> triples;
    void build(int size) {
        // Building visits every triple, so the tables are kept until a different size is asked
        // for.
        if (size == n) return;
        n = size;
        index.assign(std::size_t(kStatSlots) * kStatSlots * kStatSlots, -1);
        triples.clear();
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                for (int c = b + 1; c <= n; ++c) {
                    index[(a * kStatSlots + b) * kStatSlots + c] = std::int32_t(triples.size());
                    triples.push_back({std::uint8_t(a), std::uint8_t(b), std::uint8_t(c)});
                }
    }
};

// One shared table for all callers. A call with another n rebuilds it in place, so positions and
// references from an earlier call are then no longer valid for the old size.
TripleEnumeration& enumeration(int n) {
    static TripleEnumeration e;
    e.build(std::min(n, kStatSlots - 1));
    return e;
}

template <class Visit>
void mainTripleCells(const StatInput& in, int d, Visit visit) {
    const int m = in.mainCount();
    // Room for six main numbers, so mainCount() must not exceed 6.
    int v[6];
    for (int i = 0; i < m; ++i) v[i] = in.value(d, i);
    for (int i = 0; i < m; ++i) {
        if (!valid(v[i])) continue;
        for (int j = i + 1; j < m; ++j) {
            if (!valid(v[j]) || v[j] <= v[i]) continue;
            for (int k = j + 1; k < m; ++k)
                if (valid(v[k]) && v[k] > v[j]) visit(v[i], v[j], v[k]);
        }
    }
}

}  // namespace

void CountTriples(const StatInput& in, StatState& st) {
    const TripleEnumeration& e = enumeration(in.n());
    st.tripleCounts.assign(e.triples.size(), 0);  // keeps its capacity: no new allocation
    for (int d = 1; d <= in.rangeLast(); ++d)
        mainTripleCells(in, d, [&](int a, int b, int c) {
            const std::int32_t i = e.index[(a * kStatSlots + b) * kStatSlots + c];
            // Triples with a number above n, such as 43 to 45 in old SwissLotto draws, have no
            // position and are left out.
            if (i >= 0) ++st.tripleCounts[i];
        });
}

// Needs the tripleCounts of a CountTriples call for the same n, because positions in the
// enumeration index that array. Sorting positions instead of triples keeps the moves small, and
// the gaps are then searched only for the triples shown.
std::vector<Combination> TopTriples(const StatInput& in, StatState& st, int shown) {
    const TripleEnumeration& e = enumeration(in.n());
    std::vector<std::int32_t> order(e.triples.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = std::int32_t(i);
    shown = std::min<int>(shown, int(order.size()));
    std::partial_sort(order.begin(), order.begin() + shown, order.end(), [&](int x, int y) {
        const int cx = st.tripleCounts[x], cy = st.tripleCounts[y];
        // partial_sort is not stable, so the position decides between equal counts and keeps the
        // result repeatable.
        return cx != cy ? cx > cy : x < y;
    });
    std::vector<Combination> top;
    for (int i = 0; i < shown; ++i) {
        const auto& t = e.triples[order[i]];
        top.push_back({t[0], t[1], t[2], st.tripleCounts[order[i]], in.rangeLast()});
    }
    // One backward walk for all shown triples.
    auto slot = [&](const Combination& c) -> std::int16_t& {
        return st.tripleSlot[(std::size_t(c.a) * kStatSlots + c.b) * kStatSlots + c.c];
    };
    int remaining = 0;
    for (std::size_t i = 0; i < top.size(); ++i) {
        slot(top[i]) = std::int16_t(i);
        ++remaining;
    }
    walkBack(in, 1, [&](int d, int c) {
        mainTripleCells(in, d, [&](int a, int b, int cc) {
            std::int16_t& s = st.tripleSlot[(std::size_t(a) * kStatSlots + b) * kStatSlots + cc];
            if (s >= 0) {
                top[s].gap = c;
                // From here on older draws with the same triple are ignored, so the newest hit
                // stands.
                s = -1;
                --remaining;
            }
        });
        return remaining > 0;
    });
    // Triples that never occurred still hold their index. Resetting just the shown ones restores
    // the table to -1 without refilling all of it.
    for (const Combination& c : top) slot(c) = -1;
    return top;
}

// Expects a < b < c, since draws are visited in ascending triples only; any other order gives
// rangeLast, as for a triple never drawn.
int TripleGap(const StatInput& in, int a, int b, int c) {
    int gap = in.rangeLast();
    walkBack(in, 1, [&](int d, int counter) {
        bool found = false;
        // The visitor runs for each triple of the draw, so a hit must be kept with |= and not
        // overwritten by the next one.
        mainTripleCells(in, d, [&](int x, int y, int z) { found |= x == a && y == b && z == c; });
        if (found) gap = counter;
        return !found;
    });
    return gap;
}

// --- twins and triplets -------------------------------------------------------------------

namespace {

// Twins (span 1) start at positions k with v[k+1] == v[k] + 1; triplets (span 2) at k with
// v[k+2] == v[k] + 2.
template <class Visit>
void runsOf(const StatInput& in, int d, int span, Visit visit) {
    const int m = in.mainCount();
    for (int k = 0; k + span < m; ++k) {
        const int v = in.value(d, k);
        // Comparing the two ends is enough for a triplet, because ascending distinct numbers leave
        // only v + 1 between v and v + 2. A draw with 7, 8, 9 yields the twins 7 and 8 and the
        // triplet 7.
        if (valid(v) && in.value(d, k + span) == v + span) visit(v);
    }
}

// Counts a run under its first number, in the mainFreq array that otherwise holds the single
// numbers.
void countRuns(const StatInput& in, StatState& st, int span) {
    st.mainFreq.fill(0);
    for (int d = 1; d <= in.rangeLast(); ++d) runsOf(in, d, span, [&](int v) { ++st.mainFreq[v]; });
    // Removes runs that reach beyond 42, known only from the older draws: starts from 42 on for
    // twins, from 41 on for triplets.
    if (in.game.isSwiss)
        for (int i = 43 - span; i <= 49 - span; ++i) st.mainFreq[i] = 0;
}

void scanRunGaps(const StatInput& in, StatState& st, int span) {
    const int n = in.n();
    st.mainGap.fill(in.rangeLast());
    std::array<bool, kStatSlots> met{};
    // The highest possible start is n - span: with n = 49 there are 48 twins and 47 triplets.
    // SwissLotto adds the three old numbers, as in ScanGaps.
    const int wanted = in.game.isSwiss ? n + 3 - span : n - span;
    int found = 0;
    walkBack(in, 1, [&](int d, int c) {
        runsOf(in, d, span, [&](int v) {
            if (!met[v]) {
                met[v] = true;
                st.mainGap[v] = c;
                ++found;
            }
        });
        return found < wanted;
    });
    // The highest number cannot start a twin, so it gets 0 instead of the full range as its gap.
    if (span == 1 && n < kStatSlots) st.mainGap[n] = 0;
    if (in.game.isSwiss)
        for (int i = 43 - span; i <= 49 - span; ++i) st.mainGap[i] = 0;
}

}  // namespace

void CountTwins(const StatInput& in, StatState& st) {
    countRuns(in, st, 1);
}
void ScanTwinGaps(const StatInput& in, StatState& st) {
    scanRunGaps(in, st, 1);
}
void CountTriplets(const StatInput& in, StatState& st) {
    countRuns(in, st, 2);
}
void ScanTripletGaps(const StatInput& in, StatState& st) {
    scanRunGaps(in, st, 2);
}

// --- smallest and largest number --------------------------------------------------------------

namespace {

void countAt(const StatInput& in, StatState& st, int position) {
    st.mainFreq.fill(0);
    for (int d = 1; d <= in.rangeLast(); ++d)
        if (int v = in.value(d, position); valid(v)) ++st.mainFreq[v];
}

// Runs through the whole range without an early stop, since many numbers may never stand at this
// position; those keep rangeLast as their gap.
void gapsAt(const StatInput& in, StatState& st, int position) {
    st.mainGap.fill(in.rangeLast());
    std::array<bool, kStatSlots> met{};
    walkBack(in, 1, [&](int d, int c) {
        const int v = in.value(d, position);
        if (valid(v) && !met[v]) {
            met[v] = true;
            st.mainGap[v] = c;
        }
        return true;
    });
}

}  // namespace

void CountSmallest(const StatInput& in, StatState& st) {
    countAt(in, st, 0);
}
void CountLargest(const StatInput& in, StatState& st) {
    // The last main position holds the largest number only because draws are stored in ascending
    // order.
    countAt(in, st, in.mainCount() - 1);
}
void ScanSmallestGaps(const StatInput& in, StatState& st) {
    gapsAt(in, st, 0);
}
void ScanLargestGaps(const StatInput& in, StatState& st) {
    gapsAt(in, st, in.mainCount() - 1);
}

// --- distributions --------------------------------------------------------------------------

namespace {

// dist[k] becomes the number of draws with exactly k main numbers in the class. For even numbers,
// 3, 8, 14, 21, 36, 44 adds one to dist[4]. Seven slots cover k from 0 to 6.
template <class IsInClass>
bool distribution(const StatInput& in, std::array<int, 7>& dist, IsInClass inClass) {
    dist.fill(0);
    // dist is already cleared at this point, so a caller gets zeros along with the false.
    if (in.draws.rangeFirst < 1 || in.rangeLast() < 1) return false;
    const int m = in.mainCount();
    int evaluated = 0;
    for (int d = 1; d <= in.rangeLast(); ++d) {
        if (in.draws.isUnknown(d)) continue;  // no numbers, so no share of either class
        ++evaluated;
        int k = 0;
        // A 0 (no value) or a damaged byte is no number: like every count, skip it.
        for (int i = 0; i < m; ++i) {
            const int v = in.value(d, i);
            k += valid(v) && inClass(v) ? 1 : 0;
        }
        ++dist[k];
    }
    // A range made up of unknown draws only counts as empty too.
    return evaluated > 0;
}

}  // namespace

bool CountEvenOdd(const StatInput& in, std::array<int, 7>& dist) {
    return distribution(in, dist, [](int v) { return v % 2 == 0; });
}

bool CountLowHigh(const StatInput& in, std::array<int, 7>& dist) {
    const int low = in.game.spec().lowLimit;
    // The limit itself belongs to the high numbers, as the comparison is strict.
    return distribution(in, dist, [low](int v) { return v < low; });
}

}  // namespace zw
