// Writing rows: complete generation in combination order, distinct random rows with every
// allowed row equally likely, and the run with its dialogs.

#include "generator/generation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "generator/filters.h"
#include "generator/marks.h"
#include "generator/reference_methods.h"
#include "generator_fixture.h"
#include "support/fake_platform.h"

namespace zw {
namespace {

// Rows in the store are counted from 1, so the loop runs up to and including rowCount.
std::vector<std::vector<int>> storedRows(const CurrentGame& g, const RowStore& rows) {
    std::vector<std::vector<int>> out;
    for (int r = 1; r <= rows.rowCount; ++r) out.push_back(rowVector(g, rowAt(rows, r)));
    return out;
}

// Brings the reference rows into the same form as storedRows(), so that the two can be compared
// directly, order included.
std::vector<std::vector<int>> asVectors(const CurrentGame& g, const std::vector<RowValues>& v) {
    std::vector<std::vector<int>> out;
    for (const RowValues& r : v) out.push_back(rowVector(g, r));
    return out;
}

using Rows = std::vector<std::vector<int>>;

// The fixed seed makes a run repeatable, and the null progress function lets it go through without
// interruption.
int fill(const CurrentGame& g, const GeneratorState& s, RowStore& rows, int requested,
         unsigned seed = 1) {
    SeededRandom random(seed);
    return fillRows(g, s, rows, requested, random.fn(), nullptr);
}

TEST(CompleteGeneration, WorkedValues) {
    GeneratorState tips1to8;
    tips1to8.tipNumbers = range(1, 8);
    tips1to8.filters.evenClasses = classes({3});

    // Low numbers end at 24 in Lotto, so of 20..30 the six numbers 25..30 remain and form a single
    // row.
    GeneratorState noLow;
    noLow.tipNumbers = range(20, 30);
    noLow.filters.lowClasses = classes({0});

    // C(7, 6) = 7 number combinations times two Glückszahlen give 14 rows. The Glückszahl changes
    // fastest, as the first rows below show.
    GeneratorState swiss;
    swiss.tipNumbers = range(1, 7) | numbers({luckyCell(2), luckyCell(5)});

    // The bank star joins either 1 or 9. The pair is stored in ascending order, so the 4 comes
    // second in one row and first in the other.
    GeneratorState euro;
    euro.tipNumbers = range(1, 5);
    euro.bankExtras = extras({4});
    euro.tipExtras = extras({1, 9});

    // The two bank numbers and the four tips make exactly one row, in which the bank numbers are
    // sorted in among the tips.
    GeneratorState bank;
    bank.bankNumbers = numbers({3, 41});
    bank.tipNumbers = numbers({1, 2, 5, 6});

    struct Case {
        const char* what;
        GameId game;
        GeneratorState state;
        Rows first;  // the leading rows expected
        std::size_t count;
    } cases[] = {
        {"three even of 1..8",
         GameId::Lotto,
         tips1to8,
         {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 8}},
         16},
        {"no low number", GameId::Lotto, noLow, {{25, 26, 27, 28, 29, 30}}, 1},
        {"SwissLotto Glückszahlen 2 and 5",
         GameId::SwissLotto,
         swiss,
         {{1, 2, 3, 4, 5, 6, 2}, {1, 2, 3, 4, 5, 6, 5}, {1, 2, 3, 4, 5, 7, 2}},
         14},
        {"EuroMillionen bank star",
         GameId::EuroMillionen,
         euro,
         {{1, 2, 3, 4, 5, 1, 4}, {1, 2, 3, 4, 5, 4, 9}},
         2},
        {"bank numbers in normal form", GameId::Lotto, bank, {{1, 2, 3, 5, 6, 41}}, 1},
    };
    for (const Case& c : cases) {
        const CurrentGame g = deriveGame(c.game);
        RowStore rows;
        // The count is used as the request, since asking for every possible row is what selects
        // complete generation. A wrong count would send the test down the random path, hence the
        // assertion that stops it first.
        const std::int64_t possible = CountPossibleRows(g, c.state);
        ASSERT_EQ(possible, std::int64_t(c.count)) << c.what;
        EXPECT_EQ(fill(g, c.state, rows, int(possible)), int(c.count)) << c.what;
        const Rows got = storedRows(g, rows);
        // Must stop the test on a mismatch: the comparison below reads as many rows as the case
        // lists and would run past the end of a shorter result.
        ASSERT_EQ(got.size(), c.count) << c.what;
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), got.begin())) << c.what;
        EXPECT_EQ(got, asVectors(g, completeRowsByEnumeration(g, c.state))) << c.what;
        for (const auto& r : got) {
            // Starts from zeros because a row may have fewer values than RowValues has places; the
            // rest then stays 0.
            RowValues v{};
            std::copy(r.begin(), r.end(), v.begin());
            EXPECT_TRUE(RowPassesFilters(g, c.state.filters, v)) << c.what;
        }
    }
}

