/*
 * Searches for a small set of k-point rows such that every m-set of the n points meets at least
 * one row in t or more points. A loader fills the rows at random or greedily, anneal then trades
 * single points between rows and the outside until no m-set is open, and the drop methods take a
 * row away so that the search can go on at a smaller size. The methods share a cover count per
 * m-set, indexed by rank, and the list of open sets. Both must match the rows after each change,
 * so rows are altered through addRow, removeRow and apply, or loaded afresh.
 */
#include "systems/cover_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace zw::systems {

namespace {

std::uint32_t rankOf(DesignMask s) {
    return std::uint32_t(designRank(s));  // below C(40, 8) < 2^32
}

// All index subsets of size s out of 0..m-1, as bit masks over indices.
std::vector<std::uint32_t> subsetsOfSize(int m, int s) {
    // Tries each of the 2^m masks, so m must stay small and below 32. A negative s, which comes
    // from t = 0, gives no subsets.
    std::vector<std::uint32_t> out;
    if (s < 0) return out;
    for (std::uint32_t v = 0; v < (1u << m); ++v)
        if (std::popcount(v) == s) out.push_back(v);
    return out;
}

// All `size`-subsets of 0..count-1 as index lists.
std::vector<std::array<std::uint8_t, 8>> combos(int count, int size) {
    std::vector<std::array<std::uint8_t, 8>> out;
    // Size 0 passes this test and yields one entry with nothing chosen, which forEachTrade needs
    // when m equals t: its loop over outside points must then run exactly once.
    if (size > count || size < 0) return out;
    std::array<std::uint8_t, 8> idx{};
    for (int i = 0; i < size; ++i) idx[i] = std::uint8_t(i);
    for (;;) {
        out.push_back(idx);
        // Raise the last index that still has room and reset those after it. For 2 of 4, {0,3} has
        // its last index at the maximum, so it becomes {1,2}.
        int i = size - 1;
        while (i >= 0 && idx[i] == count - size + i) --i;
        if (i < 0) return out;
        ++idx[i];
        for (int j = i + 1; j < size; ++j) idx[j] = std::uint8_t(idx[j - 1] + 1);
    }
}

// How many m-sets one row meets in t or more positions.
std::uint64_t metPerRow(const DesignSpec& d) {
    // Sums over the number i of points inside the row. For n = 10, k = 4, m = 3, t = 2 that is 6 *
    // 6 for two inside and 4 * 1 for three inside, 40 sets in all.
    std::uint64_t s = 0;
    for (int i = d.t; i <= std::min(d.k, d.m); ++i)
        s += designChoose(d.k, i) * designChoose(d.n - d.k, d.m - i);
    return s;
}

}  // namespace

// Sizes the tables per m-set, prepares the index patterns a trade runs through and builds the
// powers of the symmetry. No rows are loaded here; a loader has to run before anneal.
CoverSearch::CoverSearch(const DesignSpec& d, const CoverSearchOptions& o, std::uint64_t seed)
    : d_(d), o_(o), rng_(seed), seed_(seed), all_(designAll(d.n)) {
    const auto sets = designChoose(d.n, d.m);
    count_.assign(sets, 0);
    weight_.assign(sets, 1);
    where_.assign(sets, -1);
    // After a row gives up x it has k - 1 points left, of which a set changed by the trade holds t
    // - 1. Its m - t outside points come from the n - k - 1 that are neither in the row nor y.
    subsets_ = subsetsOfSize(d.k - 1, d.t - 1);
    outsideCombos_ = combos(d.n - d.k - 1, d.m - d.t);
    useHolders_ = d.m == d.t && d.t >= 2;
    if (useHolders_) {
        // One list of row indices per (t-1)-set, indexed by its rank.
        holders_.assign(designChoose(d.n, d.t - 1), {});
    }
    nextReport_ = born_ + std::chrono::seconds(std::max(1, o.reportSeconds));
    // The prescribed symmetry: one permutation made of the given cycles on consecutive points,
    // and its powers.
    std::vector<int> pi(d.n);
    std::iota(pi.begin(), pi.end(), 0);
    int at = 0;
    for (int len : o.cycles) {
        // A length that is not positive or runs past n ends the cycles; the points not reached
        // stay fixed.
        if (len <= 0 || at + len > d.n) break;
        // Cycles 3 and 2 on six points give the images 1, 2, 0, 4, 3, 5, and the order becomes
        // lcm(3, 2) = 6.
        for (int i = 0; i < len; ++i) pi[at + i] = at + (i + 1) % len;
        at += len;
        order_ = std::lcm(order_, len);
    }
    // power_[g][i] is where point i lands after g applications, so image needs only a table lookup
    // per point. power_[0] is the identity.
    power_.assign(order_, std::vector<int>(d.n));
    std::iota(power_[0].begin(), power_[0].end(), 0);
    for (int g = 1; g < order_; ++g)
        for (int i = 0; i < d.n; ++i) power_[g][i] = pi[power_[g - 1][i]];
}

