// Local search for covering designs C(n, k, t): rows of k positions out of n such that every
// t positions lie together in some row. Simulated annealing on the number of uncovered t-sets,
// with incremental updates: a move swaps one position of one row, mostly chosen so that the row
// then covers a random uncovered t-set. Options:
//   --fixed / --fixed-last  rows that stay as they are (written first / last)
//   --weight-after N        every N moves without progress, the uncovered t-sets get heavier
//                           (0: plain annealing; the weights help the 4- and 5-set covers)
//   --t0 --tmin --cool      temperature schedule, reheated to t0 below tmin
//   --cycle-seconds S       instead of --cool: the temperature falls geometrically from t0 to
//                           tmin over S seconds of the run's clock, then starts at t0 again
//   --descend 1             start from a greedy cover and remove one row at a time
//   --cycles L,L,...        cover invariant under one permutation (cycles on consecutive
//                           points, the rest fixed); the search then moves whole orbits
//   --best-pick 1, --tabu N best of all moves that cover the chosen t-set; no immediate undo
//   --perturb N             descent: after N moves at one size without a cover, go back to
//                           the last cover and drop a random row instead of the weakest
// Threads run seeds seed, seed+1, ...; each smaller cover found is written to --out at once.
//
// zw_cover_search n k t rows [options]
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "table_io.h"

namespace {

using zw::systems::RowMask;

struct Params {
    int n = 0, k = 0, t = 0, rows = 0;
    std::uint64_t seed = 1;
    int threads = 2;
    double seconds = 600;
    std::vector<RowMask> fixed;
    std::vector<std::string> fixedText;  // as given, so a row keeps its written order
    std::size_t fixedLast = 0;           // how many of the fixed rows go to the end of the table
    std::vector<RowMask> start;
    std::string startHow;  // how the start cover was found (its file's comment line)
    std::string out;
    // Annealing schedule: temperature from t0 down to tmin, multiplied by cool per move;
    // reheated to t0 when it reaches tmin. weightAfter > 0 turns on the weights.
    double t0 = 1.0, tmin = 0.3, cool = 0.99999;
    double cycleSeconds = 0;  // > 0: the temperature cycles on the clock instead of cooling
    std::uint64_t weightAfter = 2000;
    std::uint64_t restartAfter = 200000000;  // moves without a new best before starting over
    std::uint64_t perturbAfter = 0;          // descent: moves at one size before another drop
    bool descend = false;                    // from a greedy cover down, one row at a time
    bool bestPick = false;   // best move for the chosen uncovered set instead of a random one
    std::uint64_t tabu = 0;  // moves before a position may re-enter the row it left
    int reportSeconds = 60;
    std::vector<int> cycles;  // prescribed symmetry: cycle lengths of one permutation
};

class Binomials {
public:
    Binomials() {
        for (int n = 0; n < 33; ++n) {
            c_[n][0] = 1;
            for (int k = 1; k <= n && k < 8; ++k)
                c_[n][k] = c_[n - 1][k - 1] + (k <= n - 1 ? c_[n - 1][k] : 0);
        }
    }
    std::uint32_t operator()(int n, int k) const { return k > n ? 0 : c_[n][k]; }
    // Colex rank of a mask with t bits.
    std::uint32_t rank(RowMask m) const {
        std::uint32_t r = 0;
        for (int i = 1; m; m &= m - 1, ++i) r += c_[std::countr_zero(m)][i];
        return r;
    }

private:
    std::uint32_t c_[33][8] = {};
};

const Binomials kC;

class Search {
public:
    Search(const Params& p, std::uint64_t seed) : p_(p), rng_(seed), seed_(seed) {
        const std::uint32_t sets = kC(p.n, p.t);
        count_.assign(sets, 0);
        weight_.assign(sets, 1);
        where_.assign(sets, -1);
        subsets_ = subsetsOfSize(p.k - 1, p.t - 1);
        useHolders_ = p.t >= 2;
        if (useHolders_) {
            subsetsBelow_ = subsetsOfSize(p.k - 1, p.t - 2);
            holders_.assign(kC(p.n, p.t - 1), {});
        }
        tabuUntil_.assign(static_cast<std::size_t>(p.rows + 4096) * 32, 0);
        // The prescribed symmetry: one permutation made of the given cycles on consecutive
        // points, and its powers.
        std::vector<int> pi(p.n);
        for (int i = 0; i < p.n; ++i) pi[i] = i;
        int at = 0;
        order_ = 1;
        for (int len : p.cycles) {
            for (int i = 0; i < len; ++i) pi[at + i] = at + (i + 1) % len;
            at += len;
            order_ = std::lcm(order_, len);
        }
        power_.assign(order_, std::vector<int>(p.n));
        for (int i = 0; i < p.n; ++i) power_[0][i] = i;
        for (int g = 1; g < order_; ++g)
            for (int i = 0; i < p.n; ++i) power_[g][i] = pi[power_[g - 1][i]];
    }

