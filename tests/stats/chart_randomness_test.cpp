// The randomness tests as the charts use them: which draws each chart's test covers, unknown
// draws, the Superzahl digit 0, and the report that fits the text window.

#include "stats/chart_randomness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/text.h"
#include "support/draw_history.h"

namespace zw {
namespace {

struct Table {
    CurrentGame game;
    DrawTable draws;
    Table(GameId id, const std::vector<std::vector<std::uint8_t>>& records) : game(deriveGame(id)) {
        fillTable(draws, id, records);
    }
    ChartRandomness test(int mode) const { return TestChartRandomness({draws, game}, mode); }
};

bool reportHas(const ChartRandomness& r, const std::string& line) {
    return std::find(r.report.begin(), r.report.end(), line) != r.report.end();
}

TEST(ChartRandomness, EachChartTestsTheDrawsOfTodaysRules) {
    struct Case {
        GameId game;
        int mode;
        int firstDraw;  // 0: no test
        int degrees;
    } cases[] = {
        {GameId::Lotto, 1, 1, 48},         {GameId::Lotto, 3, 1, -1},
        {GameId::Lotto, 2, 1887, 9},       {GameId::Lotto, 4, 1887, -1},
        {GameId::AustrianLotto, 2, 1, 44}, {GameId::SwissLotto, 1, 3074, 41},
        {GameId::SwissLotto, 2, 0, 0},     {GameId::SwissLotto, 3, 3074, -1},
        {GameId::EuroMillionen, 1, 1, 49}, {GameId::EuroMillionen, 2, 941, 11},
        {GameId::EuroJackpot, 4, 524, -1}, {GameId::EuroJackpot, 2, 524, 11},
        {GameId::Lotto, 5, 0, 0},          {GameId::Lotto, 13, 0, 0},
    };
    for (const Case& c : cases) {
        const Table t(c.game, randomDraws(c.game, 3500, 9));
        const ChartRandomness r = t.test(c.mode);
        SCOPED_TRACE(::testing::Message() << "game " << c.game << " mode " << c.mode);
        if (c.firstDraw == 0) {
            EXPECT_TRUE(r.summary.empty());
            EXPECT_TRUE(r.report.empty());
            continue;
        }
        EXPECT_EQ(r.firstDraw, c.firstDraw);
        if (c.degrees >= 0) {
            EXPECT_EQ(r.test.degrees, c.degrees);
        }
        EXPECT_GT(r.test.degrees, 0);
        ASSERT_FALSE(r.summary.empty());
        // A later start is named: the player sees which draws the verdict is about.
        EXPECT_EQ(r.summary[0].find(" ab Ziehung ") != std::string::npos, c.firstDraw > 1);
        // Frequency charts add the largest single deviation.
        EXPECT_EQ(r.summary.size(), c.mode <= 2 ? 2u : 1u);
        for (const std::string& line : r.report) EXPECT_LE(utf8Length(line), 59u) << line;
    }
    // Before the first draw of today's rules there is nothing to test.
    Table early(GameId::EuroMillionen, randomDraws(GameId::EuroMillionen, 900, 3));
    const ChartRandomness r = early.test(2);
    EXPECT_EQ(r.test.degrees, 0);
    EXPECT_EQ(r.summary, std::vector<std::string>{
                             "Zufallstest ab Ziehung 941: zu wenige Ziehungen für eine Aussage."});
}

TEST(ChartRandomness, UnknownDrawsAreLeftOutAndRestartTheGaps) {
    // 6 of 49: draws 1 and 3 are 1..6, draw 2 is unknown.
    const std::vector<std::uint8_t> oneToSix{1, 2, 3, 4, 5, 6, 1}, unknown(7, 0);
    const Table t(GameId::Lotto, {oneToSix, unknown, oneToSix});
    const ChartRandomness gaps = t.test(3);
    // The observed count of a gap length in the report's table of all gaps.
    auto observed = [&](const std::string& gap) {
        for (const std::string& line : gaps.report) {
            std::istringstream in(line);
            std::string first;
            long count = -1;
            if (in >> first >> count && first == gap) return count;
        }
        return -1L;
    };
    // Each of 1..6 waited one draw from the start and one draw after the unknown one: twelve
    // gaps of one, none of two (counting the unknown draw as a draw would make six of two).
    EXPECT_EQ(observed("1"), 12);
    EXPECT_EQ(observed("2"), 0);
    EXPECT_EQ(gaps.test.degrees, 0);
    EXPECT_TRUE(reportHas(gaps, "Ziehungen 1 bis 3, davon 2 bekannt; je 6 aus 49."));
    EXPECT_TRUE(reportHas(t.test(1), "Ziehungen 1 bis 3, davon 2 bekannt; je 6 aus 49."));
}

TEST(ChartRandomness, TheSuperzahlZeroIsCalledZero) {
    // Superzahlen from draw 1887 on: the digit 0 (stored as 10) in every third draw.
    std::vector<std::vector<std::uint8_t>> records = randomDraws(GameId::Lotto, 2400, 5);
    for (std::size_t d = 1886; d < records.size(); d += 3) records[d][6] = 10;
    const ChartRandomness r = Table(GameId::Lotto, records).test(2);
    ASSERT_EQ(r.summary.size(), 2u);
    EXPECT_EQ(r.deviation.number, 10);
    EXPECT_EQ(r.summary[1].rfind("Größte Abweichung: die 0 mit ", 0), 0u) << r.summary[1];
    EXPECT_LT(r.test.p, 0.0001);
    EXPECT_TRUE(reportHas(r, "Ziehungen 1 887 bis 2 400, davon 514 bekannt; je 1 aus 10."));
}

}  // namespace
}  // namespace zw
