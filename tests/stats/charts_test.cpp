// The charts checked at the coordinates of their design: bars, labels, marks, averages.

#include "stats/charts.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include "present/palette.h"
#include "support/draw_history.h"
#include "support/fake_platform.h"

namespace zw {
namespace {

struct ChartFixture {
    DrawTable table;
    CurrentGame game;
    StatState st;
    StatInput in{table, game};
    RecordingCanvas c{1003, 434};
    ChartFixture(GameId id, const std::vector<std::vector<std::uint8_t>>& draws) {
        game = deriveGame(id);
        fillTable(table, id, draws);
    }
    bool draw(int mode) {
        st.statMode = mode;
        st.title = "Titel";
        c.texts.clear();
        return DrawStatistic(c, in, st);
    }
    const TextCall* at(int x, int y) const { return c.textAt(x, y); }
    std::string textAt(int x, int y) const {
        const TextCall* t = at(x, y);
        return t ? t->text : "<none>";
    }
};

// Lotto: 1 2 3 4 5 6 drawn in every draw but the last, which is 1 2 3 4 5 7 (Superzahl 10).
std::vector<std::vector<std::uint8_t>> simpleLotto(int count) {
    std::vector<std::vector<std::uint8_t>> d(count, {1, 2, 3, 4, 5, 6, 3});
    d.back() = {1, 2, 3, 4, 5, 7, 10};
    return d;
}

TEST(RankedBarChart, FrequencyBarsLabelsMarksAndAverage) {
    ChartFixture f(GameId::Lotto, simpleLotto(10));
    f.table.rangeLast = 9;  // reference draw: draw 10
    ASSERT_TRUE(f.draw(1));
    // Ranking: 1..6 have 9 each (ascending left to right), then 7..49 with 0.
    EXPECT_EQ(f.textAt(13, 33), "1");   // x = 12, one digit at x + 1
    EXPECT_EQ(f.textAt(113, 33), "6");  // sixth bar at x = 112
    EXPECT_EQ(f.textAt(133, 33), "7");
    EXPECT_EQ(f.textAt(12 + 20 * 9 - 3, 33), "10");   // 10..19 at x - 3
    EXPECT_EQ(f.textAt(12 + 20 * 19 - 2, 33), "20");  // from 20 at x - 2
    // A full-height bar: top at 431 - 332, raised edges light above and dark at the right.
    EXPECT_EQ(f.c.pixel(20, 99), pal(15));
    EXPECT_EQ(f.c.pixel(20, 98), pal(12));
    EXPECT_EQ(f.c.pixel(28, 200), pal(8));
    EXPECT_EQ(f.c.pixel(20, 200), pal(4));
    // The value 9 in a one-digit column: character 1 at (x - 2, 53).
    EXPECT_EQ(f.textAt(10, 53), "9");
    // Reference draw 10 holds 1 2 3 4 5 7: black boxes under white labels.
    EXPECT_EQ(f.c.pixel(12, 32), pal(0));
    EXPECT_EQ(f.c.pixel(12 + 16, 48), pal(0));
    EXPECT_EQ(f.at(13, 33)->colour, pal(15));
    EXPECT_EQ(f.c.pixel(112, 32), pal(7));      // 6 is not in it
    EXPECT_EQ(f.at(133, 33)->colour, pal(15));  // 7 is
    // Average 54 / 49 = 1.10...; scale 332 / 9: the dotted line at 431 - 40 = 391.
    const int ly = 431 - int(54.0 / 49 * 332 / 9);
    EXPECT_EQ(f.c.pixel(8, ly), pal(0));
    EXPECT_EQ(f.c.pixel(9, ly), pal(12));  // dotted: every other pixel
    EXPECT_EQ(f.textAt(960, ly - 20), "Ø");
    EXPECT_EQ(f.textAt(830, 4), "Ø = 1.1");
    EXPECT_EQ(f.textAt(8, 4), "Titel");
    EXPECT_EQ(f.textAt(526, 4), "04.12.1955");  // the date of draw 9
}

TEST(RankedBarChart, GapAndExtraNumberCharts) {
    ChartFixture f(GameId::Lotto, simpleLotto(1900));
    ASSERT_TRUE(f.draw(3));
    EXPECT_EQ(f.textAt(830, 4).substr(0, 5), "Ø = ");
    EXPECT_EQ(f.textAt(920, 4), "(8.17)");
    ASSERT_TRUE(f.draw(2));                   // Superzahlen: ten columns, 10 labelled "0"
    EXPECT_EQ(f.textAt(830, 4), "Ø =  1.4");  // 14 Superzahl draws / 10, in 4 characters
    bool zeroLabel = false;
    for (const auto& t : f.c.texts) zeroLabel |= t.y == 33 && t.text == "0";
    EXPECT_TRUE(zeroLabel);
    EXPECT_EQ(f.textAt(12 + 20 * 10 + 1, 33), "<none>");  // no eleventh column
    ASSERT_TRUE(f.draw(4));
    EXPECT_EQ(f.textAt(922, 4), "(10)");

    ChartFixture e(GameId::EuroJackpot,
                   std::vector<std::vector<std::uint8_t>>(30, {1, 2, 3, 4, 5, 1, 2}));
    ASSERT_TRUE(e.draw(3));
    EXPECT_EQ(e.textAt(920, 4), " (10.00)");
    ASSERT_TRUE(e.draw(4));
    EXPECT_EQ(e.textAt(830, 4), "Ø = 15.0(6.0)");  // stars 3..8 never drawn: 6 x 30 / 12
    EXPECT_EQ(e.c.pixel(0, 10), pal(8));           // five-number games use the full width
}

TEST(RankedBarChart, TotoEmblemAndSwissLuckyNumbers) {
    ChartFixture toto(GameId::Toto,
                      std::vector<std::vector<std::uint8_t>>(5, {1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(toto.draw(1));
    EXPECT_EQ(toto.c.pixel(914, 34), pal(1));  // the top bar of the first "T"
    EXPECT_EQ(toto.c.pixel(913, 34), pal(7));

    std::vector<std::vector<std::uint8_t>> swiss(3080, {1, 2, 3, 4, 5, 6, 7, 0});
    swiss.back() = {1, 2, 3, 4, 5, 6, 3, 0};  // Glückszahl 3 in the last draw
    ChartFixture s(GameId::SwissLotto, swiss);
    ASSERT_TRUE(s.draw(1));
    EXPECT_EQ(s.textAt(864, 4), "Glückszahlen");
    EXPECT_EQ(s.textAt(702, 4).substr(0, 5), "Ø = ");
    const int lucky3 = 12 + 20 * 43 + 20 * 2;  // after 42 bars and one empty column
    EXPECT_EQ(s.at(lucky3 + 1, 33)->text, "3");
    EXPECT_EQ(s.at(lucky3 + 1, 33)->colour, pal(15));  // marked
    EXPECT_EQ(s.c.pixel(lucky3 + 8, 99), pal(15));     // the only lucky number: full height
}

TEST(OverviewChart, GapsFollowTheFrequencyOrder) {
    std::vector<std::vector<std::uint8_t>> d(20, {1, 2, 3, 4, 5, 6, 3});
    d[0] = {7, 8, 9, 10, 11, 12, 3};
    ChartFixture f(GameId::Lotto, d);
    ASSERT_TRUE(f.draw(5));
    // 1..6 most frequent at the left; the gap panel below shows their gaps (0) in that order,
    // and number 13 (never drawn, gap 20) has the longest gap bar: 116 pixels.
    EXPECT_EQ(f.textAt(13, 254), "1");
    EXPECT_EQ(f.textAt(13, 33), "1");
    const int x13 = 12 + 20 * 12;  // 7..12 drawn once come next, then 13
    EXPECT_EQ(f.textAt(x13 - 3, 33), "13");
    EXPECT_EQ(f.c.pixel(x13 + 8, 275 + 116), pal(8));  // bottom edge of the hanging bar
    EXPECT_EQ(f.c.pixel(x13 + 8, 275 + 118), pal(12));
    EXPECT_EQ(f.textAt(870, 4), "Ø = " + formatFixed(120.0 / 49, 1, 5));
    // Smallest number: natural order 1..49.
    ASSERT_TRUE(f.draw(17));
    EXPECT_EQ(f.textAt(13, 33), "1");
    EXPECT_EQ(f.textAt(33, 33), "2");
    EXPECT_EQ(f.textAt(12 + 20 * 6 + 1, 33), "7");
}

TEST(PairCharts, ColumnsRanksAndMarks) {
    ChartFixture f(GameId::Lotto, simpleLotto(10));
    ASSERT_TRUE(f.draw(13));
    // Rank 1: pair (1, 2) with 10 draws; columns from x = 3.
    EXPECT_EQ(f.textAt(4, 33), "1");
    EXPECT_EQ(f.textAt(4, 53), "2");
    EXPECT_EQ(f.textAt(4, 254), "1");
    EXPECT_EQ(f.textAt(4, 396), "1");
    EXPECT_EQ(f.textAt(4, 416), "2");
    EXPECT_EQ(f.c.pixel(3 + 8, 248 - 128), pal(15));  // full frequency bar
    EXPECT_EQ(f.c.pixel(3, 32), pal(0));              // 1 is in the reference draw
    EXPECT_EQ(f.c.pixel(3, 395), pal(0));
    ASSERT_TRUE(f.draw(14));
    EXPECT_EQ(f.textAt(4, 73), "3");
    EXPECT_EQ(f.textAt(4, 234), "1");
    ASSERT_TRUE(f.draw(15));  // twins: 1 2, 2 3, ... all in every draw
    EXPECT_EQ(f.textAt(4, 33), "1");
    EXPECT_EQ(f.textAt(4, 53), "2");
    EXPECT_EQ(f.textAt(830, 4), "Ø = " + formatFixed((10 * 4 + 9) / 49.0, 1));
}

TEST(PairCharts, LongestShownRunGapHangsFullHeight) {
    // Runs of six from 1, 5, ..., 41 and 44 meet every twin and triplet once or twice; twin
    // and triplet 1 have the longest gap among those shown (11 of 12 draws ago), while the
    // impossible last runs stand at the range end.
    std::vector<std::vector<std::uint8_t>> d;
    for (int s : {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 44}) {
        std::vector<std::uint8_t> r;
        for (int k = 0; k < 6; ++k) r.push_back(std::uint8_t(s + k));
        r.push_back(1);
        d.push_back(r);
    }
    struct Case {
        int mode, labelY, gapFrom, gapPlot;
    };
    for (const Case& k : {Case{15, 396, 275, 75}, Case{16, 376, 255, 64}}) {
        SCOPED_TRACE(k.mode);
        ChartFixture f(GameId::Lotto, d);
        ASSERT_TRUE(f.draw(k.mode));
        int x = -1;
        for (int i = 0; i < 48 && x < 0; ++i)
            if (f.textAt(3 + 20 * i + 1, k.labelY) == "1") x = 3 + 20 * i;
        ASSERT_GE(x, 0);
        EXPECT_EQ(f.c.pixel(x + 8, k.gapFrom + k.gapPlot - 3), pal(11));
    }
}

TEST(DistributionChart, ColumnsAndExpectedValues) {
    std::vector<std::vector<std::uint8_t>> d(1000, {2, 5, 17, 23, 30, 48, 3});
    ChartFixture f(GameId::Lotto, d);
    ASSERT_TRUE(f.draw(7));
    // Column 3 (three even numbers) holds all 1000 draws: full height, top at 412 - 321.
    const int x3 = 9 + 141 * 3, t3 = x3 + 36;
    EXPECT_EQ(f.textAt(t3, 91 - 14), "1000(333)");  // 1000 x 3329 / 10000 = 332.9 -> 333
    EXPECT_EQ(f.textAt(9 + 36, 412 - 14), "  0(13)");
    EXPECT_EQ(f.c.pixel(x3 + 50, 91), pal(15));
    EXPECT_EQ(f.textAt(t3 - 1, 432 - 15), "3xG 3xU");
    EXPECT_EQ(f.textAt(t3, 432 - 14), "3xG 3xU");
    ASSERT_TRUE(f.draw(8));
    const int x4 = 9 + 141 * 4;
    EXPECT_EQ(f.textAt(x4 + 36, 91 - 14), "1000(228)");
    EXPECT_EQ(f.textAt(x4 + 36, 432 - 14), "4xT 2xH");

    ChartFixture five(GameId::EuroMillionen, {{1, 2, 3, 4, 6, 1, 2}});
    ASSERT_TRUE(five.draw(7));
    EXPECT_EQ(five.textAt(6 + 165 * 3 + 48, 91 - 14), "  1(0)");
    EXPECT_EQ(five.textAt(6 + 165 * 5 + 48, 432 - 14), "5xG 0xU");
}

TEST(Charts, EmptyTableDrawsEmptyChartsWithoutDividingByZero) {
    ChartFixture f(GameId::Lotto, {});
    for (int mode : {1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18, 19})
        EXPECT_TRUE(f.draw(mode)) << mode;
    EXPECT_FALSE(f.draw(7));
    EXPECT_FALSE(f.draw(8));
    ChartFixture e(GameId::EuroJackpot, {});
    for (int mode : {1, 2, 3, 4, 5, 6, 13}) EXPECT_TRUE(e.draw(mode)) << mode;
}

}  // namespace
}  // namespace zw