    // Anneals the current rows until they cover, the deadline passes, or another thread
    // reached the goal.
    bool anneal(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop,
                std::uint64_t& moves) {
        const std::vector<RowMask> startRows = rows_;
        const std::uint64_t firstMove = moves;
        gaveUp_ = false;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        double temp = temperatureAt(std::chrono::steady_clock::now(), p_.t0);
        std::uint64_t sinceBest = 0;
        long bestUncovered = static_cast<long>(uncovered_.size());
        while (!uncovered_.empty()) {
            if ((moves & 0xfff) == 0) {
                const auto now = std::chrono::steady_clock::now();
                if (stop.load(std::memory_order_relaxed) || now > deadline) return false;
                temp = temperatureAt(now, temp);
                if (now > nextReport_) {
                    std::fprintf(
                        stderr, "seed %llu: %zu rows, %llu moves, uncovered %zu, best %ld\n",
                        static_cast<unsigned long long>(seed_), rows_.size(),
                        static_cast<unsigned long long>(moves), uncovered_.size(), bestUncovered);
                    nextReport_ = now + std::chrono::seconds(p_.reportSeconds);
                }
            }
            if (p_.perturbAfter && moves - firstMove > p_.perturbAfter) {
                gaveUp_ = true;
                return false;
            }
            ++moves;
            moves_ = moves;
            int b;
            RowMask x, y;
            long delta;
            if (!pickMove(b, x, y, delta)) continue;
            if (order_ > 1) {
                // The move changes the whole orbit of the row; undone if not accepted.
                const long d = applyOrbit(b, x, y);
                if (d > 0 && unit(rng_) >= std::exp(-d / (temp * order_))) applyOrbit(b, y, x);
            } else if (delta <= 0 || unit(rng_) < std::exp(-delta / temp)) {
                apply(b, x, y);
                // Keep the position just taken out from coming straight back.
                if (p_.tabu) tabuUntil_[b * 32 + std::countr_zero(x)] = moves + p_.tabu;
            }
            const long u = static_cast<long>(uncovered_.size());
            if (u < bestUncovered) {
                bestUncovered = u;
                sinceBest = 0;
            } else if (++sinceBest, p_.weightAfter && sinceBest % p_.weightAfter == 0) {
                // Stuck: make the sets that stay uncovered heavier.
                for (auto s : uncovered_) weight_[s] += 1;
            }
            if (p_.cycleSeconds <= 0) {
                temp *= p_.cool;
                if (temp < p_.tmin) temp = p_.weightAfter ? p_.tmin : p_.t0;
            }
            if (sinceBest > p_.restartAfter) {
                // Long stagnation: start this size over.
                load(startRows);
                bestUncovered = static_cast<long>(uncovered_.size());
                sinceBest = 0;
                temp = temperatureAt(std::chrono::steady_clock::now(), p_.t0);
            }
        }
        return true;
    }

