#pragma once
// What the marks and filters allow: the count of possible rows, and every allowed row by its
// index in the order of the complete generation (tip combinations in lexicographic order, the
// Glückszahl or extra-number pair fastest). Random generation draws distinct indices, so every
// allowed row is equally likely and no row is drawn twice.

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "draws/game.h"
#include "generator/generator_state.h"
#include "rows/popularity.h"
#include "rows/row_store.h"

namespace zw {

// Uniform in [0, n), n > 0.
using RandomBelow = std::function<std::uint32_t(std::uint32_t)>;

// The last positions of a row that every main combination is written with: SwissLotto's
// Glückszahl (position 6), or the extra-number pair of the five-number games (positions 5, 6).
struct RowTail {
    std::uint8_t p5 = 0, p6 = 0;
};

struct RowPool {
    int mainCount = 6;
    std::vector<int> bank, tips;  // main numbers 1..highestNumber, ascending
    std::vector<RowTail> tails;   // one empty tail in the games without extra values
};

// Reads the marks of the current game. SwissLotto: every marked Glückszahl cell (bank or tip)
// ascending. Five-number games: without bank extra every pair of tip extras (lexicographic),
// with one the bank extra with each tip extra, with two that one pair.
RowPool makeRowPool(const CurrentGame& g, const GeneratorState& s);

// C(n, k), 0 outside 0 <= k <= n.
std::int64_t binomial(int n, int k);

// The exact number of distinct rows the marks and filters allow. The tips are split into the
// classes even/odd x low/high and the products of binomials over the allowed class
// combinations are added up, so it costs the same for 49 tips as for 7.
std::int64_t CountPossibleRows(const CurrentGame& g, const GeneratorState& s);

// The limit of "Beliebte meiden": the one set, else 0.45 times an average row where players'
// pick rates are published (the rows it keeps, 0.7 % of Lotto's, then return 0.62 € per 1 €
// under the model at a payout share of one half, more than halfway from a random row's 0.50 to
// the least tipped row's 0.71), else the average row (only rows forming a figure are then more
// popular).
double popularityLimitOf(const CurrentGame& g, const RowFilters& f);
// With "Beliebte meiden" on: whether the main numbers pass it.
bool PassesPopularity(const PopularityModel& m, const RowFilters& f, const RowValues& row);
// The rows the marks and every filter allow, the popularity filter included: counted by
// walking the tip combinations, a branch left as soon as its numbers' rates alone exceed the
// limit (a figure only adds to a row's popularity).
std::int64_t CountPopularityFiltered(const CurrentGame& g, const GeneratorState& s);

// The allowed rows, addressable by index.
class AllowedRows {
public:
    AllowedRows(const CurrentGame& g, const GeneratorState& s);
    std::int64_t size() const { return mainCombos_ * std::int64_t(pool_.tails.size()); }
    // Row `index` (0 <= index < size()) in normal form.
    RowValues row(std::int64_t index) const;

private:
    // Allowed ways to take r more tips from tips p.. when e even and l low numbers are placed.
    std::int64_t ways(int p, int r, int e, int l) const {
        return table_[((std::size_t(p) * 7 + r) * 7 + e) * 7 + l];
    }
    CurrentGame game_;
    RowPool pool_;
    RowFilters filters_;
    int free_ = 0;  // tip numbers per row
    int bankEven_ = 0, bankLow_ = 0;
    std::vector<std::int64_t> table_;
    std::int64_t mainCombos_ = 0;
};

// Hands out distinct indices 0..size-1 in uniformly random order, one at a time: a partial
// shuffle when most indices are wanted, else drawing again on a repeat (at most one in four
// is then taken, so repeats stay rare).
class DistinctIndexSampler {
public:
    DistinctIndexSampler(std::int64_t size, std::int64_t wanted, RandomBelow random);
    bool exhausted() const { return taken_ >= size_; }
    std::int64_t next();  // only while !exhausted()

private:
    std::int64_t size_, taken_ = 0;
    RandomBelow random_;
    std::vector<std::uint32_t> shuffled_;  // partial shuffle mode
    std::unordered_set<std::int64_t> seen_;
    bool shuffle_ = false;
};

}  // namespace zw