// Visits each m-set covered by the row exactly once: a set has only one number i of points inside
// the row and only one split into an inside and an outside part.
template <class F>
void CoverSearch::forEachMet(DesignMask row, F&& f) const {
    for (int i = d_.t; i <= std::min(d_.k, d_.m); ++i)
        forEachSubset(row, i, [&](DesignMask inside) {
            forEachSubset(all_ & ~row, d_.m - i,
                          [&](DesignMask outside) { f(rankOf(inside | outside)); });
        });
}

// Calls f with pairs of ranks, the set losing this row and the set gaining it. Sets holding both x
// and y, or more than t points of the row, stay covered by it and are not visited. For n = 10, k =
// 4, m = 3, t = 2 that is 3 * 5 = 15 pairs, against 40 sets for a whole row. The row must contain
// x and not y, and must not be changed before the walk is over.
template <class F>
void CoverSearch::forEachTrade(int b, DesignMask x, DesignMask y, F&& f) const {
    // The m-sets that meet the row in exactly t positions, x among them, lose it; the same sets
    // with y for x gain it. Their other m - t positions lie outside the row and y.
    const DesignMask rest = rows_[b] & ~x;
    // The masks in subsets_ refer to places in this list, not to points. It has room for 8
    // remaining points, so k may be at most 9.
    int keep[8], k = 0;
    for (DesignMask m = rest; m; m &= m - 1) keep[k++] = std::countr_zero(m);
    int out[64], q = 0;
    for (DesignMask m = all_ & ~rows_[b] & ~y; m; m &= m - 1) out[q++] = std::countr_zero(m);
    const int free = d_.m - d_.t;
    for (const auto& c : outsideCombos_) {
        DesignMask o = 0;
        for (int i = 0; i < free; ++i) o |= DesignMask{1} << out[c[i]];
        for (auto sub : subsets_) {
            DesignMask s = o;
            for (std::uint32_t v = sub; v; v &= v - 1)
                s |= DesignMask{1} << keep[std::countr_zero(v)];
            f(rankOf(s | x), rankOf(s | y));
        }
    }
}

// Replaces the whole state with the given rows and recounts from nothing. Fixed rows must come
// first, since indices below movable_ are never picked for a trade or a drop.
void CoverSearch::load(const std::vector<DesignMask>& rows) {
    rows_ = rows;
    if (rows_.size() > 65535) rows_.resize(65535);
    movable_ = int(o_.fixed.size());
    std::fill(count_.begin(), count_.end(), 0);
    std::fill(where_.begin(), where_.end(), -1);
    std::fill(weight_.begin(), weight_.end(), 1);
    uncovered_.clear();
    for (auto r : rows_) forEachMet(r, [&](std::uint32_t s) { ++count_[s]; });
    for (std::uint32_t i = 0; i < count_.size(); ++i)
        if (count_[i] == 0) addUncovered(i);
    // 64 slots per row, one for each possible point, addressed as row * 64 + point, with room for
    // 64 further rows.
    tabuUntil_.assign((rows_.size() + 64) * 64, 0);
    rebuildHolders();
    bestRows_ = rows_;
    bestUncovered_ = uncovered_.size();
}

