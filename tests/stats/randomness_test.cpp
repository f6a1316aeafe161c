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

TEST(Randomness, WorkedExamples) {
    // Four numbers, one drawn each time, twenty draws: expected 5 each. X² = (9+0+1+4)/5 = 2.8,
    // with the factor (N-1)/(N-k) = 1; χ²(3) has P(>= 2.8) = 0.4235.
    const std::vector<long> counts{0, 8, 5, 4, 3};
    const RandomnessTest t = frequencyTest(counts, 1, 20);
    EXPECT_DOUBLE_EQ(t.statistic, 2.8);
    EXPECT_EQ(t.degrees, 3);
    EXPECT_NEAR(t.p, 0.4234999, 1e-6);
    // Two of five drawn: the correction (N-1)/(N-k) = 4/3.
    EXPECT_DOUBLE_EQ(frequencyTest({0, 13, 11, 12, 12, 12}, 2, 30).statistic, 1.0 / 6 * 4 / 3);
    EXPECT_EQ(randomnessText(t),
              "Zufallstest: p = 0,42 – die Unterschiede sind so groß, wie sie bei reinem Zufall "
              "oft vorkommen.");
    // Too few draws for the χ² law: no verdict.
    EXPECT_EQ(frequencyTest({0, 4, 2, 1, 1}, 1, 8).degrees, 0);
    EXPECT_EQ(frequencyTest({0, 1}, 1, 1).degrees, 0);

    // The largest deviation: number 1, 8 times in Binomial(20, 1/4); the counts at most as
    // likely as 8 have 0.126124 together, and the largest of four is that rare with
    // 1 - (1 - 0.126124)^4.
    const LargestDeviation d = largestDeviation(counts, 1, 20);
    EXPECT_EQ(d.number, 1);
    EXPECT_EQ(d.count, 8);
    EXPECT_DOUBLE_EQ(d.expected, 5.0);
    EXPECT_NEAR(d.p, 1 - std::pow(1 - 0.12612448, 4), 1e-7);
    EXPECT_EQ(deviationText(d, "1"), "Größte Abweichung: die 1 mit 8 statt 5,0 (p = 0,42).");

    // Gaps with q = 1/2, twenty of them: classes 1, 2 and 3+ expecting 10, 5 and 5. Observed
    // 12, 3, 5: X² = 0.4 + 0.8 + 0 = 1.2 with two degrees, p = e^-0.6.
    std::vector<int> gaps(12, 1);
    gaps.insert(gaps.end(), 3, 2);
    gaps.insert(gaps.end(), {3, 4, 5, 7, 9});
    EXPECT_EQ(gapClassBounds(20, 0.5), (std::vector<int>{1, 2}));
    const RandomnessTest g = gapTest({{}, gaps}, 0.5);
    EXPECT_NEAR(g.statistic, 1.2, 1e-12);
    EXPECT_EQ(g.degrees, 2);
    EXPECT_NEAR(g.p, std::exp(-0.6), 1e-12);
    EXPECT_EQ(gapTest({{}, {1, 2, 3}}, 0.5).degrees, 0);  // three gaps: no class expects five
    // A rare number (a Zusatzzahl, 1 of 45) has classes of several lengths, each expecting at
    // least five of its 44 gaps.
    for (auto [n, q] : {std::pair{44L, 1.0 / 45}, std::pair{620L, 6.0 / 49}, std::pair{9L, 0.5}}) {
        const std::vector<int> b = gapClassBounds(n, q);
        if (n < 10) {
            EXPECT_TRUE(b.empty());
            continue;
        }
        ASSERT_GE(b.size(), 1u) << n;
        EXPECT_LE(b.size(), 19u);
        double from = 0;
        for (std::size_t i = 0; i <= b.size(); ++i) {
            const double to = i < b.size() ? 1 - std::pow(1 - q, b[i]) : 1;
            EXPECT_GE(n * (to - from), 5.0) << n << " class " << i;
            if (i > 0 && i < b.size()) {
                EXPECT_GT(b[i], b[i - 1]);
            }
            from = to;
        }
    }

    // Unusual results say how unusual.
    RandomnessTest rare;
    rare.degrees = 48;
    rare.p = 0.002;
    EXPECT_EQ(randomnessText(rare, "Zufallstest der Abstände"),
              "Zufallstest der Abstände: p = 0,0020 – eine ungewöhnliche Abweichung: bei reinem "
              "Zufall käme sie nur in etwa einer von 500 Ziehungsgeschichten vor.");
    rare.p = 3.1e-4;
    EXPECT_NE(randomnessText(rare).find("einer von 3 200 Ziehungsgeschichten"), std::string::npos);
    rare.p = 1e-12;
    EXPECT_NE(randomnessText(rare).find("p = < 0,0001"), std::string::npos);
    EXPECT_NE(randomnessText(rare).find("mehr als einer Milliarde"), std::string::npos);
}