TEST(CompleteGeneration, EveryAllowedRowInCombinationOrderInEveryGame) {
    std::mt19937 rng(77);
    for (GameId id : kAllGames) {
        const CurrentGame g = deriveGame(id);
        for (int trial = 0; trial < 40; ++trial) {
            const GeneratorState s = randomMarks(g, rng, 13);
            const auto expected = completeRowsByEnumeration(g, s);
            // Without rows there is nothing to write, and more than the store holds cannot be
            // generated completely.
            if (expected.empty() || expected.size() > std::size_t(RowStore::maxRows)) continue;
            RowStore rows;
            fill(g, s, rows, int(expected.size()));
            EXPECT_EQ(storedRows(g, rows), asVectors(g, expected)) << "game " << id;
            // The place after the last row must still be empty, so nothing was written beyond the
            // count.
            EXPECT_EQ(rows.value(rows.rowCount + 1, 0), 0);
        }
    }
}

TEST(RandomGeneration, DistinctAllowedRowsInEveryGame) {
    std::mt19937 rng(4242);
    for (GameId id : kAllGames) {
        const CurrentGame g = deriveGame(id);
        for (int trial = 0; trial < 30; ++trial) {
            const GeneratorState s = randomMarks(g, rng, 14);
            const auto all = completeRowsByEnumeration(g, s);
            // One row fewer than possible is wanted at most, which takes at least two possible
            // rows.
            if (all.size() < 2) continue;
            const Rows allRows = asVectors(g, all);
            const std::set<std::vector<int>> allowed(allRows.begin(), allRows.end());
            // Staying below the full number keeps the run on the random path; asking for all would
            // give them in order.
            const int most = int(std::min<std::size_t>(all.size() - 1, RowStore::maxRows));
            // Between 0 and 39 rows below the most, but at least 1. Requests this close to the
            // full number make repeated rows likely if repeats were not prevented. With 16
            // possible rows and a remainder of 3, 12 are wanted.
            const int wanted = std::max(1, most - int(rng() % 40));
            RowStore rows;
            EXPECT_EQ(fill(g, s, rows, wanted, unsigned(trial)), wanted);
            const Rows got = storedRows(g, rows);
            const std::set<std::vector<int>> distinct(got.begin(), got.end());
            EXPECT_EQ(distinct.size(), got.size()) << "game " << id;
            for (const auto& r : got) EXPECT_TRUE(allowed.count(r)) << "game " << id;
        }
    }
}

