/*
 * Shows the stored rows one ticket at a time, takes corrections and hands tickets either to the
 * print engine or, when hooks are given, to the online tip. The row store is the master copy:
 * showPage() copies the current ticket from it into page_ and the boxes, and readBack() carries
 * the boxes back into both. readBack() finds its rows through currentTicket, so it has to run
 * before that number changes and before showPage() overwrites the boxes. A single ticket goes out
 * from page_, while a range is read afresh from the store.
 */
#include "tickets/ticket_window.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "present/form_events.h"
#include "tickets/austrian_setup.h"
#include "tickets/print_setup.h"
#include "tickets/ticket_constants.h"
#include "tickets/ticket_form_helpers.h"
#include "tickets/ticket_layouts.h"
#include "tickets/ticket_print.h"

namespace zw::tickets {

int ticketFields(const TicketContext& ctx) {
    // The online tip has its own ticket sizes, independent of the chosen paper layout.
    if (ctx.onlineMode) return ctx.game.id == GameId::EuroJackpot ? 8 : 12;
    return fieldsPerTicket(ctx.game.id, ctx.draws.ticketStateIndex);
}

int ticketCount(int rowCount, int fields) {
    // Keeps the division below from meeting a zero field count; no rows also means no tickets.
    if (fields <= 0 || rowCount <= 0) return 0;
    // Rounds up: 25 rows on tickets of 12 fields give (25 + 11) / 12 = 3 tickets, the last with a
    // single row.
    return (rowCount + fields - 1) / fields;
}

TicketRows ticketRowsFromStore(const CurrentGame& game, const RowStore& rows, int ticket,
                               int fields) {
    TicketRows out{};
    // With six values the seventh place of each field keeps its 0, which is an empty box.
    const int values = game.isFiveNumberGame || game.isSwiss ? 7 : 6;
    // The limit protects the fixed array of 15 fields, while the row number below still steps by
    // the full field count.
    for (int f = 1; f <= std::min(fields, kMaxFields); ++f) {
        // For ticket 3 with 12 fields, field 1 is row 25; with 25 rows in the store the fields 2
        // to 12 stay zero.
        const int r = (ticket - 1) * fields + f;
        if (r < 1 || r > rows.rowCount) continue;
        for (int p = 0; p < values; ++p) out[std::size_t(f - 1)][std::size_t(p)] = rows.value(r, p);
    }
    return out;
}

namespace {

// Lives for one showing of the window. The context is held by reference, so row corrections and
// the current ticket outlast it; a null `online` means print mode.
class TicketWindow {
public:
    TicketWindow(TicketContext& ctx, const OnlineHooks* online)
        : ctx_(ctx), online_(online), fields_(ticketFields(ctx)) {}
    void run();

private:
    void build();
    void showPage();
    void readBack();
    void printCurrent();
    void next();
    // The range dialog "frm2" (MultiDruck, MultiTipp): the first and last ticket, none when
    // it was closed.
    std::optional<std::pair<int, int>> askRange();
    void runRange();
    int values() const { return ctx_.game.isFiveNumberGame || ctx_.game.isSwiss ? 7 : 6; }
    int count() const { return ticketCount(ctx_.rows.rowCount, fields_); }
    int highest(int position) const;
    // Numbers the boxes in strides of seven even for games with six values, so field 2 starts at
    // "zahl8" in either case. build(), showPage() and readBack() must all take the names from
    // here.
    static std::string box(int f, int p) { return "zahl" + std::to_string((f - 1) * 7 + p + 1); }
    TicketJob job(int ticket, const TicketRows& rows) const;

