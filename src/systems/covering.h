// Brute-force checks of wheel systems: which t-sets of positions no row covers, and how many
// hits the best row is certain to have when m drawn numbers lie among the n chosen ones.
// Rows are bit masks over positions: bit p-1 stands for position p (n <= 26 fits 32 bits).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zw::systems {

using RowMask = std::uint32_t;

constexpr int kMaxPositions = 26;
constexpr int kMaxDrawSize = 6;

// Binomial coefficient for the small arguments used here (0 when k > n).
std::uint64_t binomial(int n, int k);

// Number of t-subsets of {1..n} that lie in no row. Rows may hold positions above n only if
// the caller made a mistake; such positions are ignored.
std::uint64_t uncoveredCount(std::span<const RowMask> rows, int n, int t);

// The uncovered t-sets themselves, ascending by mask, at most `limit` of them.
std::vector<RowMask> uncoveredSets(std::span<const RowMask> rows, int n, int t,
                                   std::size_t limit = SIZE_MAX);

// bestHits[h] = how many m-subsets of {1..n} have h as the largest hit count over all rows.
struct HitHistogram {
    int drawSize = 0;
    std::array<std::uint64_t, kMaxDrawSize + 1> bestHits{};

    // The fewest hits the best row is certain to have (m when there are no m-subsets).
    int guaranteed() const;
    std::uint64_t total() const;
    friend bool operator==(const HitHistogram&, const HitHistogram&) = default;
};

// Fast version: rows transposed into one bit set per position and counted bit-sliced, so a
// drawn set costs a few word operations per 64 rows; the sets are enumerated with shared
// prefixes. 1 <= m <= 6, m <= n <= 26.
HitHistogram bestHitHistogram(std::span<const RowMask> rows, int n, int m);

// Plain version (every set against every row); the reference for the fast one.
HitHistogram bestHitHistogramNaive(std::span<const RowMask> rows, int n, int m);

// The guarantee vector of a selection system: the certain hits for m = 6, 5, 4, 3 drawn
// numbers among the n chosen ones.
std::array<int, 4> guaranteeProfile(std::span<const RowMask> rows, int n);

// Row mask from positions 1..26; returns 0 if a position is out of range or repeated.
RowMask maskFromPositions(std::span<const int> positions);
std::vector<int> positionsFromMask(RowMask mask);

}  // namespace zw::systems
