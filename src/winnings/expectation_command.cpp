#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "draws/calendar.h"
#include "platform/text.h"
#include "present/ask_box.h"
#include "present/progress_window.h"
#include "rows/popularity.h"
#include "winnings/expectation.h"
#include "winnings/popular_value.h"
#include "winnings/winnings_context.h"
#include "winnings/winnings_report.h"

namespace zw {

namespace {

// What the rows are worth when others' tips are counted (the popularity model); nullopt when
// cancelled through `progress`.
std::optional<std::vector<std::string>> popularityLines(
    const WinningsContext& ctx, const std::function<bool(double)>& progress) {
    const PopularityModel model(ctx.game, &ctx.draws);
    const PopularValueModel value(ctx.game, ctx.quotas, model);
    const int rows = ctx.rows.rowCount;
    double popularity = 0;
    int figures = 0;
    for (int r = 1; r <= rows; ++r) {
        const RowValues v = rowAt(ctx.rows, r);
        popularity += model.popularity(v.data());
        figures += model.figure(v.data()) != RowFigure::None;
    }
    // The value of a row takes a few milliseconds: many rows are represented by a fixed
    // sample of them.
    constexpr int kSample = 200;
    std::vector<int> chosen;
    for (int r = 1; r <= rows; ++r) chosen.push_back(r);
    if (rows > kSample) {
        std::mt19937 rng(20261231);
        std::shuffle(chosen.begin(), chosen.end(), rng);
        chosen.resize(kSample);
    }
    double ret = 0;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (!progress(double(i) / double(chosen.size()))) return std::nullopt;
        ret += value.ofRow(rowAt(ctx.rows, chosen[i]), ctx.rows.rowsSuperzahl).returnPerUnit;
    }
    ret /= double(chosen.size());
    const std::string cur = currencyOf(ctx.game.id);
    ReportText t;
    t.add("");
    t.add("Beliebtheit (geschätzt, siehe Hilfe „Beliebte Reihen“)");
    t.addWrapped("Andere Spieler tippen diese Reihen im Mittel " +
                 germanDecimal(popularity / rows, 2) +
                 "-mal so oft wie eine durchschnittliche Reihe" +
                 (model.hasRates() ? "." : " (für dieses Spiel zählen nur Muster)."));
    if (figures > 0)
        t.addWrapped(countOf(figures, "Reihe bildet", "Reihen bilden") +
                     " ein beliebtes Muster (Linie, Folge, frühere Gewinnreihe).");
    t.addWrapped("Geteilte Gewinne durch weniger Mitspieler: geschätzter Rückfluss je 1 " + cur +
                 " Reiheneinsatz " + germanDecimal(ret, 2) + " " + cur + ", eine zufällige Reihe " +
                 germanDecimal(value.randomRowReturn(), 2) + " " + cur + " (ohne Scheingebühr).");
    if (rows > kSample)
        t.addWrapped("Der Rückfluss ist aus " + std::to_string(kSample) + " fest gewählten der " +
                     groupDigits(rows) + " Reihen gerechnet.");
    t.addWrapped("Die Gewinnchance jeder Reihe bleibt dieselbe.");
    return t.lines;
}

}  // namespace

void ShowExpectedWinnings(const WinningsContext& ctx) {
    Ui& ui = ctx.ui;
    if (ctx.rows.rowCount == 0) {
        AskBox(ui, ui.mainWindow(), 380, 180, "Keine Reihen vorhanden!", "_OK");
        return;
    }
    Platform& p = ui.platform;
    const systems::SystemTable rows = systemOfRows(ctx.game, ctx.rows);
    const int tickets = ticketCount(ctx.rows.rowCount, ctx.fieldsPerTicket);
    const std::string why = jointUnknownBecause(ctx.game, &ctx.rows);
    ExpectationBuilder builder(ctx.game, ctx.quotas, rows.numberCount, ctx.rows.rowCount, tickets,
                               why, false);
    // Every draw of the game against all rows takes as long as the system analysis of the same
    // rows, and the value of the rows under the popularity model a few seconds more: a window
    // with progress and cancel once it takes a moment. The first part is the draws (when the
    // chances of all rows together are known), the rest the popularity.
    ProgressWindow progress(ui, "gewinn", "Gewinnerwartung",
                            "Alle möglichen Ziehungen werden ausgewertet ...");
    const double drawsPart = why.empty() ? 0.7 : 0;
    if (why.empty()) {
        const auto patterns = systems::hitPatterns(
            rows, [&](double done) { return progress(done * drawsPart); },
            std::max(2, int(std::thread::hardware_concurrency())), ctx.game.isFiveNumberGame);
        if (!patterns) return progress.close();  // cancelled
        for (const systems::HitPatterns& h : *patterns) builder.addThesis(h.k, h.patterns);
    }
    const auto popular = popularityLines(
        ctx, [&](double done) { return progress(drawsPart + (1 - drawsPart) * done); });
    progress.close();
    if (!popular) return;  // cancelled
    ReportText report = expectationReport(builder.finish(), "Reihen im Speicher");
    for (const std::string& line : *popular) report.add(line);
    std::string game = ctx.game.title;
    while (!game.empty() && game.back() == ' ') game.pop_back();
    const Date today = p.today();
    ShowReportText(
        ui, report, "Gewinnerwartung",
        {"GEWINNERWARTUNG " + game + ":",
         "Gedruckt am " + DrawDate{today.day, today.month, today.year, {}}.longDate(), ""});
}

std::string expectationSection(const Expectation& e) {
    std::string out = "\r\n";
    for (const std::string& line : expectationReport(e, "System").lines) out += line + "\r\n";
    return out;
}

}  // namespace zw