    // Takes the given rows (fixed rows first) and counts their cover.
    void load(const std::vector<RowMask>& rows) {
        rows_ = rows;
        movable_ = static_cast<int>(p_.fixed.size());
        std::fill(count_.begin(), count_.end(), 0);
        std::fill(where_.begin(), where_.end(), -1);
        std::fill(weight_.begin(), weight_.end(), 1);
        uncovered_.clear();
        for (auto r : rows_) forEachSubset(r, p_.t, [&](RowMask s) { ++count_[kC.rank(s)]; });
        for (std::uint32_t i = 0; i < count_.size(); ++i)
            if (count_[i] == 0) addUncovered(i);
        rebuildHolders();
    }

    // Fixed rows, the start rows, then random rows up to the goal. With a prescribed
    // symmetry: whole orbits of random rows, as many as fit into the goal.
    void loadRandom() {
        if (order_ > 1) {
            std::vector<RowMask> rows;
            for (int o = 0; o < p_.rows / order_; ++o) {
                const RowMask rep = randomRow();
                for (int g = 0; g < order_; ++g) rows.push_back(image(g, rep));
            }
            load(rows);
            return;
        }
        std::vector<RowMask> rows = p_.fixed;
        for (auto s : p_.start)
            if (static_cast<int>(rows.size()) < p_.rows) rows.push_back(s);
        while (static_cast<int>(rows.size()) < p_.rows) rows.push_back(randomRow());
        load(rows);
    }

    // Fixed rows, then greedily the k-set that covers most uncovered t-sets (random among
    // equals) until everything is covered.
    void loadGreedy() {
        std::vector<RowMask> rows = p_.fixed;
        load(rows);
        std::vector<RowMask> all;
        const RowMask end = RowMask{1} << p_.n;
        for (RowMask s = (RowMask{1} << p_.k) - 1; s < end;) {
            all.push_back(s);
            const RowMask c = s & -s;
            const RowMask r = s + c;
            s = (((r ^ s) >> 2) / c) | r;
        }
        while (!uncovered_.empty()) {
            int best = -1, ties = 0;
            RowMask pick = 0;
            for (RowMask cand : all) {
                int gain = 0;
                forEachSubset(cand, p_.t, [&](RowMask s) { gain += count_[kC.rank(s)] == 0; });
                if (gain > best) {
                    best = gain;
                    pick = cand;
                    ties = 1;
                } else if (gain == best &&
                           std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
                    pick = cand;
                }
            }
            rows_.push_back(pick);
            forEachSubset(pick, p_.t, [&](RowMask s) {
                const auto r = kC.rank(s);
                if (count_[r]++ == 0) removeUncovered(r);
            });
        }
        rebuildHolders();
    }

    // Removes the movable row that alone covers the fewest t-sets.
    void dropWeakestRow() {
        int best = -1, fewest = 1 << 30, ties = 0;
        for (int i = movable_; i < static_cast<int>(rows_.size()); ++i) {
            int alone = 0;
            forEachSubset(rows_[i], p_.t, [&](RowMask s) { alone += count_[kC.rank(s)] == 1; });
            if (alone < fewest) {
                fewest = alone;
                best = i;
                ties = 1;
            } else if (alone == fewest &&
                       std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
                best = i;
            }
        }
        if (best < 0) return;
        removeRow(best);
    }

    // Removes a random movable row: the other way down from a cover when the weakest row's
    // removal led to a plateau.
    void dropRandomRow() {
        const int total = static_cast<int>(rows_.size());
        if (movable_ >= total) return;
        removeRow(std::uniform_int_distribution<int>(movable_, total - 1)(rng_));
    }

    bool gaveUp() const { return gaveUp_; }

