/*
 * Runs the dialog for a player-defined guarantee system from input to system window. The form's
 * texts become a checked request, the request becomes a DesignSpec with the game's row length as
 * k, and the builder returns rows as masks. A complete result is offered for use, saving or
 * discarding; an incomplete one is shown with its open m-sets and may still be kept. Accepted rows
 * are converted to a SystemTable, which feeds both the row file and the system window. Field
 * checking, hole lines and table conversion need no window and stand apart from the dialog code.
 */
#include "systems/own_system.h"

#include <algorithm>

#include "platform/text.h"
#include "present/ask_box.h"
#include "present/form_events.h"
#include "present/progress_window.h"
#include "present/report_text.h"
#include "rows/row_context.h"
#include "rows/row_file.h"
#include "systems/guarantee_builder.h"

namespace zw {

namespace {

constexpr int kMostRows = RowStore::maxRows;

// Outer spaces are dropped before parsing. The limit of one million either way makes the narrowing
// to int lossless and leaves the real range checks to the caller.
std::optional<int> wholeNumber(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    const auto v = parseInteger(text);
    if (!v || *v < -1000000 || *v > 1000000) return std::nullopt;
    return int(*v);
}

// True for an empty string as well, so an untouched field and one holding just spaces count the
// same.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Takes a fraction, not a percentage. Below 0.001 it asks for four places, because a few open sets
// among hundreds of thousands would otherwise read as zero: 3 of 376 992 is about 0.0008 %.
std::string percent(double share) {
    return germanDecimal(100 * share, share < 0.001 ? 4 : 2) + " %";
}

}  // namespace

// The checks stop at the first failure and leave `request` empty, so a caller can test that alone.
// Together they ensure 2 <= t <= m <= rowLength < n <= 36, which is what validDesign needs further
// down; loosening a limit here means looking at that function too.
OwnSystemCheck checkOwnSystemFields(const OwnSystemFields& f, int rowLength) {
    OwnSystemCheck c;
    const int lowest = rowLength == 5 ? 6 : 7, highest = rowLength == 5 ? 30 : 36;
    // Fills the shared result and returns a copy; `field` has to be the name of a control in
    // askRequest's form, since the focus is set by it.
    auto refuse = [&](std::string why, std::string field) {
        c.why = std::move(why);
        c.field = std::move(field);
        return c;
    };
    const auto n = wholeNumber(f.n);
    if (!n || *n < lowest || *n > highest)
        return refuse("Die Anzahl der Zahlen muss eine ganze Zahl von " + std::to_string(lowest) +
                          " bis " + std::to_string(highest) + " sein.",
                      "ed1");
    const auto t = wholeNumber(f.t);
    const auto m = wholeNumber(f.m);
    if (!t) return refuse("Bitte für die Richtigen eine ganze Zahl eingeben.", "ed2");
    if (!m) return refuse("Bitte für die gezogenen Zahlen eine ganze Zahl eingeben.", "ed3");
    // From here on both values are known to be numbers. m is held against the row length before t
    // is held against m, so t needs no upper limit of its own.
    if (*t < 2) return refuse("Eine Garantie verspricht mindestens 2 Richtige.", "ed2");
    if (*m > rowLength)
        return refuse("Gezogen werden " + std::to_string(rowLength) + " Zahlen: unter den " +
                          std::to_string(*n) + " können höchstens " + std::to_string(rowLength) +
                          " der gezogenen sein.",
                      "ed3");
    if (*t > *m)
        return refuse("Es kann nicht mehr Richtige geben, als gezogene Zahlen unter den " +
                          std::to_string(*n) + " sind: die Richtigen (" + std::to_string(*t) +
                          ") dürfen nicht mehr sein als die gezogenen Zahlen (" +
                          std::to_string(*m) + ").",
                      "ed2");
    OwnSystemRequest r;
    r.n = *n, r.t = *t, r.m = *m;
    // A blank field leaves maxRows at its default 0, meaning no limit. A typed 0 is refused, so
    // the two cannot be confused.
    if (!blank(f.maxRows)) {
        const auto rows = wholeNumber(f.maxRows);
        if (!rows || *rows < 1 || *rows > kMostRows)
            return refuse(
                "Die höchste Anzahl der Reihen bleibt leer oder ist eine ganze Zahl von "
                "1 bis " +
                    groupDigits(kMostRows) + ".",
                "ed4");
        r.maxRows = *rows;
    }
    const auto seconds = wholeNumber(f.seconds);
    if (!seconds || *seconds < 1 || *seconds > 3600)
        return refuse("Die Zeitgrenze ist eine ganze Zahl von 1 bis 3 600 Sekunden.", "ed5");
    r.seconds = *seconds;
    const systems::DesignSpec d{r.n, rowLength, r.t, r.m};
    // Rejects what cannot fit before any time is spent building. The bound is merely a minimum, so
    // passing this test does not mean the finished system will fit; the size is tested again after
    // the build.
    if (const int bound = systems::designLowerBound(d); bound > kMostRows)
        return refuse("Ein solches System braucht mindestens " + groupDigits(bound) +
                          " Reihen; das Programm hält höchstens " + groupDigits(kMostRows) + ".",
                      "ed1");
    c.request = r;
    return c;
}

// `open` is the full number of uncovered sets, while `holes` may be just the first part of them or
// empty. The heading above the list depends on comparing the two.
std::vector<std::string> ownSystemHoleLines(const systems::DesignSpec& d, std::uint64_t open,
                                            const std::vector<systems::DesignMask>& holes) {
    std::vector<std::string> lines;
    const std::uint64_t all = systems::designChoose(d.n, d.m);
    const std::string set = std::to_string(d.m) + "er-Sätze";
    lines.push_back(groupDigits(static_cast<long long>(open)) + " von " +
                    groupDigits(static_cast<long long>(all)) + " " + set + " (" +
                    percent(all ? double(open) / double(all) : 0) + ")");
    lines.push_back("treffen keine Reihe in " + std::to_string(d.t) + " Zahlen.");
    // The two summary lines are in place by now even without any holes to list;
    // BuildOwnGuaranteeSystem relies on this when it takes entries 0 and 1.
    if (holes.empty()) return lines;
    lines.push_back("");
    lines.push_back(holes.size() < open
                        ? "Die ersten " + groupDigits(static_cast<long long>(holes.size())) + ":"
                        : "Offen sind:");
    // As many to a line as the report's 59 characters take.
    const std::size_t perLine = std::size_t(std::max(1, 61 / (d.m + 2)));
    std::string line;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        if (!line.empty()) line += "  ";
        line += systems::designLetters(holes[i]);
        // A line of w sets takes w * m letters and 2 * (w - 1) spaces, which stays within 59 when
        // w * (m + 2) <= 61. For m = 4 that gives w = 10 and 58 characters, so the first line ends
        // at i = 9.
        if (i % perLine == perLine - 1) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

systems::SystemTable ownSystemTable(const systems::DesignSpec& d,
                                    const std::vector<systems::DesignMask>& rows) {
    systems::SystemTable s;
    s.kind = systems::SystemKind::Loaded;
    s.numberCount = d.n;
    s.rowLength = d.k;
    for (const auto mask : rows) {
        // Zero-filled first, so a five-number row keeps 0 in its sixth place.
        systems::PositionRow r{};
        int i = 0;
        for (int p : systems::designPositions(mask))
            if (i < 6) r[std::size_t(i++)] = std::uint8_t(p);
        s.rows.push_back(r);
    }
    return s;
}

namespace {

// Returns nothing when the player gives up, otherwise a request that has passed
// checkOwnSystemFields. `last` merely prefills the fields and is not changed here.
std::optional<OwnSystemRequest> askRequest(SystemContext& ctx, const OwnSystemRequest& last) {
    Ui& ui = ctx.ui;
    Window& main = ui.mainWindow();
    const int p = ctx.game.mainCount();
    const bool five = p == 5;
    auto form = ui.platform.createForm("eigsys", "Eigenes Garantiesystem", main.x() + 240,
                                       main.y() + 120, 470, 300);
    auto label = [&](const char* name, const std::string& text, int x, int y, int w) {
        form->add({ControlKind::Label, name, text, x, y + 4, w, 22, "", true});
    };
    auto edit = [&](const char* name, int x, int y, int w, int value, bool empty = false) {
        form->add({ControlKind::Edit, name, "", x, y, w, 26, "", true});
        form->setText(name, empty ? "" : std::to_string(value));
    };
    label("lbl1",
          std::string("Anzahl der Zahlen n (") + (five ? "6 bis 30" : "7 bis 36") + "):", 20, 16,
          300);
    edit("ed1", 330, 16, 60, last.n);
    label("lbl2", "Garantie:", 20, 56, 80);
    edit("ed2", 100, 56, 40, last.t);
    label("lbl3", "Richtige, wenn", 148, 56, 120);
    edit("ed3", 272, 56, 40, last.m);
    label("lbl4", "der gezogenen Zahlen unter den n sind.", 20, 86, 430);
    label("lbl5", "Höchstens Reihen (leer: so wenige wie möglich):", 20, 126, 340);
    // A stored 0 is shown as a blank field, the same form in which the check reads "no limit".
    edit("ed4", 360, 126, 80, last.maxRows, last.maxRows == 0);
    label("lbl6", "Zeitgrenze in Sekunden:", 20, 166, 300);
    edit("ed5", 360, 166, 80, last.seconds);
    form->add({ControlKind::Button, "cmd1", "&Bauen", 110, 230, 110, 30, "", true});
    form->add({ControlKind::Button, "cmd2", "&Abbruch", 250, 230, 110, 30, "", true});
    form->setToolTip("ed3", "m: wie viele der gezogenen " + std::to_string(p) +
                                " Zahlen mindestens unter Ihren n Zahlen sein müssen, damit das "
                                "System die Richtigen verspricht.");
    form->show();
    form->setFocus("ed1");
    std::optional<OwnSystemRequest> out;
    // The loop ends on a cancel, on accepted input, or when no further click event comes; in the
    // first and last case `out` is still empty.
    while (const auto e = nextFormClick(ui, "eigsys")) {
        if (e->control == "cmd2") break;
        if (e->control != "cmd1") continue;
        const OwnSystemCheck c =
            checkOwnSystemFields({form->text("ed1"), form->text("ed2"), form->text("ed3"),
                                  form->text("ed4"), form->text("ed5")},
                                 p);
        // Refused input keeps the form open with its texts, so the player corrects one field
        // instead of starting over.
        if (!c.request) {
            ui.platform.messageBox(c.why);
            form->setFocus(c.field);
            continue;
        }
        out = c.request;
        break;
    }
    form->close();
    return out;
}

std::string statusLine(const systems::GuaranteeBuildState& s, int m) {
    if (s.rows == 0) return "Die ersten Reihen werden gesucht ...";
    std::string line = groupDigits(s.rows) + " Reihen, " +
                       groupDigits(static_cast<long long>(s.uncovered)) + " " + std::to_string(m) +
                       "er-Sätze offen";
    // Zero stands for no complete system so far, and the part is then left out.
    if (s.bestComplete) line += "; bestes fertiges: " + groupDigits(s.bestComplete);
    return line;
}

// The system's rows in index form as a row file: position p as the number p. The places of the
// extra numbers get the smallest valid values; the system window reads only the main numbers.
void saveAsRowFile(SystemContext& ctx, const systems::SystemTable& s) {
    RowStore store;
    const int p = ctx.game.mainCount();
    store.rowCount = int(s.rows.size());
    // Store rows count from 1 and columns from 0, while the table's rows count from 0, hence r -
    // 1.
    for (int r = 1; r <= store.rowCount; ++r) {
        for (int i = 0; i < p; ++i)
            store.setValue(r, i, s.rows[std::size_t(r - 1)][std::size_t(i)]);
        // The main numbers of a five-number game fill columns 0 to 4, so its two extras go to 5
        // and 6, with different values. In the other games column 5 holds the sixth main number
        // and the extra sits in column 6.
        if (ctx.game.isFiveNumberGame) {
            store.setValue(r, 5, 1);
            store.setValue(r, 6, 2);
        } else if (ctx.game.extraColumn) {
            store.setValue(r, 6, 1);
        }
    }
    // Saving works on a copy of the name, so ctx.rowFileName stays as it was.
    std::string name = ctx.rowFileName;
    RowContext rc{ctx.ui, ctx.game, store, name};
    saveRows(rc);
}

}  // namespace

// `last` is overwritten as soon as the form is accepted, before the build, so the entries survive
// a cancelled or failed run. Cancelling the form leaves it untouched.
void BuildOwnGuaranteeSystem(SystemContext& ctx, OwnSystemRequest& last) {
    Ui& ui = ctx.ui;
    const auto request = askRequest(ctx, last);
    if (!request) return;
    last = *request;
    const systems::DesignSpec d{request->n, ctx.game.mainCount(), request->t, request->m};
    systems::GuaranteeBuildOptions o;
    o.maxRows = request->maxRows;
    o.seconds = request->seconds;
    // Adding 1 keeps the seed from being 0.
    o.seed = std::uint64_t(ui.platform.randomBelow(1u << 30)) + 1;
    ProgressWindow progress(ui, "eigbar", "Eigenes Garantiesystem", "Das System wird gebaut ...",
                            true);
    const auto result =
        systems::buildGuaranteeSystem(d, o, [&](const systems::GuaranteeBuildState& s) {
            // Progress is the share of the time limit used, not of the sets covered: 5 of 20
            // seconds gives 0.25. What the progress window returns is handed straight back to the
            // builder.
            progress.status(statusLine(s, d.m));
            return progress(std::min(1.0, s.seconds / std::max(1, request->seconds)));
        });
    progress.close();
    // When the program is closing, no message or question may follow.
    if (ui.closeRequested) return;
    if (result.rows.empty()) {
        ui.platform.messageBox(result.cancelled
                                   ? "Abgebrochen: es war noch kein vollständiges System gefunden."
                                   : "Es wurde kein System gefunden.");
        return;
    }
    // With a blank row limit the builder was given no maximum, so the size has to be tested here,
    // before the rows are copied into a table or a RowStore.
    if (int(result.rows.size()) > kMostRows) {
        ui.platform.messageBox(
            "Das System hätte " + groupDigits(static_cast<long long>(result.rows.size())) +
            " Reihen; das Programm hält höchstens " + groupDigits(kMostRows) + ".");
        return;
    }
    const systems::SystemTable table = ownSystemTable(d, result.rows);
    const std::string guarantee = std::to_string(d.t) + " Richtige, wenn " + std::to_string(d.m) +
                                  " der gezogenen Zahlen unter den " + std::to_string(d.n) +
                                  " sind";
    Window& main = ui.mainWindow();
    std::string text;
    if (result.complete) {
        text = "Garantie: " + guarantee + ".|" +
               groupDigits(static_cast<long long>(result.rows.size())) +
               " Reihen, geprüft: jeder " + std::to_string(d.m) + "er-Satz trifft eine Reihe in " +
               std::to_string(d.t) + " Zahlen.|Ausgangspunkt: " + result.start + ".";
        // With m = t the Schönheim bound says how far from the best possible the system is.
        if (d.m == d.t)
            text += "|Kein solches System kommt mit weniger als " +
                    groupDigits(systems::designLowerBound(d)) + " Reihen aus.";
    } else {
        // Six sets are enough for the question; designHoles stops its walk there, while the total
        // comes from result.uncovered.
        const auto holes = systems::designHoles(result.rows, d, 6);
        std::string first;
        for (auto h : holes) first += (first.empty() ? "" : ", ") + systems::designLetters(h);
        // Passing no holes yields just the two summary lines, which keeps the wording the same as
        // in the full report.
        const auto summary = ownSystemHoleLines(d, result.uncovered, {});
        text = "Mit höchstens " + groupDigits(request->maxRows) +
               " Reihen ist das System nicht vollständig:|" + summary[0] + "|" + summary[1] +
               "|zuerst " + first + (result.uncovered > holes.size() ? ", ..." : "");
        if (result.completeRows)
            text += "|Vollständig ging es mit " + groupDigits(result.completeRows) + " Reihen.";
        text += "|Das System trotzdem behalten?";
    }
    // Answers count the buttons from 1. Showing the holes asks again afterwards; the other answers
    // leave the loop or the function.
    for (;;) {
        const int answer =
            AskBox(ui, main, 200, 150, text,
                   result.complete ? "_Weiter|_Sichern und weiter|_Verwerfen"
                                   : "_Behalten|_Sichern und behalten|_Lücken zeigen|_Verwerfen",
                   1);
        // Button 3 means "show holes" only in the incomplete case; with a complete system it is
        // the discard button, so `complete` must be part of the test.
        if (!result.complete && answer == 3) {
            ReportText report;
            report.addWrapped("Garantie: " + guarantee + ", " +
                              groupDigits(static_cast<long long>(result.rows.size())) + " Reihen:");
            // Asking for more sets than the report has lines would be wasted work, as a line holds
            // at least one set. Adding stops once the report takes no more.
            for (const auto& line : ownSystemHoleLines(
                     d, result.uncovered,
                     systems::designHoles(result.rows, d, std::size_t(ReportText::kMaxLines))))
                if (!report.add(line)) break;
            ShowReportText(ui, report, "Lücken des Systems");
            continue;
        }
        // Saving does not replace opening: answer 2 writes the file and then continues like answer
        // 1. Other answers return here and drop the system.
        if (answer == 2) saveAsRowFile(ctx, table);
        if (answer == 1 || answer == 2) break;
        return;
    }
    // Opened in Loaded mode, matching the kind set by ownSystemTable.
    RunSystemWindow(ctx, table, GeneratorMode::Loaded);
}

}  // namespace zw
