/*
 * Finds the m-sets that a set of rows leaves uncovered, and converts between masks, letters and
 * position lists. The fast check first marks the t-sets lying inside rows in a bitmap indexed by
 * designRank, then walks the m-sets depth-first against that bitmap; counting and listing share
 * this walk and differ just in the callback. The plain count compares m-sets with rows directly
 * and shares no marking or pruning with it, so the two can be held against each other. The hole
 * functions and the lower bound test the spec with validDesign before using it.
 */
#include "systems/lotto_design.h"

#include <algorithm>
#include <array>
#include <bit>

namespace zw::systems {

namespace {

// Depth-first over the m-sets in lexicographic order. A prefix that holds a t-set lying in some
// row is covered with all its completions, so the walk leaves it at once.
class HoleWalk {
public:
    // Ranks of t-sets below position n run from 0 to C(n, t) - 1, one bit apiece: n = 12, t = 3
    // gives 220 bits in 4 words. Masking a row with `all` keeps stray higher positions from
    // producing a rank past the end.
    HoleWalk(std::span<const DesignMask> rows, const DesignSpec& d) : d_(d) {
        marked_.assign((designChoose(d.n, d.t) + 63) / 64, 0);
        const DesignMask all = designAll(d.n);
        for (DesignMask row : rows)
            forEachSubset(row & all, d.t, [&](DesignMask s) {
                const auto r = designRank(s);
                marked_[r / 64] |= std::uint64_t{1} << (r % 64);
            });
    }

    template <class F>
    void run(F&& onHole) {
        stop_ = false;
        descend(0, 0, 0, onHole);
    }
    void stop() { stop_ = true; }

private:
    bool marked(DesignMask s) const {
        const auto r = designRank(s);
        return (marked_[r / 64] >> (r % 64)) & 1;
    }

    // True when a t-set inside `prefix` that contains `added` lies in some row.
    bool coveredBy(DesignMask prefix, DesignMask added) const {
        // Only t-sets containing `added` are looked up; those without it lay in the shorter prefix
        // and were tested there.
        bool hit = false;
        forEachSubset(prefix & ~added, d_.t - 1, [&](DesignMask s) {
            if (!hit && marked(s | added)) hit = true;
        });
        return hit;
    }

    template <class F>
    void descend(DesignMask prefix, int size, int from, F& onHole) {
        if (stop_) return;
        if (size == d_.m) {
            onHole(prefix);
            return;
        }
        // The upper limit leaves enough positions to finish the set: with n = 5, m = 3 and an
        // empty prefix, p stops at 2.
        for (int p = from; p <= d_.n - (d_.m - size) && !stop_; ++p) {
            const DesignMask bit = DesignMask{1} << p;
            if (size + 1 >= d_.t && coveredBy(prefix | bit, bit)) continue;
            descend(prefix | bit, size + 1, p + 1, onHole);
        }
    }

    // Held by reference, so the spec must outlive the walk.
    const DesignSpec& d_;
    std::vector<std::uint64_t> marked_;
    bool stop_ = false;
};

}  // namespace

bool validDesign(const DesignSpec& d) {
    return d.t >= 1 && d.t <= d.m && d.m <= d.n && d.t <= d.k && d.k <= d.n && d.k <= 8 &&
           d.m <= 8 && d.n <= kMaxDesignPositions;
}

std::uint64_t designChoose(int n, int k) {
    if (k < 0 || n < 0 || k > n || n > kMaxDesignPositions) return 0;
    return kDesignBinomials.c[n][k];
}

DesignMask designAll(int n) {
    // Shifting a 64-bit value by 64 is undefined, hence the separate case.
    return n >= 64 ? ~DesignMask{0} : (DesignMask{1} << n) - 1;
}

// A result of 0 proves coverage only for a spec that validDesign accepts.
std::uint64_t designHoleCount(std::span<const DesignMask> rows, const DesignSpec& d) {
    if (!validDesign(d)) return 0;
    HoleWalk walk(rows, d);
    std::uint64_t count = 0;
    walk.run([&](DesignMask) { ++count; });
    return count;
}

std::vector<DesignMask> designHoles(std::span<const DesignMask> rows, const DesignSpec& d,
                                    std::size_t limit) {
    std::vector<DesignMask> out;
    if (!validDesign(d) || limit == 0) return out;
    HoleWalk walk(rows, d);
    walk.run([&](DesignMask s) {
        out.push_back(s);
        if (out.size() >= limit) walk.stop();
    });
    return out;
}

std::uint64_t designHoleCountPlain(std::span<const DesignMask> rows, const DesignSpec& d) {
    if (!validDesign(d)) return 0;
    std::uint64_t count = 0;
    forEachSubset(designAll(d.n), d.m, [&](DesignMask s) {
        bool met = false;
        for (DesignMask row : rows) met = met || std::popcount(row & s) >= d.t;
        count += !met;
    });
    return count;
}

int designLowerBound(const DesignSpec& d) {
    if (!validDesign(d)) return 0;
    if (d.m == d.t) {
        // Schönheim: ceil(n/k * ceil((n-1)/(k-1) * ... ceil((n-t+1)/(k-t+1)))).
        std::uint64_t b = 1;
        // Works from the innermost ceiling outwards. For n = 12, k = 6, t = 3, b goes 1, 3, 7, 14.
        for (int i = d.t - 1; i >= 0; --i)
            b = (std::uint64_t(d.n - i) * b + (d.k - i) - 1) / (d.k - i);
        return int(std::min<std::uint64_t>(b, 1u << 30));
    }
    // One row meets every m-set in t positions when even the m-sets furthest from it do.
    return d.m - (d.n - d.k) >= d.t ? 1 : 2;
}

std::string designLetters(DesignMask mask) {
    std::string s;
    for (; mask; mask &= mask - 1) {
        const int p = std::countr_zero(mask);
        s.push_back(p < 26 ? char('A' + p) : char('a' + p - 26));
    }
    return s;
}

std::vector<int> designPositions(DesignMask mask) {
    std::vector<int> out;
    for (; mask; mask &= mask - 1) out.push_back(std::countr_zero(mask) + 1);
    return out;
}

DesignMask designMask(std::span<const int> positions) {
    DesignMask m = 0;
    for (int p : positions) {
        // An empty list gives 0 too, so 0 alone does not tell a bad list from an empty one.
        if (p < 1 || p > 64) return 0;
        const DesignMask bit = DesignMask{1} << (p - 1);
        if (m & bit) return 0;
        m |= bit;
    }
    return m;
}

}  // namespace zw::systems