    // With a temperature cycle: where the cycle stands at `now`. The clock runs from the
    // search's start and on across row drops, so a smaller size goes on at the temperature
    // the larger one had reached. Otherwise `current`, left to the cooling per move.
    double temperatureAt(std::chrono::steady_clock::time_point now, double current) const {
        if (p_.cycleSeconds <= 0) return current;
        const double s = std::chrono::duration<double>(now - born_).count();
        const double phase = std::fmod(s, p_.cycleSeconds) / p_.cycleSeconds;
        return p_.t0 * std::pow(p_.tmin / p_.t0, phase);
    }
    const std::vector<RowMask>& rows() const { return rows_; }

private:
    // All index subsets of size s out of 0..m-1, as bit masks over indices.
    static std::vector<std::uint32_t> subsetsOfSize(int m, int s) {
        std::vector<std::uint32_t> out;
        for (std::uint32_t v = 0; v < (1u << m); ++v)
            if (std::popcount(v) == s) out.push_back(v);
        return out;
    }

    RowMask randomRow() {
        std::vector<int> pos(p_.n);
        for (int i = 0; i < p_.n; ++i) pos[i] = i;
        std::shuffle(pos.begin(), pos.end(), rng_);
        RowMask m = 0;
        for (int i = 0; i < p_.k; ++i) m |= RowMask{1} << pos[i];
        return m;
    }

    template <class F>
    static void forEachSubset(RowMask r, int t, F f) {
        int pos[32], k = 0;
        for (RowMask m = r; m; m &= m - 1) pos[k++] = std::countr_zero(m);
        int idx[8];
        for (int i = 0; i < t; ++i) idx[i] = i;
        while (true) {
            RowMask s = 0;
            for (int i = 0; i < t; ++i) s |= RowMask{1} << pos[idx[i]];
            f(s);
            int i = t - 1;
            while (i >= 0 && idx[i] == k - t + i) --i;
            if (i < 0) return;
            ++idx[i];
            for (int j = i + 1; j < t; ++j) idx[j] = idx[j - 1] + 1;
        }
    }

    // Row b leaves the table; the last row takes its place.
    void removeRow(int b) {
        forEachSubset(rows_[b], p_.t, [&](RowMask s) {
            const auto r = kC.rank(s);
            if (--count_[r] == 0) addUncovered(r);
        });
        if (useHolders_) {
            const int last = static_cast<int>(rows_.size()) - 1;
            forEachSubset(rows_[b], p_.t - 1, [&](RowMask s) { unhold(kC.rank(s), b); });
            if (b != last)
                forEachSubset(rows_[last], p_.t - 1, [&](RowMask s) {
                    for (int& h : holders_[kC.rank(s)])
                        if (h == last) h = b;
                });
        }
        rows_[b] = rows_.back();
        rows_.pop_back();
    }

    // For every (t-1)-set the movable rows that hold it. A row meets an uncovered t-set in t-1
    // points exactly when it holds one of the set's (t-1)-subsets, and then only one of them,
    // so these lists give the candidate rows of a move without a pass over all rows.
    void rebuildHolders() {
        if (!useHolders_) return;
        for (auto& h : holders_) h.clear();
        for (int i = movable_; i < static_cast<int>(rows_.size()); ++i)
            forEachSubset(rows_[i], p_.t - 1,
                          [&](RowMask s) { holders_[kC.rank(s)].push_back(i); });
    }
    void unhold(std::uint32_t s, int row) {
        auto& h = holders_[s];
        auto at = std::find(h.begin(), h.end(), row);
        *at = h.back();
        h.pop_back();
    }

    void addUncovered(std::uint32_t s) {
        where_[s] = static_cast<int>(uncovered_.size());
        uncovered_.push_back(s);
    }
    void removeUncovered(std::uint32_t s) {
        const int i = where_[s];
        const std::uint32_t last = uncovered_.back();
        uncovered_[i] = last;
        where_[last] = i;
        uncovered_.pop_back();
        where_[s] = -1;
    }

    RowMask unrank(std::uint32_t r) const {
        // Largest c with C(c, i) <= r, from the top element down.
        RowMask m = 0;
        int c = p_.n - 1;
        for (int i = p_.t; i >= 1; --i) {
            while (kC(c, i) > r) --c;
            m |= RowMask{1} << c;
            r -= kC(c, i);
            --c;
        }
        return m;
    }

