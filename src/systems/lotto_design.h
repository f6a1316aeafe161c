// Wheel systems of any guarantee: k-sets ("rows") over n positions such that whenever m of the
// drawn numbers lie among the n, some row holds at least t of them ("t if m"). With m = t this
// is the covering design C(n, k, t) of the guarantee tables. Rows are bit masks: bit p-1 stands
// for position p, so up to 64 positions fit.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zw::systems {

using DesignMask = std::uint64_t;

// The largest n the search and the checks take: C(40, 6) m-sets still fit a few MiB of counts.
constexpr int kMaxDesignPositions = 40;

struct DesignSpec {
    int n = 0;  // positions
    int k = 6;  // positions per row
    int t = 2;  // hits promised ...
    int m = 2;  // ... when this many drawn numbers lie among the n
    friend bool operator==(const DesignSpec&, const DesignSpec&) = default;
};

// C(n, k) for n, k <= kMaxDesignPositions, worked out when the program is built.
struct DesignBinomials {
    std::uint64_t c[kMaxDesignPositions + 1][kMaxDesignPositions + 1] = {};
    constexpr DesignBinomials() {
        for (int n = 0; n <= kMaxDesignPositions; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};
inline constexpr DesignBinomials kDesignBinomials{};

// The colex rank of a set among the sets of its size: sum over its members y_1 < y_2 < ...
// (0-based) of C(y_i, i).
inline std::uint64_t designRank(DesignMask s) {
    std::uint64_t r = 0;
    for (int i = 1; s; s &= s - 1, ++i) r += kDesignBinomials.c[std::countr_zero(s)][i];
    return r;
}

// The next larger mask with as many bits (Gosper's step): from (1 << k) - 1 on, every k-set
// in the order of its mask.
inline DesignMask nextOfSameSize(DesignMask s) {
    const DesignMask c = s & -s;
    const DesignMask r = s + c;
    return (((r ^ s) >> 2) / c) | r;
}

// 1 <= t <= m <= n, t <= k <= n, n <= kMaxDesignPositions.
bool validDesign(const DesignSpec& d);

std::uint64_t designChoose(int n, int k);
DesignMask designAll(int n);

// The m-sets no row meets in t or more positions, ascending in lexicographic order of their
// positions, at most `limit` of them; and their count. Fast: the t-sets inside rows are
// marked once, and an m-set is given up as soon as a prefix of it holds a marked t-set.
std::uint64_t designHoleCount(std::span<const DesignMask> rows, const DesignSpec& d);
std::vector<DesignMask> designHoles(std::span<const DesignMask> rows, const DesignSpec& d,
                                    std::size_t limit = SIZE_MAX);

// Plain check: every m-set against every row. The reference for the fast one.
std::uint64_t designHoleCountPlain(std::span<const DesignMask> rows, const DesignSpec& d);

// A lower bound on the rows of any such system: the Schönheim bound when m = t; otherwise 1
// when one row meets every m-set in t positions, else 2.
int designLowerBound(const DesignSpec& d);

// Letter code of a row or a set: "A" = position 1 .. "Z" = 26, then "a" = 27 .. "n" = 40.
std::string designLetters(DesignMask mask);
std::vector<int> designPositions(DesignMask mask);
DesignMask designMask(std::span<const int> positions);  // 0 on a repeat or a position off 1..64

// Calls f(subset) for every `size`-subset of the set bits of `from`, in colex order of the
// index vectors.
template <class F>
void forEachSubset(DesignMask from, int size, F&& f) {
    int pos[64], count = 0;
    for (DesignMask m = from; m; m &= m - 1) pos[count++] = std::countr_zero(m);
    if (size > count || size < 0) return;
    int idx[65];
    for (int i = 0; i < size; ++i) idx[i] = i;
    for (;;) {
        DesignMask s = 0;
        for (int i = 0; i < size; ++i) s |= DesignMask{1} << pos[idx[i]];
        f(s);
        int i = size - 1;
        while (i >= 0 && idx[i] == count - size + i) --i;
        if (i < 0) return;
        ++idx[i];
        for (int j = i + 1; j < size; ++j) idx[j] = idx[j - 1] + 1;
    }
}

}  // namespace zw::systems
