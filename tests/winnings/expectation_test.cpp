// What rows are worth: the published odds of one Lotto row, the counting of all rows together
// against every draw one by one, a large row set against random draws, and the theses of a
// system.

#include "winnings/expectation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

#include "platform/files.h"
#include "platform/text.h"

namespace zw {
namespace {

QuotaSettings shippedQuotas() {
    QuotaSettings q;
    EXPECT_TRUE(
        decodeQuotaFile(readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Par").value(), q));
    return q;
}

systems::SystemTable tableOf(int n, const std::vector<systems::PositionRow>& rows) {
    systems::SystemTable s;
    s.kind = systems::SystemKind::Loaded;
    s.numberCount = n;
    s.rowLength = 6;
    s.rows = rows;
    return s;
}

Expectation fast(const CurrentGame& g, const QuotaSettings& q, const systems::SystemTable& s,
                 int tickets, bool system = false) {
    const auto patterns = systems::hitPatterns(s);
    return expectationOf(g, q, s.numberCount, s.systemRowCount(), tickets, &*patterns, "", system);
}

// The theses' chances add up to one and their payouts to the expected payout.
void expectThesesAddUp(const Expectation& e) {
    double p = 0, payout = 0;
    for (const ThesisExpectation& t : e.theses) {
        p += t.probability;
        payout += t.probability * t.expectedPayout;
    }
    EXPECT_NEAR(p, 1, 1e-12);
    EXPECT_NEAR(payout, e.expectedPayout, 1e-9);
}

TEST(Expectation, OneLottoRowHasThePublishedOdds) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    const Expectation e = fast(g, shippedQuotas(), tableOf(6, {{1, 2, 3, 4, 5, 6}}), 1);
    // The odds of the classes as Lotto publishes them, 1 : x.
    const std::map<std::string, double> odds{{"6+S", 139838160}, {"6", 15537573}, {"5+S", 542008},
                                             {"5", 60223},       {"4+S", 10324},  {"4", 1147},
                                             {"3+S", 567},       {"3", 63},       {"2+S", 76}};
    ASSERT_EQ(e.classes.size(), odds.size());
    for (const ClassExpectation& c : e.classes) {
        EXPECT_NEAR(1 / c.atLeastOne, odds.at(c.label), odds.at(c.label) * 0.01) << c.label;
        EXPECT_DOUBLE_EQ(c.atLeastOne, c.expectedRows) << c.label;  // one row: the same
    }
    EXPECT_NEAR(1 / e.anyWin, 31.4, 0.05);
    // The shipped quotas pay 0,53 € per row on average: 44 % of the 1,20 € a row costs, 31 %
    // with the ticket charge of 0,50 €.
    EXPECT_NEAR(e.expectedPayout, 0.534, 0.001);
    EXPECT_DOUBLE_EQ(e.stake, 1.70);
    EXPECT_NEAR(e.returnPerUnit, 0.534 / 1.70, 0.001);
    // Every win pays at least the 1,70 € of the row and its ticket (the least is 2+S, 6 €).
    EXPECT_NEAR(e.stakeBack, e.anyWin, 1e-12);
}

TEST(Expectation, AllRowsTogetherAsEveryDrawOneByOne) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    QuotaSettings q = shippedQuotas();
    q.quota[8][4] = 50;  // 2+S at 5 €: alone it does not pay back the 5,30 € of four rows
    // Rows that share numbers (the chances of "at least one" are not the sum).
    const std::vector<systems::PositionRow> rows{
        {1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 9}, {1, 5, 9, 13, 17, 21}};
    std::vector<RowValues> values;
    for (const auto& r : rows) values.push_back({r[0], r[1], r[2], r[3], r[4], r[5], 0});
    const Expectation plain = expectationPlain(g, q, values, 1);
    // The same rows over the 12 numbers they use, positions in the order of the numbers.
    std::vector<systems::PositionRow> positions = rows;
    for (auto& r : positions)
        for (auto& v : r) v = std::uint8_t(v <= 9 ? v : 10 + (v - 13) / 4);
    const Expectation e = fast(g, q, tableOf(12, positions), 1);
    ASSERT_EQ(e.classes.size(), plain.classes.size());
    for (std::size_t i = 0; i < e.classes.size(); ++i) {
        SCOPED_TRACE(e.classes[i].label);
        // The plain sum adds 28 million small terms: equal up to their rounding.
        EXPECT_NEAR(e.classes[i].atLeastOne, plain.classes[i].atLeastOne,
                    1e-9 * plain.classes[i].atLeastOne);
        EXPECT_NEAR(e.classes[i].expectedRows, plain.classes[i].expectedRows,
                    1e-9 * plain.classes[i].expectedRows);
    }
    EXPECT_NEAR(e.anyWin, plain.anyWin, 1e-9 * plain.anyWin);
    EXPECT_NEAR(e.stakeBack, plain.stakeBack, 1e-9 * plain.stakeBack);
    EXPECT_NEAR(e.expectedPayout, plain.expectedPayout, 1e-9 * plain.expectedPayout);
    EXPECT_LT(e.anyWin, 4 * (1 / 31.4));  // shared numbers: less than four single rows
    EXPECT_LT(e.stakeBack, e.anyWin - 0.01);
}

TEST(Expectation, ManyRowsAgreeWithRandomDraws) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    const QuotaSettings q = shippedQuotas();
    std::mt19937 rng(4);
    std::vector<systems::PositionRow> rows;
    std::vector<int> pool(49);
    for (int r = 0; r < 2000; ++r) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        systems::PositionRow row{};
        for (int i = 0; i < 6; ++i) row[std::size_t(i)] = std::uint8_t(pool[std::size_t(i)]);
        rows.push_back(row);
    }
    const Expectation e = fast(g, q, tableOf(49, rows), 167);
    // Random draws with the Superzahl of the ticket hit in one of ten; a win by its hits.
    std::map<std::string, double> amount;
    for (const ClassExpectation& c : e.classes) amount[c.label] = c.amount;
    const double pays[2][7] = {
        {0, 0, 0, amount["3"], amount["4"], amount["5"], amount["6"]},
        {0, 0, amount["2+S"], amount["3+S"], amount["4+S"], amount["5+S"], amount["6+S"]}};
    std::vector<std::uint64_t> masks;
    for (const auto& r : rows) {
        std::uint64_t m = 0;
        for (auto v : r) m |= std::uint64_t{1} << v;
        masks.push_back(m);
    }
    const int trials = 20000;
    int any = 0, back = 0;
    for (int t = 0; t < trials; ++t) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        std::uint64_t draw = 0;
        for (int i = 0; i < 6; ++i) draw |= std::uint64_t{1} << pool[std::size_t(i)];
        const int sz = rng() % 10 == 0;
        double payout = 0;
        for (std::uint64_t m : masks) payout += pays[sz][std::popcount(m & draw)];
        any += payout > 0;
        back += payout >= e.stake;
    }
    auto near = [&](double p, int hits) {
        const double se = std::sqrt(p * (1 - p) / trials);
        EXPECT_NEAR(double(hits) / trials, p, 5 * se + 1e-9);
    };
    near(e.anyWin, any);
    near(e.stakeBack, back);
    EXPECT_GT(e.anyWin, 0.99);  // 2000 rows: nearly always some win
}