TEST(RandomGeneration, OneFewerThanPossibleIsAShuffle) {
    GeneratorState s;
    s.tipNumbers = range(1, 8);
    s.filters.evenClasses = classes({3});
    const CurrentGame g = deriveGame(GameId::Lotto);
    RowStore rows;
    // Fifteen of the sixteen rows: nearly all, yet already random and not complete generation.
    fill(g, s, rows, 15, 99);
    Rows got = storedRows(g, rows);
    const Rows inOrder = asVectors(g, completeRowsByEnumeration(g, s));
    EXPECT_NE(got, Rows(inOrder.begin(), inOrder.begin() + 15));  // not in combination order
    // set_difference needs both lists sorted. The reference list is so already, since combination
    // order is ascending order.
    std::sort(got.begin(), got.end());
    Rows missing;
    std::set_difference(inOrder.begin(), inOrder.end(), got.begin(), got.end(),
                        std::back_inserter(missing));
    // Exactly one missing row also rules out repeats: a row written twice would leave at least two
    // others missing.
    EXPECT_EQ(missing.size(), 1u);
}

// Chi-square of observed counts against equal expectation.
double chiSquare(const std::map<std::vector<int>, int>& counts, std::size_t cells, int total) {
    // The expectation is the same for each cell, for instance 4000 runs over 16 rows give 250. A
    // cell that was not seen contributes (0 - 250)² / 250 = 250, which is why unseen cells add the
    // expectation itself.
    const double expected = double(total) / double(cells);
    double chi = 0;
    for (const auto& [row, n] : counts) chi += (n - expected) * (n - expected) / expected;
    chi += double(cells - counts.size()) * expected;  // cells never seen
    return chi;
}

// Both methods draw every allowed row equally likely: the first row of a run, and the row
// left out when all but one are wanted. 16 cells: chi-square with 15 degrees of freedom stays
// below 37.7 with probability 0.999 (the seeds are fixed, so the test is repeatable).
TEST(RandomGeneration, EveryAllowedRowIsEquallyLikelyWithBothMethods) {
    GeneratorState s;
    s.tipNumbers = range(1, 8);
    s.filters.evenClasses = classes({3});
    const CurrentGame g = deriveGame(GameId::Lotto);
    const Rows all = asVectors(g, completeRowsByEnumeration(g, s));
    ASSERT_EQ(all.size(), 16u);
    constexpr int kRuns = 4000;
    // 1 counts the row that was drawn, 15 the row that was left out. Either way a run adds one to
    // the tally, so the total stays kRuns as chiSquare() is told.
    for (int wanted : {1, 15}) {
        std::map<std::vector<int>, int> fast, plain;
        SeededRandom random(wanted);
        for (int run = 0; run < kRuns; ++run) {
            RowStore rows;
            fillRows(g, s, rows, wanted, random.fn(), nullptr);
            Rows got = storedRows(g, rows);
            // The reference draws rows and rejects unsuitable ones. Passing the same test shows
            // that the threshold is fair to a method known to be uniform.
            const auto slow = asVectors(g, randomRowsByRejection(g, s, wanted, random.fn()));
            if (wanted == 1) {
                ++fast[got[0]];
                ++plain[slow[0]];
            } else {
                // Sorting is needed for the binary search that finds the absent row; the order in
                // which the rows were drawn plays no part here.
                std::sort(got.begin(), got.end());
                Rows sortedSlow = slow;
                std::sort(sortedSlow.begin(), sortedSlow.end());
                for (const auto& row : all) {
                    if (!std::binary_search(got.begin(), got.end(), row)) ++fast[row];
                    if (!std::binary_search(sortedSlow.begin(), sortedSlow.end(), row))
                        ++plain[row];
                }
            }
        }
        EXPECT_LT(chiSquare(fast, all.size(), kRuns), 37.7) << wanted;
        EXPECT_LT(chiSquare(plain, all.size(), kRuns), 37.7) << wanted;
        EXPECT_EQ(fast.size(), all.size());
    }
}