// Under a symmetry only whole orbits are made, so the row count is rounded down: 20 rows at order
// 6 become 3 orbits, 18 rows.
void CoverSearch::loadRandom(int rows, const std::vector<DesignMask>& start) {
    if (order_ > 1) {
        std::vector<DesignMask> r;
        for (int o = 0; o < rows / order_; ++o) {
            const DesignMask rep = randomRow();
            // The images of one row lie next to each other in the order of the powers. applyOrbit
            // relies on this to find a row's orbit and power from its index alone.
            for (int g = 0; g < order_; ++g) r.push_back(image(g, rep));
        }
        load(r);
        return;
    }
    // Fixed rows go in whatever the requested count, then start rows as long as there is room,
    // then random ones.
    std::vector<DesignMask> r = o_.fixed;
    for (auto s : start)
        if (int(r.size()) < rows) r.push_back(s);
    while (int(r.size()) < rows) r.push_back(randomRow());
    load(r);
}

// Keeps counts and open sets right but touches neither the holder lists nor the tabu table, so the
// greedy loaders rebuild those once at the end.
void CoverSearch::addRow(DesignMask row) {
    rows_.push_back(row);
    forEachMet(row, [&](std::uint32_t s) {
        if (count_[s]++ == 0) removeUncovered(s);
    });
}

// Adds the row that closes the most open sets until none is left. The result is a complete cover
// unless stop was set, which is the only way to get false.
bool CoverSearch::loadGreedy(const std::atomic<bool>& stop,
                             std::chrono::steady_clock::time_point deadline) {
    load(o_.fixed);
    const std::uint64_t per = std::max<std::uint64_t>(1, metPerRow(d_));
    constexpr std::uint64_t kBudget = 250000;  // set lookups per added row
    // Small designs weigh every possible row at each step: for n = 10, k = 4, m = 3, t = 2 that is
    // 210 * 40 = 8400 lookups, well within the budget.
    const bool everyRow = designChoose(d_.n, d_.k) * per <= kBudget;
    std::vector<DesignMask> all;
    if (everyRow) {
        const DesignMask end = DesignMask{1} << d_.n;
        for (DesignMask s = (DesignMask{1} << d_.k) - 1; s < end; s = nextOfSameSize(s))
            all.push_back(s);
    }
    // The budget divided by the cost of one row, within 24 to 1000. At 40 sets per row 6250 is cut
    // to 1000; at 20000 per row 12 is raised to 24.
    const std::size_t samples = std::clamp<std::uint64_t>(kBudget / per, 24, 1000);
    bool late = false;
    for (std::uint64_t added = 0; !uncovered_.empty(); ++added) {
        if (stop.load(std::memory_order_relaxed)) return false;
        // Past the deadline every open set gets a row of its own: complete, if not small.
        if ((added & 15) == 0 && !late) late = std::chrono::steady_clock::now() > deadline;
        if (late || !everyRow) {
            // Candidates around open m-sets: t of its positions and the rest at random.
            all.clear();
            for (std::size_t i = 0; i < (late ? 1 : samples); ++i) {
                const DesignMask target =
                    unrank(uncovered_[std::uniform_int_distribution<std::size_t>(
                        0, uncovered_.size() - 1)(rng_)]);
                DesignMask row = 0;
                // Taking t points of an open set makes sure the candidate closes at least that
                // one, so each round makes progress and the loop ends.
                for (int j = 0; j < d_.t; ++j) row |= randomBit(target & ~row);
                while (std::popcount(row) < d_.k) row |= randomBit(all_ & ~row);
                all.push_back(row);
            }
        }
        long best = -1;
        // Picks evenly among equals without storing them: the second equal replaces the pick with
        // chance 1/2, the third with 1/3, and so on.
        int ties = 0;
        DesignMask pick = 0;
        for (DesignMask cand : all) {
            long gain = 0;
            forEachMet(cand, [&](std::uint32_t s) { gain += count_[s] == 0; });
            if (gain > best) {
                best = gain;
                pick = cand;
                ties = 1;
            } else if (gain == best && std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
                pick = cand;
            }
        }
        addRow(pick);
    }
    // load sized this table for the fixed rows only, so it is made again for the final number of
    // rows.
    tabuUntil_.assign((rows_.size() + 64) * 64, 0);
    rebuildHolders();
    bestRows_ = rows_;
    bestUncovered_ = 0;
    return true;
}

