/*
 * Checks the coverage and hit-count functions against hand-counted cases, known tables and slow
 * reference loops. Rows are bitmasks in which position p is bit p-1. Letter rows become masks
 * through mask and masks, while allSets lists the k-of-n masks that serve as reference sets or row
 * pools. uncoveredSets must return its sets in ascending mask order, the order allSets builds,
 * because results are compared as whole vectors. The random tests use fixed seeds, so a failing
 * case comes back on the next run.
 */
#include "systems/covering.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "systems/guarantee_tables.h"

namespace zw::systems {
namespace {

// The decoded row is dereferenced unchecked, so callers pass only capital letters; a repeated
// letter would give mask 0.
RowMask mask(const std::string& letters) {
    return maskFromPositions(*decodeLetterRow(letters));
}

std::vector<RowMask> masks(const std::vector<std::string>& rows) {
    std::vector<RowMask> out;
    for (const auto& r : rows) out.push_back(mask(r));
    return out;
}

// Walks all 2^n masks and keeps those with k bits, so the cost doubles with each position; the
// tests here stay at n = 20 or below.
std::vector<RowMask> allSets(int n, int k) {
    std::vector<RowMask> out;
    for (RowMask s = 0; s < (RowMask{1} << n); ++s)
        if (std::popcount(s) == k) out.push_back(s);
    return out;
}

// Table 243 exactly as first printed, with the misprinted row ACFGIJ.
const std::vector<std::string> kMisprinted243 = {
    "ABCDEF", "ABCDGH", "ABCDIJ", "ABCDKL", "ABEFGH", "ABEFIJ", "ABEFKL", "ABGHIJ", "ABGHKL",
    "ABIJKL", "ACEGIK", "ACEGJL", "ACEHIL", "ACFGIJ", "ACFHJK", "ADEGIL", "ADEHJK", "ADFGJK",
    "ADFHIK", "ADFHJL", "BCEGJK", "BCEHIK", "BCEHJL", "BCFGIK", "BCFGJL", "BCFHIL", "BDEGIK",
    "BDEGJL", "BDEHIL", "BDFGIL", "BDFHJK", "CDEFGH", "CDEFIJ", "CDEFKL", "CDGHIJ", "CDGHKL",
    "CDIJKL", "EFGHIJ", "EFGHKL", "EFIJKL", "GHIJKL"};

TEST(Uncovered, FindsExactlyTheHolesOfTheMisprintedTable) {
    const auto rows = masks(kMisprinted243);
    EXPECT_EQ(uncoveredCount(rows, 12, 4), 4u);
    EXPECT_EQ(uncoveredSets(rows, 12, 4),
              (std::vector<RowMask>{mask("ACFL"), mask("AFGL"), mask("AFIL"), mask("CGIL")}));
    auto fixed = rows;
    // All four holes lie inside ACFGIL, so changing the J of row 13 to L closes them together.
    fixed[13] = mask("ACFGIL");
    EXPECT_EQ(uncoveredCount(fixed, 12, 4), 0u);
    EXPECT_TRUE(uncoveredSets(fixed, 12, 4).empty());
}

TEST(Uncovered, CountsAgainstSmallCases) {
    struct Case {
        std::vector<RowMask> rows;
        int n, t;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {{}, 10, 3, 120},                                            // nothing covered
        {{mask("ABCDEF")}, 10, 3, 120 - 20},                         // one row covers C(6,3)
        {{mask("ABCDEF"), mask("ABCDEF")}, 10, 3, 100},              // a repeated row adds nothing
        {{mask("ABCDEF"), mask("DEFGHI")}, 9, 3, 84 - 20 - 20 + 1},  // DEF counted once
        {allSets(8, 6), 8, 5, 0},  // the full system covers everything
        {allSets(8, 6), 8, 6, 0},
        {{mask("ABCDE")}, 5, 5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(uncoveredCount(c.rows, c.n, c.t), c.expected);
}

TEST(Uncovered, AgreesWithPlainCheckOnRandomSystems) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 40; ++trial) {
        // n runs from 6 to 20, t from 2 to 5, and k is 5 or 6. t reaches 5 only in odd trials,
        // where k is 6, so a row is always longer than the sets it has to cover.
        const int n = 6 + trial % 15;
        const int t = 2 + trial % 4;
        const int k = std::min(n, 5 + trial % 2);
        const auto pool = allSets(n, k);
        std::vector<RowMask> rows;
        for (int i = 0; i < 3 + trial; ++i) rows.push_back(pool[rng() % pool.size()]);
        std::vector<RowMask> expected;
        for (RowMask s : allSets(n, t)) {
            bool in = false;
            for (RowMask r : rows) in |= (r & s) == s;
            if (!in) expected.push_back(s);
        }
        EXPECT_EQ(uncoveredSets(rows, n, t), expected) << "n=" << n << " t=" << t;
        EXPECT_EQ(uncoveredCount(rows, n, t), expected.size());
    }
}

TEST(HitHistogram, FastAgreesWithNaive) {
    std::mt19937 rng(11);
    // Row counts around and beyond one 64-bit word, position counts up to 26.
    const struct {
        int n, rows, k;
    } shapes[] = {{9, 12, 6},   {12, 63, 6}, {12, 64, 6}, {13, 65, 6},
                  {16, 130, 6}, {21, 21, 5}, {26, 40, 6}, {10, 200, 5}};
    for (const auto& s : shapes) {
        // Capping at 14 keeps allSets at 2^14 steps instead of 2^26 for the widest shape.
        const auto pool = allSets(std::min(s.n, 14), s.k);  // rows from the first positions
        std::vector<RowMask> rows;
        for (int i = 0; i < s.rows; ++i) {
            RowMask r = 0;
            while (std::popcount(r) < s.k) r |= RowMask{1} << (rng() % s.n);
            rows.push_back(i % 3 ? r : pool[rng() % pool.size()]);
        }
        for (int m = 1; m <= 6; ++m) {
            if (s.n > 20 && m < 6 && m != 3) continue;  // keep the naive side quick
            const auto fast = bestHitHistogram(rows, s.n, m);
            EXPECT_EQ(fast, bestHitHistogramNaive(rows, s.n, m))
                << s.n << " " << s.rows << " " << m;
            // Each m-set has exactly one best hit count, so the buckets must add up to C(n,m).
            EXPECT_EQ(fast.total(), binomial(s.n, m));
        }
    }
}

TEST(HitHistogram, GuaranteesOfKnownSystems) {
    // The full system on 8 positions: every 6 drawn are a row.
    const auto full = allSets(8, 6);
    const auto h = bestHitHistogram(full, 8, 6);
    EXPECT_EQ(h.bestHits[6], 28u);
    EXPECT_EQ(h.guaranteed(), 6);
    // The profile lists the certain hits for 6, 5, 4 and 3 drawn, in that order. Here every such
    // draw lies within some row, so all drawn numbers hit.
    EXPECT_EQ(guaranteeProfile(full, 8), (std::array<int, 4>{6, 5, 4, 3}));

    // Table 241 (every 4 of 10 positions in a row): 4 of 4, and 5 drawn give at least 4.
    const auto t241 = guaranteeTable(241);
    ASSERT_TRUE(t241);
    std::vector<RowMask> rows;
    for (const auto& r : t241->rows) rows.push_back(maskFromPositions(r));
    const auto p = guaranteeProfile(rows, 10);
    EXPECT_EQ(p[2], 4);
    EXPECT_GE(p[1], 4);

    // A single row over 12 positions: 6 drawn elsewhere give no hit.
    const std::vector<RowMask> one{mask("ABCDEF")};
    const auto h1 = bestHitHistogram(one, 12, 6);
    EXPECT_EQ(h1.bestHits[0], 1u);
    EXPECT_EQ(h1.bestHits[6], 1u);
    EXPECT_EQ(h1.bestHits[3], 400u);  // C(6,3) * C(6,3)
    // The guarantee is the lowest hit count that occurs; the one draw of G to L, with no hit,
    // pulls it down to 0.
    EXPECT_EQ(h1.guaranteed(), 0);
}

TEST(Masks, PositionsRoundTripAndRejectBadInput) {
    EXPECT_EQ(maskFromPositions(std::vector<int>{1, 2, 3, 4, 5, 6}), 0x3fu);
    EXPECT_EQ(positionsFromMask(maskFromPositions(std::vector<int>{26, 1, 13})),
              (std::vector<int>{1, 13, 26}));
    // Repeated or out-of-range positions give 0, a value that no row of at least one position can
    // have.
    EXPECT_EQ(maskFromPositions(std::vector<int>{1, 1}), 0u);
    EXPECT_EQ(maskFromPositions(std::vector<int>{0}), 0u);
    EXPECT_EQ(maskFromPositions(std::vector<int>{27}), 0u);
}

}  // namespace
}  // namespace zw::systems
