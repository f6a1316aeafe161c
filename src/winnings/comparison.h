#pragma once
// The comparison of all rows with one draw ("Ziehungsvergleich aller Reihen"): the class that
// a row reaches, the thirteen class counters, and the screen with its step buttons.

#include <array>
#include <cstdint>

#include "rows/row_store.h"
#include "winnings/winnings_context.h"

namespace zw {

// The first draw of SwissLotto whose byte 6 holds a Glückszahl (a Zusatzzahl before).
constexpr int kSwissGlueckszahlFromDraw = 3074;

// Entries 1..13 count the rows per prize class (entry 0 is unused).
using ClassCounts = std::array<std::int32_t, 14>;

// The prize class (counter 1..13) that a row reaches with draw n, 0 for none. `draw` is the
// draw's record, `ticketSuperzahl` the one Superzahl of a Lotto ticket.
int rowClass(const CurrentGame& game, const RowValues& row, const std::uint8_t* draw, int n,
             int ticketSuperzahl);

struct ComparisonState {
    int drawNumber = 1;  // E, 1..drawCount
    ClassCounts classCount{};
    int ticketSuperzahl = 0;  // taken by every comparison, reused by the report
};

// Adds the class of row r (1-based) with draw E to the counters.
void ClassifyRow(const WinningsContext& ctx, ComparisonState& st, int r, int E);
// Clears the counters and classifies every row with draw E (no drawing).
void CompareRows(const WinningsContext& ctx, ComparisonState& st, int E);
// Draws the result for draw E onto the canvas: date, numbers, the figures before and after
// the rows are classified.
void CompareWithDraw(const WinningsContext& ctx, ComparisonState& st, Canvas& c, int E);
// The frame, title, buttons and class header of the comparison screen.
void DrawComparisonScreen(const WinningsContext& ctx, Canvas& c);

// Command 42: the screen and its loop, until "Abbruch", Escape or the right mouse button.
void CompareAllRows(WinningsContext& ctx);

}  // namespace zw
