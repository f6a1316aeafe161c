// Local search for selection systems: R rows of six positions out of n such that, for each
// m = 6, 5, 4, 3 drawn numbers among the n, some row has at least h[m] hits. A drawn set D has
// such a row exactly when D contains an h-subset of a row, so the search counts for every D
// how many covered h-subsets it contains and anneals on the number of drawn sets left short.
//
// zw_select_search n rows h6 h5 h4 h3 [--seed S] [--threads T] [--seconds S] [--start FILE]
//                  [--t0 X] [--tmin X] [--cool X] [--out FILE]
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "table_io.h"

namespace {

using zw::systems::RowMask;

// Runs independent annealing searches in parallel, one per thread with its own seed, and prints
// the first table found that leaves no drawn set short. Each search keeps its rows together with
// coverage counters per requirement, so swapping one position in one row updates just the subsets
// that change. The constructor sizes the counters, load must then fill them from the rows, and
// anneal applies and possibly undoes swaps until the cost is zero or it is told to stop. Threads
// share the parameters, a stop flag and a mutex-guarded result, which main reads after joining
// them.
constexpr int kRowLength = 6;

struct Params {
    int n = 0, rows = 0;
    int need[7] = {};  // need[m]: hits required when m drawn numbers are among the n
    std::uint64_t seed = 1;
    int threads = 2;
    double seconds = 600;
    // The temperature starts at t0, is multiplied by cool after each move and jumps back to t0
    // once below tmin. With these defaults one cycle lasts about ln(3) / 1e-7, or 11 million
    // moves.
    double t0 = 0.6, tmin = 0.2, cool = 0.9999999;
    std::vector<RowMask> start;
    std::string out;
};

// Looks up a Pascal's triangle table built on the first call; the static initialiser makes that
// first call thread-safe. The table holds n up to 32 and k up to 7.
std::uint32_t binom(int n, int k) {
    static std::uint32_t c[33][8] = {};
    static bool init = [] {
        for (int a = 0; a < 33; ++a) {
            c[a][0] = 1;
            for (int b = 1; b < 8 && b <= a; ++b)
                c[a][b] = c[a - 1][b - 1] + (b <= a - 1 ? c[a - 1][b] : 0);
        }
        return true;
    }();
    (void)init;
    return k < 0 || k > n ? 0 : c[n][k];
}

// Gives the position of a set among all sets of the same size in increasing mask order, by summing
// binom(position, i) over its bits from the lowest up. Bits 0, 1, 3 give 0 + 0 + 1 = 1, the set
// right after 0b111. This dense rank indexes the arrays in Level.
std::uint32_t rankOf(RowMask m) {
    std::uint32_t r = 0;
    for (int i = 1; m; m &= m - 1, ++i) r += binom(std::countr_zero(m), i);
    return r;
}

// Lists the k-sets in increasing mask order, so the element at index i has rankOf equal to i.
// Level::mSets depends on that order to turn a rank back into a set.
std::vector<RowMask> setsOfSize(int n, int k) {
    std::vector<RowMask> out;
    // The empty set needs its own case because the step below would divide by zero for s = 0. It
    // arises when m equals h, where the h-set is itself the m-set.
    if (k == 0) return {0};
    const RowMask end = RowMask{1} << n;
    for (RowMask s = (RowMask{1} << k) - 1; s < end;) {
        out.push_back(s);
        // Steps to the next larger mask with the same number of bits. For s = 0b0110, c is 0b0010
        // and r is 0b1000; the remaining bits shrink to 0b0001, giving 0b1001.
        const RowMask c = s & -s;
        const RowMask r = s + c;
        s = (((r ^ s) >> 2) / c) | r;
    }
    return out;
}

// One requirement: every m-set must contain a covered h-subset.
struct Level {
    int m = 0, h = 0;
    std::vector<std::uint16_t> mult;  // rows containing each h-set
    std::vector<std::uint16_t> sat;   // covered h-subsets inside each m-set
    // Index of each m-set in unsat, or -1 when it is not listed. After load, an m-set is listed
    // exactly when its sat count is 0.
    std::vector<int> where;
    // Ranks of the m-sets still short, in no particular order, so that one can be drawn at random
    // in constant time.
    std::vector<std::uint32_t> unsat;
    std::vector<RowMask> extensions;  // all (m-h)-sets, to reach the m-sets above an h-set
    std::vector<RowMask> mSets;       // m-sets by rank
};

// Owns its rows, counters and generator, so threads need no locking while searching. It keeps a
// reference to the Params, which must outlive it.
class Search {
public:
    Search(const Params& p, std::uint64_t seed) : p_(p), rng_(seed), seed_(seed) {
        for (int m = 6; m >= 3; --m) {
            // A requirement of zero hits is met by any table, and with m > n there are no m-sets
            // to check, so neither gets a level.
            if (p.need[m] <= 0 || m > p.n) continue;
            Level L;
            L.m = m;
            L.h = p.need[m];
            L.mult.assign(binom(p.n, L.h), 0);
            L.sat.assign(binom(p.n, m), 0);
            L.where.assign(L.sat.size(), -1);
            L.extensions = setsOfSize(p.n, m - L.h);
            L.mSets = setsOfSize(p.n, m);
            levels_.push_back(std::move(L));
        }
    }