// Greedy cover made of whole orbits under the given cycles, on top of the fixed rows. Gives false
// when the design is too large, the cycles do not fit, stop is set or no unused orbit closes an
// open set; rows added up to then stay loaded.
bool CoverSearch::loadOrbitGreedy(const std::vector<int>& cycles, const std::atomic<bool>& stop) {
    const std::uint64_t per = std::max<std::uint64_t>(1, metPerRow(d_));
    const std::uint64_t ksets = designChoose(d_.n, d_.k);
    // One pass over all orbits per chosen orbit: affordable for the smaller designs only.
    if (ksets > 2000000 || ksets * per > 20000000) return false;
    std::vector<int> pi(d_.n);
    std::iota(pi.begin(), pi.end(), 0);
    int at = 0;
    for (int len : cycles) {
        if (len <= 0 || at + len > d_.n) return false;
        for (int i = 0; i < len; ++i) pi[at + i] = at + (i + 1) % len;
        at += len;
    }
    auto map = [&](DesignMask m) {
        DesignMask out = 0;
        for (; m; m &= m - 1) out |= DesignMask{1} << pi[std::countr_zero(m)];
        return out;
    };
    // The orbits, each as its members one after the other.
    std::vector<DesignMask> members;
    // Orbit o is members[firsts[o]] up to, not including, members[firsts[o + 1]]. A closing entry
    // after the last orbit makes this hold for that one too.
    std::vector<std::uint32_t> firsts;
    std::vector<std::uint64_t> seen((ksets + 63) / 64, 0);
    const DesignMask end = DesignMask{1} << d_.n;
    for (DesignMask s = (DesignMask{1} << d_.k) - 1; s < end; s = nextOfSameSize(s)) {
        const std::uint64_t r = rankOf(s);
        if (!(seen[r / 64] >> (r % 64) & 1)) {
            firsts.push_back(std::uint32_t(members.size()));
            // Follows the permutation until it returns to a row already seen, which is s itself.
            // Orbits can be shorter than the order: under a 4-cycle the pair {0,1} has four
            // images, but {0,2} only two.
            for (DesignMask x = s;;) {
                const std::uint64_t xr = rankOf(x);
                if (seen[xr / 64] >> (xr % 64) & 1) break;
                seen[xr / 64] |= std::uint64_t{1} << (xr % 64);
                members.push_back(x);
                x = map(x);
            }
        }
    }
    firsts.push_back(std::uint32_t(members.size()));
    load(o_.fixed);
    std::vector<char> used(firsts.size(), 0);
    while (!uncovered_.empty()) {
        if (stop.load(std::memory_order_relaxed)) return false;
        double best = -1;
        int ties = 0;
        std::size_t pick = 0;
        for (std::size_t o = 0; o + 1 < firsts.size(); ++o) {
            if (used[o]) continue;
            long gain = 0;
            for (auto i = firsts[o]; i < firsts[o + 1]; ++i)
                forEachMet(members[i], [&](std::uint32_t x) { gain += count_[x] == 0; });
            // Gain per row, as a long orbit would otherwise win by its size alone.
            const double perRow = double(gain) / double(firsts[o + 1] - firsts[o]);
            if (perRow > best) {
                best = perRow;
                pick = o;
                ties = 1;
            } else if (perRow == best && std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
                pick = o;
            }
        }
        if (best <= 0) return false;
        used[pick] = 1;
        for (auto i = firsts[pick]; i < firsts[pick + 1]; ++i) addRow(members[i]);
    }
    tabuUntil_.assign((rows_.size() + 64) * 64, 0);
    rebuildHolders();
    bestRows_ = rows_;
    bestUncovered_ = 0;
    return true;
}

