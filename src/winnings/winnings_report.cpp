/*
 * Turns the class counts of a comparison into figures, summary lines and a listing of the winning
 * rows. computeFigures derives the numbers in integers from rows, counts, stakes and quotas, and
 * DrawComparisonSummary writes them out as text. The listing takes a separate path:
 * buildWinningsReport compares the rows again, one by one, and uses st.classCount as a scratch
 * area, so counts needed for the summary must be used before it runs or be made anew afterwards.
 * WinningsReport joins the listing and its print heading and hands both to ShowReportText.
 */
#include "winnings/winnings_report.h"

#include <cmath>
#include <utility>
#include <vector>

#include "draws/calendar.h"
#include "platform/font_table.h"
#include "present/palette.h"
#include "tickets/ticket_layouts.h"

namespace zw {

namespace {

// a / b rounded half away from zero; b > 0.
std::int64_t roundDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

void text(Canvas& c, int x, int y, const std::string& s, int colourIndex = colour::Black) {
    c.drawText(x, y, font::Terminal, pal(colourIndex), s, pal(colour::White));
}

// Counter and width per column of the counts line, in the order of the class header.
const std::vector<std::pair<int, int>>& countColumns(GameId game) {
    // Changing one width moves every column to its right. The counters follow prizeClasses: Toto
    // goes from 4 to 6 because it has no class 5.
    static const std::vector<std::pair<int, int>> lotto{{1, 2}, {2, 5}, {3, 5}, {4, 5}, {5, 5},
                                                        {6, 6}, {7, 6}, {8, 7}, {9, 8}};
    static const std::vector<std::pair<int, int>> toto{{2, 2}, {3, 7}, {4, 7},
                                                       {6, 7}, {7, 7}, {8, 7}};
    static const std::vector<std::pair<int, int>> austria{{2, 2}, {3, 6}, {4, 6}, {5, 6},
                                                          {6, 6}, {7, 6}, {8, 6}, {9, 6}};
    static const std::vector<std::pair<int, int>> swiss{{1, 2}, {2, 5}, {3, 5}, {4, 5},
                                                        {5, 5}, {6, 7}, {7, 7}, {8, 7}};
    static const std::vector<std::pair<int, int>> euroMillionen{
        {1, 2}, {2, 4}, {3, 3},  {4, 3},  {5, 4},  {6, 4}, {7, 4},
        {8, 5}, {9, 5}, {10, 5}, {11, 5}, {12, 7}, {13, 7}};
    // The header stands one character further left than the design's, clear of the border.
    static const std::vector<std::pair<int, int>> euroJackpot{{1, 2}, {2, 4},  {3, 4},  {4, 4},
                                                              {5, 5}, {6, 4},  {7, 4},  {8, 5},
                                                              {9, 5}, {10, 6}, {11, 6}, {12, 7}};
    switch (game) {
        case GameId::Toto:
            return toto;
        case GameId::AustrianLotto:
            return austria;
        case GameId::SwissLotto:
            return swiss;
        case GameId::EuroMillionen:
            return euroMillionen;
        case GameId::EuroJackpot:
            return euroJackpot;
        default:
            return lotto;
    }
}

// The report's text after the row number, by class counter.
const char* classText(GameId game, int cls) {
    // Indexed by counter, so place 0 is empty. EuroJackpot shares this table, and its classes use
    // places 1 to 12.
    static const char* five[14] = {nullptr,
                                   ".Reihe:       5** Richtige",
                                   ".Reihe:       5* Richtige",
                                   ".Reihe:       5 Richtige",
                                   ".Reihe:      4** Richtige",
                                   ".Reihe:      4* Richtige",
                                   ".Reihe:     3** Richtige",
                                   ".Reihe:      4 Richtige",
                                   ".Reihe:     2** Richtige",
                                   ".Reihe:    3* Richtige",
                                   ".Reihe:     3 Richtige",
                                   ".Reihe:  1** Richtige",
                                   ".Reihe: 2* Richtige",
                                   ".Reihe: 2 Richtige"};
    static const char* lotto[10] = {nullptr,
                                    ".Reihe:       6+S Richtige",
                                    ".Reihe:       6 Richtige",
                                    ".Reihe:      5+S Richtige",
                                    ".Reihe:      5 Richtige",
                                    ".Reihe:      4+S Richtige",
                                    ".Reihe:      4 Richtige",
                                    ".Reihe:     3+S Richtige",
                                    ".Reihe:    3 Richtige",
                                    ".Reihe:      2+S Richtige"};
    static const char* swiss[9] = {nullptr,
                                   ".Reihe:       6+G Richtige",
                                   ".Reihe:       6 Richtige",
                                   ".Reihe:      5+G Richtige",
                                   ".Reihe:      5 Richtige",
                                   ".Reihe:      4+G Richtige",
                                   ".Reihe:      4 Richtige",
                                   ".Reihe:     3+G Richtige",
                                   ".Reihe:    3 Richtige"};
    // The classes of Toto and AustrianLotto start at counter 2, hence the two empty places at the
    // front; a null text keeps a row out of the listing.
    static const char* bonus[10] = {nullptr,
                                    nullptr,
                                    ".Reihe:        6 Richtige",
                                    ".Reihe:      5 Richtige + Z.-Zahl",
                                    ".Reihe:      5 Richtige",
                                    ".Reihe:    4 Richtige + Z.-Zahl",
                                    ".Reihe:    4 Richtige",
                                    ".Reihe:  3 Richtige + Z.-Zahl",
                                    ".Reihe:  3 Richtige",
                                    ".Reihe: Z.-Zahl alleine richtig"};
    // Counters below 1 are refused before indexing, and the limits in the switch follow the table
    // lengths: 8 for swiss, 9 for lotto and bonus, 13 for five. A longer table needs its limit
    // raised too.
    if (cls < 1) return nullptr;
    switch (game) {
        case GameId::Toto:
        case GameId::AustrianLotto:
            return cls <= 9 ? bonus[cls] : nullptr;
        case GameId::SwissLotto:
            return cls <= 8 ? swiss[cls] : nullptr;
        case GameId::EuroMillionen:
        case GameId::EuroJackpot:
            return cls <= 13 ? five[cls] : nullptr;
        default:
            return cls <= 9 ? lotto[cls] : nullptr;
    }
}

}  // namespace

int layoutFieldsPerTicket(const CurrentGame& game, const DrawTable& draws) {
    return tickets::fieldsPerTicket(game.id, draws.ticketStateIndex);
}

int ticketCount(int rows, int rowsPerTicket) {
    if (rows <= 0) return 0;
    // A layout of 0 rows or fewer counts as one row per ticket, which avoids a division by zero.
    // The sum below rounds up: 25 rows at 12 per ticket give (25 + 11) / 12 = 3 tickets.
    const int p = std::max(rowsPerTicket, 1);
    return (rows + p - 1) / p;
}

WinningsFigures computeFigures(const WinningsContext& ctx, const ClassCounts& counts) {
    const GameId g = ctx.game.id;
    const QuotaSettings& q = ctx.quotas;
    WinningsFigures f;
    f.rows = ctx.rows.rowCount;
    f.tickets = ticketCount(f.rows, ctx.fieldsPerTicket);
    // The charge is due per started ticket, the stake per row. For EuroJackpot, 25 rows at 12 per
    // ticket cost 25 x 200 + 3 x 80 = 5240 cents; the casts come before the products so that these
    // are computed in 64 bits.
    f.stakeCents = std::int64_t(f.rows) * stakeOf(q, g) + std::int64_t(f.tickets) * chargeOf(q, g);
    for (int k = 1; k <= 13; ++k) f.wins += counts[k];
    // rowsPerWin has one decimal (34.4, 31.7): work in tenths of it.
    const std::int64_t perWin10 = std::max<std::int64_t>(std::llround(ctx.game.rowsPerWin * 10), 1);
    // With 120 rows and rowsPerWin 34.4, perWin10 is 344: expectedTenths becomes 12000 / 344 = 35,
    // shown as 3.5 wins.
    f.expectedTenths = roundDiv(100 * std::int64_t(f.rows), perWin10);
    // The same expectation in hundredths, 120000 / 344 = 349, gives the percentage a finer base
    // than the tenths.
    f.expected100 = roundDiv(1000 * std::int64_t(f.rows), perWin10);
    // Deviation of the wins from the expectation: 4 wins against 3.49 give (400 - 349) x 100 / 349
    // = 15 %, and no wins give -100 %. An expectation that rounds to 0, as with no rows, gives 0
    // instead of a division by zero.
    f.percent =
        f.expected100 == 0 ? 0 : int(roundDiv((100 * f.wins - f.expected100) * 100, f.expected100));
    // A stake class is multiplied by its count before rounding, unlike in classPayout: three wins
    // at 125 cents give 375 cents and so 38 tenths, while 3 x 13 would give 39.
    for (const PrizeClass& c : prizeClasses(g)) {
        const std::int64_t n = counts[c.counter];
        if (c.source == PayoutSource::StakeOfRow)
            f.winningsTenths += roundDiv(std::int64_t(stakeOf(q, g)) * n, 10);
        else
            f.winningsTenths += classPayout(q, g, c.counter) * n;
    }
    return f;
}

std::string stakeLineText(GameId game, const WinningsFigures& f) {
    const std::string amount = formatUnits(f.stakeCents, 100);
    if (inMainQuotaFile(game)) return "Einsatz + Gebühr: " + amount + " EUR";
    return "Einsatz: " + amount + " " + currencyOf(game);
}

std::string winsLineText(const WinningsFigures& f) {
    return "Anzahl Gewinne: " + std::to_string(f.wins) + " (" +
           formatUnits(f.expectedTenths, 10, 1) + ")     ";
}

// The sign is written as text with a blank after it, so a negative number is turned positive
// first: -15 gives "- 15 %" and trailing blanks.
std::string successQuotaText(const WinningsFigures& f) {
    if (f.percent == 0) return "+/- 0 % ";
    if (f.percent > 0) return "+ " + std::to_string(f.percent) + " %   ";
    return "- " + std::to_string(-f.percent) + " %   ";
}

std::string countsLineText(GameId game, const ClassCounts& counts) {
    std::string s;
    for (const auto& [counter, width] : countColumns(game)) s += fixedWidth(counts[counter], width);
    return s;
}

std::string winningsLineText(GameId game, const WinningsFigures& f) {
    return "Gewinn: " + formatUnits(f.winningsTenths, 10) + " " + currencyOf(game) + "      ";
}

void DrawComparisonSummary(const WinningsContext& ctx, const ComparisonState& st, Canvas& c,
                           int part) {
    const GameId g = ctx.game.id;
    const WinningsFigures f = computeFigures(ctx, st.classCount);
    // Part 1 shows what depends on the rows, tickets and prices alone; any other value of part
    // draws the fields that change with the class counts.
    if (part == 1) {
        text(c, 62, 168, "Anzahl Reihen: " + std::to_string(f.rows));
        text(c, 54, 193, "Anzahl Scheine: " + std::to_string(f.tickets));
        text(c, inMainQuotaFile(g) ? 38 : 110, 268, stakeLineText(g, f));
        return;
    }
    // The figures change length from draw to draw: each field is cleared to the panel's edge
    // before it is written, so no rest of a longer old text remains.
    const int right = 458 + (ctx.game.isFiveNumberGame ? 40 : 0);
    auto clear = [&](int x, int y) {
        c.fillRect(x, y, right, y + c.textHeight(font::Terminal) - 1, pal(colour::White));
    };
    clear(54, 218);
    text(c, 54, 218, winsLineText(f));
    text(c, 70, 243, "Erfolgsquote: ");
    clear(182, 243);
    text(c, 182, 243, successQuotaText(f), f.percent < 0 ? 1 : colour::Black);
    text(c, ctx.game.isFiveNumberGame ? 32 : 40, 135, countsLineText(g, st.classCount));
    clear(118, 293);
    text(c, 118, 293, winningsLineText(g, f));
}

void buildWinningsReport(const WinningsContext& ctx, ComparisonState& st, int E, ReportText& out) {
    const GameId g = ctx.game.id;
    const int width = g == GameId::Toto || g == GameId::AustrianLotto ? 5 : 7;
    static const std::array<std::uint8_t, 8> kNoDraw{};
    // A draw number outside 1 to drawCount compares against eight zero bytes instead of reading
    // outside the table; the array is static, so the pointer stays valid.
    const std::uint8_t* draw =
        E >= 1 && E <= ctx.draws.drawCount ? ctx.draws.draw(E) : kNoDraw.data();
    out.lines.clear();
    for (int r = 1; r <= ctx.rows.rowCount; ++r) {
        // The counts are reset for each row, so after the loop st.classCount holds at most the
        // single win of the last row and not a total.
        st.classCount.fill(0);
        const int cls = rowClass(ctx.game, rowAt(ctx.rows, r), draw, E, st.ticketSuperzahl);
        if (!cls) continue;
        st.classCount[cls] = 1;
        if (const char* t = classText(g, cls)) out.add(fixedWidth(r, width) + t);
    }
}

std::vector<std::string> winningsPrintHeading(const WinningsContext& ctx, int E,
                                              const Date& today) {
    std::string game = ctx.game.title;
    while (!game.empty() && game.back() == ' ') game.pop_back();
    const DrawDate date = drawDate(ctx.game.id, E);
    const std::string printed = DrawDate{today.day, today.month, today.year, {}}.longDate();
    return {"GEWINNVERTEILUNG " + game + ":",
            "Reihen 1 bis " + std::to_string(ctx.rows.rowCount) + " im Vergleich mit der Ziehung " +
                std::to_string(E) + " vom " + date.longDate(),
            "Gedruckt am " + printed, ""};
}

void WinningsReport(const WinningsContext& ctx, ComparisonState& st, int E) {
    ReportText report;
    buildWinningsReport(ctx, st, E, report);
    // Checked before the canvas is touched, so this way out has nothing to restore.
    if (report.lines.empty()) {
        // An empty report window would look broken; a short note says it all.
        ctx.ui.platform.messageBox("Keine Gewinne in diesem Bereich");
        return;
    }
    Canvas& c = ctx.ui.mainCanvas();
    // Copied before ShowReportText and pasted back after it returns, so this part of the main
    // canvas looks as it did before. The height is capped at the canvas's own, which may be less
    // than 601.
    const Image saved = c.copyArea(0, 0, 366, std::min(601, c.height()));
    ShowReportText(ctx.ui, report, "Gewinnverteilung",
                   winningsPrintHeading(ctx, E, ctx.ui.platform.today()));
    c.pasteImage(saved, 0, 0);
}

}  // namespace zw
