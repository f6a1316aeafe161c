// Rows that fewer players tip: the model's least tipped row, the figures of the slip, and the
// filter "Beliebte meiden" counted and drawn exactly as the plain methods do.

#include "rows/popularity.h"

#include <algorithm>
#include <set>

#include "generator/generation.h"
#include "generator/reference_methods.h"
#include "generator_fixture.h"
#include "support/draw_history.h"

namespace zw {
namespace {

RowValues rowOf(std::initializer_list<int> mains) {
    RowValues v{};
    int i = 0;
    for (int x : mains) v[std::size_t(i++)] = std::uint8_t(x);
    return v;
}

TEST(Popularity, TheLeastTippedRowOfLotto) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    const PopularityModel m(g, nullptr);
    // Over every row: the smallest product of rates, and the average is 1.
    double least = 1e9, sum = 0, rows = 0;
    RowValues best{};
    RowValues v{};
    for (int a = 1; a <= 44; ++a)
        for (int b = a + 1; b <= 45; ++b)
            for (int c = b + 1; c <= 46; ++c)
                for (int d = c + 1; d <= 47; ++d)
                    for (int e = d + 1; e <= 48; ++e)
                        for (int f = e + 1; f <= 49; ++f) {
                            v = rowOf({a, b, c, d, e, f});
                            const double p = m.rateProduct(v.data());
                            sum += p;
                            rows += 1;
                            if (p < least) least = p, best = v;
                        }
    EXPECT_EQ(best, rowOf({14, 15, 35, 36, 43, 45}));
    EXPECT_NEAR(sum / rows, 1.0, 1e-9);
    EXPECT_NEAR(least, 0.2794, 0.0001);
    int digit = 0;
    for (int s = 1; s < 10; ++s)
        if (m.superzahlRate(s) < m.superzahlRate(digit)) digit = s;
    EXPECT_EQ(digit, 0);  // the least tipped Superzahl
}

TEST(Popularity, FiguresOfTheSlip) {
    DrawTable history;
    fillTable(history, GameId::Lotto, {{3, 8, 19, 27, 40, 44, 5}, {2, 11, 20, 33, 41, 48, 1}});
    const CurrentGame lotto = deriveGame(GameId::Lotto), euro = deriveGame(GameId::EuroJackpot),
                      swiss = deriveGame(GameId::SwissLotto);
    const PopularityModel m(lotto, &history), e(euro, nullptr), s(swiss, nullptr);
    struct Case {
        const PopularityModel& model;
        RowValues row;
        RowFigure figure;
    } cases[] = {
        {m, rowOf({1, 2, 3, 4, 5, 6}), RowFigure::SlipLine},       // across
        {m, rowOf({1, 9, 17, 25, 33, 41}), RowFigure::SlipLine},   // the diagonal
        {m, rowOf({7, 13, 19, 25, 31, 37}), RowFigure::SlipLine},  // the other diagonal
        {m, rowOf({3, 10, 17, 24, 31, 38}), RowFigure::SlipLine},  // down
        {m, rowOf({5, 10, 15, 20, 25, 30}), RowFigure::Progression},
        {m, rowOf({6, 7, 8, 9, 10, 11}), RowFigure::Progression},  // across a line's end
        {m, rowOf({44, 2, 11, 20, 33, 41}), RowFigure::None},
        {m, rowOf({48, 41, 33, 20, 11, 2}), RowFigure::LatestDraw},
        {m, rowOf({3, 8, 19, 27, 40, 44}), RowFigure::EarlierDraw},
        {m, rowOf({1, 5, 9, 20, 25, 31}), RowFigure::None},  // dates are in Lotto's rates
        {s, rowOf({1, 5, 9, 20, 25, 31}), RowFigure::Dates},
        {s, rowOf({1, 5, 9, 20, 25, 32}), RowFigure::None},
        {e, rowOf({1, 6, 11, 16, 21}), RowFigure::SlipLine},  // five numbers to a line
        {e, rowOf({1, 7, 13, 19, 25}), RowFigure::SlipLine},
        {e, rowOf({1, 8, 15, 22, 29}), RowFigure::Progression},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.model.figure(c.row.data()), c.figure)
            << int(c.row[0]) << " " << int(c.row[1]) << " " << int(c.row[2]);
}

TEST(Popularity, TheDefaultFilterRefusesTheFamousRows) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    const PopularityModel m(g, nullptr);
    RowFilters f;
    f.avoidPopular = true;
    EXPECT_FALSE(PassesPopularity(m, f, rowOf({1, 2, 3, 4, 5, 6})));
    EXPECT_FALSE(PassesPopularity(m, f, rowOf({1, 9, 17, 25, 33, 41})));
    EXPECT_TRUE(PassesPopularity(m, f, rowOf({14, 15, 35, 36, 43, 45})));
    EXPECT_GT(m.popularity(rowOf({1, 9, 17, 25, 33, 41}).data()), 1000);
    // Without published rates an ordinary row is average, and the default keeps it.
    const CurrentGame euro = deriveGame(GameId::EuroJackpot);
    const PopularityModel e(euro, nullptr);
    EXPECT_TRUE(PassesPopularity(e, f, rowOf({3, 17, 22, 40, 48})));
    EXPECT_FALSE(PassesPopularity(e, f, rowOf({10, 20, 30, 40, 50})));
}