    // Brings the start rows to exactly p_.rows, adding random ones or cutting the surplus, then
    // rebuilds the counters from nothing.
    void load(std::vector<RowMask> rows) {
        while (static_cast<int>(rows.size()) < p_.rows) rows.push_back(randomRow());
        rows.resize(p_.rows);
        rows_ = rows;
        for (auto& L : levels_) {
            std::fill(L.mult.begin(), L.mult.end(), 0);
            std::fill(L.sat.begin(), L.sat.end(), 0);
            std::fill(L.where.begin(), L.where.end(), -1);
            L.unsat.clear();
            // Every m-set must be listed as short before any row is covered, because cover removes
            // sets from that list through where.
            for (std::uint32_t d = 0; d < L.sat.size(); ++d) addUnsat(L, d);
            for (RowMask r : rows_) forSubsets(r, L.h, 0, [&](RowMask s) { cover(L, s); });
        }
    }

    // Each short m-set counts as one whatever its level. Reading list sizes makes this cheap
    // enough to call on each move.
    long cost() const {
        long c = 0;
        for (const auto& L : levels_) c += static_cast<long>(L.unsat.size());
        return c;
    }

    // Returns true once the cost is zero, with rows_ holding the solution, and false on timeout or
    // when another thread has finished. A start that already meets the requirements returns true
    // with no moves made.
    bool anneal(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop,
                std::uint64_t& moves) {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        double temp = p_.t0;
        long current = cost();
        long best = current;
        auto nextReport = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (current > 0) {
            // The clock and the stop flag are read once per 1024 moves to keep them out of the hot
            // path, so a thread may run on that long after another has won.
            if ((++moves & 0x3ff) == 0) {
                const auto now = std::chrono::steady_clock::now();
                if (stop.load(std::memory_order_relaxed) || now > deadline) return false;
                if (now > nextReport) {
                    std::fprintf(stderr, "seed %llu: %llu moves, short %ld, best %ld\n",
                                 static_cast<unsigned long long>(seed_),
                                 static_cast<unsigned long long>(moves), current, best);
                    nextReport = now + std::chrono::seconds(30);
                }
            }
            int b;
            RowMask x, y;
            pickMove(b, x, y);
            move(b, x, y);
            const long next = cost();
            const long delta = next - current;
            // Equal or better moves are always kept. A move that leaves one more set short passes
            // with probability of about 0.19 at temperature 0.6 and 0.007 at 0.2.
            if (delta <= 0 || unit(rng_) < std::exp(-delta / temp)) {
                current = next;
                best = std::min(best, current);
            } else {
                // The move was applied in order to measure it; swapping the arguments restores
                // both the row and the counters.
                move(b, y, x);
            }
            temp *= p_.cool;
            if (temp < p_.tmin) temp = p_.t0;
        }
        return true;
    }

    const std::vector<RowMask>& rows() const { return rows_; }

private:
    // Steps an index array through the combinations of the remaining positions, calling f for
    // each. For a six-position row, h = 3 and one required bit, it picks 2 of the other 5, giving
    // 10 subsets instead of 20.
    template <class F>
    static void forSubsets(RowMask r, int h, RowMask must, F f) {
        // h-subsets of r that contain `must` (a single bit or 0).
        const RowMask rest = r & ~must;
        const int need = h - std::popcount(must);
        int pos[32], k = 0;
        for (RowMask m = rest; m; m &= m - 1) pos[k++] = std::countr_zero(m);
        if (need < 0 || need > k) return;
        int idx[8];
        for (int i = 0; i < need; ++i) idx[i] = i;
        while (true) {
            RowMask s = must;
            for (int i = 0; i < need; ++i) s |= RowMask{1} << pos[idx[i]];
            f(s);
            int i = need - 1;
            while (i >= 0 && idx[i] == k - need + i) --i;
            if (i < 0) return;
            ++idx[i];
            for (int j = i + 1; j < need; ++j) idx[j] = idx[j - 1] + 1;
        }
    }

