/*
 * Works out which small sets of positions no row contains, and how many hits the best row gives
 * for each possible draw. For coverage, every t-set gets a dense number, and the sets found inside
 * rows are marked in a bit set under it; the unmarked bits are the uncovered sets. For hits, draws
 * are sorted into a histogram by their best row, either by comparing masks directly or by counting
 * 64 rows per word. A guarantee is then the lowest occupied entry of that histogram.
 */
#include "systems/covering.h"

#include <algorithm>
#include <bit>

namespace zw::systems {

namespace {

// Pascal's triangle up to n = 27. Entries with k > n stay 0, and both the step for k = n and the
// ranking of sets rely on that.
struct BinomialTable {
    std::array<std::array<std::uint64_t, kMaxPositions + 2>, kMaxPositions + 2> c{};
    BinomialTable() {
        for (int n = 0; n < kMaxPositions + 2; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};

// Built on the first call and only read afterwards; C++ makes the initialisation of a local static
// safe across threads.
const BinomialTable& table() {
    static const BinomialTable t;
    return t;
}

// Colex rank of a set given as ascending 0-based positions.
std::uint64_t colexRank(const int* pos, int t) {
    // The rank is the sum of C(pos[i], i + 1), which numbers the t-sets 0, 1, 2 and so on without
    // gaps. {0,2,3} gives C(0,1) + C(2,2) + C(3,3) = 0 + 1 + 1 = 2, after {0,1,2} and {0,1,3}. The
    // positions must be ascending.
    const auto& c = table().c;
    std::uint64_t r = 0;
    for (int i = 0; i < t; ++i) r += c[pos[i]][i + 1];
    return r;
}

// Shifting a 32-bit mask by 32 is undefined, hence the separate case for full width.
RowMask allPositions(int n) {
    return n >= 32 ? ~RowMask{0} : (RowMask{1} << n) - 1;
}

// Marks every t-subset of every row in a bit set indexed by colex rank.
std::vector<std::uint64_t> coveredBits(std::span<const RowMask> rows, int n, int t) {
    const std::uint64_t count = binomial(n, t);
    std::vector<std::uint64_t> bits((count + 63) / 64, 0);
    const RowMask valid = allPositions(n);
    for (RowMask row : rows) {
        int pos[32];
        int k = 0;
        // m &= m - 1 clears the lowest set bit, so the positions come out ascending, as the
        // ranking requires.
        for (RowMask m = row & valid; m; m &= m - 1) pos[k++] = std::countr_zero(m);
        // A shorter row contains no t-set, and the index walk below would run past its positions.
        if (k < t) continue;
        // Walk the t-subsets of the row's positions by index vectors.
        int idx[kMaxDrawSize + 1];
        for (int i = 0; i < t; ++i) idx[i] = i;
        while (true) {
            int sub[kMaxDrawSize + 1];
            for (int i = 0; i < t; ++i) sub[i] = pos[idx[i]];
            const std::uint64_t r = colexRank(sub, t);
            // A t-set shared by several rows sets the same bit again, so it is counted once.
            bits[r / 64] |= std::uint64_t{1} << (r % 64);
            // Index i ends at k - t + i. For k = 4 and t = 2, {0,3} has its last index at the end,
            // so the next pair is {1,2}.
            int i = t - 1;
            while (i >= 0 && idx[i] == k - t + i) --i;
            if (i < 0) break;
            ++idx[i];
            for (int j = i + 1; j < t; ++j) idx[j] = idx[j - 1] + 1;
        }
    }
    return bits;
}

}  // namespace

std::uint64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n || n > kMaxPositions + 1) return 0;
    return table().c[n][k];
}

// Arguments out of range also give 0, so 0 means full coverage only when 1 <= t <= 6 and t <= n <=
// 26.
std::uint64_t uncoveredCount(std::span<const RowMask> rows, int n, int t) {
    if (t <= 0 || t > kMaxDrawSize || n < t || n > kMaxPositions) return 0;
    const auto bits = coveredBits(rows, n, t);
    std::uint64_t covered = 0;
    for (auto w : bits) covered += std::popcount(w);
    return binomial(n, t) - covered;
}

std::vector<RowMask> uncoveredSets(std::span<const RowMask> rows, int n, int t, std::size_t limit) {
    std::vector<RowMask> out;
    if (t <= 0 || t > kMaxDrawSize || n < t || n > kMaxPositions) return out;
    const auto bits = coveredBits(rows, n, t);
    // Gosper's hack visits the t-sets ascending by mask.
    const RowMask end = RowMask{1} << n;
    // Starts with the t lowest bits. The limit is tested before each set, so a limit of 0 returns
    // an empty list.
    for (RowMask s = (RowMask{1} << t) - 1; s < end && out.size() < limit;) {
        int pos[kMaxDrawSize];
        int k = 0;
        for (RowMask m = s; m; m &= m - 1) pos[k++] = std::countr_zero(m);
        const std::uint64_t r = colexRank(pos, t);
        if (!(bits[r / 64] >> (r % 64) & 1)) out.push_back(s);
        // Adding the lowest set bit carries the lowest run of ones upwards by one bit, and the
        // division moves the rest of the run to the bottom. From 0110, c = 0010 and rr = 1000; the
        // remainder is 0001, and the next set is 1001.
        const RowMask c = s & -s;
        const RowMask rr = s + c;
        s = (((rr ^ s) >> 2) / c) | rr;
    }
    return out;
}

// Entry h is occupied if some draw gets no more than h from its best row, so the first occupied
// entry is the worst case.
int HitHistogram::guaranteed() const {
    for (int h = 0; h <= kMaxDrawSize; ++h)
        if (bestHits[h]) return h;
    return drawSize;
}

std::uint64_t HitHistogram::total() const {
    std::uint64_t s = 0;
    for (auto v : bestHits) s += v;
    return s;
}

// A draw has m bits, so best never exceeds m and fits the array. Row bits above n drop out in the
// intersection, and without rows every draw lands in entry 0.
HitHistogram bestHitHistogramNaive(std::span<const RowMask> rows, int n, int m) {
    HitHistogram h;
    h.drawSize = m;
    if (m < 1 || m > kMaxDrawSize || n < m || n > kMaxPositions) return h;
    const RowMask end = RowMask{1} << n;
    for (RowMask s = (RowMask{1} << m) - 1; s < end;) {
        int best = 0;
        for (RowMask r : rows) best = std::max(best, std::popcount(r & s));
        ++h.bestHits[best];
        const RowMask c = s & -s;
        const RowMask rr = s + c;
        s = (((rr ^ s) >> 2) / c) | rr;
    }
    return h;
}

namespace {

// Three bit planes hold a counter 0..7 per row.
class SlicedCounter {
public:
    // Transposes the rows: bit r % 64 of word r / 64 in position p's block says whether row r
    // holds p. Unused bits of the last word stay 0 and so never raise a best count.
    SlicedCounter(std::span<const RowMask> rows, int n, int m)
        : n_(n), m_(m), words_((rows.size() + 63) / 64) {
        member_.assign(static_cast<std::size_t>(n) * words_, 0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int p = 0; p < n; ++p)
                if (rows[r] >> p & 1) member_[p * words_ + r / 64] |= std::uint64_t{1} << (r % 64);
        // Level d holds the counters after d chosen positions; level 0 is all zero.
        levels_.assign(static_cast<std::size_t>(m) * 3 * words_, 0);
        hist_.drawSize = m;
    }