TEST(Popularity, CountingAndDrawingUnderTheFilterAsThePlainMethods) {
    DrawTable history = {};
    fillTable(history, GameId::Lotto, randomDraws(GameId::Lotto, 300, 4));
    const CurrentGame g = deriveGame(GameId::Lotto);
    struct Case {
        const char* what;
        GeneratorState state;
        double limit;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, NumberSet tips, NumberSet bank, double limit,
                   ClassSet even = ClassSet().set()) {
        GeneratorState s;
        s.tipNumbers = tips;
        s.bankNumbers = bank;
        s.filters.avoidPopular = true;
        s.filters.popularityLimit = limit;
        s.filters.evenClasses = even;
        s.history = &history;
        cases.push_back({what, s, limit});
    };
    add("18 tips", range(1, 18), {}, 0);
    add("tips and bank", range(25, 45), numbers({7}), 0.8);
    add("with the even filter", range(10, 30), {}, 1.2, classes({2, 3}));
    add("all of a line", range(1, 7), {}, 0);
    // The numbers of two earlier draws: those two rows (factor 30) are refused at a limit of 5.
    NumberSet twoDraws;
    for (int d : {10, 200})
        for (int i = 0; i < 6; ++i) twoDraws.set(history.drawValue(d, i));
    add("earlier draws", twoDraws, {}, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t plain = countPossibleRowsByEnumeration(g, c.state);
        EXPECT_EQ(CountPossibleRows(g, c.state), plain);
        ASSERT_LE(plain, RowStore::maxRows);
        // All of them, in generation order.
        const std::vector<RowValues> expected = completeRowsByEnumeration(g, c.state);
        RowStore all;
        SeededRandom random(3);
        ASSERT_EQ(fillRows(g, c.state, all, int(plain), random.fn(), nullptr), int(plain));
        for (int r = 1; r <= all.rowCount && r <= int(expected.size()); ++r)
            ASSERT_EQ(rowAt(all, r), expected[std::size_t(r - 1)]) << r;
        // Some of them at random: distinct, each one allowed.
        if (plain < 4) continue;
        RowStore some;
        ASSERT_EQ(fillRows(g, c.state, some, int(plain / 3), random.fn(), nullptr), int(plain / 3));
        std::set<RowValues> allowed(expected.begin(), expected.end()), drawn;
        for (int r = 1; r <= some.rowCount; ++r) {
            EXPECT_TRUE(allowed.count(rowAt(some, r)));
            EXPECT_TRUE(drawn.insert(rowAt(some, r)).second);
        }
    }
    // The two draws themselves are refused, every other row of their numbers kept.
    GeneratorState off = cases.back().state;
    off.filters.avoidPopular = false;
    EXPECT_EQ(countPossibleRowsByEnumeration(g, cases.back().state),
              countPossibleRowsByEnumeration(g, off) - 2);
    // The whole slip of Lotto: the pruned count as the plain walk over every row.
    GeneratorState full;
    full.tipNumbers = range(1, 49);
    full.filters.avoidPopular = true;
    full.history = &history;
    EXPECT_EQ(CountPossibleRows(g, full), countPossibleRowsByEnumeration(g, full));
}

TEST(Popularity, EveryPassingRowIsDrawnAsOftenAsAnother) {
    // Twelve tips under the filter: drawing 2 rows many times, every passing row comes about
    // equally often.
    const CurrentGame g = deriveGame(GameId::Lotto);
    GeneratorState s;
    s.tipNumbers = numbers({1, 3, 7, 9, 14, 15, 35, 36, 43, 45, 29, 42});
    s.filters.avoidPopular = true;
    const std::vector<RowValues> allowed = completeRowsByEnumeration(g, s);
    ASSERT_GT(allowed.size(), 20u);
    std::map<RowValues, int> seen;
    SeededRandom random(9);
    const int runs = 3000;
    for (int i = 0; i < runs; ++i) {
        RowStore rows;
        fillRows(g, s, rows, 2, random.fn(), nullptr);
        for (int r = 1; r <= rows.rowCount; ++r) ++seen[rowAt(rows, r)];
    }
    const double expected = 2.0 * runs / double(allowed.size());
    for (const RowValues& r : allowed) EXPECT_NEAR(seen[r], expected, 5 * std::sqrt(expected));
    EXPECT_EQ(seen.size(), allowed.size());
}

}  // namespace
}  // namespace zw
