// Wheel systems of any guarantee "t if m": the exact check against brute force, the search's
// counts against a recount, and the builder's promises (proven systems, the row limit and its
// holes, cancel, the starts it takes).

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <random>

#include "systems/cover_search.h"
#include "systems/guarantee_builder.h"
#include "systems/guarantee_tables.h"
#include "systems/lotto_design.h"

namespace zw::systems {
namespace {

// Every m-set in lexicographic order of its positions, as the player reads the letter code.
std::vector<DesignMask> allSets(int n, int m) {
    std::vector<DesignMask> out;
    std::vector<int> idx(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) idx[std::size_t(i)] = i;
    for (;;) {
        DesignMask s = 0;
        for (int i : idx) s |= DesignMask{1} << i;
        out.push_back(s);
        int i = m - 1;
        while (i >= 0 && idx[std::size_t(i)] == n - m + i) --i;
        if (i < 0) return out;
        ++idx[std::size_t(i)];
        for (int j = i + 1; j < m; ++j) idx[std::size_t(j)] = idx[std::size_t(j - 1)] + 1;
    }
}

std::vector<DesignMask> bruteHoles(const std::vector<DesignMask>& rows, const DesignSpec& d) {
    std::vector<DesignMask> out;
    for (DesignMask s : allSets(d.n, d.m)) {
        bool met = false;
        for (DesignMask r : rows) met = met || std::popcount(r & s) >= d.t;
        if (!met) out.push_back(s);
    }
    return out;
}

std::vector<DesignMask> randomRows(std::mt19937_64& rng, int n, int k, int count) {
    std::vector<DesignMask> rows;
    for (int i = 0; i < count; ++i) {
        DesignMask r = 0;
        while (std::popcount(r) < k)
            r |= DesignMask{1} << std::uniform_int_distribution<int>(0, n - 1)(rng);
        rows.push_back(r);
    }
    return rows;
}

const DesignSpec kSpecs[] = {{7, 6, 2, 2},  {9, 6, 3, 4},  {10, 5, 2, 5}, {11, 6, 3, 6},
                             {12, 6, 4, 5}, {12, 5, 3, 3}, {13, 6, 2, 6}, {10, 6, 5, 6}};

TEST(LottoDesign, HolesAreExactlyThoseOfBruteForce) {
    std::mt19937_64 rng(5);
    for (const DesignSpec& d : kSpecs) {
        for (int count : {0, 1, 3, 8, 20}) {
            SCOPED_TRACE(::testing::Message() << d.n << " " << d.k << " " << d.t << " if " << d.m
                                              << ", " << count << " rows");
            const auto rows = randomRows(rng, d.n, d.k, count);
            const auto expected = bruteHoles(rows, d);
            EXPECT_EQ(designHoles(rows, d), expected);
            EXPECT_EQ(designHoleCount(rows, d), expected.size());
            EXPECT_EQ(designHoleCountPlain(rows, d), expected.size());
            // The first few only, in the same order.
            const auto first = designHoles(rows, d, 3);
            EXPECT_EQ(first, std::vector<DesignMask>(
                                 expected.begin(),
                                 expected.begin() + std::min<std::size_t>(3, expected.size())));
        }
    }
}

TEST(LottoDesign, LetterCodeAndBounds) {
    EXPECT_EQ(designLetters(designMask(std::vector<int>{1, 2, 26, 27, 36})), "ABZaj");
    EXPECT_EQ(designMask(std::vector<int>{3, 3}), 0u);
    // Steiner systems meet the Schönheim bound, every shipped table keeps at or above it.
    EXPECT_EQ(designLowerBound({12, 6, 5, 5}), 132);
    EXPECT_EQ(designLowerBound({17, 5, 3, 3}), 68);
    EXPECT_EQ(designLowerBound({11, 5, 4, 4}), 66);
    EXPECT_EQ(designLowerBound({7, 6, 2, 2}), 3);
    for (const auto& info : guaranteeCatalogue()) {
        const DesignSpec d{info.numberCount, info.rowLength, info.level, info.level};
        EXPECT_LE(designLowerBound(d), info.rowCount) << info.commandId;
        EXPECT_EQ(designHoleCount(shippedGuaranteeRows(d.n, d.k, d.t), d), 0u) << info.commandId;
    }
    // One row of 6 meets every 6 of 8 numbers in at least 4 of them.
    EXPECT_EQ(designLowerBound({8, 6, 4, 6}), 1);
    EXPECT_EQ(designLowerBound({9, 6, 4, 6}), 2);
}

// The counts the search keeps move by move equal a count from scratch, also after rows went.
TEST(CoverSearch, CountsAfterMovesEqualARecount) {
    for (const DesignSpec& d : kSpecs) {
        SCOPED_TRACE(::testing::Message() << d.n << " " << d.k << " " << d.t << " if " << d.m);
        CoverSearch s(d, {}, 11);
        std::mt19937_64 rng(3);
        s.load(randomRows(rng, d.n, d.k, 12));
        const std::atomic<bool> stop{false};
        std::uint64_t moves = 0;
        for (int round = 0; round < 4; ++round) {
            s.shake(200);
            s.anneal(std::chrono::steady_clock::now() + std::chrono::milliseconds(5), stop, moves);
            if (round == 2) s.dropWeakestRow();
            const auto& rows = s.rows();
            const auto sets = allSets(d.n, d.m);
            ASSERT_EQ(s.coverCounts().size(), sets.size());
            std::size_t open = 0;
            for (std::size_t i = 0; i < sets.size(); ++i) {
                // allSets is lexicographic; the counts are by colex rank.
                std::uint64_t rank = 0;
                int j = 1;
                for (DesignMask m = sets[i]; m; m &= m - 1, ++j)
                    rank += designChoose(std::countr_zero(m), j);
                int met = 0;
                for (DesignMask r : rows) met += std::popcount(r & sets[i]) >= d.t;
                ASSERT_EQ(s.coverCounts()[rank], met) << designLetters(sets[i]);
                open += met == 0;
            }
            EXPECT_EQ(s.uncoveredCount(), open);
            EXPECT_EQ(designHoleCount(rows, d), open);
        }
    }
}

TEST(GuaranteeBuilder, OffersOnlyProvenSystemsAndStopsAtTheBound) {
    for (const DesignSpec& d : {DesignSpec{7, 6, 2, 2}, DesignSpec{10, 6, 3, 3},
                                DesignSpec{12, 6, 3, 5}, DesignSpec{9, 5, 2, 4}}) {
        SCOPED_TRACE(::testing::Message() << d.n << " " << d.k << " " << d.t << " if " << d.m);
        GuaranteeBuildOptions o;
        o.seconds = 2;
        o.threads = 2;
        const auto r = buildGuaranteeSystem(d, o);
        ASSERT_TRUE(r.complete);
        EXPECT_TRUE(bruteHoles(r.rows, d).empty());
        EXPECT_GE(int(r.rows.size()), designLowerBound(d));
        for (DesignMask row : r.rows) EXPECT_EQ(std::popcount(row), d.k);
        EXPECT_EQ(r.completeRows, int(r.rows.size()));
    }
    // C(7, 6, 2) has 3 rows: the bound, reached long before the time is up.
    GuaranteeBuildOptions o;
    o.seconds = 600;
    const auto start = std::chrono::steady_clock::now();
    const auto r = buildGuaranteeSystem({7, 6, 2, 2}, o);
    EXPECT_EQ(r.rows.size(), 3u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(300));
}

// A shipped table of the same n and t serves any m >= t; a row limit it meets ends at once.
TEST(GuaranteeBuilder, TakesTheShippedTableAndStopsWithinTheRowLimit) {
    GuaranteeBuildOptions o;
    o.seconds = 600;
    o.maxRows = 41;
    const auto r = buildGuaranteeSystem({12, 6, 4, 5}, o);
    ASSERT_TRUE(r.complete);
    EXPECT_LE(r.rows.size(), 41u);
    EXPECT_NE(r.start.find("mitgelieferte 4er-Garantie mit 12 Zahlen (41 Reihen)"),
              std::string::npos)
        << r.start;
}

// Too few rows: the best partial system at the limit, and its holes are exactly the open sets.
TEST(GuaranteeBuilder, ARowLimitTooSmallLeavesHolesThatAreReportedExactly) {
    const DesignSpec d{10, 6, 3, 3};  // C(10, 6, 3) needs 10 rows, the bound says 7
    GuaranteeBuildOptions o;
    o.seconds = 1;
    o.threads = 1;
    o.maxRows = 5;
    const auto r = buildGuaranteeSystem(d, o);
    EXPECT_FALSE(r.complete);
    ASSERT_EQ(r.rows.size(), 5u);
    const auto holes = bruteHoles(r.rows, d);
    EXPECT_FALSE(holes.empty());
    EXPECT_EQ(r.uncovered, holes.size());
    EXPECT_EQ(designHoles(r.rows, d), holes);
    EXPECT_GE(r.completeRows, 10);  // the greedy start, before the rows went
}

TEST(GuaranteeBuilder, CancelKeepsTheBestCompleteSystem) {
    const DesignSpec d{16, 6, 4, 4};  // no shipped table; far from its bound in any time
    GuaranteeBuildOptions o;
    o.seconds = 600;
    o.threads = 2;
    int seen = 0;
    const auto r = buildGuaranteeSystem(d, o, [&](const GuaranteeBuildState& s) {
        seen = s.bestComplete;
        return s.bestComplete == 0;
    });
    EXPECT_TRUE(r.cancelled);
    ASSERT_TRUE(r.complete);
    EXPECT_GT(seen, 0);
    EXPECT_LE(int(r.rows.size()), seen);
    EXPECT_EQ(designHoleCountPlain(r.rows, d), 0u);
}

TEST(GuaranteeBuilder, PigeonholeStartsAreComplete) {
    const std::atomic<bool> stop{false};
    for (const DesignSpec& d : {DesignSpec{20, 6, 3, 6}, DesignSpec{16, 6, 2, 5},
                                DesignSpec{25, 5, 3, 5}, DesignSpec{9, 6, 2, 6}}) {
        SCOPED_TRACE(::testing::Message() << d.n << " " << d.k << " " << d.t << " if " << d.m);
        const auto rows = pigeonholeStart(d, 1, stop, 1);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(designHoleCountPlain(rows, d), 0u);
        for (DesignMask row : rows) EXPECT_EQ(std::popcount(row), d.k);
    }
    EXPECT_TRUE(pigeonholeStart({20, 6, 4, 5}, 1, stop, 1).empty());  // one group: no gain
}

}  // namespace
}  // namespace zw::systems
