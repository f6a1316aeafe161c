// The counting, gap scans and rankings, compared with straightforward computations on the
// published draw histories of several games at many range ends.

#include "stats/counting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "support/draw_history.h"

namespace zw {
namespace {

// The tests change `table` and `game` after `in` is built, in the constructor body and through
// setRange, and rely on the counting functions seeing those changes through `in`. Results land in
// `st`, which later calls overwrite.
struct Fixture {
    DrawTable table;
    CurrentGame game;
    StatState st;
    StatInput in{table, game};
    explicit Fixture(GameId id, std::vector<std::vector<std::uint8_t>> draws) {
        game = deriveGame(id);
        fillTable(table, id, draws);
    }
    // Moves the end of the range without touching the stored draws, so one table serves many range
    // ends. Nothing in `st` follows by itself: counts and scans have to be run again afterwards.
    void setRange(int last) { table.rangeLast = last; }
    // Draws are numbered from 1, positions from 0. The main numbers stand at 0 to mainCount() - 1;
    // the extra numbers follow, at position 6 for the Superzahl and at 5 and 6 in the five-number
    // games.
    int v(int d, int i) const { return table.drawValue(d, i); }
};

// The simple meaning of "gap": draws after the last draw <= last where pred holds; `never`
// when it never does.
template <class Pred>
int naiveGap(int last, int first, int never, Pred pred) {
    // Going backwards makes the first hit the latest one. A hit in draw `last` itself gives 0;
    // with last = 500 and the only hit in draw 1 the gap is 499.
    for (int d = last; d >= first; --d)
        if (pred(d)) return last - d;
    // The caller supplies this value because a number introduced late has missed fewer draws than
    // the range holds.
    return never;
}

// Only the extra range ends are checked against 1..count. The fixed ones are taken as they are, so
// the history needs at least three draws; below that count / 3 would be 0. Repeated ends merely
// repeat a check.
std::vector<int> rangesOf(int count, std::initializer_list<int> extra) {
    std::vector<int> out{1, 2, 3, count / 3, count / 2, count - 1, count};
    for (int e : extra)
        if (e >= 1 && e <= count) out.push_back(e);
    return out;
}

// An ASSERT that fails in here leaves this helper, not the test that called it, so the test goes
// on with its next statement.
void checkRanking(const Fixture& f, const std::array<int, kStatSlots>& values, int n) {
    // Left to right: descending value, equal values in ascending order of the number.
    std::vector<int> expected;
    for (int i = 1; i <= n; ++i) expected.push_back(i);
    // The stable sort keeps the ascending start order among equal values. Values 5, 9, 9 for the
    // numbers 1, 2, 3 give the order 2, 3, 1.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return values[a] > values[b]; });
    // rankIndex is filled from the other end: slot n holds the leftmost number and slot 1 the
    // rightmost. In the example above, slot 3 holds 2, slot 2 holds 3 and slot 1 holds 1.
    for (int p = n, k = 0; p >= 1; --p, ++k)
        ASSERT_EQ(f.st.rankIndex[p], expected[k]) << "rank " << k;
}

class PublishedHistory : public ::testing::TestWithParam<GameId> {};

TEST_P(PublishedHistory, FrequenciesGapsAndRanking) {
    const GameId id = GetParam();
    auto draws = publishedDraws(id);
    if (draws.empty()) GTEST_SKIP() << "no published history";
    Fixture f(id, draws);
    const int count = f.table.drawCount, n = f.game.highestNumber, m = f.game.mainCount();
    // For games without a Superzahl s is 0, so the extra ends s - 1 and s fall out in rangesOf and
    // s + 1 merely repeats range end 1.
    const int s = f.game.isGermanLotto ? f.game.superzahlFromDraw : 0;
    // The extra ends lie on and beside the draws at which extra numbers start to count, where an
    // error of one draw would show. All games share the list; ends beyond a game's history drop
    // out.
    for (int last :
         rangesOf(count, {s - 1, s, s + 1, 3073, 3074, 3075, 134, 135, 379, 380, 523, 941})) {
        SCOPED_TRACE(last);
        f.setRange(last);
        CountFrequencies(f.in, f.st);
        ScanGaps(f.in, f.st);
        for (int x = 1; x <= n; ++x) {
            // In SwissLotto the slots from 44 on belong to the Glückszahlen and are checked
            // further down. Slot 43 separates them from the 42 main numbers and is still compared
            // here.
            if (f.game.isSwiss && x > 43) break;
            int freq = 0;
            for (int d = 1; d <= last; ++d)
                for (int i = 0; i < m; ++i) freq += f.v(d, i) == x;
            ASSERT_EQ(f.st.mainFreq[x], freq) << x;
            // A number not seen in the range gets the whole range as its gap, here `last`.
            const int gap = naiveGap(last, 1, last, [&](int d) {
                for (int i = 0; i < m; ++i)
                    if (f.v(d, i) == x) return true;
                return false;
            });
            ASSERT_EQ(f.st.mainGap[x], gap) << x;
        }
        if (f.game.isGermanLotto) {
            for (int z = 1; z <= 10; ++z) {
                int freq = 0;
                // Starting at draw s leaves the loop empty when the range ends earlier, so the
                // expected frequency is then 0.
                for (int d = s; d <= last; ++d) freq += f.v(d, 6) == z;
                ASSERT_EQ(f.st.extraFreq[z], freq) << z;
                // Draw s itself counts as missed: with s = 1887 and last = 1887 a Superzahl that
                // was not drawn has gap 1. The test for last < s keeps earlier ranges at 0 instead
                // of a negative gap.
                const int gap = last < s ? 0 : naiveGap(last, s, last - s + 1, [&](int d) {
                    return f.v(d, 6) == z;
                });
                ASSERT_EQ(f.st.extraGap[z], gap) << z;
            }
            // The Superzahl uses slots 1 to 10, so the next slot has to stay empty.
            ASSERT_EQ(f.st.extraGap[11], 0);
        } else if (f.game.isFiveNumberGame) {
            for (int e = 1; e <= 12; ++e) {
                int freq = 0;
                for (int d = 1; d <= last; ++d) freq += (f.v(d, 5) == e) + (f.v(d, 6) == e);
                ASSERT_EQ(f.st.extraFreq[e], freq) << e;
                // Numbers in play from the first draw fall back to the whole range; the later ones
                // replace this value below. Taking the maximum with 0 covers ranges that end
                // before the introduction: last = 378 would otherwise give a negative or
                // misleading start.
                int start = last;
                // Draws since the number's first draw (379, 941; 134, 523), that one included.
                if (f.game.isEuroMillionen && (e == 10 || e == 11)) start = std::max(last - 378, 0);
                if (f.game.isEuroMillionen && e == 12) start = std::max(last - 940, 0);
                if (f.game.isEuroJackpot && (e == 9 || e == 10)) start = std::max(last - 133, 0);
                if (f.game.isEuroJackpot && e >= 11) start = std::max(last - 522, 0);
                const int gap = naiveGap(last, 1, start,
                                         [&](int d) { return f.v(d, 5) == e || f.v(d, 6) == e; });
                ASSERT_EQ(f.st.extraGap[e], gap) << e;
            }
        } else if (f.game.isSwiss) {
            // Glückszahl g is kept in slot 43 + g of the main arrays, so both kinds share one
            // ranking. They count from draw 3074: a g not drawn yet has gap 0 at last = 3073 and
            // gap 1 at last = 3074.
            for (int g = 1; g <= 6; ++g) {
                int freq = 0;
                for (int d = 3074; d <= last; ++d) freq += f.v(d, 6) == g;
                ASSERT_EQ(f.st.mainFreq[43 + g], freq) << g;
                const int gap = last < 3074 ? std::max(last - 3073, 0)
                                            : naiveGap(last, 3074, last - 3073,
                                                       [&](int d) { return f.v(d, 6) == g; });
                ASSERT_EQ(f.st.mainGap[43 + g], gap) << g;
            }
        } else {
            // In the remaining games the number at position 6 comes from the same range as the
            // main numbers, so the gaps are compared for 1 to n.
            for (int z = 1; z <= n; ++z)
                ASSERT_EQ(f.st.extraGap[z],
                          naiveGap(last, 1, last, [&](int d) { return f.v(d, 6) == z; }));
        }
        f.st.statMode = 1;
        RankNumbers(f.in, f.st, f.st.mainFreq);
        checkRanking(f, f.st.mainFreq, n);
        // This ranking overwrites the rankIndex of the one before, so each check has to follow
        // directly on its own ranking.
        RankNumbers(f.in, f.st, f.st.mainGap);
        checkRanking(f, f.st.mainGap, n);
    }
}

TEST_P(PublishedHistory, PairsTriplesAndBorderPairs) {
    const GameId id = GetParam();
    auto draws = publishedDraws(id);
    if (draws.empty()) GTEST_SKIP() << "no published history";
    Fixture f(id, draws);
    const int count = f.table.drawCount, n = f.game.highestNumber, m = f.game.mainCount();
    // Short ranges test the ties. With last = 1 a draw of six numbers holds 15 pairs, so the ranks
    // from 16 on are pairs with count 0, in ascending order of a and then b.
    for (int last : {1, 7, count / 2, count}) {
        SCOPED_TRACE(last);
        f.setRange(last);
        // Pairs.
        std::map<std::pair<int, int>, int> pc;
        // A pair counts when its lower number stands first and the higher one is at most n. A pair
        // with 0 could enter the map, but is not read later, since the list below starts at a = 1.
        for (int d = 1; d <= last; ++d)
            for (int i = 0; i < m; ++i)
                for (int j = i + 1; j < m; ++j)
                    if (f.v(d, i) < f.v(d, j) && f.v(d, j) <= n) ++pc[{f.v(d, i), f.v(d, j)}];
        std::vector<std::tuple<int, int, int>> pairs;  // -count, a, b
        // Reading the map with [] yields 0 for a pair that was not drawn, so the list holds all
        // pairs and not just those seen.
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b) pairs.push_back({-pc[{a, b}], a, b});
        // With the count negated, plain ascending order puts the highest count first and breaks
        // ties by a, then b: (-3, 1, 2), (-3, 1, 4), (-2, 1, 2).
        std::sort(pairs.begin(), pairs.end());
        CountPairs(f.in, f.st);
        const auto top = TopPairs(f.in, f.st);
        ASSERT_EQ(top.size(), 50u);
        for (int r = 0; r < 50; ++r) {
            const auto [negCount, a, b] = pairs[r];
            ASSERT_EQ(top[r].a, a) << r;
            ASSERT_EQ(top[r].b, b) << r;
            ASSERT_EQ(top[r].count, -negCount);
            // The copies a = a and b = b are needed because structured bindings cannot be captured
            // by a lambda before C++20.
            const int gap = naiveGap(last, 1, last, [&, a = a, b = b](int d) {
                for (int i = 0; i < m; ++i)
                    for (int j = i + 1; j < m; ++j)
                        if (f.v(d, i) == a && f.v(d, j) == b) return true;
                return false;
            });
            ASSERT_EQ(top[r].gap, gap);
            // PairGap looks up a single pair by its own call and must agree with the gap stored in
            // the ranked list.
            if (r < 3) {
                ASSERT_EQ(PairGap(f.in, a, b), gap);
            }
        }
        // Triples.
        std::map<std::tuple<int, int, int>, int> tc;
        for (int d = 1; d <= last; ++d)
            for (int i = 0; i < m; ++i)
                for (int j = i + 1; j < m; ++j)
                    for (int k = j + 1; k < m; ++k)
                        if (f.v(d, i) < f.v(d, j) && f.v(d, j) < f.v(d, k) && f.v(d, k) <= n)
                            ++tc[{f.v(d, i), f.v(d, j), f.v(d, k)}];
        std::vector<std::tuple<int, int, int, int>> triples;
        for (auto& [t, c] : tc)
            triples.push_back({-c, std::get<0>(t), std::get<1>(t), std::get<2>(t)});
        // The limit is tested once per a, so the block of each a that is begun is complete and the
        // lowest zero-count triples are all there. For n = 49 there are 18424 triples, far below
        // the limit.
        for (int a = 1; a <= n && triples.size() < 200000;
             ++a)  // zero-count triples, enumeration order
            for (int b = a + 1; b <= n; ++b)
                for (int c = b + 1; c <= n; ++c)
                    if (!tc.count({a, b, c})) triples.push_back({0, a, b, c});
        std::sort(triples.begin(), triples.end());
        CountTriples(f.in, f.st);
        const auto top3 = TopTriples(f.in, f.st);
        ASSERT_EQ(top3.size(), 50u);
        for (int r = 0; r < 50; ++r) {
            const auto [negCount, a, b, c] = triples[r];
            ASSERT_EQ(std::tie(top3[r].a, top3[r].b, top3[r].c), std::tie(a, b, c)) << r;
            ASSERT_EQ(top3[r].count, -negCount);
            // The gap in the list is compared with TripleGap and not with naiveGap, so this checks
            // that the two ways of getting it agree.
            ASSERT_EQ(top3[r].gap, TripleGap(f.in, a, b, c));
        }
        // Border pairs.
        CountBorderPairs(f.in, f.st);
        const auto border = TopBorderPairs(f.in, f.st);
        std::map<std::pair<int, int>, int> bc;
        // A border pair is the first and last main number of a draw. Position m - 1 keeps the
        // extra numbers out, which stand behind it.
        for (int d = 1; d <= last; ++d) ++bc[{f.v(d, 0), f.v(d, m - 1)}];
        for (int r = 0; r < 50; ++r) {
            const auto& c = border[r];
            // The inner parentheses are needed: the preprocessor would take the comma inside the
            // braces as the start of another macro argument.
            ASSERT_EQ(c.count, (bc[{c.a, c.b}]));
            ASSERT_EQ(c.gap, naiveGap(last, 1, last, [&](int d) {
                          return f.v(d, 0) == c.a && f.v(d, m - 1) == c.b;
                      }));
            // Order is checked between neighbours: a falling count or, at equal count, an
            // ascending pair. The strict comparison also rules out the same pair twice in a row.
            if (r > 0) {
                const auto& p = border[r - 1];
                ASSERT_TRUE(p.count > c.count ||
                            (p.count == c.count && std::tie(p.a, p.b) < std::tie(c.a, c.b)));
            }
        }
    }
}

TEST_P(PublishedHistory, TwinsTripletsSmallestLargestDistributions) {
    const GameId id = GetParam();
    auto draws = publishedDraws(id);
    if (draws.empty()) GTEST_SKIP() << "no published history";
    Fixture f(id, draws);
    const int count = f.table.drawCount, n = f.game.highestNumber, m = f.game.mainCount();
    for (int last : rangesOf(count, {})) {
        SCOPED_TRACE(last);
        f.setRange(last);
        // Twins and triplets share one predicate. The numbers of a draw ascend, so x at k and x +
        // 2 at k + 2 leave only x + 1 between them. 3 4 5 6 thus has triplets at 3 and at 4.
        for (int span : {1, 2}) {
            auto has = [&](int d, int x) {
                for (int k = 0; k + span < m; ++k)
                    if (f.v(d, k) == x && f.v(d, k + span) == x + span) return true;
                return false;
            };
            if (span == 1) {
                CountTwins(f.in, f.st);
                ScanTwinGaps(f.in, f.st);
            } else {
                CountTriplets(f.in, f.st);
                ScanTripletGaps(f.in, f.st);
            }
            for (int x = 1; x <= n - span; ++x) {
                // The last start checked is 41 for twins (41 42) and 40 for triplets (40 41 42),
                // so no run reaches into the slots behind the main numbers.
                if (f.game.isSwiss && x >= 43 - span) break;
                int freq = 0;
                for (int d = 1; d <= last; ++d) freq += has(d, x);
                ASSERT_EQ(f.st.mainFreq[x], freq) << span << " " << x;
                ASSERT_EQ(f.st.mainGap[x],
                          naiveGap(last, 1, last, [&](int d) { return has(d, x); }))
                    << x;
            }
            if (span == 1) {
                // Number n has no successor and cannot start a twin. The scans share mainGap, so a
                // value left by the scan for the largest number in the previous round would show
                // up here.
                ASSERT_EQ(f.st.mainGap[n], 0);
            }
        }
        for (int pos : {0, m - 1}) {
            if (pos == 0) {
                CountSmallest(f.in, f.st);
                ScanSmallestGaps(f.in, f.st);
            } else {
                CountLargest(f.in, f.st);
                ScanLargestGaps(f.in, f.st);
            }
            for (int x = 1; x <= n; ++x) {
                int freq = 0;
                for (int d = 1; d <= last; ++d) freq += f.v(d, pos) == x;
                ASSERT_EQ(f.st.mainFreq[x], freq);
                ASSERT_EQ(f.st.mainGap[x],
                          naiveGap(last, 1, last, [&](int d) { return f.v(d, pos) == x; }));
            }
        }
        std::array<int, 7> even{}, low{};
        ASSERT_TRUE(CountEvenOdd(f.in, even));
        ASSERT_TRUE(CountLowHigh(f.in, low));
        std::array<int, 7> e2{}, l2{};
        for (int d = 1; d <= last; ++d) {
            int ke = 0, kl = 0;
            for (int i = 0; i < m; ++i) {
                // Without this a 0 would pass as both even and low.
                if (f.v(d, i) == 0) continue;  // no value
                ke += f.v(d, i) % 2 == 0;
                kl += f.v(d, i) < f.game.spec().lowLimit;
            }
            // A draw adds one to a single column, chosen by how many of its numbers qualify. Six
            // main numbers give the columns 0 to 6, hence seven slots.
            ++e2[ke];
            ++l2[kl];
        }
        ASSERT_EQ(even, e2);
        ASSERT_EQ(low, l2);
    }
}

// Each test above that takes a game as its parameter runs once for each id listed.
INSTANTIATE_TEST_SUITE_P(Games, PublishedHistory, ::testing::Values(4, 3, 5, 6, 7));

// Small hand-made tables for the cases that matter most.

TEST(Counting, EdgeCasesFromHandMadeDraws) {
    Fixture f(GameId::Lotto,
              {{3, 4, 5, 17, 18, 40, 0}, {3, 4, 5, 6, 20, 30, 0}, {2, 5, 17, 23, 30, 48, 0}});
    f.setRange(1);
    // Draw 1 has the twins 3 4, 4 5 and 17 18. Number 5 starts none, as 6 is absent.
    CountTwins(f.in, f.st);
    EXPECT_EQ(f.st.mainFreq[3], 1);
    EXPECT_EQ(f.st.mainFreq[4], 1);
    EXPECT_EQ(f.st.mainFreq[17], 1);
    EXPECT_EQ(f.st.mainFreq[5], 0);
    CountTriplets(f.in, f.st);
    EXPECT_EQ(f.st.mainFreq[3], 1);
    f.setRange(2);
    // 3 4 5 is in both draws, 4 5 6 only in the second, which gives 2 and 1.
    CountTriplets(f.in, f.st);
    EXPECT_EQ(f.st.mainFreq[3], 2);
    EXPECT_EQ(f.st.mainFreq[4], 1);
    f.setRange(3);
    std::array<int, 7> even{}, low{};
    // Draws 1 (4 18 40) and 3 (2 30 48) have three even numbers and draw 2 has four (4 6 20 30),
    // so column 3 gets 2.
    CountEvenOdd(f.in, even);
    CountLowHigh(f.in, low);
    EXPECT_EQ(even[3], 2);  // 2 5 17 23 30 48 and 3 4 5 6 20 30 have three even numbers
    EXPECT_EQ(low[4], 1);   // 2 5 17 23 are low, 30 48 high
    CountBorderPairs(f.in, f.st);
    EXPECT_EQ(f.st.pair(2, 48), 1);
    EXPECT_EQ(BorderPairGap(f.in, 2, 48), 0);
    // The pair 3 and 40 borders draw 1, two draws before the range end. The pair 1 and 2 on the
    // next line borders none and gets all three draws.
    EXPECT_EQ(BorderPairGap(f.in, 3, 40), 2);
    EXPECT_EQ(BorderPairGap(f.in, 1, 2), 3);

    // EuroMillionen: a last main number 11 and a first star 12 are no twin; star gaps.
    std::vector<std::vector<std::uint8_t>> euro(500, {1, 3, 5, 7, 9, 1, 2});
    Fixture twin(GameId::EuroMillionen, {{1, 3, 5, 7, 11, 12, 4}});
    CountTwins(twin.in, twin.st);
    EXPECT_EQ(twin.st.mainFreq[11], 0);
    // Only draw 1 has star 4, so its gap at draw 500 is 499. Star 1 is in the last draw and has
    // gap 0.
    euro[0] = {1, 3, 5, 7, 11, 4, 5};
    Fixture e(GameId::EuroMillionen, euro);
    e.setRange(500);
    ScanGaps(e.in, e.st);
    EXPECT_EQ(e.st.extraGap[12], 0);    // max(500 - 940, 0)
    EXPECT_EQ(e.st.extraGap[10], 122);  // never drawn since draw 379, which counts
    EXPECT_EQ(e.st.extraGap[1], 0);
    EXPECT_EQ(e.st.extraGap[4], 499);
}

TEST(Counting, NewExtraNumbersCountTheDrawThatIntroducedThem) {
    struct Case {
        GameId game;
        int last, number, gap;
    };
    // The expected gap is last - first draw + 1: 400 - 379 + 1 = 22, 200 - 134 + 1 = 67 and 600 -
    // 523 + 1 = 78. A range ending just before the first draw gives 0.
    const Case cases[] = {
        {GameId::EuroMillionen, 379, 10, 1}, {GameId::EuroMillionen, 400, 11, 22},
        {GameId::EuroMillionen, 941, 12, 1}, {GameId::EuroMillionen, 378, 10, 0},
        {GameId::EuroJackpot, 134, 9, 1},    {GameId::EuroJackpot, 200, 10, 67},
        {GameId::EuroJackpot, 523, 11, 1},   {GameId::EuroJackpot, 600, 12, 78},
        {GameId::EuroJackpot, 133, 10, 0},   {GameId::EuroJackpot, 522, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.game) << " " << c.last << " " << c.number);
        // Only the extra numbers 1 and 2 are ever drawn.
        Fixture f(c.game, std::vector<std::vector<std::uint8_t>>(c.last, {1, 3, 5, 7, 9, 1, 2}));
        ScanGaps(f.in, f.st);
        EXPECT_EQ(f.st.extraGap[c.number], c.gap);
    }
}