// With many allowed rows the indices are drawn with a repeat check instead of a shuffle; the
// numbers, Euro numbers and filter classes must still come out in their true proportions.
TEST(RandomGeneration, LargePoolsKeepTheProportions) {
    GeneratorState s;
    s.tipNumbers = range(1, 50);
    s.tipExtras = extras({1, 2, 3});
    // One or two low numbers give 25 * 12650 + 300 * 2300 = 1006250 combinations, times three
    // pairs of Euro numbers 3018750 rows.
    s.filters.lowClasses = classes({1, 2});
    const CurrentGame g = deriveGame(GameId::EuroJackpot);
    const std::int64_t possible = CountPossibleRows(g, s);
    ASSERT_GT(possible, 1000000);
    RowStore rows;
    fill(g, s, rows, RowStore::maxRows, 5);
    ASSERT_EQ(rows.rowCount, RowStore::maxRows);
    // Expected share of rows with one low number among all allowed rows.
    const double oneLow =
        double(binomial(25, 1) * binomial(25, 4)) /
        double(binomial(25, 1) * binomial(25, 4) + binomial(25, 2) * binomial(25, 3));
    int withOneLow = 0;
    std::map<std::vector<int>, int> pairs;
    std::set<std::vector<int>> distinct;
    for (int r = 1; r <= rows.rowCount; ++r) {
        const RowValues v = rowAt(rows, r);
        withOneLow += lowCount(g, v) == 1;
        ++pairs[{v[5], v[6]}];
        distinct.insert(rowVector(g, v));
    }
    EXPECT_EQ(distinct.size(), std::size_t(rows.rowCount));
    const double n = rows.rowCount;
    // Standard deviation of a binomial count. The share is 316250 / 1006250, about 0.314; the
    // three Euro pairs multiply both parts alike and cancel out.
    const double sd = std::sqrt(n * oneLow * (1 - oneLow));
    EXPECT_LT(std::abs(withOneLow - n * oneLow), 4 * sd);
    // Three Euro numbers form C(3, 2) = 3 pairs, which should turn up about equally often.
    EXPECT_EQ(pairs.size(), 3u);
    EXPECT_LT(chiSquare(pairs, 3, rows.rowCount), 13.8);  // 2 degrees of freedom, p = 0.001
}

TEST(RandomGeneration, ProgressCanStopTheRunAtAnyRow) {
    GeneratorState s;
    s.tipNumbers = range(1, 20);
    const CurrentGame g = deriveGame(GameId::Lotto);
    SeededRandom random(3);
    RowStore rows;
    std::vector<int> reported;
    // The function is told how many rows are finished and returns false to stop. It is called for
    // 0 to 100, hence 101 reports and 100 rows.
    const int written = fillRows(g, s, rows, 500, random.fn(), [&](int r) {
        reported.push_back(r);
        return r != 100;  // cancelled while row 100 is being completed
    });
    EXPECT_EQ(written, 100);
    EXPECT_EQ(rows.rowCount, 100);
    EXPECT_EQ(reported.size(), 101u);
    EXPECT_EQ(rowAt(rows, 101), RowValues{});  // the row being completed is not left behind
    EXPECT_NE(rowAt(rows, 100), RowValues{});
}

TEST(RandomGeneration, NarrowFiltersNeedNoRetries) {
    // All odd and low: 12 odd low numbers in Lotto, C(12, 6) = 924 rows; 923 of them wanted.
    GeneratorState s;
    s.tipNumbers = range(1, 49);
    s.filters.evenClasses = classes({0});
    s.filters.lowClasses = classes({6});
    const CurrentGame g = deriveGame(GameId::Lotto);
    ASSERT_EQ(CountPossibleRows(g, s), 924);
    int draws = 0;
    RowStore rows;
    fillRows(
        g, s, rows, 923,
        [&](std::uint32_t n) {
            ++draws;
            return std::uint32_t(draws * 7919u % n);
        },
        nullptr);
    EXPECT_EQ(rows.rowCount, 923);
    // Drawing rows and rejecting those that fail the filters would need far more calls here; an
    // equal count shows that the allowed rows are addressed directly.
    EXPECT_EQ(draws, 923);  // one random draw per row
}

}  // namespace
}  // namespace zw
