// Counting the possible rows: the class-split count against the plain enumeration, and the
// filters themselves.

#include <random>

#include "generator/filters.h"
#include "generator/reference_methods.h"
#include "generator/row_pool.h"
#include "generator_fixture.h"

namespace zw {
namespace {

// One worked case: the marks, the admitted filter classes and the number of rows they must give.
// The cases are filled by position, so the order of these fields must not change without them.
struct CountCase {
    const char* what;
    GameId game;
    NumberSet bank, tips;
    ExtraSet bankExtras, tipExtras;
    // All bits set admits every class, so these defaults filter nothing out.
    ClassSet even = ClassSet().set(), low = ClassSet().set();
    std::int64_t expected;
};

// Turns a case into the state that the counting functions take. Only the marks and the two class
// filters are set; whatever else the state holds keeps its default.
GeneratorState stateOf(const CountCase& c) {
    GeneratorState s;
    s.bankNumbers = c.bank;
    s.tipNumbers = c.tips;
    s.bankExtras = c.bankExtras;
    s.tipExtras = c.tipExtras;
    s.filters.evenClasses = c.even;
    s.filters.lowClasses = c.low;
    return s;
}

// Holds three ways of counting against one number written into the case: CountPossibleRows, the
// plain enumeration and the size of AllowedRows. Agreement among the three alone would not show a
// mistake they share; the fixed number does.
TEST(RowCount, WorkedValues) {
    const ClassSet all = ClassSet().set();
    // The values follow from binomials. 3 bank + 7 tips leaves 3 places for 7 tips: C(7,3) = 35.
    // Swiss 10 tips with two Glückszahlen: C(10,6) * 2 = 420, and without a Glückszahl no row is
    // complete, so 0. One bank star with 3 tip stars: C(7,5) * 3 = 63. Three even of 1..8: C(4,3)
    // * C(4,3) = 16. The bank 2, 4, 6, 8 already has four even numbers, so both free places take
    // odd tips from 11, 13, 15: C(3,2) = 3.
    const CountCase cases[] = {
        {"3 bank + 7 tips", GameId::Lotto, numbers({1, 2, 3}), range(10, 16), {}, {}, all, all, 35},
        {"6 tips", GameId::Lotto, {}, range(1, 6), {}, {}, all, all, 1},
        {"5 tips", GameId::Lotto, {}, range(1, 5), {}, {}, all, all, 0},
        {"Swiss 10 tips, two tip Glückszahlen",
         GameId::SwissLotto,
         {},
         range(1, 10) | numbers({luckyCell(2), luckyCell(5)}),
         {},
         {},
         all,
         all,
         420},
        {"Swiss without Glückszahl", GameId::SwissLotto, {}, range(1, 10), {}, {}, all, all, 0},
        {"Swiss bank Glückszahl",
         GameId::SwissLotto,
         numbers({luckyCell(4)}),
         range(1, 7),
         {},
         {},
         all,
         all,
         7},
        {"EuroMillionen 1 bank + 3 tip stars",
         GameId::EuroMillionen,
         {},
         range(1, 7),
         extras({4}),
         extras({1, 2, 9}),
         all,
         all,
         63},
        {"EuroMillionen one star in all",
         GameId::EuroMillionen,
         {},
         range(1, 7),
         extras({4}),
         {},
         all,
         all,
         0},
        {"EuroMillionen two bank stars",
         GameId::EuroMillionen,
         {},
         range(1, 7),
         extras({4, 5}),
         {},
         all,
         all,
         21},
        {"EuroJackpot no bank extra",
         GameId::EuroJackpot,
         {},
         range(1, 6),
         {},
         extras({1, 2, 3, 4}),
         all,
         all,
         36},
        {"tips 1..8, three even", GameId::Lotto, {}, range(1, 8), {}, {}, classes({3}), all, 16},
        {"tips 20..30, no low", GameId::Lotto, {}, range(20, 30), {}, {}, all, classes({0}), 1},
        {"bank 3 and 41, four tips",
         GameId::Lotto,
         numbers({3, 41}),
         numbers({1, 2, 5, 6}),
         {},
         {},
         all,
         all,
         1},
        {"EuroMillionen bank star 4, tips 1..5",
         GameId::EuroMillionen,
         {},
         range(1, 5),
         extras({4}),
         extras({1, 9}),
         all,
         all,
         2},
        {"Swiss 7 tips, Glückszahlen 2 and 5",
         GameId::SwissLotto,
         {},
         range(1, 7) | numbers({luckyCell(2), luckyCell(5)}),
         {},
         {},
         all,
         all,
         14},
        // Low limits: 24 low in Lotto, 22 in the 45-games, 21 in SwissLotto, 25 in the
        // five-number games; each case takes the tips around the limit.
        {"Lotto low limit", GameId::Lotto, {}, range(22, 27), {}, {}, all, classes({3}), 1},
        {"Lotto one low", GameId::Lotto, {}, range(22, 27), {}, {}, all, classes({1}), 0},
        {"Auswahlwette low limit", GameId::Toto, {}, range(20, 25), {}, {}, all, classes({3}), 1},
        {"Austria low limit",
         GameId::AustrianLotto,
         {},
         range(20, 25),
         {},
         {},
         all,
         classes({3}),
         1},
        {"Swiss low limit",
         GameId::SwissLotto,
         {},
         range(19, 24) | numbers({luckyCell(1)}),
         {},
         {},
         all,
         classes({3}),
         1},
        {"EuroJackpot low limit",
         GameId::EuroJackpot,
         {},
         range(24, 28),
         extras({1, 2}),
         {},
         all,
         classes({2}),
         1},
        {"EuroJackpot three low",
         GameId::EuroJackpot,
         {},
         range(24, 28),
         extras({1, 2}),
         {},
         all,
         classes({3}),
         0},
        // Bank numbers count for the filters too.
        {"bank numbers are filtered",
         GameId::Lotto,
         numbers({2, 4, 6, 8}),
         range(11, 16),
         {},
         {},
         classes({4}),
         all,
         3},
    };
    for (const CountCase& c : cases) {
        const CurrentGame g = deriveGame(c.game);
        const GeneratorState s = stateOf(c);
        // The three checks do not stop the loop, and the printed case name tells which case and
        // which way of counting is off.
        EXPECT_EQ(CountPossibleRows(g, s), c.expected) << c.what;
        EXPECT_EQ(countPossibleRowsByEnumeration(g, s), c.expected) << c.what;
        EXPECT_EQ(AllowedRows(g, s).size(), c.expected) << c.what;
    }
}

// Compares the counts on marks nobody picked by hand. No expected numbers are written down here:
// the plain enumeration is the reference.
TEST(RowCount, AgreesWithTheEnumerationOnRandomMarksInEveryGame) {
    // A constant seed, so that a failure reported by game and trial can be run again.
    std::mt19937 rng(20261215);
    for (GameId id : kAllGames) {
        const CurrentGame g = deriveGame(id);
        for (int trial = 0; trial < 60; ++trial) {
            const GeneratorState s = randomMarks(g, rng, 16);
            // Enumerated once per trial and used for both comparisons.
            const std::int64_t plain = countPossibleRowsByEnumeration(g, s);
            EXPECT_EQ(CountPossibleRows(g, s), plain) << "game " << id << " trial " << trial;
            EXPECT_EQ(AllowedRows(g, s).size(), plain) << "game " << id << " trial " << trial;
        }
    }
}

// The full field of numbers as tips, where the counts are largest. 49 tips give C(49,6) = 13983816
// rows.
TEST(RowCount, AllNumbersAsTipsWithAndWithoutFilters) {
    GeneratorState s;
    const CurrentGame lotto = deriveGame(GameId::Lotto);
    s.tipNumbers = range(1, 49);
    EXPECT_EQ(CountPossibleRows(lotto, s), 13983816);
    // Both filters at once, and the low classes with a gap between 2 and 5, so a count that
    // treated the classes as one range from lowest to highest would be wrong.
    s.filters.evenClasses = classes({2, 3, 4});
    s.filters.lowClasses = classes({1, 2, 5});
    // With both filters set there is no simple binomial to write down, so the enumeration supplies
    // the expected value.
    const std::int64_t filtered = countPossibleRowsByEnumeration(lotto, s);
    EXPECT_EQ(CountPossibleRows(lotto, s), filtered);
    EXPECT_EQ(AllowedRows(lotto, s).size(), filtered);

    // The largest count of all: it must not be cut anywhere.
    const CurrentGame euro = deriveGame(GameId::EuroMillionen);
    // A fresh state, so the class filters set on s above do not reach this count.
    GeneratorState e;
    e.tipNumbers = range(1, 50);
    e.tipExtras = extras({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Two of 12 stars can be chosen in C(12,2) = 66 ways, which makes 2118760 * 66 = 139838160
    // rows.
    EXPECT_EQ(CountPossibleRows(euro, e), binomial(50, 5) * 66);
}

// Besides ordinary values this fixes the edges: k above n gives 0, k = 0 gives 1 even for n = 0,
// and a negative k gives 0. Callers may therefore ask for impossible choices and get a count of
// none.
TEST(RowCount, Binomials) {
    struct Case {
        int n, k;
        std::int64_t value;
    } cases[] = {{7, 3, 35}, {49, 6, 13983816}, {50, 5, 2118760}, {12, 2, 66},
                 {5, 6, 0},  {4, 0, 1},         {0, 0, 1},        {3, -1, 0}};
    for (const Case& c : cases) EXPECT_EQ(binomial(c.n, c.k), c.value) << c.n << " " << c.k;
}

// Checks the two class counts of a row and then the filter on those classes. In the Swiss row 22,
// 40 and 42 are even and 21 and 3 are low, giving 3 and 2; counting the last value, 2, as well
// would give 4 and 3.
TEST(RowFilters, ClassesCountOnlyMainNumbers) {
    struct Case {
        GameId game;
        RowValues row;
        int even, low;
    } cases[] = {
        {GameId::Lotto, {2, 4, 6, 24, 25, 49, 0}, 4, 4},
        {GameId::Lotto, {1, 3, 5, 7, 9, 11, 0}, 0, 6},
        {GameId::Toto, {22, 23, 44, 45, 1, 2, 0}, 3, 3},
        {GameId::AustrianLotto, {22, 23, 44, 45, 1, 2, 0}, 3, 3},
        // The Glückszahl is no main number.
        {GameId::SwissLotto, {21, 22, 40, 41, 42, 3, 2}, 3, 2},
        // Neither are the extra numbers.
        {GameId::EuroMillionen, {25, 26, 27, 49, 50, 2, 4}, 2, 1},
        {GameId::EuroJackpot, {1, 3, 5, 7, 26, 10, 12}, 1, 4},
    };
    for (const Case& c : cases) {
        const CurrentGame g = deriveGame(c.game);
        EXPECT_EQ(evenCount(g, c.row), c.even) << c.game;
        EXPECT_EQ(lowCount(g, c.row), c.low) << c.game;
        // Default filters admit the row, which makes the refusals below the effect of the one
        // change made before each.
        RowFilters f;
        EXPECT_TRUE(RowPassesFilters(g, f, c.row));
        // Takes away just the class of this row. The other classes are still admitted and must not
        // help it.
        f.evenClasses.reset(std::size_t(c.even));
        EXPECT_FALSE(RowPassesFilters(g, f, c.row));
        // Starts over, as the even class removed above would go on refusing the row whatever the
        // low classes say.
        f = RowFilters{};
        // The opposite test: only the row's own low class is admitted, and after the flip every
        // class but that one.
        f.lowClasses = classes({c.low});
        EXPECT_TRUE(RowPassesFilters(g, f, c.row));
        f.lowClasses.flip();
        EXPECT_FALSE(RowPassesFilters(g, f, c.row));
    }
}

}  // namespace
}  // namespace zw