TEST(Counting, DistributionsSkipMissingAndDamagedValues) {
    struct Case {
        GameId game;
        std::vector<std::uint8_t> draw;
        int even, low;
    };
    // Traced: in the first draw 2 and 4 are even and 2 4 5 7 9 low, without the extra number 3. In
    // the second 26 and 28 are even. In the third 2 30 40 48 are even and 2 3 low; 200 enters
    // neither count.
    const Case cases[] = {
        {GameId::LottoSaturday, {0, 2, 4, 5, 7, 9, 3}, 2, 5},     // a main number without value
        {GameId::EuroMillionen, {0, 0, 26, 27, 28, 1, 2}, 2, 0},  // stars never count
        {GameId::Lotto, {200, 2, 3, 30, 40, 48, 1}, 4, 2},        // a damaged byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.game));
        Fixture f(c.game, {c.draw});
        std::array<int, 7> even{}, low{};
        ASSERT_TRUE(CountEvenOdd(f.in, even));
        ASSERT_TRUE(CountLowHigh(f.in, low));
        EXPECT_EQ(even[c.even], 1);
        EXPECT_EQ(low[c.low], 1);
    }
}

TEST(Counting, GermanLottoBeforeTheFirstSuperzahl) {
    auto draws = randomDraws(GameId::Lotto, 2000, 7);
    Fixture f(GameId::Lotto, draws);
    f.setRange(1886);
    CountFrequencies(f.in, f.st);
    ScanGaps(f.in, f.st);
    // All slots are checked, the unused ones included: before draw 1887 no Superzahl has a count
    // or a gap.
    for (int z = 0; z < kStatSlots; ++z) {
        EXPECT_EQ(f.st.extraFreq[z], 0);
        EXPECT_EQ(f.st.extraGap[z], 0);
    }
    f.setRange(1887);
    ScanGaps(f.in, f.st);
    const int z = f.v(1887, 6);
    EXPECT_EQ(f.st.extraGap[z], 0);
    // Draw 1887 is the first that counts, so each Superzahl it did not bring has missed exactly
    // one draw.
    for (int other = 1; other <= 10; ++other)
        if (other != z) {
            EXPECT_EQ(f.st.extraGap[other], 1);
        }
}