TEST(Expectation, TheThesesOfASystemAddUp) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    const QuotaSettings q = shippedQuotas();
    // The full system of 8 numbers: all 28 rows of six.
    std::vector<systems::PositionRow> rows;
    for (const auto& r : systems::FullRows(8, 6)) rows.push_back(r);
    const Expectation e = fast(g, q, tableOf(8, rows), 3, true);
    ASSERT_EQ(e.theses.size(), 7u);  // k = 6..0
    expectThesesAddUp(e);
    // Thesis 6: one row with 6, 12 with 5 and 15 with 4 right.
    const double six =
        0.1 * (10000000 + 12 * 10000 + 15 * 190) + 0.9 * (600000 + 12 * 3500 + 15 * 45);
    EXPECT_NEAR(e.theses[0].expectedPayout, six, 1e-6);
    EXPECT_EQ(e.theses[6].expectedPayout, 0);
}

// Fast and plain agree on every field; `joint` whether the fast one had all rows together.
void expectSame(const Expectation& fast, const Expectation& plain, bool joint) {
    ASSERT_EQ(fast.classes.size(), plain.classes.size());
    EXPECT_EQ(fast.joint, joint);
    auto near = [](double a, double b) { EXPECT_NEAR(a, b, 1e-9 * std::max(b, 1e-300)); };
    for (std::size_t i = 0; i < fast.classes.size(); ++i) {
        SCOPED_TRACE(fast.classes[i].label);
        near(fast.classes[i].expectedRows, plain.classes[i].expectedRows);
        if (joint) near(fast.classes[i].atLeastOne, plain.classes[i].atLeastOne);
    }
    near(fast.expectedPayout, plain.expectedPayout);
    if (joint) {
        near(fast.anyWin, plain.anyWin);
        near(fast.stakeBack, plain.stakeBack);
    }
}

// Rows of a five-number game, and the store that holds them.
RowStore storeOf(const CurrentGame& g, const std::vector<RowValues>& rows) {
    RowStore s;
    for (const RowValues& r : rows) putRow(s, ++s.rowCount, r);
    (void)g;
    return s;
}