    RowMask randomBit(RowMask m) {
        int cnt = std::popcount(m);
        int pick = std::uniform_int_distribution<int>(0, cnt - 1)(rng_);
        for (int i = 0; i < pick; ++i) m &= m - 1;
        return m & -m;
    }

    bool pickMove(int& b, RowMask& x, RowMask& y, long& delta) {
        const int total = static_cast<int>(rows_.size());
        if (movable_ >= total) return false;
        if (std::uniform_int_distribution<int>(0, 99)(rng_) < 3) {
            b = std::uniform_int_distribution<int>(movable_, total - 1)(rng_);
            x = randomBit(rows_[b]);
            const RowMask all = (RowMask{1} << p_.n) - 1;
            y = randomBit(all & ~rows_[b]);
            delta = moveDelta(b, x, y);
            return true;
        }
        const std::uint32_t s =
            uncovered_[std::uniform_int_distribution<std::size_t>(0, uncovered_.size() - 1)(rng_)];
        const RowMask target = unrank(s);
        if (p_.bestPick) {
            // The best move that covers the target, skipping tabu ones; random among equals.
            long best = LONG_MAX;
            int ties = 0;
            b = -1;
            for (int i = movable_; i < total; ++i) {
                if (std::popcount(rows_[i] & target) != p_.t - 1) continue;
                const RowMask in = target & ~rows_[i];
                const int inPos = std::countr_zero(in);
                if (tabuUntil_[i * 32 + inPos] > moves_) continue;
                for (RowMask out = rows_[i] & ~target; out; out &= out - 1) {
                    const RowMask o = out & -out;
                    const long d = moveDelta(i, o, in);
                    if (d < best) {
                        best = d;
                        ties = 1;
                        b = i, x = o, y = in;
                    } else if (d == best &&
                               std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
                        b = i, x = o, y = in;
                    }
                }
            }
            delta = best;
            return b >= 0;
        }
        // A random row one position away from covering the target.
        b = -1;
        if (useHolders_) {
            std::uint32_t lists[8];
            std::size_t seen = 0;
            int parts = 0;
            for (RowMask drop = target; drop; drop &= drop - 1) {
                lists[parts] = kC.rank(target & ~(drop & -drop));
                seen += holders_[lists[parts++]].size();
            }
            if (seen == 0) return false;
            std::size_t pick = std::uniform_int_distribution<std::size_t>(0, seen - 1)(rng_);
            for (int i = 0; b < 0; ++i) {
                const auto& h = holders_[lists[i]];
                if (pick < h.size())
                    b = h[pick];
                else
                    pick -= h.size();
            }
        } else {
            int seen = 0;
            for (int i = movable_; i < total; ++i) {
                if (std::popcount(rows_[i] & target) == p_.t - 1) {
                    if (std::uniform_int_distribution<int>(0, seen)(rng_) == 0) b = i;
                    ++seen;
                }
            }
        }
        if (b < 0) return false;
        y = target & ~rows_[b];
        x = randomBit(rows_[b] & ~target);
        delta = moveDelta(b, x, y);
        return true;
    }

    // Weighted change of the uncovered sets if row b trades position x for y.
    long moveDelta(int b, RowMask x, RowMask y) const {
        const RowMask rest = rows_[b] & ~x;
        int pos[8], k = 0;
        for (RowMask m = rest; m; m &= m - 1) pos[k++] = std::countr_zero(m);
        long d = 0;
        for (auto sub : subsets_) {
            RowMask s = 0;
            for (std::uint32_t v = sub; v; v &= v - 1) s |= RowMask{1} << pos[std::countr_zero(v)];
            const std::uint32_t lost = kC.rank(s | x);
            const std::uint32_t won = kC.rank(s | y);
            if (count_[lost] == 1) d += weight_[lost];
            if (count_[won] == 0) d -= weight_[won];
        }
        return d;
    }

    RowMask image(int g, RowMask m) const {
        RowMask out = 0;
        for (; m; m &= m - 1) out |= RowMask{1} << power_[g][std::countr_zero(m)];
        return out;
    }