TEST(Counting, EmptyTableAndForeignNumbers) {
    Fixture empty(GameId::Lotto, {});
    CountFrequencies(empty.in, empty.st);
    ScanGaps(empty.in, empty.st);
    CountPairs(empty.in, empty.st);
    // The ranked lists are filled even without draws, with pairs and triples of count 0 and gap 0.
    // The distributions instead return false, which callers have to test.
    EXPECT_EQ(TopPairs(empty.in, empty.st)[0].gap, 0);
    CountTriples(empty.in, empty.st);
    EXPECT_EQ(TopTriples(empty.in, empty.st).size(), 50u);
    std::array<int, 7> dist{};
    EXPECT_FALSE(CountEvenOdd(empty.in, dist));

    // A damaged file: numbers 0, 64, 200, 255 and duplicates must not be used as indexes.
    Fixture bad(GameId::Lotto, {{0, 64, 200, 255, 7, 7, 99}, {49, 48, 1, 2, 255, 3, 250}});
    CountFrequencies(bad.in, bad.st);
    ScanGaps(bad.in, bad.st);
    // Draw 1 holds 7 at two main positions. Counting goes by position, so one draw adds 2.
    EXPECT_EQ(bad.st.mainFreq[7], 2);
    CountPairs(bad.in, bad.st);
    TopPairs(bad.in, bad.st);
    CountTriples(bad.in, bad.st);
    TopTriples(bad.in, bad.st);
    CountTwins(bad.in, bad.st);
    ScanTwinGaps(bad.in, bad.st);
    CountBorderPairs(bad.in, bad.st);
    TopBorderPairs(bad.in, bad.st);
    CountSmallest(bad.in, bad.st);
    // This scan replaces the twin gaps in mainGap that were written above. The 49 of draw 2 stands
    // at the first position, so it is not a largest number and its gap is the whole range of 2.
    ScanLargestGaps(bad.in, bad.st);
    EXPECT_EQ(bad.st.mainGap[3], 0);  // the last position of draw 2 holds 3
    EXPECT_EQ(bad.st.mainGap[49], 2);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// Unknown draws (records of zeros) among known ones: every count equals the count over the
// known draws alone, and gaps count the unknown draws as draws in which nothing was seen.
TEST(UnknownDraws, CountsLeaveThemOutAndGapsCountThemAsDraws) {
    for (GameId id :
         {GameId::AustrianLotto, GameId::Lotto, GameId::SwissLotto, GameId::EuroJackpot}) {
        SCOPED_TRACE(id);
        auto draws = randomDraws(id, 400, 20u + std::uint32_t(id));
        std::vector<std::vector<std::uint8_t>> known;
        std::set<int> unknown = {1, 57, 58, 59, 200, 398};  // single, a run, near the end
        for (int n = 1; n <= int(draws.size()); ++n) {
            if (unknown.count(n))
                std::fill(draws[n - 1].begin(), draws[n - 1].end(), std::uint8_t(0));
            else
                known.push_back(draws[n - 1]);
        }
        // `without` holds the 394 known draws moved together. Its draw numbers differ from those
        // of `with`, so counts can be compared between the two, but gaps cannot.
        Fixture with(id, draws), without(id, known);
        for (int n : unknown) EXPECT_TRUE(with.table.isUnknown(n));
        EXPECT_FALSE(with.table.isUnknown(2));
        EXPECT_FALSE(with.table.isUnknown(401));  // beyond the stored draws
        for (int last : {1, 56, 59, 60, 300, 398, 400}) {
            SCOPED_TRACE(last);
            with.setRange(last);
            // Turns the range end into the matching one for `without`: last = 59 has four unknown
            // draws up to it and becomes 55, last = 400 becomes 394, and last = 1 becomes 0.
            int knownBefore = 0;
            for (int n = 1; n <= last; ++n) knownBefore += unknown.count(n) ? 0 : 1;
            without.setRange(knownBefore);
            CountFrequencies(with.in, with.st);
            CountFrequencies(without.in, without.st);
            if (!with.game.isGermanLotto && !with.game.isSwiss) {
                // (Superzahl and Glückszahl start at fixed draw numbers, which moving the
                // known draws together would shift.)
                EXPECT_EQ(with.st.extraFreq, without.st.extraFreq);
            }
            for (int v = 1; v <= with.game.highestNumber; ++v)
                ASSERT_EQ(with.st.mainFreq[v], without.st.mainFreq[v]) << v;
            std::array<int, 7> a{}, b{};
            // The return values have to agree as well, also for last = 1, where neither range
            // holds a known draw.
            EXPECT_EQ(CountEvenOdd(with.in, a), CountEvenOdd(without.in, b));
            EXPECT_EQ(a, b);
            EXPECT_EQ(CountLowHigh(with.in, a), CountLowHigh(without.in, b));
            EXPECT_EQ(a, b);
            CountPairs(with.in, with.st);
            CountPairs(without.in, without.st);
            EXPECT_EQ(with.st.pairCounts, without.st.pairCounts);
            ScanGaps(with.in, with.st);
            for (int v = 1; v <= with.game.highestNumber; ++v) {
                // The gap is taken from `with` itself. A record of zeros matches no number but
                // still adds a draw: a number last seen in draw 56 has gap 3 at last = 59.
                const int gap = naiveGap(last, 1, last, [&](int d) {
                    for (int i = 0; i < with.game.mainCount(); ++i)
                        if (with.v(d, i) == v) return true;
                    return false;
                });
                ASSERT_EQ(with.st.mainGap[v], gap) << v;
            }
        }
    }
}

}  // namespace
}  // namespace zw
