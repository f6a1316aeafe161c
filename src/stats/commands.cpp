/*
 * Draws the statistics charts of the menu and opens the console under them. A command puts a mode,
 * and usually a title, into the shared StatState, has the chart painted on an off-screen canvas
 * and then starts the console, whose redraw callback normally leads back to RedrawStatistic. That
 * callback reads mode and range at the moment of the call, so the state must still describe the
 * visible chart while its console runs. Charts that RedrawStatistic cannot rebuild, such as the
 * extra-number pairs or the player's rows, run with mode 0 or an empty callback.
 */
#include "stats/commands.h"

#include <algorithm>

#include "draws/calendar.h"
#include "platform/text.h"
#include "present/ask_box.h"
#include "present/console.h"
#include "present/report_text.h"
#include "rows/row_store.h"
#include "stats/chart_randomness.h"
#include "stats/charts.h"

namespace zw {

namespace {

constexpr int kChartW = 1003, kChartH = 434;

Canvas& workCanvas(StatsContext& ctx) {
    // Created for the first chart and kept in the state for later ones. It is not cleared here, so
    // a draw function starts on top of the previous picture.
    if (!ctx.st.work) ctx.st.work = ctx.ui.platform.createCanvas(kChartW, kChartH);
    return *ctx.st.work;
}

// Draws with `draw` off screen, then shows the picture in one piece.
template <class Draw>
bool offScreen(StatsContext& ctx, Draw draw) {
    ctx.ui.flushEvents();  // a held key must not pile up redraws
    Canvas& work = workCanvas(ctx);
    const StatInput in{ctx.draws, ctx.game};
    // On false nothing is pasted: the main canvas keeps its earlier picture and the caller learns
    // that there is no new chart.
    if (!draw(work, in)) return false;
    ctx.ui.mainCanvas().pasteImage(work.copyArea(0, 0, kChartW, kChartH), 0, 0);
    ctx.ui.flushEvents();
    return true;
}

// "Lotto Samstag & Mittwoch – Häufigkeit – Ziehungen 1 bis 5 053, 09.10.1955 – 07.10.2026"
std::string chartHeading(const StatsContext& ctx, const std::string& chart) {
    // Trailing blanks of the title are cut because the dash that follows brings its own.
    std::string game = ctx.game.title;
    while (!game.empty() && game.back() == ' ') game.pop_back();
    const int first = std::max(ctx.draws.rangeFirst, 1), last = ctx.draws.rangeLast;
    return game + " – " + chart + " – Ziehungen " + groupDigits(first) + " bis " +
           groupDigits(last) + ", " + drawDate(ctx.game.id, first).longDate() + " – " +
           drawDate(ctx.game.id, last).longDate();
}

void console(StatsContext& ctx, const std::string& topic) {
    ConsoleTarget target{ctx.draws, ctx.st.statMode, [&ctx] { RedrawStatistic(ctx); }, {}, {}, {}};
    target.printHeading = [&ctx, topic] { return chartHeading(ctx, topic); };
    const int mode = ctx.st.statMode;
    // Only the ranked single-number charts get a randomness test; in other modes both functions
    // stay empty.
    if (mode >= 1 && mode <= 4) {
        target.testSummary = [&ctx, mode] {
            // The input is built anew at each call and reads rangeLast through the draw table, so
            // the result follows a changed range, while the mode stays the one the console was
            // opened with.
            return TestChartRandomness(StatInput{ctx.draws, ctx.game}, mode).summary;
        };
        target.testReport = [&ctx, mode, topic] {
            ReportText text;
            text.lines = TestChartRandomness(StatInput{ctx.draws, ctx.game}, mode).report;
            ShowReportText(ctx.ui, text, "Zufallstest", {chartHeading(ctx, topic), ""});
        };
    }
    RunStatisticsConsole(ctx.ui, target, topic);
}

// The first chart of main numbers, then (unless cancelled, and not for SwissLotto) the
// second of the extra numbers.
void mainThenExtra(StatsContext& ctx, int mainMode, const std::string& mainTitle, int extraMode,
                   const std::string& extraTitle, const std::string& topic) {
    ctx.st.statMode = mainMode;
    ctx.st.title = mainTitle;
    RedrawStatistic(ctx);
    console(ctx, topic);
    // Tested after the first console has returned, so a stop request raised during it drops the
    // second chart and statMode stays at mainMode.
    if (ctx.game.isSwiss || ctx.ui.stopRequested) return;
    ctx.st.statMode = extraMode;
    ctx.st.title = extraTitle;
    RedrawStatistic(ctx);
    console(ctx, topic);
}

// Picks the word for the extra numbers. The callers append "für den:" or "vom:" directly, so each
// word must end in a blank; in the fallback, numberWord has to supply it.
std::string extraWord(const CurrentGame& g, const char* german, const char* stars,
                      const char* euro) {
    if (g.isEuroMillionen) return stars;
    if (g.isEuroJackpot) return euro;
    if (g.isGermanLotto) return german;
    return "Zusatz" + g.numberWord;
}

void single(StatsContext& ctx, int mode, const std::string& title, const std::string& topic) {
    ctx.st.statMode = mode;
    ctx.st.title = title;
    RedrawStatistic(ctx);
    console(ctx, topic);
}

}  // namespace

bool RedrawStatistic(StatsContext& ctx) {
    return offScreen(ctx, [&](Canvas& c, const StatInput& in) {
        return DrawStatistic(c, in, ctx.st, ctx.ui.largeFont);
    });
}

void ShowFrequency(StatsContext& ctx) {
    const std::string extra = extraWord(ctx.game, "SuperZahlen ", "SternZahlen ", "EuroZahlen ");
    mainThenExtra(ctx, 1, "Häufigkeiten der Gewinn" + ctx.game.numberWord + "für den:", 2,
                  "Häufigkeiten der " + extra + "für den:", "Häufigkeit");
}

void ShowGap(StatsContext& ctx) {
    // Both gap charts and their consoles run with colour 11, since a redraw from the console reads
    // the same state. The 4 is put back only after the last console has closed.
    ctx.st.barColour = 11;
    const std::string extra = extraWord(ctx.game, "SuperZahlen ", "Sternzahlen ", "EuroZahlen ");
    mainThenExtra(ctx, 3, "Rückstände der Gewinn" + ctx.game.numberWord + "für den:", 4,
                  "Rückstände der " + extra + "für den:", "Rückstand");
    ctx.st.barColour = 4;
}

void ShowOverview(StatsContext& ctx) {
    const std::string extra = extraWord(ctx.game, "SuperZahlen ", "Sternzahlen ", "EuroZahlen ");
    mainThenExtra(ctx, 5, "Häufigkeit und Rückstand der Gewinn" + ctx.game.numberWord + "vom:", 6,
                  "Häufigkeit und Rückstand der " + extra + "vom:", "Überblick");
}

void ShowPairs(StatsContext& ctx) {
    single(ctx, 13, "Häufigkeiten und Rückstände der besten Paare:", "Paare");
    // Only the five-number games draw two extra numbers that can form a pair.
    if (!ctx.game.isFiveNumberGame || ctx.ui.stopRequested) return;
    ctx.st.statMode = 0;  // the console cannot step this chart
    ctx.st.title = std::string("Häufigkeiten und Rückstände der besten ") +
                   (ctx.game.isEuroMillionen ? "SternZahlen-Paare:" : "EuroZahlen-Paare:");
    // Drawn directly, because DrawStatistic draws nothing in mode 0. For the same reason a redraw
    // from the console leaves this picture standing.
    offScreen(ctx, [&](Canvas& c, const StatInput& in) {
        // Count before ranking: both calls work on ctx.st, and the list is built from the counts
        // stored there.
        CountExtraPairs(in, ctx.st);
        DrawPairChart(c, in, ctx.st, TopExtraPairs(in, ctx.st), true);
        return true;
    });
    console(ctx, "Paare");
}

void ShowTriples(StatsContext& ctx) {
    single(ctx, 14, "Häufigkeiten und Rückstände der besten Dreier:", "Dreier");
}

void ShowTwins(StatsContext& ctx) {
    single(ctx, 15, "Häufigkeiten und Rückstände der Zwillinge:", "Zwillinge");
}

void ShowTriplets(StatsContext& ctx) {
    single(ctx, 16, "Häufigkeiten und Rückstände der Drillinge:", "Drillinge");
}

void ShowSmallest(StatsContext& ctx) {
    single(ctx, 17, "Häufigkeit & Rückstand der kleinsten Gewinnzahl:", "Kleinste Zahl");
}

void ShowLargest(StatsContext& ctx) {
    single(ctx, 18, "Häufigkeit & Rückstand der größten Gewinnzahl:", "Größte Zahl");
}

void ShowBorderPairs(StatsContext& ctx) {
    single(ctx, 19, "Häufigkeit & Rückstand der Begrenzungs-Paare:", "Grenz-Paare");
}

namespace {

// A range of unknown draws only has nothing to distribute: said so, instead of no chart.
void distributionOrNote(StatsContext& ctx, int mode, const char* topic) {
    ctx.st.statMode = mode;
    // False means that no known draw was counted. No console opens then; the note appears if draws
    // are stored, and an empty table is passed over silently.
    if (RedrawStatistic(ctx)) {
        console(ctx, topic);
    } else if (ctx.draws.drawCount > 0) {
        ctx.ui.platform.messageBox("Im ausgewerteten Bereich (Ziehung 1 bis " +
                                   std::to_string(ctx.draws.rangeLast) +
                                   ") ist keine Ziehung bekannt; es gibt keine Verteilung zu "
                                   "zeigen.");
    }
}

}  // namespace

void ShowEvenOdd(StatsContext& ctx) {
    distributionOrNote(ctx, 7, "GU-Verteilung");
}

void ShowLowHigh(StatsContext& ctx) {
    distributionOrNote(ctx, 8, "TH-Verteilung");
}

}  // namespace zw