// Simulated annealing at a fixed number of rows. True means that no m-set is open any more; false
// means stop, deadline or, with gaveUp_ set, too many moves in this call. The move counter belongs
// to the caller and runs on over several calls, so the limit is measured from its value at entry.
bool CoverSearch::anneal(std::chrono::steady_clock::time_point deadline,
                         const std::atomic<bool>& stop, std::uint64_t& moves, bool keepBest) {
    const std::vector<DesignMask> startRows = rows_;
    const std::uint64_t firstMove = moves;
    gaveUp_ = false;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double temp = temperatureAt(std::chrono::steady_clock::now(), o_.t0);
    std::uint64_t sinceBest = 0;
    std::size_t best = uncovered_.size();
    if (keepBest) {
        bestRows_ = rows_;
        bestUncovered_ = best;
    }
    while (!uncovered_.empty()) {
        // Clock, stop flag and callbacks are looked at once in 256 moves to keep the loop fast.
        if ((moves & 0xff) == 0) {
            const auto now = std::chrono::steady_clock::now();
            if (o_.tick) o_.tick(rows_.size(), uncovered_.size());
            if (stop.load(std::memory_order_relaxed) || now > deadline) return false;
            temp = temperatureAt(now, temp);
            if (o_.report && o_.reportSeconds > 0 && now > nextReport_) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "seed %llu: %zu rows, %llu moves, uncovered %zu, best %zu",
                              static_cast<unsigned long long>(seed_), rows_.size(),
                              static_cast<unsigned long long>(moves), uncovered_.size(), best);
                o_.report(line);
                nextReport_ = now + std::chrono::seconds(o_.reportSeconds);
            }
        }
        if (o_.perturbAfter && moves - firstMove > o_.perturbAfter) {
            gaveUp_ = true;
            return false;
        }
        // Counted before the pick, so that failed picks also bring the loop back to the stop check
        // above instead of spinning without one.
        ++moves;
        // pickMove compares the tabu marks with this copy.
        moves_ = moves;
        int b;
        DesignMask x, y;
        long delta;
        if (!pickMove(b, x, y, delta)) continue;
        if (order_ > 1) {
            // The move changes the whole orbit of the row; undone if not accepted.
            const long dd = applyOrbit(b, x, y);
            // The change over an orbit is known only once its rows have been traded, so the move
            // is made first and taken back by the reverse trade. The temperature is scaled by the
            // order because the change is summed over that many rows.
            if (dd > 0 && unit(rng_) >= std::exp(-dd / (temp * order_))) applyOrbit(b, y, x);
        } else if (delta <= 0 || unit(rng_) < std::exp(-delta / temp)) {
            // A worse trade passes with probability exp(-delta / temp): a delta of 2 at
            // temperature 1 gets through about 13.5 times in 100.
            apply(b, x, y);
            // Keep the position just taken out from coming straight back.
            if (o_.tabu) tabuUntil_[std::size_t(b) * 64 + std::countr_zero(x)] = moves + o_.tabu;
        }
        // Progress is judged by the number of open sets, whereas the moves are judged by their
        // weights.
        const std::size_t u = uncovered_.size();
        if (u < best) {
            best = u;
            sinceBest = 0;
            if (keepBest && u < bestUncovered_) {
                bestRows_ = rows_;
                bestUncovered_ = u;
            }
        } else if (++sinceBest, o_.weightAfter && sinceBest % o_.weightAfter == 0) {
            // Stuck: the sets that stay open weigh more.
            for (auto s : uncovered_) weight_[s] += 1;
        }
        // Without a timed cycle the temperature shrinks by a factor per move. At the floor it
        // stays there if weights are in use, since they drive the search out of dead ends;
        // otherwise it jumps back to t0.
        if (o_.cycleSeconds <= 0) {
            temp *= o_.cool;
            if (temp < o_.tmin) temp = o_.weightAfter ? o_.tmin : o_.t0;
        }
        // Too long without progress: back to the rows this call began with. load also sets the
        // weights to 1 again and clears the tabu marks.
        if (sinceBest > o_.restartAfter) {
            load(startRows);
            best = uncovered_.size();
            sinceBest = 0;
            temp = temperatureAt(std::chrono::steady_clock::now(), o_.t0);
        }
    }
    if (keepBest) {
        bestRows_ = rows_;
        bestUncovered_ = 0;
    }
    return true;
}

// Takes out the movable row whose loss opens the fewest sets, with chance deciding among equals.
// Does nothing when there are only fixed rows.
void CoverSearch::dropWeakestRow() {
    int best = -1, ties = 0;
    long fewest = LONG_MAX;
    for (int i = movable_; i < int(rows_.size()); ++i) {
        long alone = 0;
        // A count of 1 means this row is the set's only cover, so exactly these sets open when it
        // goes.
        forEachMet(rows_[i], [&](std::uint32_t s) { alone += count_[s] == 1; });
        if (alone < fewest) {
            fewest = alone;
            best = i;
            ties = 1;
        } else if (alone == fewest && std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
            best = i;
        }
    }
    if (best >= 0) removeRow(best);
}