    // Without rows there are no words to count in, so all draws are booked under 0 hits at once.
    HitHistogram run() {
        if (words_ == 0) {
            hist_.bestHits[0] = binomial(n_, m_);
            return hist_;
        }
        descend(0, 0);
        return hist_;
    }

private:
    std::uint64_t* level(int d) { return &levels_[static_cast<std::size_t>(d) * 3 * words_]; }

    // Chooses positions in ascending order and stops at last to leave room for the rest: with n =
    // 26 and m = 6 the first choice ends at 20, leaving 21 to 25. Siblings overwrite level depth +
    // 1 but leave their shared level intact. The final position is not stored, only evaluated,
    // which is why m levels are enough.
    void descend(int depth, int from) {
        const int last = n_ - (m_ - depth);
        if (depth == m_ - 1) {
            const std::uint64_t* c = level(depth);
            for (int p = from; p <= last; ++p) ++hist_.bestHits[finalBest(c, p)];
            return;
        }
        for (int p = from; p <= last; ++p) {
            add(level(depth), &member_[p * words_], level(depth + 1));
            descend(depth + 1, p + 1);
        }
    }

    // Adds one membership bit to 64 counters at a time, with carries: 3 is 011, and adding 1
    // carries through two planes to 100. The top plane can use OR because counts stay at 6 or
    // below, so a carry never meets a bit already set there.
    void add(const std::uint64_t* in, const std::uint64_t* x, std::uint64_t* out) const {
        const std::uint64_t* c0 = in;
        const std::uint64_t* c1 = in + words_;
        const std::uint64_t* c2 = in + 2 * words_;
        std::uint64_t* o0 = out;
        std::uint64_t* o1 = out + words_;
        std::uint64_t* o2 = out + 2 * words_;
        for (std::size_t w = 0; w < words_; ++w) {
            const std::uint64_t k0 = c0[w] & x[w];
            const std::uint64_t k1 = c1[w] & k0;
            o0[w] = c0[w] ^ x[w];
            o1[w] = c1[w] ^ k0;
            o2[w] = c2[w] | k1;
        }
    }

