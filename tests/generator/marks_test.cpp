// The marking rules of the console.

#include "generator/marks.h"

#include "generator/row_pool.h"
#include "generator_fixture.h"

namespace zw {
namespace {

// Each case gives the marks before one click and both sets after it, so a click that also alters
// the other set fails. The rules covered: a second click unmarks, a number is never bank and tip
// at once, and the bank stops one short of a full row. With six numbers to a row a fifth bank
// number is taken and a sixth refused; with five numbers the fifth is already refused.
TEST(Marks, MainNumberClicks) {
    struct Case {
        const char* what;
        GameId game;
        // Bank and tips are disjoint in each case, as the clicks themselves would leave them.
        NumberSet bank, tips;
        // The grid decides the meaning of the click: the same number 7 marks the bank from one
        // grid and a tip from the other.
        MarkGrid grid;
        int number;
        // A refused click has no result of its own to check; it shows as sets equal to those
        // before, such as range(1, 5) staying range(1, 5) when 9 is clicked.
        NumberSet bankAfter, tipsAfter;
    } cases[] = {
        {"bank mark", GameId::Lotto, {}, {}, MarkGrid::Bank, 7, numbers({7}), {}},
        {"bank unmark", GameId::Lotto, numbers({7}), {}, MarkGrid::Bank, 7, {}, {}},
        {"a tip is no bank number",
         GameId::Lotto,
         {},
         numbers({7}),
         MarkGrid::Bank,
         7,
         {},
         numbers({7})},
        {"a bank number is no tip",
         GameId::Lotto,
         numbers({7}),
         {},
         MarkGrid::Tip,
         7,
         numbers({7}),
         {}},
        {"tip mark", GameId::Lotto, {}, numbers({1}), MarkGrid::Tip, 7, {}, numbers({1, 7})},
        {"tip unmark", GameId::Lotto, {}, numbers({1, 7}), MarkGrid::Tip, 7, {}, numbers({1})},
        {"sixth bank number refused",
         GameId::Lotto,
         range(1, 5),
         {},
         MarkGrid::Bank,
         9,
         range(1, 5),
         {}},
        {"fifth bank number refused (five numbers)",
         GameId::EuroMillionen,
         range(1, 4),
         {},
         MarkGrid::Bank,
         9,
         range(1, 4),
         {}},
        {"fifth bank number allowed (six numbers)",
         GameId::AustrianLotto,
         range(1, 4),
         {},
         MarkGrid::Bank,
         9,
         range(1, 4) | numbers({9}),
         {}},
        {"tips are not limited",
         GameId::Lotto,
         {},
         range(1, 40),
         MarkGrid::Tip,
         41,
         {},
         range(1, 41)},
        {"beyond the game's numbers", GameId::AustrianLotto, {}, {}, MarkGrid::Tip, 46, {}, {}},
        // SwissLotto's Glückszahl cells.
        {"bank Glückszahl clears tip Glückszahlen",
         GameId::SwissLotto,
         {},
         numbers({1, luckyCell(1), luckyCell(2)}),
         MarkGrid::Bank,
         luckyCell(3),
         numbers({luckyCell(3)}),
         numbers({1})},
        {"a new bank Glückszahl replaces the old",
         GameId::SwissLotto,
         numbers({luckyCell(3)}),
         {},
         MarkGrid::Bank,
         luckyCell(5),
         numbers({luckyCell(5)}),
         {}},
        {"bank Glückszahl unmark",
         GameId::SwissLotto,
         numbers({luckyCell(3)}),
         {},
         MarkGrid::Bank,
         luckyCell(3),
         {},
         {}},
        {"no tip Glückszahl beside a bank one",
         GameId::SwissLotto,
         numbers({luckyCell(3)}),
         {},
         MarkGrid::Tip,
         luckyCell(4),
         numbers({luckyCell(3)}),
         {}},
        {"tip Glückszahl toggles",
         GameId::SwissLotto,
         {},
         numbers({luckyCell(4)}),
         MarkGrid::Tip,
         luckyCell(6),
         {},
         numbers({luckyCell(4), luckyCell(6)})},
        {"43 is a number in Austria",
         GameId::AustrianLotto,
         {},
         {},
         MarkGrid::Bank,
         43,
         numbers({43}),
         {}},
    };
    for (const auto& c : cases) {
        // The game is derived per case because the limits and the meaning of a cell depend on it:
        // 43 is a plain number in AustrianLotto but a Glückszahl cell in SwissLotto.
        const CurrentGame g = deriveGame(c.game);
        // A fresh state per case keeps the marks of one case out of the next.
        GeneratorState s;
        s.bankNumbers = c.bank;
        s.tipNumbers = c.tips;
        clickNumber(g, s, c.grid, c.number);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the text
        // tells which case it was.
        EXPECT_EQ(s.bankNumbers, c.bankAfter) << c.what;
        EXPECT_EQ(s.tipNumbers, c.tipsAfter) << c.what;
    }
}

// Extras follow tighter rules than main numbers, as the bank holds at most two. From bank {4} and
// tips {1, 9}, a bank click on 6 fills the bank and drops the tips, a click on 4 empties both
// sets, and a click on 9 changes nothing because 9 is a tip.
TEST(Marks, ExtraNumberClicks) {
    struct Case {
        const char* what;
        ExtraSet bank, tips;
        MarkGrid grid;
        int extra;
        // Both sets are spelled out because a bank click can empty the tips as a side effect,
        // while a tip click must leave the bank as it was.
        ExtraSet bankAfter, tipsAfter;
    } cases[] = {
        {"tip toggles on", {}, extras({1}), MarkGrid::Tip, 5, {}, extras({1, 5})},
        {"tip toggles off", {}, extras({1, 5}), MarkGrid::Tip, 5, {}, extras({1})},
        {"a bank extra is no tip", extras({5}), {}, MarkGrid::Tip, 5, extras({5}), {}},
        {"no tips beside two bank extras",
         extras({2, 3}),
         {},
         MarkGrid::Tip,
         5,
         extras({2, 3}),
         {}},
        {"first bank extra keeps the tips",
         {},
         extras({1, 9}),
         MarkGrid::Bank,
         4,
         extras({4}),
         extras({1, 9})},
        {"second bank extra clears the tips",
         extras({4}),
         extras({1, 9}),
         MarkGrid::Bank,
         6,
         extras({4, 6}),
         {}},
        {"unmarking the only bank extra clears the tips",
         extras({4}),
         extras({1, 9}),
         MarkGrid::Bank,
         4,
         {},
         {}},
        {"a tip extra is no bank extra", extras({4}), extras({1, 9}), MarkGrid::Bank, 9,
         extras({4}), extras({1, 9})},
        {"third bank extra refused", extras({2, 3}), {}, MarkGrid::Bank, 7, extras({2, 3}), {}},
        {"second bank extra unmarked", extras({2, 3}), {}, MarkGrid::Bank, 3, extras({2}), {}},
    };
    for (const auto& c : cases) {
        GeneratorState s;
        s.bankExtras = c.bank;
        s.tipExtras = c.tips;
        // No game is passed in: the limits checked here come from the marks alone.
        clickExtra(s, c.grid, c.extra);
        EXPECT_EQ(s.bankExtras, c.bankAfter) << c.what;
        EXPECT_EQ(s.tipExtras, c.tipsAfter) << c.what;
    }
}

// Inverting swaps marked and unmarked tips among the cells that are free to be tips. Bank cells
// are neither turned into tips nor changed, and extras or Glückszahl cells are left out once the
// bank leaves no room for tips there.
TEST(Marks, Inverter) {
    struct Case {
        const char* what;
        GameId game;
        // The whole state is kept so that it serves both as the starting point and as the expected
        // bank afterwards.
        GeneratorState before;
        NumberSet tipsAfter;
        ExtraSet tipExtrasAfter;
    };
    // Tips 3 to 10 go and 11 to 49 come; 1 and 2 are unmarked as tips too, but they stay out
    // because they are bank numbers.
    GeneratorState lotto;
    lotto.bankNumbers = numbers({1, 2});
    lotto.tipNumbers = range(3, 10);
    // Bank number 50 limits the inverse of 1 to 45 to 46 to 49. Among the extras, bank 1 is
    // skipped and tips 2 and 3 are swapped for 4 to 12.
    GeneratorState euro;
    euro.bankNumbers = numbers({50});
    euro.tipNumbers = range(1, 45);
    euro.bankExtras = extras({1});
    euro.tipExtras = extras({2, 3});
    // With two bank extras the row has all its extras, so tip extras {2, 3} must come through
    // untouched while the main numbers are still inverted.
    GeneratorState euroTwoBank = euro;
    euroTwoBank.bankExtras = extras({1, 4});
    // The Glückszahl cells lie in the same set as the numbers, so one inversion has to give 41 and
    // 42 as well as cells 2 to 6.
    GeneratorState swiss;
    swiss.tipNumbers = range(1, 40) | numbers({luckyCell(1)});
    // The same marks with the Glückszahl moved to the bank: now only 41 and 42 may appear, and no
    // tip Glückszahl.
    GeneratorState swissBank = swiss;
    swissBank.tipNumbers = range(1, 40);
    swissBank.bankNumbers = numbers({luckyCell(1)});
    const Case cases[] = {
        {"Lotto", GameId::Lotto, lotto, range(11, 49), {}},
        {"extras invert too", GameId::EuroMillionen, euro, range(46, 49),
         extras({4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"not beside two bank extras", GameId::EuroJackpot, euroTwoBank, range(46, 49),
         extras({2, 3})},
        {"Glückszahl cells",
         GameId::SwissLotto,
         swiss,
         numbers({41, 42}) | range(luckyCell(2), luckyCell(6)),
         {}},
        {"not beside a bank Glückszahl", GameId::SwissLotto, swissBank, numbers({41, 42}), {}},
    };
    for (const Case& c : cases) {
        const CurrentGame g = deriveGame(c.game);
        // Working on a copy keeps c.before intact for the bank comparison at the end of the loop.
        GeneratorState s = c.before;
        invertTips(g, s);
        EXPECT_EQ(s.tipNumbers, c.tipsAfter) << c.what;
        EXPECT_EQ(s.tipExtras, c.tipExtrasAfter) << c.what;
        EXPECT_EQ(s.bankNumbers, c.before.bankNumbers) << c.what;
    }
}

// The number of tips is the count asked for, first held within the game's range and then cut to
// the numbers not in the bank. Lotto with 49 asked for and four bank numbers gives 45;
// AustrianLotto with 0 asked for still gives 1.
TEST(Marks, QuicktippMarksFreeNumbersOnly) {
    struct Case {
        GameId game;
        int quickCount;
        NumberSet bank;
        int expected;
    } cases[] = {
        {GameId::Lotto, 15, numbers({1, 2, 3, 4}), 15},
        {GameId::Lotto, 49, numbers({1, 2, 3, 4}), 45},  // fewer free numbers than asked for
        {GameId::SwissLotto, 42, range(1, 5), 37},
        {GameId::EuroMillionen, 50, range(1, 4), 46},
        {GameId::AustrianLotto, 200, {}, 45},  // the count is held within 1..highestNumber
        {GameId::AustrianLotto, 0, {}, 1},
    };
    for (const Case& c : cases) {
        const CurrentGame g = deriveGame(c.game);
        GeneratorState s;
        s.bankNumbers = c.bank;
        // The Glückszahl shares the bank set but must not lower the number of free main numbers:
        // 42 less five bank numbers stays 37.
        if (g.isSwiss) s.bankNumbers.set(std::size_t(luckyCell(2)));  // no main number there
        // Old tips 7 and 8 show that a Quicktipp replaces main tips and does not add to them: with
        // a count of 0 exactly one tip is expected afterwards.
        s.tipNumbers = numbers({7, 8, 60});
        s.tipExtras = extras({3});
        s.quickCount = c.quickCount;
        // The seed comes from the case, so a failing case draws the same numbers again on the next
        // run.
        SeededRandom random(unsigned(c.quickCount));
        quickTip(g, s, random.fn());
        EXPECT_EQ(tipMainCount(g, s), c.expected) << c.game << " " << c.quickCount;
        // This covers the bank Glückszahl as well, since its cell is in the same set.
        EXPECT_TRUE((s.tipNumbers & s.bankNumbers).none());
        EXPECT_TRUE(s.tipNumbers[60]);  // beyond the game's numbers: left alone
        EXPECT_EQ(s.tipExtras, extras({3}));
    }
}

// Six tips are drawn 3000 times from the 47 numbers outside the bank, so each should turn up about
// 383 times. The fixed seed makes the result repeatable.
TEST(Marks, QuicktippIsUniform) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    // One source serves all runs; seeding it anew inside the loop would repeat the same six tips
    // each time.
    SeededRandom random(8);
    // Slot 0 stays unused so that a number is its own index.
    std::array<int, 50> hits{};
    constexpr int kRuns = 3000;
    for (int run = 0; run < kRuns; ++run) {
        GeneratorState s;
        s.bankNumbers = numbers({1, 2});
        s.quickCount = 6;
        quickTip(g, s, random.fn());
        for (int v = 1; v <= 49; ++v) hits[std::size_t(v)] += s.tipNumbers[std::size_t(v)];
    }
    // Bank numbers must not be hit even once, which is why the sum below starts at 3.
    EXPECT_EQ(hits[1] + hits[2], 0);
    const double expected = kRuns * 6.0 / 47.0;
    double chi = 0;
    for (int v = 3; v <= 49; ++v) chi += (hits[v] - expected) * (hits[v] - expected) / expected;
    EXPECT_LT(chi, 82.7);  // 46 degrees of freedom, p = 0.001 (binomial cells: conservative)
}

// At least one mark stands in each of the four sets, with a Glückszahl cell among them, so a set
// left out of the clearing would show.
TEST(Marks, ClearRemovesEverything) {
    GeneratorState s;
    s.bankNumbers = numbers({1, luckyCell(2)});
    s.tipNumbers = range(3, 9);
    s.bankExtras = extras({1});
    s.tipExtras = extras({2});
    clearMarks(s);
    EXPECT_TRUE(s.bankNumbers.none() && s.tipNumbers.none());
    EXPECT_TRUE(s.bankExtras.none() && s.tipExtras.none());
}

// Marks made in one game and the console opened in another.
TEST(Marks, MarksFromAnotherGameAreMadeConsistent) {
    // Marks that break a limit are dropped as a group, not trimmed: five bank numbers in
    // EuroMillionen leave none, and two bank Glückszahlen both go. Where bank and tip clash, the
    // bank wins: extra 3 in both sets stays in the bank, and tip cell 44 goes beside bank cell 43.
    // Marks that fit the new game stay as they are.
    struct Case {
        const char* what;
        GameId game;
        NumberSet bank, tips;
        ExtraSet bankExtras, tipExtras;
        NumberSet bankAfter, tipsAfter;
        ExtraSet bankExtrasAfter, tipExtrasAfter;
    } cases[] = {
        {"Lotto 43/44 become a bank and a tip Glückszahl",
         GameId::SwissLotto,
         numbers({1, 43}),
         numbers({2, 44}),
         {},
         {},
         numbers({1, 43}),
         numbers({2}),
         {},
         {}},
        {"two bank Glückszahlen are dropped",
         GameId::SwissLotto,
         numbers({43, 44}),
         numbers({45}),
         {},
         {},
         {},
         numbers({45}),
         {},
         {}},
        {"SwissLotto's five bank numbers are too many for EuroMillionen",
         GameId::EuroMillionen,
         range(1, 5),
         range(6, 12),
         {},
         {},
         {},
         range(6, 12),
         {},
         {}},
        {"five bank numbers are fine in Austria",
         GameId::AustrianLotto,
         range(1, 5),
         range(6, 12),
         {},
         {},
         range(1, 5),
         range(6, 12),
         {},
         {}},
        {"extras kept apart",
         GameId::EuroJackpot,
         {},
         {},
         extras({3}),
         extras({3, 4}),
         {},
         {},
         extras({3}),
         extras({4})},
        {"Lotto marks 43..45 stay numbers in Austria",
         GameId::AustrianLotto,
         numbers({43, 44}),
         numbers({45}),
         {},
         {},
         numbers({43, 44}),
         numbers({45}),
         {},
         {}},
    };
    for (const auto& c : cases) {
        const CurrentGame g = deriveGame(c.game);
        GeneratorState s;
        s.bankNumbers = c.bank;
        s.tipNumbers = c.tips;
        s.bankExtras = c.bankExtras;
        s.tipExtras = c.tipExtras;
        // The state carries no trace of the game it was marked in; only the game passed in decides
        // what is kept.
        makeMarksConsistent(g, s);
        EXPECT_EQ(s.bankNumbers, c.bankAfter) << c.what;
        EXPECT_EQ(s.tipNumbers, c.tipsAfter) << c.what;
        EXPECT_EQ(s.bankExtras, c.bankExtrasAfter) << c.what;
        EXPECT_EQ(s.tipExtras, c.tipExtrasAfter) << c.what;
    }
}

// After the consistency step the count is the number of rows a random run can really draw.
TEST(Marks, CountMatchesTheDrawableRowsAfterAGameChange) {
    const CurrentGame swiss = deriveGame(GameId::SwissLotto);
    GeneratorState s;
    // Bank number 1 leaves five places to fill from the seven tips 2 to 8. Cell 44 clashes with
    // bank Glückszahl 43 and has to be gone before the count.
    s.bankNumbers = numbers({1, 43});
    s.tipNumbers = range(2, 8) | numbers({44});
    makeMarksConsistent(swiss, s);
    EXPECT_EQ(CountPossibleRows(swiss, s), 21);  // C(7, 5) rows with the one Glückszahl
}

}  // namespace
}  // namespace zw