    // Row b = pi^g(rep) trades x for y; every row of its orbit trades the images. Returns the
    // change of the weighted uncovered count.
    long applyOrbit(int b, RowMask x, RowMask y) {
        const int o = b / order_, g = b % order_;
        const int inv = (order_ - g) % order_;
        const RowMask rx = image(inv, x), ry = image(inv, y);
        long d = 0;
        for (int h = 0; h < order_; ++h) {
            const int row = o * order_ + h;
            const RowMask hx = image(h, rx), hy = image(h, ry);
            if (!(rows_[row] & hx) || (rows_[row] & hy)) continue;  // row fixed by pi^h
            d += moveDelta(row, hx, hy);
            apply(row, hx, hy);
        }
        return d;
    }

    void apply(int b, RowMask x, RowMask y) {
        const RowMask rest = rows_[b] & ~x;
        int pos[8], k = 0;
        for (RowMask m = rest; m; m &= m - 1) pos[k++] = std::countr_zero(m);
        for (auto sub : subsets_) {
            RowMask s = 0;
            for (std::uint32_t v = sub; v; v &= v - 1) s |= RowMask{1} << pos[std::countr_zero(v)];
            const std::uint32_t lost = kC.rank(s | x);
            const std::uint32_t won = kC.rank(s | y);
            if (--count_[lost] == 0) addUncovered(lost);
            if (count_[won]++ == 0) removeUncovered(won);
        }
        if (useHolders_ && b >= movable_)
            for (auto sub : subsetsBelow_) {
                RowMask s = 0;
                for (std::uint32_t v = sub; v; v &= v - 1)
                    s |= RowMask{1} << pos[std::countr_zero(v)];
                unhold(kC.rank(s | x), b);
                holders_[kC.rank(s | y)].push_back(b);
            }
        rows_[b] = rest | y;
    }

    const Params& p_;
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    std::uint64_t moves_ = 0;
    bool gaveUp_ = false;
    int order_ = 1;
    std::vector<std::vector<int>> power_;   // power_[g][x] = pi^g(x)
    std::vector<std::uint64_t> tabuUntil_;  // per row and position: no re-entry before this move
    std::chrono::steady_clock::time_point nextReport_ = std::chrono::steady_clock::now();
    const std::chrono::steady_clock::time_point born_ = std::chrono::steady_clock::now();
    std::vector<RowMask> rows_;
    int movable_ = 0;
    std::vector<std::uint16_t> count_;
    std::vector<std::uint32_t> weight_;
    std::vector<int> where_;
    std::vector<std::uint32_t> uncovered_;
    std::vector<std::uint32_t> subsets_;
    bool useHolders_ = false;
    std::vector<std::uint32_t> subsetsBelow_;  // (t-2)-subsets of the k-1 positions kept
    std::vector<std::vector<int>> holders_;    // per (t-1)-set: the movable rows holding it
};

bool parseArgs(int argc, char** argv, Params& p) {
    if (argc < 5) return false;
    p.n = std::atoi(argv[1]);
    p.k = std::atoi(argv[2]);
    p.t = std::atoi(argv[3]);
    p.rows = std::atoi(argv[4]);
    for (int i = 5; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const std::string v = argv[i + 1];
        if (a == "--seed")
            p.seed = std::stoull(v);
        else if (a == "--threads")
            p.threads = std::stoi(v);
        else if (a == "--seconds")
            p.seconds = std::stod(v);
        else if (a == "--out")
            p.out = v;
        else if (a == "--t0")
            p.t0 = std::stod(v);
        else if (a == "--tmin")
            p.tmin = std::stod(v);
        else if (a == "--cool")
            p.cool = std::stod(v);
        else if (a == "--cycle-seconds")
            p.cycleSeconds = std::stod(v);
        else if (a == "--weight-after")
            p.weightAfter = std::stoull(v);
        else if (a == "--perturb")
            p.perturbAfter = std::stoull(v);
        else if (a == "--restart-after")
            p.restartAfter = std::stoull(v);
        else if (a == "--descend")
            p.descend = v == "1";
        else if (a == "--best-pick")
            p.bestPick = v == "1";
        else if (a == "--tabu")
            p.tabu = std::stoull(v);
        else if (a == "--report")
            p.reportSeconds = std::stoi(v);
        else if (a == "--cycles") {
            std::string w;
            for (char c : v + ",") {
                if (c == ',') {
                    if (!w.empty()) p.cycles.push_back(std::stoi(w));
                    w.clear();
                } else {
                    w += c;
                }
            }
        } else if (a == "--fixed") {
            for (auto& w : zw::tools::splitWords(v)) {
                p.fixed.push_back(zw::tools::maskFromLetters(w));
                p.fixedText.push_back(w);
            }
        } else if (a == "--fixed-last") {
            for (auto& w : zw::tools::splitWords(v)) {
                p.fixed.push_back(zw::tools::maskFromLetters(w));
                p.fixedText.push_back(w);
                ++p.fixedLast;
            }
        } else if (a == "--start") {
            auto rows = zw::tools::readLetterRows(v);
            if (!rows) return false;
            for (auto& w : *rows) p.start.push_back(zw::tools::maskFromLetters(w));
            std::ifstream in(v);
            std::string head;
            std::getline(in, head);
            if (const auto colon = head.find(": ");
                head.rfind("#", 0) == 0 && colon != std::string::npos)
                p.startHow = head.substr(colon + 2);
        } else
            return false;
    }
    return p.n >= p.k && p.k >= p.t && p.t >= 1 && p.n <= 26 && p.k <= 7 && p.rows > 0;
}

}  // namespace