TEST(Expectation, TheOtherGamesAgainstEveryDrawAndExtra) {
    QuotaSettings q = shippedQuotas();
    struct Case {
        GameId game;
        const char* quotaFile;
        std::vector<RowValues> rows;
        bool joint;
    } cases[] = {
        // The same two extras on every row: one hit with both pays, so the single hits count.
        {GameId::EuroJackpot,
         "EuroJack.Par",
         {{1, 2, 3, 4, 5, 3, 7}, {3, 4, 5, 6, 7, 3, 7}, {10, 20, 30, 40, 50, 7, 3}},
         true},
        {GameId::EuroMillionen,
         "EuroLotto.Par",
         {{1, 2, 3, 4, 5, 1, 2}, {1, 2, 8, 9, 10, 1, 2}},
         true},
        {GameId::EuroMillionen,
         "EuroLotto.Par",
         {{1, 2, 3, 4, 5, 1, 2}, {1, 2, 8, 9, 10, 1, 3}},
         false},
        {GameId::SwissLotto,
         "SwissLotto.Par",
         {{1, 2, 3, 4, 5, 6, 4}, {4, 5, 6, 7, 8, 9, 4}},
         true},
        {GameId::SwissLotto,
         "SwissLotto.Par",
         {{1, 2, 3, 4, 5, 6, 4}, {4, 5, 6, 7, 8, 9, 2}},
         false},
        {GameId::AustrianLotto, "", {{1, 2, 3, 4, 5, 6, 0}, {4, 5, 6, 7, 8, 9, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "game " << c.game << " joint " << c.joint);
        const CurrentGame g = deriveGame(c.game);
        if (*c.quotaFile) {
            ASSERT_TRUE(decodeGameQuotas(
                readFile(std::string(ZW_SOURCE_DIR) + "/data/" + c.quotaFile).value(), c.game, q));
        }
        const RowStore store = storeOf(g, c.rows);
        const std::string why = jointUnknownBecause(g, &store);
        EXPECT_EQ(why.empty(), c.joint);
        const systems::SystemTable s = systemOfRows(g, store);
        const auto patterns = systems::hitPatterns(s, {}, 2, g.isFiveNumberGame);
        const int tickets = 1;
        const Expectation e = expectationOf(g, q, s.numberCount, s.systemRowCount(), tickets,
                                            why.empty() ? &*patterns : nullptr, why);
        expectSame(e, expectationPlain(g, q, c.rows, tickets), c.joint);
        if (!c.joint) {
            // The report says what it could not work out.
            bool said = false;
            for (const std::string& l : expectationReport(e, "Reihen im Speicher").lines) {
                EXPECT_LE(utf8Length(l), 59u) << l;
                said = said || l.find("nicht berechnet") != std::string::npos;
            }
            EXPECT_TRUE(said);
        }
    }
}

TEST(Expectation, AFiveNumberSystemCountsItsSingleHits) {
    // The patterns of the system analysis for a five-number game carry the rows with one hit
    // when asked; without them the chances of all rows together are not claimed.
    const CurrentGame g = deriveGame(GameId::EuroMillionen);
    QuotaSettings q = shippedQuotas();
    ASSERT_TRUE(
        decodeGameQuotas(readFile(std::string(ZW_SOURCE_DIR) + "/data/EuroLotto.Par").value(),
                         GameId::EuroMillionen, q));
    systems::SystemTable s;
    s.numberCount = 7;
    s.rowLength = 5;
    for (const auto& r : systems::FullRows(7, 5)) s.rows.push_back(r);
    const auto with = systems::hitPatterns(s, {}, 2, true);
    const auto without = systems::hitPatterns(s, {}, 2, false);
    ASSERT_EQ(with->back().k, 1);
    EXPECT_EQ(with->back().patterns.size(), 1u);
    EXPECT_EQ(with->back().patterns[0].singles(), 15);  // every number is in 15 of the 21 rows
    EXPECT_EQ(with->back().patterns[0].cases, 7u);
    const Expectation e = expectationOf(g, q, 7, 21, 1, &*with, "", true);
    const Expectation blind = expectationOf(g, q, 7, 21, 1, &*without, "", true);
    EXPECT_TRUE(e.joint);
    EXPECT_FALSE(blind.joint);
    std::vector<RowValues> rows;
    for (const auto& r : s.rows) rows.push_back({r[0], r[1], r[2], r[3], r[4], 1, 2});
    expectSame(e, expectationPlain(g, q, rows, 1), true);
    expectThesesAddUp(e);
}

}  // namespace
}  // namespace zw
