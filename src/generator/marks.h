#pragma once
// The rules of marking bank and tip numbers in the generator console. Clicks that would break
// a rule (a bank number beyond the limit, a number in both sets, a third bank extra) are
// ignored without a message.

#include "draws/game.h"
#include "generator/generator_state.h"
#include "generator/row_pool.h"

namespace zw {

enum class MarkGrid { Bank, Tip };

// Marks left from another game are brought into line with this one: no more bank numbers
// than a row allows (else the bank numbers are cleared), no number in both sets, SwissLotto at
// most one bank Glückszahl and then no tip Glückszahl, at most two bank extras and no extra in
// both sets.
void makeMarksConsistent(const CurrentGame& g, GeneratorState& s);

// A click on cell `number` of a grid: a main number 1..highestNumber, or in SwissLotto a
// Glückszahl cell 43..48. Other numbers are ignored.
void clickNumber(const CurrentGame& g, GeneratorState& s, MarkGrid grid, int number);
// A click on extra number 1..12 of the bank or tip block (five-number games).
void clickExtra(GeneratorState& s, MarkGrid grid, int extra);

// Inverter: marked and unmarked tip numbers swap places (bank numbers stay out); the extra
// numbers too while fewer than two bank extras are marked, SwissLotto's Glückszahl cells while
// no bank Glückszahl is.
void invertTips(const CurrentGame& g, GeneratorState& s);
// Quicktipp: the tip numbers are replaced by quickCount random numbers that are no bank
// numbers (fewer when fewer are free). Extra numbers and Glückszahl cells stay.
void quickTip(const CurrentGame& g, GeneratorState& s, const RandomBelow& random);
// Löschen: every mark of main numbers, extra numbers and Glückszahl cells goes.
void clearMarks(GeneratorState& s);

int bankMainCount(const CurrentGame& g, const GeneratorState& s);
int tipMainCount(const CurrentGame& g, const GeneratorState& s);
int markedLuckyCells(const GeneratorState& s);  // bank or tip
int bankLuckyCount(const GeneratorState& s);
int markedExtras(const GeneratorState& s);  // bank and tip

// The Quicktipp count kept within 1..highestNumber.
int clampQuickCount(const CurrentGame& g, long long value);

}  // namespace zw