namespace {

// Table text: fixed rows keep their place at the front or the end; the others are sorted.
std::string tableText(const Params& p, const std::vector<RowMask>& rows, const std::string& how) {
    std::vector<std::string> free;
    for (std::size_t i = p.fixed.size(); i < rows.size(); ++i)
        free.push_back(zw::tools::lettersFromMask(rows[i]));
    std::sort(free.begin(), free.end());
    char head[64];
    std::snprintf(head, sizeof head, "# C(%d,%d,%d) in %zu rows: ", p.n, p.k, p.t, rows.size());
    std::string text = head + how + "\n";
    const std::size_t front = p.fixed.size() - p.fixedLast;
    for (std::size_t i = 0; i < front; ++i) text += p.fixedText[i] + "\n";
    for (auto& r : free) text += r + "\n";
    for (std::size_t i = front; i < p.fixed.size(); ++i) text += p.fixedText[i] + "\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Params p;
    if (!parseArgs(argc, argv, p)) {
        std::fprintf(
            stderr,
            "usage: %s n k t rows [--seed S] [--threads T] [--seconds S] "
            "[--fixed \"ROWS\"] [--fixed-last \"ROWS\"] [--start FILE] [--out FILE] "
            "[--descend 1] [--t0 X] [--tmin X] [--cool X] [--weight-after N] "
            "[--restart-after N] [--report S] [--best-pick 1] [--tabu N] [--cycles L,L,...] "
            "[--perturb N] [--cycle-seconds S]\n",
            argv[0]);
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const auto deadline = t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(p.seconds));
    std::atomic<bool> done{false};
    std::mutex mu;
    std::size_t bestSize = SIZE_MAX;
    std::string bestText;
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    // Every smaller cover found is written at once, so a long run that is stopped still
    // leaves its best result behind.
    auto record = [&](const std::vector<RowMask>& rows, std::uint64_t seed, std::uint64_t moves) {
        if (zw::systems::uncoveredCount(rows, p.n, p.t) != 0) return;
        std::lock_guard lock(mu);
        if (rows.size() >= bestSize) return;
        bestSize = rows.size();
        std::string method = "local search";
        if (p.descend) {
            if (p.start.empty())
                method = "greedy cover, then local search down one row at a time";
            else
                method = "from the " + std::to_string(p.start.size()) + "-row cover" +
                         (p.startHow.empty() ? "" : " (" + p.startHow + ")") +
                         ", local search down one row at a time";
        }
        if (!p.cycles.empty()) {
            method += " invariant under a permutation with cycles";
            for (int c : p.cycles) method += " " + std::to_string(c);
        }
        if (p.cycleSeconds > 0) {
            char cycle[128];
            std::snprintf(cycle, sizeof cycle,
                          ", the temperature falling geometrically from %g to %g and starting "
                          "over every %g s",
                          p.t0, p.tmin, p.cycleSeconds);
            method += cycle;
        }
        char how[1024];
        std::snprintf(how, sizeof how, "%s, seed %llu, %.1f s, %llu moves", method.c_str(),
                      static_cast<unsigned long long>(seed), elapsed(),
                      static_cast<unsigned long long>(moves));
        // A cover with prescribed symmetry can come out a few rows short of the count; any
        // further distinct rows fill it up.
        std::vector<RowMask> full = rows;
        zw::tools::replaceRepeatedRows(full, p.n, p.k, p.fixed.size());
        std::string note = how;
        if (static_cast<int>(full.size()) < p.rows) {
            note += ", plus " + std::to_string(p.rows - full.size()) + " rows to fill the count";
            for (RowMask s = (RowMask{1} << p.k) - 1; static_cast<int>(full.size()) < p.rows;) {
                if (std::find(full.begin(), full.end(), s) == full.end()) full.push_back(s);
                const RowMask c = s & -s;
                const RowMask r = s + c;
                s = (((r ^ s) >> 2) / c) | r;
            }
        }
        bestText = tableText(p, full, note);
        if (!p.out.empty()) {
            std::ofstream(p.out + ".tmp") << bestText;
            std::rename((p.out + ".tmp").c_str(), p.out.c_str());
        }
        std::fprintf(stderr, "%.1f s: %zu rows (seed %llu)\n", elapsed(), rows.size(),
                     static_cast<unsigned long long>(seed));
        if (static_cast<int>(rows.size()) <= p.rows) done = true;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < p.threads; ++i) {
        threads.emplace_back([&, i] {
            const std::uint64_t seed = p.seed + static_cast<std::uint64_t>(i);
            Search s(p, seed);
            std::uint64_t moves = 0;
            if (!p.descend) {
                s.loadRandom();
                if (s.anneal(deadline, done, moves)) record(s.rows(), seed, moves);
                return;
            }
            if (!p.start.empty()) {
                std::vector<RowMask> rows = p.fixed;
                rows.insert(rows.end(), p.start.begin(), p.start.end());
                s.load(rows);
            } else {
                s.loadGreedy();
            }
            std::vector<RowMask> lastCover;
            while (!done) {
                if (!s.anneal(deadline, done, moves)) {
                    if (!s.gaveUp() || lastCover.empty()) return;
                    s.load(lastCover);
                    s.dropRandomRow();
                    continue;
                }
                record(s.rows(), seed, moves);
                if (static_cast<int>(s.rows().size()) <= p.rows) return;
                lastCover = s.rows();
                s.dropWeakestRow();
            }
        });
    }
    for (auto& th : threads) th.join();
    if (bestSize == SIZE_MAX || static_cast<int>(bestSize) > p.rows) {
        std::printf("not reached: C(%d,%d,%d) with %d rows, best %s, seeds %llu..%llu, %.1f s\n",
                    p.n, p.k, p.t, p.rows,
                    bestSize == SIZE_MAX ? "none" : std::to_string(bestSize).c_str(),
                    static_cast<unsigned long long>(p.seed),
                    static_cast<unsigned long long>(p.seed + p.threads - 1), elapsed());
        return 1;
    }
    if (p.out.empty())
        std::fputs(bestText.c_str(), stdout);
    else
        std::fputs(bestText.substr(0, bestText.find('\n') + 1).c_str(), stdout);
    return 0;
}