// A history of 6 of 49; `favour`: the chance that number 1 is put into a draw on top of
// chance; `stick`: the chance that a number of the last draw is put into the next one.
struct History {
    std::vector<long> counts = std::vector<long>(50, 0);
    std::vector<std::vector<int>> gaps = std::vector<std::vector<int>>(50);
};
History simulate(std::mt19937_64& rng, int draws, double favour = 0, double stick = 0) {
    History h;
    std::vector<int> pool(49), wait(50, 0), previous;
    std::uniform_real_distribution<double> unit(0, 1);
    for (int d = 1; d <= draws; ++d) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), rng);
        auto place = [&](int v) {
            if (std::find(pool.begin(), pool.begin() + 6, v) == pool.begin() + 6) pool[0] = v;
        };
        if (favour > 0 && unit(rng) < favour) place(1);
        if (stick > 0 && !previous.empty() && unit(rng) < stick) place(previous[0]);
        for (int v = 1; v <= 49; ++v) ++wait[std::size_t(v)];
        for (int i = 0; i < 6; ++i) {
            const int v = pool[std::size_t(i)];
            ++h.counts[std::size_t(v)];
            h.gaps[std::size_t(v)].push_back(wait[std::size_t(v)]);
            wait[std::size_t(v)] = 0;
        }
        previous.assign(pool.begin(), pool.begin() + 6);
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
    // Each of the three tests, over 2000 histories of pure chance: the p-values spread evenly
    // over [0, 1] (a Kolmogorov-Smirnov test at 1 % does not reject).
    std::mt19937_64 rng(2026);
    std::vector<double> frequency, largest, gaps;
    for (int i = 0; i < 2000; ++i) {
        const History h = simulate(rng, 2500);
        frequency.push_back(frequencyTest(h.counts, 6, 2500).p);
        largest.push_back(largestDeviation(h.counts, 6, 2500).p);
        gaps.push_back(gapTest(h.gaps, 6.0 / 49).p);
    }
    const double critical = 1.628 / std::sqrt(2000.0);  // the KS test's 1 % point
    EXPECT_LT(ksDistance(frequency), critical);
    EXPECT_LT(ksDistance(gaps), critical);
    // The largest deviation is a whole count: its p takes few values near the typical result,
    // so it cannot pass KS. It is valid, though: p <= a in at most a share a of the histories
    // (up to three standard errors), and not much less.
    for (double a : {0.01, 0.05, 0.1, 0.25, 0.5, 0.75}) {
        const double share = double(std::count_if(largest.begin(), largest.end(),
                                                  [a](double p) { return p <= a; })) /
                             2000;
        const double se = std::sqrt(a * (1 - a) / 2000);
        EXPECT_LE(share, a + 3 * se) << a;
        EXPECT_GE(share, a - 0.06) << a;
    }
}

TEST(Randomness, ANumberDrawnMoreOftenIsFound) {
    // Number 1 in 20 % more draws than its share: q + (1 - q) 6/49 = 1.2 · 6/49.
    const double share = 6.0 / 49, favour = 0.2 * share / (1 - share);
    std::mt19937_64 rng(7);
    int byX2 = 0, byLargest = 0, named = 0;
    const int histories = 200;
    long ones = 0;
    for (int i = 0; i < histories; ++i) {
        const History h = simulate(rng, 5000, favour);
        ones += h.counts[1];
        byX2 += frequencyTest(h.counts, 6, 5000).p < 0.01;
        const LargestDeviation d = largestDeviation(h.counts, 6, 5000);
        byLargest += d.p < 0.01;
        named += d.p < 0.01 && d.number == 1;
    }
    EXPECT_NEAR(double(ones) / histories / 5000, 1.2 * share, 0.005);
    // X² spreads one number's excess over 48 degrees: about half of such histories fall
    // below 1 %. The largest deviation finds it in nine of ten, and names the number.
    EXPECT_GE(byX2, histories * 2 / 5);
    EXPECT_GE(byLargest, histories * 9 / 10);
    EXPECT_EQ(named, byLargest);
}

TEST(Randomness, NumbersThatComeBackTooSoonAreFound) {
    // One number of each draw returns in the next with chance 0.3 on top of chance: gaps of
    // one draw come about a third more often than the geometric law has them.
    std::mt19937_64 rng(11);
    int found = 0;
    for (int i = 0; i < 50; ++i) {
        const History h = simulate(rng, 3000, 0, 0.3);
        found += gapTest(h.gaps, 6.0 / 49).p < 0.01;
    }
    EXPECT_GE(found, 45);
}

}  // namespace
}  // namespace zw
