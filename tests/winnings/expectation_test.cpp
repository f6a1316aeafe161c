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
    EXPECT_TRUE(decodeQuotaFile(readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Par").value(), q));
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

TEST(Expectation, OneLottoRowHasThePublishedOdds) {
    const CurrentGame g = deriveGame(4);
    const Expectation e = fast(g, shippedQuotas(), tableOf(6, {{1, 2, 3, 4, 5, 6}}), 1);
    // The odds of the classes as Lotto publishes them, 1 : x.
    const std::map<std::string, double> odds{
        {"6+S", 139838160}, {"6", 15537573}, {"5+S", 542008}, {"5", 60223}, {"4+S", 10324},
        {"4", 1147},        {"3+S", 567},    {"3", 63},       {"2+S", 76}};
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
    const CurrentGame g = deriveGame(4);
    QuotaSettings q = shippedQuotas();
    q.quota[8][4] = 50;  // 2+S at 5 €: alone it does not pay back the 5,30 € of four rows
    // Rows that share numbers (the chances of "at least one" are not the sum).
    const std::vector<systems::PositionRow> rows{
        {1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 9}, {1, 5, 9, 13, 17, 21}};
    const Expectation plain = expectationPlain(g, q, rows, 1);
    // The same rows over the 13 numbers they use, positions in the order of the numbers.
    std::vector<systems::PositionRow> positions = rows;
    for (auto& r : positions)
        for (auto& v : r) v = std::uint8_t(v <= 9 ? v : 10 + (v - 13) / 4);
    const Expectation e = fast(g, q, tableOf(12, positions), 1);
    ASSERT_EQ(e.classes.size(), plain.classes.size());
    for (std::size_t i = 0; i < e.classes.size(); ++i) {
        SCOPED_TRACE(e.classes[i].label);
        // The plain sum adds 28 million small terms: equal up to their rounding.
        EXPECT_NEAR(e.classes[i].atLeastOne, plain.classes[i].atLeastOne, 1e-9 * plain.classes[i].atLeastOne);
        EXPECT_NEAR(e.classes[i].expectedRows, plain.classes[i].expectedRows, 1e-9 * plain.classes[i].expectedRows);
    }
    EXPECT_NEAR(e.anyWin, plain.anyWin, 1e-9 * plain.anyWin);
    EXPECT_NEAR(e.stakeBack, plain.stakeBack, 1e-9 * plain.stakeBack);
    EXPECT_NEAR(e.expectedPayout, plain.expectedPayout, 1e-9 * plain.expectedPayout);
    EXPECT_LT(e.anyWin, 4 * (1 / 31.4));  // shared numbers: less than four single rows
    EXPECT_LT(e.stakeBack, e.anyWin - 0.01);
}

TEST(Expectation, ManyRowsAgreeWithRandomDraws) {
    const CurrentGame g = deriveGame(4);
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
    // Random draws with the Superzahl of the ticket hit in one of ten.
    const int trials = 20000;
    int any = 0, back = 0;
    for (int t = 0; t < trials; ++t) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        std::uint64_t draw = 0;
        for (int i = 0; i < 6; ++i) draw |= std::uint64_t{1} << pool[std::size_t(i)];
        const bool sz = rng() % 10 == 0;
        double payout = 0;
        for (const auto& r : rows) {
            std::uint64_t m = 0;
            for (auto v : r) m |= std::uint64_t{1} << v;
            const int hits = std::popcount(m & draw);
            const char* label = hits == 6   ? (sz ? "6+S" : "6")
                                : hits == 5 ? (sz ? "5+S" : "5")
                                : hits == 4 ? (sz ? "4+S" : "4")
                                : hits == 3 ? (sz ? "3+S" : "3")
                                : hits == 2 && sz ? "2+S"
                                                  : "";
            for (const ClassExpectation& c : e.classes)
                if (c.label == label) payout += c.amount;
        }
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
    const CurrentGame g = deriveGame(4);
    const QuotaSettings q = shippedQuotas();
    // The full system of 8 numbers: all 28 rows of six.
    std::vector<systems::PositionRow> rows;
    for (const auto& r : systems::FullRows(8, 6)) rows.push_back(r);
    const Expectation e = fast(g, q, tableOf(8, rows), 3, true);
    ASSERT_EQ(e.theses.size(), 7u);  // k = 6..0
    double p = 0, payout = 0;
    for (const ThesisExpectation& t : e.theses) {
        p += t.probability;
        payout += t.probability * t.expectedPayout;
    }
    EXPECT_NEAR(p, 1, 1e-12);
    EXPECT_NEAR(payout, e.expectedPayout, 1e-9);
    // Thesis 6: one row with 6, 12 with 5 and 15 with 4 right.
    const double six = 0.1 * (10000000 + 12 * 10000 + 15 * 190) +
                       0.9 * (600000 + 12 * 3500 + 15 * 45);
    EXPECT_NEAR(e.theses[0].expectedPayout, six, 1e-6);
    EXPECT_EQ(e.theses[6].expectedPayout, 0);
}

TEST(Expectation, GamesWithExtrasOfTheirOwnGiveExactExpectedValues) {
    // EuroJackpot: every row with the same two Euro numbers; the expected values row by row
    // against every draw of 5 of 50 with the 66 pairs.
    const CurrentGame g = deriveGame(7);
    QuotaSettings q = shippedQuotas();
    ASSERT_TRUE(decodeGameQuotas(readFile(std::string(ZW_SOURCE_DIR) + "/data/EuroJack.Par").value(), 7, q));
    std::vector<systems::PositionRow> rows{{1, 2, 3, 4, 5, 0}, {3, 4, 5, 6, 7, 0}};
    const Expectation plain = expectationPlain(g, q, rows, 1);
    const Expectation e = expectationOf(g, q, 7, 2, 1, nullptr, jointUnknownBecause(g, nullptr));
    EXPECT_FALSE(e.joint);
    EXPECT_FALSE(e.whyNotJoint.empty());
    for (std::size_t i = 0; i < e.classes.size(); ++i)
        EXPECT_NEAR(e.classes[i].expectedRows, plain.classes[i].expectedRows, 1e-12)
            << e.classes[i].label;
    EXPECT_NEAR(e.expectedPayout, plain.expectedPayout, 1e-9);
    // The report says what it could not work out.
    const ReportText r = expectationReport(e, "Reihen im Speicher");
    bool said = false;
    for (const std::string& l : r.lines) {
        EXPECT_LE(utf8Length(l), 59u) << l;
        said = said || l.find("nicht berechnet") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace zw
