// The randomness test of the frequency chart: exact tails, a worked example, uniform p-values
// over many simulated histories of pure chance, and what it finds in a skewed one.

#include "stats/randomness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace zw {
namespace {

TEST(Randomness, ChiSquareTailsAgreeWithClosedForms) {
    // Two degrees: e^(-x/2); one degree: erfc(sqrt(x/2)).
    for (double x : {0.01, 0.5, 2.0, 4.0, 10.0, 40.0}) {
        EXPECT_NEAR(chiSquareTail(x, 2), std::exp(-x / 2), 1e-12) << x;
        EXPECT_NEAR(chiSquareTail(x, 1), std::erfc(std::sqrt(x / 2)), 1e-10) << x;
    }
    EXPECT_NEAR(chiSquareTail(3.841458820694124, 1), 0.05, 1e-9);
    EXPECT_NEAR(chiSquareTail(73.68263, 48), 0.01, 1e-5);  // the 1 % point of χ²(48)
    EXPECT_EQ(chiSquareTail(0, 5), 1.0);
}

TEST(Randomness, AWorkedExample) {
    // Four numbers, one drawn each time, eight draws: expected 2 each. X² = (4+0+1+1)/2 = 3,
    // with the factor (N-1)/(N-k) = 1; χ²(3) has P(>= 3) = 0.39162.
    const RandomnessTest t = frequencyTest({0, 4, 2, 1, 1}, 1, 8);
    EXPECT_DOUBLE_EQ(t.statistic, 3.0);
    EXPECT_EQ(t.degrees, 3);
    EXPECT_NEAR(t.p, 0.391625, 1e-6);
    // Two of five drawn: the correction (N-1)/(N-k) = 4/3.
    EXPECT_DOUBLE_EQ(frequencyTest({0, 5, 3, 4, 4, 4}, 2, 10).statistic, 0.5 * 4 / 3);
    EXPECT_EQ(randomnessText(t),
              "Zufallstest: p = 0,39 – die Unterschiede sind so groß, wie sie bei reinem Zufall "
              "oft vorkommen.");
    RandomnessTest rare;
    rare.degrees = 48;
    rare.p = 0.002;
    EXPECT_EQ(randomnessText(rare),
              "Zufallstest: p = 0,0020 – eine ungewöhnliche Abweichung: bei reinem Zufall käme "
              "sie nur in etwa einer von 500 Ziehungsgeschichten vor.");
    EXPECT_EQ(frequencyTest({0, 1}, 1, 1).degrees, 0);  // nothing to compare
}

// A history of 6 of 49; `favour`: the chance that number 1 is put into a draw on top of chance.
struct History {
    std::vector<long> counts = std::vector<long>(50, 0);
};
History simulate(std::mt19937_64& rng, int draws, double favour = 0) {
    History h;
    std::vector<int> pool(49);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int d = 1; d <= draws; ++d) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        if (favour > 0 && unit(rng) < favour &&
            std::find(pool.begin(), pool.begin() + 6, 1) == pool.begin() + 6)
            pool[0] = 1;
        for (int i = 0; i < 6; ++i) {
            const int v = pool[std::size_t(i)];
            ++h.counts[std::size_t(v)];
        }
    }
    return h;
}

// Kolmogorov-Smirnov distance of the sample from the uniform law on [0, 1].
double ksDistance(std::vector<double> p) {
    std::sort(p.begin(), p.end());
    double d = 0;
    const double n = double(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) d = std::max({d, (i + 1) / n - p[i], p[i] - i / n});
    return d;
}

TEST(Randomness, PureChanceGivesUniformPValues) {
    std::mt19937_64 rng(2026);
    std::vector<double> frequency;
    for (int i = 0; i < 2000; ++i) {
        const History h = simulate(rng, 400);
        frequency.push_back(frequencyTest(h.counts, 6, 400).p);
    }
    const double critical = 1.628 / std::sqrt(2000.0);  // the KS test's 1 % point
    EXPECT_LT(ksDistance(frequency), critical);
}

TEST(Randomness, ANumberDrawnMoreOftenIsFound) {
    // Number 1 in 20 % more draws than its share: q + (1 - q) 6/49 = 1.2 · 6/49.
    const double share = 6.0 / 49, favour = 0.2 * share / (1 - share);
    std::mt19937_64 rng(7);
    int found = 0;
    const int histories = 200;
    long ones = 0;
    for (int i = 0; i < histories; ++i) {
        const History h = simulate(rng, 5000, favour);
        ones += h.counts[1];
        found += frequencyTest(h.counts, 6, 5000).p < 0.01;
    }
    EXPECT_NEAR(double(ones) / histories / 5000, 1.2 * share, 0.005);
    // X² spreads one number's excess over 48 degrees: about half of such histories fall
    // below 1 %. (A test of the largest single deviation would find nearly all.)
    EXPECT_GE(found, histories * 2 / 5);
}

}  // namespace
}  // namespace zw