    void addUnsat(Level& L, std::uint32_t d) {
        L.where[d] = static_cast<int>(L.unsat.size());
        L.unsat.push_back(d);
    }
    // Fills the gap with the last entry for constant-time removal. Clearing where[d] comes last so
    // that it still ends up -1 when d is itself the last entry.
    void removeUnsat(Level& L, std::uint32_t d) {
        const int i = L.where[d];
        const std::uint32_t last = L.unsat.back();
        L.unsat[i] = last;
        L.where[last] = i;
        L.unsat.pop_back();
        L.where[d] = -1;
    }

    // Only the first row containing s changes anything beyond mult. Then each m-set above s,
    // reached by adding a disjoint extension, gains one covered subset and leaves the short list
    // if it had none.
    void cover(Level& L, RowMask s) {
        if (L.mult[rankOf(s)]++ != 0) return;
        for (RowMask e : L.extensions) {
            if (e & s) continue;
            const std::uint32_t d = rankOf(s | e);
            if (L.sat[d]++ == 0) removeUnsat(L, d);
        }
    }
    // Mirrors cover: the m-sets lose a covered subset only when the last row containing s gives it
    // up.
    void uncover(Level& L, RowMask s) {
        if (--L.mult[rankOf(s)] != 0) return;
        for (RowMask e : L.extensions) {
            if (e & s) continue;
            const std::uint32_t d = rankOf(s | e);
            if (--L.sat[d] == 0) addUnsat(L, d);
        }
    }

    // Replaces x, which must be in row b, by y, which must not be. Subsets with x are uncovered
    // from the old row before it changes, and those with y covered from the new one; subsets with
    // neither stay valid untouched.
    void move(int b, RowMask x, RowMask y) {
        for (auto& L : levels_) forSubsets(rows_[b], L.h, x, [&](RowMask s) { uncover(L, s); });
        rows_[b] = (rows_[b] & ~x) | y;
        for (auto& L : levels_) forSubsets(rows_[b], L.h, y, [&](RowMask s) { cover(L, s); });
    }

    // Needs a non-empty mask, since the range of the draw would otherwise be inverted.
    RowMask randomBit(RowMask m) {
        int pick = std::uniform_int_distribution<int>(0, std::popcount(m) - 1)(rng_);
        for (int i = 0; i < pick; ++i) m &= m - 1;
        return m & -m;
    }

    // Redraws positions until six different ones are set, which requires n to be at least 6.
    RowMask randomRow() {
        RowMask r = 0;
        while (std::popcount(r) < kRowLength) r |= RowMask{1} << (rng_() % p_.n);
        return r;
    }

    // About 95% of moves repair a randomly chosen short set; the rest swap at random, which helps
    // to leave local minima.
    void pickMove(int& b, RowMask& x, RowMask& y) {
        const RowMask all = (RowMask{1} << p_.n) - 1;
        const long total = cost();
        if (total > 0 && std::uniform_int_distribution<int>(0, 99)(rng_) >= 5) {
            // A short drawn set: bring a row that nearly reaches it one hit closer.
            long pick = std::uniform_int_distribution<long>(0, total - 1)(rng_);
            const Level* L = nullptr;
            for (const auto& l : levels_) {
                // Treats the short lists of the levels as one long list: pick loses the length of
                // each list passed, so each short set is equally likely.
                if (pick < static_cast<long>(l.unsat.size())) {
                    L = &l;
                    break;
                }
                pick -= static_cast<long>(l.unsat.size());
            }
            const RowMask d = L->mSets[L->unsat[pick]];
            int bestHits = -1, ties = 0;
            b = 0;
            for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
                const int h = std::popcount(rows_[i] & d);
                if (h > bestHits) {
                    bestHits = h;
                    b = i;
                    ties = 1;
                } else if (h == bestHits &&
                           std::uniform_int_distribution<int>(0, ties++)(rng_) == 0) {
                    b = i;
                }
            }
            // Removing a position outside d and adding one inside raises the hits by exactly one.
            // Both masks are non-empty, because a short d has fewer than h hits in the row.
            x = randomBit(rows_[b] & ~d);
            y = randomBit(d & ~rows_[b]);
            return;
        }
        b = std::uniform_int_distribution<int>(0, p_.rows - 1)(rng_);
        x = randomBit(rows_[b]);
        y = randomBit(all & ~rows_[b]);
    }