void CoverSearch::dropRandomRow() {
    const int total = int(rows_.size());
    if (movable_ >= total) return;
    removeRow(std::uniform_int_distribution<int>(movable_, total - 1)(rng_));
}

// Makes random trades without regard to their cost, to leave a dead end. They go through apply, so
// the counts and lists stay right. With k = n there is no outside point to bring in.
void CoverSearch::shake(int count) {
    const int total = int(rows_.size());
    if (movable_ >= total || d_.k >= d_.n) return;
    for (int i = 0; i < count; ++i) {
        const int b = std::uniform_int_distribution<int>(movable_, total - 1)(rng_);
        const DesignMask x = randomBit(rows_[b]);
        const DesignMask y = randomBit(all_ & ~rows_[b]);
        apply(b, x, y);
    }
}

// Without a timed cycle the caller's value is handed back. Otherwise the temperature falls
// geometrically from t0 to tmin and then starts again at t0.
double CoverSearch::temperatureAt(std::chrono::steady_clock::time_point now, double current) const {
    if (o_.cycleSeconds <= 0) return current;
    // The clock runs from the search's start and on across row drops, so a smaller size goes
    // on at the temperature the larger one had reached.
    const double s = std::chrono::duration<double>(now - born_).count();
    // The phase runs from 0 up to 1. Halfway through a cycle from 1 to 0.01 the temperature is 1 *
    // 0.01^0.5 = 0.1.
    const double phase = std::fmod(s, o_.cycleSeconds) / o_.cycleSeconds;
    return o_.t0 * std::pow(o_.tmin / o_.t0, phase);
}

DesignMask CoverSearch::randomRow() {
    std::vector<int> pos(d_.n);
    std::iota(pos.begin(), pos.end(), 0);
    std::shuffle(pos.begin(), pos.end(), rng_);
    DesignMask m = 0;
    for (int i = 0; i < d_.k; ++i) m |= DesignMask{1} << pos[i];
    return m;
}

// Clears the lowest set bits as often as drawn, then isolates the lowest one left: 10110 with pick
// 1 becomes 10100 and gives 00100. An empty mask gives 0, which callers use as the sign that no
// point is available.
DesignMask CoverSearch::randomBit(DesignMask m) {
    const int cnt = std::popcount(m);
    if (cnt == 0) return 0;
    const int pick = std::uniform_int_distribution<int>(0, cnt - 1)(rng_);
    for (int i = 0; i < pick; ++i) m &= m - 1;
    return m & -m;
}

// Inverse of rankOf for m-sets. With m = 3, rank 5 takes 4 since C(4,3) = 4, leaving 1; then 2
// since C(2,2) = 1, leaving 0; then 0. The set is {0, 2, 4}.
DesignMask CoverSearch::unrank(std::uint32_t r) const {
    // Largest c with C(c, i) <= r, from the top element down.
    DesignMask m = 0;
    int c = d_.n - 1;
    for (int i = d_.m; i >= 1; --i) {
        while (kDesignBinomials.c[c][i] > r) --c;
        m |= DesignMask{1} << c;
        r -= std::uint32_t(kDesignBinomials.c[c][i]);
        --c;
    }
    return m;
}

// The last row moves into the gap, so indices held elsewhere change their meaning: the holder
// lists drop b and then rename the last row to b. Both need the old rows, so rows_ is changed at
// the end.
void CoverSearch::removeRow(int b) {
    forEachMet(rows_[b], [&](std::uint32_t s) {
        if (--count_[s] == 0) addUncovered(s);
    });
    if (useHolders_) {
        const int last = int(rows_.size()) - 1;
        forEachSubset(rows_[b], d_.t - 1, [&](DesignMask s) { unhold(rankOf(s), b); });
        if (b != last)
            forEachSubset(rows_[last], d_.t - 1, [&](DesignMask s) {
                for (int& h : holders_[rankOf(s)])
                    if (h == last) h = b;
            });
    }
    rows_[b] = rows_.back();
    rows_.pop_back();
}