namespace zw {

// Borrows the ranked bar chart and the frequency arrays of the draw statistics, so the draw counts
// in mainFreq and extraFreq are overwritten by counts from the rows.
void ShowRowNumberFrequency(StatsContext& ctx, const RowStore& rows) {
    if (rows.rowCount == 0) {
        AskBox(ctx.ui, ctx.ui.mainWindow(), 380, 180, "Keine Reihen vorhanden!", "_OK");
        return;
    }
    StatState& st = ctx.st;
    const int m = ctx.game.mainCount();
    // Clears the array, then counts positions first to last, both included, of the rows 1 to
    // rowCount. Values that are not a valid slot from 1 up, such as 0, are skipped and never index
    // the array.
    auto count = [&](std::array<int, kStatSlots>& into, int first, int last, int offset) {
        into.fill(0);
        for (int r = 1; r <= rows.rowCount; ++r)
            for (int p = first; p <= last; ++p)
                if (int v = rows.value(r, p) + offset; v >= 1 && v < kStatSlots) ++into[v];
    };
    count(st.mainFreq, 0, m - 1, 0);
    // Must follow the count above, which clears the array. Position 6 holds g, so g = 6 lands in
    // slot 49, apart from the main numbers.
    if (ctx.game.isSwiss)  // the Glückszahl g of a row counts at 43 + g
        for (int r = 1; r <= rows.rowCount; ++r)
            if (int g = rows.value(r, 6); g >= 1 && g <= 6) ++st.mainFreq[43 + g];
    // Mode 0: no step buttons; the rows do not change with the range.
    st.statMode = 0;
    st.title = rows.rowCount == 1
                   ? std::string("Häufigkeiten der Zahlen in der 1 Reihe:")
                   : "Häufigkeiten der Zahlen in den " + std::to_string(rows.rowCount) + " Reihen:";
    // Calls the chart directly: RedrawStatistic would count the draws, not the rows.
    offScreen(ctx, [&](Canvas& c, const StatInput& in) {
        DrawRankedBarChart(c, in, st, st.mainFreq);
        return true;
    });
    console(ctx, "Häufigkeit");
    if (!ctx.game.isFiveNumberGame || ctx.ui.stopRequested) return;
    // Positions 5 and 6 are the two extra numbers, after the five main numbers at 0 to 4.
    count(st.extraFreq, 5, 6, 0);
    st.title = ctx.game.isEuroMillionen ? "Häufigkeiten der Sternzahlen für den:"
                                        : "Häufigkeiten der EuroZahlen für den:";
    // Mode 2 is the extra-number frequency chart and applies to the drawing; the console below is
    // given mode 0 and a redraw that does nothing.
    st.statMode = 2;
    offScreen(ctx, [&](Canvas& c, const StatInput& in) {
        DrawRankedBarChart(c, in, st, st.extraFreq);
        return true;
    });
    // Stepping would show the draws' counts under the rows' title: this console cannot step.
    RunStatisticsConsole(ctx.ui, ConsoleTarget{ctx.draws, 0, [] {}, {}, {}, {}}, "Häufigkeit");
}

}  // namespace zw