    TicketContext& ctx_;
    const OnlineHooks* online_;
    // Fixed at construction; the window size, the paging and the row numbers all depend on it, so
    // it must not change while the window is open.
    int fields_;
    // The ticket on the screen as numbers. showPage() clears and fills it, readBack() renews it
    // from the boxes, and the single print or tip sends it.
    TicketRows page_{};
    std::unique_ptr<Form> form_, info_;
};

// The upper limit for position p of a row, counted from 0: the main numbers come first, the extra
// values after them.
int TicketWindow::highest(int p) const {
    const GameId g = ctx_.game.id;
    const int main = ctx_.game.mainCount();
    if (p < main) return ctx_.game.highestNumber;
    if (g == GameId::SwissLotto) return 6;
    return 12;  // stars and Euro numbers
}

void TicketWindow::build() {
    Window& main = ctx_.ui.mainWindow();
    const bool online = online_ != nullptr;
    const int h = 150 + fields_ * 28;
    form_ = ctx_.ui.platform.createForm(
        "schein",
        online ? "ONLINE-Tipp: Bitte Schein auswählen" : "Scheindruck: Bitte Schein auswählen",
        main.x() + 300, main.y() + 20, 420, h);
    Form& f = *form_;
    using K = ControlKind;
    f.add({K::Label, "lbl3", "Schein-Nr.:", 12, 16, 80, 22, "", true});
    f.add({K::Button, "cmd9", "-", 96, 12, 30, 28, "", true});
    f.add({K::Edit, "schein", "", 130, 14, 50, 24, "", true});
    f.add({K::Button, "cmd10", "+", 184, 12, 30, 28, "", true});
    f.add({K::Label, "lbl4", "von " + std::to_string(count()), 224, 16, 100, 22, "", true});
    f.add({K::Frame, "fr10", "Reihen:", 10, 48, 400, 20 + fields_ * 28, "", true});
    const bool five = ctx_.game.isFiveNumberGame != 0;
    for (int fld = 1; fld <= fields_; ++fld) {
        const int y = 20 + (fld - 1) * 28;
        f.add({K::Label, "reihe" + std::to_string(fld), std::to_string(fld) + ":", 10, y + 2, 34,
               22, "fr10", true});
        // Boxes sit 44 apart, with 16 more before the extra values: the sixth box of a five-number
        // game starts at 48 + 220 + 16 = 284, that of the other games at 268.
        for (int p = 0; p < values(); ++p) {
            // The extra values stand apart after a wider gap.
            const int x = 48 + p * 44 + (p >= (five ? 5 : 6) ? 16 : 0);
            f.add({K::Edit, box(fld, p), "", x, y, 38, 24, "fr10", true});
            f.setFont(box(fld, p), "Courier New", 15, true);
        }
    }
    const int by = 80 + fields_ * 28;
    f.add({K::Button, online ? "cmd38" : "cmd11", online ? "&EinzelTipp" : "&EinzelDruck", 10, by,
           125, 32, "", true});
    f.add({K::Button, online ? "cmd39" : "cmd12", online ? "&MultiTipp" : "&MultiDruck", 147, by,
           125, 32, "", true});
    f.add({K::Button, "cmd13", "&Abbruch", 284, by, 125, 32, "", true});

    // Only printing needs the paper hints, so online mode leaves info_ null and run() tests it
    // before closing.
    if (!online) {
        // "Bitte beachten...": how the ticket goes into the printer.
        info_ = ctx_.ui.platform.createForm("Bitte", "Bitte beachten...", main.x() + 20,
                                            main.y() + 20, 260, 130);
        const bool upside = upsideDown(ctx_.game.id, ctx_.draws.ticketStateIndex);
        const char* lines[4] = {
            "  Der Scheindruck erfolgt in",
            upside ? "  kopfstehender Ausrichtung" : "  normaler Ausrichtung",
            upside ? "  von unten nach oben!" : "  von oben nach unten!",
            ctx_.draws.ticketOption ? "  Papiereinzug: mittig" : "  Papiereinzug: rechtsbündig"};
        for (int i = 0; i < 4; ++i)
            info_->add({K::Label, "lbl" + std::to_string(40 + i), lines[i], 10,
                        12 + i * 26 + (i == 3 ? 8 : 0), 240, 22, "", true});
        info_->show();
    }
}

void TicketWindow::showPage() {
    Form& f = *form_;
    const int t = ctx_.state.currentTicket;
    f.setText("schein", std::to_string(t));
    f.setText("lbl4", "von " + std::to_string(count()));
    // Cleared first, so that fields beyond the last row carry nothing over from the ticket shown
    // before.
    page_ = {};
    for (int fld = 1; fld <= fields_; ++fld) {
        const int r = (t - 1) * fields_ + fld;
        for (int p = 0; p < values(); ++p) {
            const int v = r >= 1 && r <= ctx_.rows.rowCount ? ctx_.rows.value(r, p) : 0;
            page_[std::size_t(fld - 1)][std::size_t(p)] = std::uint16_t(v);
            // A stored 0 is shown as an empty box, and readBack() turns an empty box into 0 again.
            f.setText(box(fld, p), v ? std::to_string(v) : "");
        }
    }
}

void TicketWindow::readBack() {
    Form& f = *form_;
    const int t = ctx_.state.currentTicket;
    bool bad = false;
    for (int fld = 1; fld <= fields_; ++fld) {
        const int r = (t - 1) * fields_ + fld;
        // Fields beyond the last row are skipped: numbers typed there are not stored, and page_
        // keeps its zeros.
        if (r < 1 || r > ctx_.rows.rowCount) continue;
        for (int p = 0; p < values(); ++p) {
            const std::string text = f.text(box(fld, p));
            const bool blank = text.find_first_not_of(' ') == std::string::npos;
            const auto v = parseWhole(text);
            int value = v.value_or(0);
            // A blank box is allowed and clears the value; text that is no whole number or lies
            // above the limit is rejected. In a game with a highest number of 49, typing 50 brings
            // the stored number back.
            if (!blank && (!v || *v > highest(p))) {
                // Not a value of the game: the row keeps what it had.
                bad = true;
                value = ctx_.rows.value(r, p);
                f.setText(box(fld, p), value ? std::to_string(value) : "");
            }
            ctx_.rows.setValue(r, p, std::uint8_t(value));
            page_[std::size_t(fld - 1)][std::size_t(p)] = std::uint16_t(value);
        }
    }
    // One beep for the whole ticket, however many boxes were rejected.
    if (bad) ctx_.ui.platform.beep();
}

// `ticket` serves only to name the ticket in messages. The single print passes 0, so its messages
// carry no number.
TicketJob TicketWindow::job(int ticket, const TicketRows& rows) const {
    TicketJob job;
    job.game = ctx_.game.id;
    job.layoutIndex = ctx_.draws.ticketStateIndex;
    job.printShiftX = ctx_.draws.printShiftX;
    job.printShiftY = ctx_.draws.printShiftY;
    job.ticketOption = ctx_.draws.ticketOption;
    job.fields = fields_;
    job.rows = rows;
    job.options = ctx_.state.options;
    job.ticket = ticket;
    return job;
}

void TicketWindow::next() {
    // Stops at the last ticket. The outer limit keeps the number at 1 when there are no rows and
    // count() is 0.
    ctx_.state.currentTicket = std::max(1, std::min(count(), ctx_.state.currentTicket + 1));
    if (ctx_.rows.rowCount > 0) showPage();
}

std::optional<std::pair<int, int>> TicketWindow::askRange() {
    const int n = count();
    Window& main = ctx_.ui.mainWindow();
    auto form = ctx_.ui.platform.createForm("frm2", online_ ? "MultiTipp" : "MultiDruck",
                                            main.x() + 330, main.y() + 120, 330, 190);
    Form& f = *form;
    using K = ControlKind;
    f.add({K::OptionButton, "opt4", "alle Scheine", 12, 12, 200, 22, "", true});
    f.add({K::OptionButton, "opt5", "Scheine von - bis:", 12, 40, 200, 22, "", true});
    f.add({K::Label, "lbl5", "von", 12, 74, 40, 22, "", true});
    f.add({K::Edit, "ed227", "", 52, 72, 50, 24, "", true});
    f.add({K::ScrollBar, "scl7", "", 110, 74, 200, 20, "", true});
    f.add({K::Label, "lbl6", "bis", 12, 106, 40, 22, "", true});
    f.add({K::Edit, "ed228", "", 52, 104, 50, 24, "", true});
    f.add({K::ScrollBar, "scl8", "", 110, 106, 200, 20, "", true});
    f.add(
        {K::Button, "cmd36", online_ ? "&Tipps abgeben" : "&Drucken", 30, 144, 125, 32, "", true});
    f.add({K::Button, "cmd37", "&Abbruch", 175, 144, 125, 32, "", true});
    int from = 1, to = n;
    // An empty store gives n = 0; the limit keeps the upper end of the scroll bars from falling
    // below the lower one.
    f.setRange("scl7", 1, std::max(1, n), 1, 5);
    f.setRange("scl8", 1, std::max(1, n), 1, 5);
    auto showRange = [&] {
        f.setValue("scl7", from);
        f.setValue("scl8", to);
        f.setText("ed227", std::to_string(from));
        f.setText("ed228", std::to_string(to));
    };
    auto enableRange = [&](bool on) {
        for (const char* c : {"ed227", "ed228", "scl7", "scl8"}) f.setEnabled(c, on);
    };
    // The rules keep from <= to.
    auto setFrom = [&](int v) { from = std::max(1, std::min(v, to)); };
    auto setTo = [&](int v) { to = std::min(std::max(v, from), std::max(1, n)); };
    showRange();
    f.setValue("opt5", 1);
    f.show();
    bool start = false;
    while (const auto e = nextFormEvent(ctx_.ui, "frm2")) {
        const std::string& c = e->control;
        if (e->formEvent == FormEventKind::Change && c == "scl7") {
            setFrom(f.value("scl7"));
            showRange();
        } else if (e->formEvent == FormEventKind::Change && c == "scl8") {
            setTo(f.value("scl8"));
            showRange();
        } else if (e->formEvent == FormEventKind::KeyUp && (c == "ed227" || c == "ed228")) {
            // While a number is being typed only the scroll bars follow. Rewriting the edit box at
            // every key would disturb the entry, for instance turn a first digit into the limit.
            if (auto v = parseWhole(f.text(c))) {
                if (c == "ed227")
                    setFrom(*v);
                else
                    setTo(*v);
                f.setValue("scl7", from);
                f.setValue("scl8", to);
            }
        } else if (e->formEvent == FormEventKind::Click && c == "opt4") {
            f.setValue("opt5", 0);
            enableRange(false);
        } else if (e->formEvent == FormEventKind::Click && c == "opt5") {
            f.setValue("opt4", 0);
            enableRange(true);
        } else if (e->formEvent == FormEventKind::Click && c == "cmd36") {
            start = true;
            break;
        } else if (e->formEvent == FormEventKind::Click && c == "cmd37") {
            break;
        }
    }
    if (!start) {
        f.close();
        return std::nullopt;
    }
    // "alle Scheine" ignores the two bounds. Without rows the range is 1 to 0, and the loops in
    // runRange() then do nothing.
    std::pair<int, int> range{1, n};
    // The option has to be read before the form is closed.
    if (f.value("opt5")) range = {from, to};
    f.close();
    return range;
}

void TicketWindow::runRange() {
    const auto range = askRange();
    if (!range) return;
    const auto [first, last] = *range;
    if (online_) {
        if (online_->warn && !online_->warn()) return;
        // The second question comes only for more than five tickets: 2 to 6 passes without it, 2
        // to 7 asks with the number 6. Either hook may be unset and is then skipped.
        if (online_->confirmMany && last - first + 1 > 5 && !online_->confirmMany(last - first + 1))
            return;
    }
    if (online_) {
        for (int t = first; t <= last; ++t) {
            online_->open(ticketRowsFromStore(ctx_.game, ctx_.rows, t, fields_), fields_);
            ctx_.ui.pollEvent();  // lets a close request of the main window stop the run
            if (ctx_.ui.cancelled()) break;
        }
    } else {
        // One run: checked as a whole before the first ticket, on the printer chosen once.
        std::vector<TicketJob> jobs;
        for (int t = first; t <= last; ++t)
            jobs.push_back(job(t, ticketRowsFromStore(ctx_.game, ctx_.rows, t, fields_)));
        printTicketRun(ctx_.ui, jobs);
    }
    showPage();  // the ticket that was current before
}

void TicketWindow::run() {
    // The number may come from an earlier showing with more rows or smaller tickets, so it is
    // brought into the present range before the first page is drawn.
    ctx_.state.currentTicket = std::max(1, std::min(ctx_.state.currentTicket, count()));
    build();
    showPage();
    form_->show();
    while (const auto e = nextFormEvent(ctx_.ui, "schein")) {
        const std::string& c = e->control;
        // Here "schein" is the edit box with the ticket number, which shares its name with the
        // form. Text that is no number leaves the page alone; a number out of range is corrected,
        // so 99 with three tickets shows ticket 3.
        if (e->formEvent == FormEventKind::KeyUp && c == "schein") {
            if (auto v = parseWhole(form_->text("schein"))) {
                readBack();
                ctx_.state.currentTicket = std::max(1, std::min(*v, count()));
                showPage();
            }
            continue;
        }
        if (e->formEvent != FormEventKind::Click) continue;
        if (c == "cmd9") {
            // Saves the typed corrections while currentTicket still names the ticket they belong
            // to.
            readBack();
            ctx_.state.currentTicket = std::max(1, ctx_.state.currentTicket - 1);
            showPage();
        } else if (c == "cmd10") {
            readBack();
            next();
        } else if (c == "cmd11" || c == "cmd38") {
            readBack();
            if (online_) {
                // Without a warn hook the tip opens straight away.
                if (!online_->warn || online_->warn()) online_->open(page_, fields_);
            } else {
                // A ticket that was not printed (refused, or the print dialog cancelled)
                // stays on the screen to be corrected or printed again.
                const PrintResult r = printTicket(ctx_.ui, job(0, page_));
                // A printer error moves on as well, just as a run goes on with its next ticket.
                if (r == PrintResult::Printed || r == PrintResult::PrinterError) next();
            }
        } else if (c == "cmd12" || c == "cmd39") {
            readBack();
            runRange();
        } else if (c == "cmd13") {
            // Leaves without readBack(), so corrections typed since the last one do not reach the
            // row store.
            break;
        }
    }
    form_->close();
    if (info_) info_->close();
}

}  // namespace

void runTicketWindow(TicketContext& ctx, const OnlineHooks* online) {
    TicketWindow w(ctx, online);
    w.run();
}

void ticketPrintCommand(TicketContext& ctx) {
    const bool austrianForm =
        ctx.game.id == GameId::AustrianLotto || ctx.game.id == GameId::EuroMillionen;
    // The set-up runs before the window exists, because the window's constructor already takes the
    // field count from the context. If the set-up returns false, no window opens.
    const bool go = austrianForm ? runAustrianSetup(ctx) : runPrintSetup(ctx);
    if (go) runTicketWindow(ctx);
}

}  // namespace zw::tickets