// With m = t: for every (t-1)-set the movable rows that hold it. A row meets an open t-set in
// t-1 points exactly when it holds one of the set's (t-1)-subsets, and then only one of them,
// so these lists give the candidate rows of a move without a pass over all rows.
void CoverSearch::rebuildHolders() {
    if (!useHolders_) return;
    for (auto& h : holders_) h.clear();
    for (int i = movable_; i < int(rows_.size()); ++i)
        forEachSubset(rows_[i], d_.t - 1, [&](DesignMask s) { holders_[rankOf(s)].push_back(i); });
}

// The order within a list has no meaning, so the last entry fills the gap.
void CoverSearch::unhold(std::uint32_t s, int row) {
    auto& h = holders_[s];
    auto at = std::find(h.begin(), h.end(), row);
    if (at == h.end()) return;
    *at = h.back();
    h.pop_back();
}

// where_ gives a set's place in uncovered_, or -1 while it is covered; this is what lets
// removeUncovered work without a search.
void CoverSearch::addUncovered(std::uint32_t s) {
    where_[s] = std::int32_t(uncovered_.size());
    uncovered_.push_back(s);
}

void CoverSearch::removeUncovered(std::uint32_t s) {
    const auto i = where_[s];
    const std::uint32_t last = uncovered_.back();
    uncovered_[std::size_t(i)] = last;
    where_[last] = i;
    uncovered_.pop_back();
    // Must come last: if s is itself the final entry, the line for the moved entry has just
    // written a place for it.
    where_[s] = -1;
}

// Proposes that row b gives up x and takes y, with delta the change in the weight of open sets.
// Nothing is altered yet. There must be an open set; false means that no usable trade was found.
bool CoverSearch::pickMove(int& b, DesignMask& x, DesignMask& y, long& delta) {
    const int total = int(rows_.size());
    if (movable_ >= total) return false;
    // Three moves in a hundred are purely random, not aimed at any open set.
    if (std::uniform_int_distribution<int>(0, 99)(rng_) < 3) {
        b = std::uniform_int_distribution<int>(movable_, total - 1)(rng_);
        x = randomBit(rows_[b]);
        y = randomBit(all_ & ~rows_[b]);
        if (!y) return false;
        delta = moveDelta(b, x, y);
        return true;
    }
    const std::uint32_t s =
        uncovered_[std::uniform_int_distribution<std::size_t>(0, uncovered_.size() - 1)(rng_)];
    const DesignMask target = unrank(s);
    if (o_.bestPick) {
        // The best move that brings a row to t points of the target, skipping tabu ones;
        // random among equals.
        long bestDelta = LONG_MAX;
        int ties = 0;
        b = -1;
        for (int i = movable_; i < total; ++i) {
            // Only rows with exactly t - 1 points in the target can cover it by a single trade.
            if (std::popcount(rows_[i] & target) != d_.t - 1) continue;
            for (DesignMask in = target & ~rows_[i]; in; in &= in - 1) {
                const DesignMask n = in & -in;
                if (tabuUntil_[std::size_t(i) * 64 + std::countr_zero(n)] > moves_) continue;
                // The point given up lies outside the target, as otherwise the trade would gain
                // nothing there.
                for (DesignMask out = rows_[i] & ~target; out; out &= out - 1) {
                    const DesignMask o = out & -out;
                    const long dd = moveDelta(i, o, n);
                    if (dd < bestDelta) {
                        bestDelta = dd;
                        ties = 1;
                        b = i, x = o, y = n;
                    } else if (dd == bestDelta &&
                               std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
                        b = i, x = o, y = n;
                    }
                }
            }
        }
        delta = bestDelta;
        // If no row qualifies or all candidates are tabu, b is still -1 and delta has no meaning.
        return b >= 0;
    }
    // A random row one position away from meeting the target in t points.
    b = -1;
    if (useHolders_) {
        std::uint32_t lists[8];
        std::size_t seen = 0;
        int parts = 0;
        // Leaving out one point at a time gives the (t-1)-subsets of the target, whose lists
        // together name the candidate rows.
        for (DesignMask drop = target; drop; drop &= drop - 1) {
            lists[parts] = rankOf(target & ~(drop & -drop));
            seen += holders_[lists[parts++]].size();
        }
        if (seen == 0) return false;
        // One draw over the lists as if joined end to end. With sizes 2, 0 and 3 a pick of 3
        // becomes 1 after the first list, stays 1 after the second and takes entry 1 of the third.
        std::size_t pick = std::uniform_int_distribution<std::size_t>(0, seen - 1)(rng_);
        for (int i = 0; b < 0; ++i) {
            const auto& h = holders_[lists[i]];
            if (pick < h.size())
                b = h[pick];
            else
                pick -= h.size();
        }
    } else {
        // Among the rows closest to the target; with m > t several of them can be one away.
        int seen = 0, closest = -1;
        for (int i = movable_; i < total; ++i) {
            const int meet = std::popcount(rows_[i] & target);
            if (meet > closest) {
                closest = meet;
                seen = 0;
            }
            if (meet == closest && std::uniform_int_distribution<int>(0, seen++)(rng_) == 0) b = i;
        }
    }
    if (b < 0) return false;
    // The row gains a point of the target and loses one outside it, so it meets the target in
    // exactly one point more.
    y = randomBit(target & ~rows_[b]);
    x = randomBit(rows_[b] & ~target);
    if (!x || !y) return false;
    delta = moveDelta(b, x, y);
    return true;
}

