#pragma once
// The money side of a comparison: rows, tickets, stake, wins against the expected number (the
// "Erfolgsquote"), the counts per class and the winnings; and the per-row report
// "Gewinnverteilung".

#include <cstdint>
#include <string>
#include <vector>

#include "present/report_text.h"
#include "winnings/comparison.h"

namespace zw {

struct WinningsFigures {
    int rows = 0;
    int tickets = 0;
    std::int64_t stakeCents = 0;  // stakes and ticket charges
    std::int64_t wins = 0;
    std::int64_t expectedTenths = 0;  // rows / rowsPerWin in tenths
    std::int64_t expected100 = 0;     // rows / rowsPerWin in hundredths (X100)
    int percent = 0;                  // wins above (+) or below (-) the expected number
    std::int64_t winningsTenths = 0;
};

// Rows per ticket of the layout chosen for the game (the draw file's ticketStateIndex): the
// count the print set-up works with.
int layoutFieldsPerTicket(const CurrentGame& game, const DrawTable& draws);
// Tickets for R rows at P rows per ticket, rounded up.
int ticketCount(int rows, int rowsPerTicket);
// The figures for the counters of a comparison; rows per ticket from the context.
WinningsFigures computeFigures(const WinningsContext& ctx, const ClassCounts& counts);

// The texts of the lower block, as drawn.
std::string stakeLineText(GameId game, const WinningsFigures& f);
std::string winsLineText(const WinningsFigures& f);
std::string successQuotaText(const WinningsFigures& f);  // "+ 55 %   ", "- 38 %   ", "+/- 0 % "
std::string countsLineText(GameId game, const ClassCounts& counts);
std::string winningsLineText(GameId game, const WinningsFigures& f);

// Draws the lower block of the comparison screen: `part` 1 the rows, tickets and stake,
// `part` 2 the wins, success quota, counts line and winnings.
void DrawComparisonSummary(const WinningsContext& ctx, const ComparisonState& st, Canvas& c,
                           int part);

// The per-row text of the classes: one line per winning row.
void buildWinningsReport(const WinningsContext& ctx, ComparisonState& st, int E, ReportText& out);
// Builds the report for draw E and shows it in the text window (printable from there).
// The lines above the printed report: the game, the rows and the draw compared, the day of
// printing.
std::vector<std::string> winningsPrintHeading(const WinningsContext& ctx, int E, const Date& today);
void WinningsReport(const WinningsContext& ctx, ComparisonState& st, int E);

}  // namespace zw