    const Params& p_;
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    std::vector<RowMask> rows_;
    std::vector<Level> levels_;
};

}  // namespace

// Exits with 0 when a table was found, 1 when time ran out and 2 for bad arguments or an
// unreadable start file.
int main(int argc, char** argv) {
    Params p;
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: %s n rows h6 h5 h4 h3 [--seed S] [--threads T] [--seconds S] "
                     "[--start FILE] [--t0 X] [--tmin X] [--cool X] [--out FILE]\n",
                     argv[0]);
        return 2;
    }
    p.n = std::atoi(argv[1]);
    p.rows = std::atoi(argv[2]);
    for (int m = 6; m >= 3; --m) p.need[m] = std::atoi(argv[3 + (6 - m)]);
    for (int i = 7; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--seed")
            p.seed = std::stoull(v);
        else if (a == "--threads")
            p.threads = std::stoi(v);
        else if (a == "--seconds")
            p.seconds = std::stod(v);
        else if (a == "--t0")
            p.t0 = std::stod(v);
        else if (a == "--tmin")
            p.tmin = std::stod(v);
        else if (a == "--cool")
            p.cool = std::stod(v);
        else if (a == "--out")
            p.out = v;
        else if (a == "--start") {
            auto rows = zw::tools::readLetterRows(v);
            if (!rows) return 2;
            for (auto& w : *rows) p.start.push_back(zw::tools::maskFromLetters(w));
        } else
            return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    // One deadline serves all threads and is fixed before they start, so building their tables
    // uses up part of the allowed time.
    const auto deadline = t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(p.seconds));
    std::atomic<bool> done{false};
    std::mutex mu;
    std::vector<RowMask> result;
    std::uint64_t winner = 0, winnerMoves = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < p.threads; ++i) {
        threads.emplace_back([&, i] {
            const std::uint64_t seed = p.seed + static_cast<std::uint64_t>(i);
            Search s(p, seed);
            s.load(p.start);
            std::uint64_t moves = 0;
            if (s.anneal(deadline, done, moves)) {
                std::lock_guard lock(mu);
                // If two threads succeed close together, the exchange lets just the first store
                // its rows, seed and move count.
                if (!done.exchange(true)) {
                    result = s.rows();
                    winner = seed;
                    winnerMoves = moves;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!done) {
        std::printf("not reached: n=%d rows=%d need %d %d %d %d, seeds %llu..%llu, %.1f s\n", p.n,
                    p.rows, p.need[6], p.need[5], p.need[4], p.need[3],
                    static_cast<unsigned long long>(p.seed),
                    static_cast<unsigned long long>(p.seed + p.threads - 1), secs);
        return 1;
    }
    // No move prevents two rows from becoming equal, and a second copy covers nothing new.
    zw::tools::replaceRepeatedRows(result, p.n, kRowLength);
    std::sort(result.begin(), result.end(), [](RowMask a, RowMask b) {
        return zw::tools::lettersFromMask(a) < zw::tools::lettersFromMask(b);
    });
    // Computed from the final rows, after the replacement above, so the header describes the table
    // actually written.
    const auto profile = zw::systems::guaranteeProfile(result, p.n);
    char head[200];
    std::snprintf(head, sizeof head,
                  "# n=%d, %d rows, certain hits for 6/5/4/3 drawn: %d %d %d %d; local search, "
                  "seed %llu, %.1f s, %llu moves\n",
                  p.n, p.rows, profile[0], profile[1], profile[2], profile[3],
                  static_cast<unsigned long long>(winner), secs,
                  static_cast<unsigned long long>(winnerMoves));
    std::string text = head;
    for (RowMask r : result) text += zw::tools::lettersFromMask(r) + "\n";
    if (p.out.empty())
        std::fputs(text.c_str(), stdout);
    else {
        std::ofstream(p.out) << text;
        std::fputs(head, stdout);
    }
    return 0;
}