// Adds the weight of each set whose only cover is lost and subtracts that of each open set gained.
// Opening sets of weight 1 and 3 while closing one of weight 2 gives +2. Lost sets hold x and not
// y, won sets the reverse, so no set is on both sides.
long CoverSearch::moveDelta(int b, DesignMask x, DesignMask y) const {
    long dd = 0;
    forEachTrade(b, x, y, [&](std::uint32_t lost, std::uint32_t won) {
        if (count_[lost] == 1) dd += weight_[lost];
        if (count_[won] == 0) dd -= weight_[won];
    });
    return dd;
}

void CoverSearch::apply(int b, DesignMask x, DesignMask y) {
    forEachTrade(b, x, y, [&](std::uint32_t lost, std::uint32_t won) {
        if (--count_[lost] == 0) addUncovered(lost);
        if (count_[won]++ == 0) removeUncovered(won);
    });
    if (useHolders_ && b >= movable_) {
        const DesignMask rest = rows_[b] & ~x;
        // Only the (t-1)-sets containing x change. Each is a (t-2)-subset of the remaining points
        // with x added, and the same subset with y takes its place.
        forEachSubset(rest, d_.t - 2, [&](DesignMask s) {
            unhold(rankOf(s | x), b);
            holders_[rankOf(s | y)].push_back(b);
        });
    }
    // Written last, because the walk over the changed sets and the holder update both read the old
    // row.
    rows_[b] = (rows_[b] & ~x) | y;
}

DesignMask CoverSearch::image(int g, DesignMask m) const {
    DesignMask out = 0;
    for (; m; m &= m - 1) out |= DesignMask{1} << power_[g][std::countr_zero(m)];
    return out;
}

long CoverSearch::applyOrbit(int b, DesignMask x, DesignMask y) {
    // Row b = pi^g(rep) trades x for y; every row of its orbit trades the images.
    const int o = b / order_, g = b % order_;
    // The power that leads back to the representative. At order 6, row 14 is power 2 of orbit 2,
    // so the inverse is power 4; power 0 is its own inverse.
    const int inv = (order_ - g) % order_;
    const DesignMask rx = image(inv, x), ry = image(inv, y);
    long dd = 0;
    for (int h = 0; h < order_; ++h) {
        const int row = o * order_ + h;
        // The last orbit may be incomplete, so the walk ends with the rows there are.
        if (row >= int(rows_.size())) break;
        const DesignMask hx = image(h, rx), hy = image(h, ry);
        if (!(rows_[row] & hx) || (rows_[row] & hy)) continue;  // row fixed by pi^h
        // Measured just before each trade, on the counts the earlier trades left behind. The sum
        // is therefore the exact change for the orbit, even where its rows cover the same sets.
        dd += moveDelta(row, hx, hy);
        apply(row, hx, hy);
    }
    return dd;
}

}  // namespace zw::systems
