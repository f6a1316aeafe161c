#include "tickets/ticket_print.h"

#include <cmath>

#include "present/ask_box.h"

namespace zw::tickets {

namespace {

constexpr GameId kEuroJackpot = 7;

int roundToInt(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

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
    if (!printer.fullPage()) {
        c.offsetX = printer.offsetX();
        c.offsetY = printer.offsetY();
    }
    return c;
}

std::optional<std::string> refusal(const TicketJob& job) {
    if (!canPrint(job.game, job.layoutIndex)) {
        if (job.game == kEuroJackpot)
            return "Das Bedrucken von Tippscheinen ist|für dieses Bundesland noch nicht möglich!";
        return "Das Bedrucken von Tipp-Scheinen ist leider|für dieses Bundesland noch nicht "
               "möglich!";
    }
    return valueWithoutBox(job.game, job.layoutIndex, job.rows, job.fields);
}

PrintResult printTicket(Ui& ui, const TicketJob& job) {
    if (auto why = refusal(job)) {
        AskBox(ui, ui.mainWindow(), 300, 180, *why, "_OK");
        return PrintResult::Refused;
    }
    const auto geometry = ticketGeometry(job.game, job.layoutIndex, job.printShiftX,
                                         job.printShiftY, job.ticketOption);
    const std::vector<Mark> marks =
        ticketMarks(job.game, job.layoutIndex, *geometry, job.rows, job.fields, job.options);

    auto failed = [&ui] {
        ui.platform.messageBox("Druckerfehler!");
        return PrintResult::PrinterError;
    };
    auto printer = ui.platform.createPrinter();
    if (!printer) return failed();
    // Positions are measured from the ticket's corner; a printer that cannot draw there gets
    // its printable area's offset subtracted instead.
    printer->setFullPage(true);
    if (!printer->begin(kTicketDocument)) return failed();
    if (!printer->setFont(kMarkFont, kMarkPoints, true)) return failed();
    const DotConversion dots = dotConversion(*printer);
    for (const Mark& m : marks)
        if (!printer->drawText(dots.px(m.x), dots.py(m.y), "x")) return failed();
    if (!printer->end()) return failed();
    return PrintResult::Printed;
}

}  // namespace zw::tickets
