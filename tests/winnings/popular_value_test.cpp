// What a row is worth when others' tips are counted: the crowding of a class against every
// row of a small game, and the calibration of Lotto 6 aus 49 at a payout share of one half.

#include "winnings/popular_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "generator/generation.h"
#include "platform/files.h"

namespace zw {
namespace {

TEST(PopularValue, CrowdingAsEveryRowOfASmallGame) {
    // 4 of 12 with uneven rates: the players' weight on the rows with exactly j of the draw,
    // summed row by row, against what random tips give.
    std::array<double, 64> w{};
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> rate(0.5, 1.6);
    for (int v = 1; v <= 12; ++v) w[std::size_t(v)] = rate(rng);
    const int n = 12, k = 4;
    const std::vector<int> draw{2, 5, 9, 11};
    std::array<double, 5> weight{}, rows{};
    double total = 0, all = 0;
    for (int mask = 0; mask < (1 << n); ++mask) {
        if (__builtin_popcount(unsigned(mask)) != k) continue;
        double p = 1;
        int hits = 0;
        for (int v = 1; v <= n; ++v)
            if (mask >> (v - 1) & 1) {
                p *= w[std::size_t(v)];
                hits += std::find(draw.begin(), draw.end(), v) != draw.end();
            }
        weight[std::size_t(hits)] += p;
        rows[std::size_t(hits)] += 1;
        total += p;
        all += 1;
    }
    for (int j = 0; j <= k; ++j)
        EXPECT_NEAR(classCrowding(w, n, k, draw, j),
                    (weight[std::size_t(j)] / total) / (rows[std::size_t(j)] / all), 1e-12)
            << j;
}

TEST(PopularValue, LottoAtAPayoutShareOfOneHalf) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    QuotaSettings q;
    ASSERT_TRUE(
        decodeQuotaFile(readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Par").value(), q));
    const PopularityModel m(g, nullptr);
    const PopularValueModel stored(g, q, m);
    // The shipped quotas pay 0,445 € per 1 € of a row's price.
    EXPECT_NEAR(stored.randomRowReturn(), 0.445, 0.001);
    const PopularValueModel half(g, q, m, stored.scaleForReturn(0.5));
    EXPECT_NEAR(half.randomRowReturn(), 0.5, 1e-12);
    // Rows picked at random (and Superzahlen) return the same on average: the factors of the
    // model are 1 for an average row.
    std::mt19937 rng(6);
    std::vector<int> pool(49);
    double sum = 0;
    const int count = 150;
    for (int i = 0; i < count; ++i) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        RowValues row{};
        for (int j = 0; j < 6; ++j) row[std::size_t(j)] = std::uint8_t(pool[std::size_t(j)]);
        sum += half.ofRow(row, int(rng() % 10)).returnPerUnit;
    }
    EXPECT_NEAR(sum / count, 0.50, 0.015);
    // The least tipped row with the least tipped Superzahl. The published estimate is 0,61;
    // counting the co-winners of every class under the same product model gives 0,71 (the
    // help page "Beliebte Reihen" says where the two part).
    const PopularValue least = half.ofRow({14, 15, 35, 36, 43, 45, 0}, 0);
    EXPECT_NEAR(least.popularity, 0.279, 0.001);
    EXPECT_GT(least.returnPerUnit, 0.61 - 0.03);
    EXPECT_LT(least.returnPerUnit, 0.75);
    // The famous rows share every big win with thousands.
    EXPECT_LT(half.ofRow({1, 9, 17, 25, 33, 41, 0}, 7).returnPerUnit, 0.40);

    // Rows the generator makes with "Beliebte meiden" at its default: more than halfway from a
    // random row to the least tipped one (0,62 € over 10 000 rows; here 100 of them).
    GeneratorState all;
    for (int v = 1; v <= 49; ++v) all.tipNumbers.set(std::size_t(v));
    all.filters.avoidPopular = true;
    RowStore generated;
    std::mt19937 pick(8);
    ASSERT_EQ(fillRows(
                  g, all, generated, 100,
                  [&](std::uint32_t n) { return std::uint32_t(pick() % n); }, nullptr),
              100);
    double filtered = 0;
    for (int r = 1; r <= generated.rowCount; ++r)
        filtered += half.ofRow(rowAt(generated, r), int(pick() % 10)).returnPerUnit;
    EXPECT_GT(filtered / 100, 0.5 + (least.returnPerUnit - 0.5) / 2 - 0.015);
}

}  // namespace
}  // namespace zw