    int finalBest(const std::uint64_t* in, int p) const {
        const std::uint64_t* x = &member_[p * words_];
        const std::uint64_t* c0 = in;
        const std::uint64_t* c1 = in + words_;
        const std::uint64_t* c2 = in + 2 * words_;
        std::uint64_t a6 = 0, a5 = 0, a4 = 0, a3 = 0, a2 = 0, a1 = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            const std::uint64_t k0 = c0[w] & x[w];
            const std::uint64_t s0 = c0[w] ^ x[w];
            const std::uint64_t s1 = c1[w] ^ k0;
            const std::uint64_t s2 = c2[w] | (c1[w] & k0);
            // Each accumulator notes whether any row shows its bit combination. A count of 5,
            // binary 101, sets a5, a4 and a1.
            a6 |= s2 & s1;
            a5 |= s2 & s0;
            a4 |= s2;
            a3 |= s1 & s0;
            a2 |= s1;
            a1 |= s0;
        }
        // Tested from the top, so a lower test only sees rows without a higher count.
        return a6 ? 6 : a5 ? 5 : a4 ? 4 : a3 ? 3 : a2 ? 2 : a1 ? 1 : 0;
    }

    int n_;
    int m_;
    std::size_t words_;
    std::vector<std::uint64_t> member_;
    std::vector<std::uint64_t> levels_;
    HitHistogram hist_;
};

}  // namespace

// Arguments out of range give an empty histogram, for which guaranteed() returns m.
HitHistogram bestHitHistogram(std::span<const RowMask> rows, int n, int m) {
    if (m < 1 || m > kMaxDrawSize || n < m || n > kMaxPositions) {
        HitHistogram h;
        h.drawSize = m;
        return h;
    }
    const RowMask valid = allPositions(n);
    std::vector<RowMask> clipped(rows.begin(), rows.end());
    for (auto& r : clipped) r &= valid;
    return SlicedCounter(clipped, n, m).run();
}

// g[0] belongs to m = 6 and g[3] to m = 3. Where n < m there are no draws and the entry is m
// itself.
std::array<int, 4> guaranteeProfile(std::span<const RowMask> rows, int n) {
    std::array<int, 4> g{};
    for (int i = 0; i < 4; ++i) g[i] = bestHitHistogram(rows, n, 6 - i).guaranteed();
    return g;
}

// 0 is also the result for an empty list, so it does not by itself prove a bad position. Positions
// {1,3} give binary 101.
RowMask maskFromPositions(std::span<const int> positions) {
    RowMask m = 0;
    for (int p : positions) {
        if (p < 1 || p > kMaxPositions) return 0;
        const RowMask bit = RowMask{1} << (p - 1);
        if (m & bit) return 0;
        m |= bit;
    }
    return m;
}

// The positions come back ascending and counted from 1.
std::vector<int> positionsFromMask(RowMask mask) {
    std::vector<int> out;
    for (; mask; mask &= mask - 1) out.push_back(std::countr_zero(mask) + 1);
    return out;
}

}  // namespace zw::systems
