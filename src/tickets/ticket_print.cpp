/*
 * Turns ticket jobs into crosses at printer positions and sends them out as one print job per
 * ticket. A run passes its gates in a fixed order: refusal() needs no printer, offPaper() needs
 * the printable area of the paper chosen in the dialog, and drawing starts only when both have let
 * every ticket through. The paper check and the drawing both take their crosses from
 * printedMarks(), so what is checked is what is printed. Positions stay in millimetres up to the
 * last step, where DotConversion turns them into dots.
 */
#include "tickets/ticket_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include "platform/text.h"
#include "tickets/ticket_constants.h"

namespace zw::tickets {

namespace {

int roundToInt(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

// The position is rounded to whole dots first and the whole-dot offset is taken off afterwards, so
// the offset adds no rounding of its own. At 600 dots per inch 10 mm is 236.2 dots, hence 236, and
// an offset of 100 leaves 136.
int DotConversion::px(double x) const {
    return roundToInt(x * dotsPerMmX) - offsetX;
}

int DotConversion::py(double y) const {
    return roundToInt(y * dotsPerMmY) - offsetY;
}

DotConversion dotConversion(const Printer& printer) {
    DotConversion c;
    // Dots per inch over 25.4: a page width rounded to whole millimetres would stretch the
    // ticket by up to half a millimetre per page.
    c.dotsPerMmX = c.dotsPerMmY = printer.resolution() / 25.4;
    // In full-page mode the origin is already the paper's corner and both offsets stay 0;
    // subtracting them there as well would displace the whole ticket.
    if (!printer.fullPage()) {
        c.offsetX = printer.offsetX();
        c.offsetY = printer.offsetY();
    }
    return c;
}

std::optional<std::string> refusal(const TicketJob& job) {
    // The layout question comes first, as a value can only lack a box in a layout that can be
    // printed for the game.
    if (!canPrint(job.game, job.layoutIndex)) {
        if (job.game == GameId::EuroJackpot)
            return "Das Bedrucken von Tippscheinen ist|für dieses Bundesland noch nicht möglich!";
        return "Das Bedrucken von Tipp-Scheinen ist leider|für dieses Bundesland noch nicht "
               "möglich!";
    }
    return valueWithoutBox(job.game, job.layoutIndex, job.rows, job.fields);
}

namespace {

// The program's messages keep "|" as their line break.
void tell(Ui& ui, const std::string& text) {
    std::string t = text;
    std::replace(t.begin(), t.end(), '|', '\n');
    ui.platform.messageBox(t);
}

std::string ticketPrefix(const TicketJob& job) {
    return job.ticket > 0 ? "Schein " + std::to_string(job.ticket) + ": " : "";
}

// The crosses a job prints: its marks less the option crosses the guard leaves out (returned
// in `left`).
std::vector<Mark> printedMarks(const TicketJob& job, std::vector<Mark>* left = nullptr) {
    // The shifts and the feed enter through the geometry, so a copy of the job with one of them
    // changed yields the crosses of that other setting. offPaper() relies on this to try the other
    // feed.
    const auto geometry = ticketGeometry(job.game, job.layoutIndex, job.printShiftX,
                                         job.printShiftY, job.ticketOption);
    // Without a geometry the list is empty and `left` keeps what it held.
    if (!geometry) return {};
    std::vector<Mark> marks =
        ticketMarks(job.game, job.layoutIndex, *geometry, job.rows, job.fields, job.options);
    // The guard takes the crowded crosses out of `marks` itself, so it has to run before the list
    // is returned.
    std::vector<Mark> taken =
        takeCrowdedOptionMarks(job.game, job.layoutIndex, *geometry, job.rows, job.fields, marks);
    if (left) *left = std::move(taken);
    return marks;
}

// A mark's x and y are the top left corner of its cross. The whole cross must lie inside the area,
// so one that is merely cut by the edge counts as lost.
bool onPaper(const Mark& m, const PrintableArea& area) {
    return area.contains(m.x, m.y, m.x + kCrossWidthMm, m.y + kCrossHeightMm);
}

// Starts inside out, so that the first mark sets all four sides. An empty list would leave it that
// way; offPaper() asks only after it has found at least one lost cross.
struct Extent {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};

Extent extentOf(const std::vector<Mark>& marks) {
    Extent e;
    for (const Mark& m : marks) {
        e.left = std::min(e.left, m.x);
        e.top = std::min(e.top, m.y);
        e.right = std::max(e.right, m.x + kCrossWidthMm);
        e.bottom = std::max(e.bottom, m.y + kCrossHeightMm);
    }
    return e;
}

// The smallest shift, in steps of the adjustment (0.2 mm), that brings [lo, hi] into
// [min, max]; none when the span is wider than the room.
std::optional<double> neededShift(double lo, double hi, double min, double max) {
    // A span that fits can still end without a shift: 19.9 mm starting at 9.95 in a room from 10
    // to 30 needs one step of 0.2, and that puts its far end at 30.05.
    if (hi - lo > max - min) return std::nullopt;
    double shift = 0;
    // Rounds up to whole steps: a gap of 0.5 mm is 2.5 steps, becomes 3 and gives 0.6 mm. The 1e-6
    // keeps a floating-point trace above a whole step from costing another one. Since the span
    // fits the room, only one of its ends can stick out.
    if (lo < min) shift = std::ceil((min - lo) * 5 - 1e-6) / 5;
    if (hi > max) shift = -std::ceil((hi - max) * 5 - 1e-6) / 5;
    // Whole steps may overshoot a narrow room.
    if (lo + shift < min - 1e-9 || hi + shift > max + 1e-9) return std::nullopt;
    return shift;
}

std::string millimetres(double v) {
    return formatFixed(std::abs(v), 1);
}

const char* kindName(GameId game, MarkKind kind) {
    switch (kind) {
        case MarkKind::Spiel77:
            return "Spiel 77";
        case MarkKind::Super6:
            return "Super 6";
        case MarkKind::Option3:
            return "GlücksSpirale";
        case MarkKind::Option4:
            return "Zusatzlotterie";
        case MarkKind::DrawDays:
            return "Ziehungstage";
        case MarkKind::Duration:
            return "Laufzeit";
        case MarkKind::Selection:
            return game == GameId::SwissLotto ? "JOKER" : "Auswahl";
        case MarkKind::AustrianOption:
            return "Joker";
        case MarkKind::Number:
            break;
    }
    return "Zahl";
}

}  // namespace

std::optional<std::string> offPaper(const TicketJob& job, const PrintableArea& area) {
    const std::vector<Mark> marks = printedMarks(job);
    std::map<int, int> lost;  // field (the option boxes last) -> crosses
    int lostCount = 0;
    for (const Mark& m : marks)
        if (!onPaper(m, area)) {
            // A mark with field 0 is counted under key 16, which the ordered map puts behind the
            // fields 1 to 15, so "Optionen" ends the list.
            ++lost[m.field ? m.field : kMaxFields + 1];
            ++lostCount;
        }
    if (lostCount == 0) return std::nullopt;

    std::string text =
        job.ticket > 0 ? "Schein " + std::to_string(job.ticket) + " passt" : "Der Schein passt";
    text += " so nicht auf das Papier:|" + std::to_string(lostCount) + " von " +
            std::to_string(marks.size()) + " Kreuzen lägen außerhalb des|bedruckbaren Bereichs";
    std::string list;
    std::size_t lineStart = 0;
    for (const auto& [field, count] : lost) {
        const std::string item =
            (field <= kMaxFields ? "Feld " + std::to_string(field) : std::string("Optionen")) +
            ": " + std::to_string(count);
        if (!list.empty()) {
            list += ",";
            // The width counts from lineStart with the comma included; an item that would carry
            // the line past 44 characters opens a new one.
            if (list.size() - lineStart + item.size() > 44) {
                list += "|";
                lineStart = list.size();
            } else {
                list += " ";
            }
        }
        list += item;
    }
    text += " (" + list + ").";

    // What to change: the feed where the other one fits, else a shift that brings every
    // cross onto the paper.
    std::string advice;
    if (job.ticketOption) {
        // Works on a copy with only the feed changed; the advice is given only if every cross of
        // that copy fits.
        TicketJob right = job;
        right.ticketOption = false;
        const auto rightMarks = printedMarks(right);
        if (std::all_of(rightMarks.begin(), rightMarks.end(),
                        [&](const Mark& m) { return onPaper(m, area); }))
            advice = "Bitte unter „Anpassen...“ den „Papiereinzug:|rechtsbündig“ wählen.";
    }
    if (advice.empty()) {
        const Extent e = extentOf(marks);
        const auto dx = neededShift(e.left, e.right, area.left, area.right);
        const auto dy = neededShift(e.top, e.bottom, area.top, area.bottom);
        // The adjustment counts five steps to the millimetre, so a shift of 0.6 mm adds 3 and
        // turns 126 into 129.
        const int byteX = job.printShiftX + int(std::lround((dx ? *dx : 0) * 5));
        const int byteY = job.printShiftY + int(std::lround((dy ? *dy : 0) * 5));
        // Both directions need a solution and both results must stay within 1 to 255. Otherwise
        // shifting cannot help and the text points to the paper and the printer.
        if (dx && dy && byteX >= 1 && byteX <= 255 && byteY >= 1 && byteY <= 255) {
            std::string moves;
            if (*dx != 0) moves += millimetres(*dx) + " mm nach " + (*dx < 0 ? "links" : "rechts");
            if (*dy != 0)
                moves += (moves.empty() ? "" : " und ") + millimetres(*dy) + " mm nach " +
                         (*dy < 0 ? "oben" : "unten");
            advice = "Bitte den Druck unter „Anpassen...“ um|" + moves + " verschieben";
            advice += job.ticketOption ? "|oder den „Papiereinzug: rechtsbündig“ wählen." : ".";
        } else {
            advice =
                "Der Schein ist für den bedruckbaren Bereich dieses|Papiers zu groß: bitte "
                "Papierformat und Drucker prüfen.";
        }
    }
    return text + "|" + advice + "|Es wurde nichts gedruckt.";
}

PrintResult printTicket(Ui& ui, const TicketJob& job) {
    return printTicketRun(ui, {job});
}

PrintResult printTicketRun(Ui& ui, const std::vector<TicketJob>& jobs) {
    if (jobs.empty()) return PrintResult::Printed;
    // What needs no printer first: a layout without positions, a value without a box.
    for (const TicketJob& job : jobs)
        if (auto why = refusal(job)) {
            tell(ui, ticketPrefix(job) + *why);
            return PrintResult::Refused;
        }

    auto failed = [&ui] {
        ui.platform.messageBox("Druckerfehler!");
        return PrintResult::PrinterError;
    };
    // Positions are measured from the ticket's corner; a printer that cannot draw there gets
    // its printable area's offset subtracted instead.
    auto open = [&ui](std::unique_ptr<Printer>& printer) {
        // Full page is asked for before the dialog opens. A missing printer and a failed choice
        // both return false, so callers test the pointer before they ask cancelled().
        printer = ui.platform.createPrinter();
        if (!printer) return false;
        printer->setFullPage(true);
        return printer->choose();
    };
    std::unique_ptr<Printer> printer;
    if (!open(printer)) {
        if (printer && printer->cancelled()) return PrintResult::Cancelled;
        return failed();
    }

    // Every cross of every ticket on the chosen paper, or nothing is printed.
    const PrintableArea area = printer->printableAreaMm();
    std::vector<std::vector<Mark>> marks;
    std::string leftOut;
    int leftOutLines = 0;
    for (const TicketJob& job : jobs) {
        if (auto why = offPaper(job, area)) {
            tell(ui, *why);
            return PrintResult::Refused;
        }
        std::vector<Mark> left;
        marks.push_back(printedMarks(job, &left));
        for (const Mark& m : left) {
            // The counter runs on after the text stops at six lines, so that the rest can be
            // named: nine crosses give six lines and "und 3 weitere".
            if (++leftOutLines > 6) continue;
            leftOut += "|" + ticketPrefix(job) + kindName(job.game, m.kind) + " (bei Feld " +
                       std::to_string(m.field) + ")";
        }
    }
    if (!leftOut.empty()) {
        if (leftOutLines > 6) leftOut += "|und " + std::to_string(leftOutLines - 6) + " weitere";
        tell(ui,
             "Diese Kreuze lägen zu nah an den Zahlenkästchen|und werden nicht gedruckt; bitte "
             "von Hand ankreuzen:" +
                 leftOut);
    }

    PrintResult result = PrintResult::Printed;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        // The first ticket uses the printer already opened for the checks; each later one gets a
        // new printer object.
        if (k > 0 && !open(printer)) {
            if (printer && printer->cancelled()) return PrintResult::Cancelled;
            result = failed();
            continue;
        }
        // The chain stops at the first failing call, and end() is reached only when every cross
        // was drawn.
        bool ok = printer->begin(kTicketDocument) && printer->setFont(kMarkFont, kMarkPoints, true);
        if (ok) {
            const DotConversion dots = dotConversion(*printer);
            for (const Mark& m : marks[k])
                if (!(ok = printer->drawText(dots.px(m.x), dots.py(m.y), "x"))) break;
        }
        if (ok) ok = printer->end();
        if (!ok) {
            if (printer->cancelled()) return PrintResult::Cancelled;
            // An error stays in the result even if later tickets print well.
            result = failed();
        }
        if (k + 1 < jobs.size()) {
            ui.pollEvent();  // lets a close request of the main window stop the run
            if (ui.cancelled()) break;
        }
    }
    return result;
}

}  // namespace zw::tickets
