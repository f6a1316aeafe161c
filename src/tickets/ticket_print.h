#pragma once
// The print engine: one ticket, one print job. Opens the job, derives the geometry of the
// chosen layout and prints an "x" into every box that the ticket's rows and options ask for.

#include <optional>
#include <string>
#include <vector>

#include "draws/game.h"
#include "platform/printer.h"
#include "present/ui.h"
#include "tickets/ticket_marks.h"
#include "tickets/ticket_options.h"

namespace zw::tickets {

// Millimetres on the ticket to printer dots. Positions count from the paper's corner; where
// the printer draws on its printable area only, that area's offset is subtracted, once.
struct DotConversion {
    double dotsPerMmX = 600 / 25.4;
    double dotsPerMmY = 600 / 25.4;
    int offsetX = 0, offsetY = 0;
    int px(double x) const;
    int py(double y) const;
};
DotConversion dotConversion(const Printer& printer);

struct TicketJob {
    GameId game = GameId::LottoSaturday;
    int layoutIndex = 0;
    int printShiftX = 126, printShiftY = 126;
    bool ticketOption = true;
    int fields = 0;
    TicketRows rows{};
    TicketOptions options;
    int ticket = 0;  // its number in the ticket window, named in messages of a run (0: none)
};

// Refused: nothing printed, the reason shown. Cancelled: the user cancelled the print dialog,
// nothing printed, nothing shown.
enum class PrintResult { Printed, Refused, PrinterError, Cancelled };

// The document name and the mark font of a ticket job.
inline constexpr const char* kTicketDocument = "Scheindruck";
inline constexpr const char* kMarkFont = "Courier";
inline constexpr double kMarkPoints = 12.0;

// The reason a job cannot be printed at all (layout without boxes for the game, a value
// without a box), as the program's message text with "|" line breaks; none when it can.
std::optional<std::string> refusal(const TicketJob& job);

// Where the crosses of the ticket would fall outside the printable area of the paper: how
// many of which fields, and what to change; none when every cross fits. Crosses of option
// boxes left out by the guard are not printed and do not count.
std::optional<std::string> offPaper(const TicketJob& job, const PrintableArea& area);

// Prints the ticket. A refusal is shown (message box) before anything goes to the printer;
// a printer failure shows "Druckerfehler!".
PrintResult printTicket(Ui& ui, const TicketJob& job);

// Prints tickets as one run. Every ticket is checked before the first is printed: boxes for
// every value, every cross on the chosen paper. If one fails, nothing is printed and the
// reason is shown once. Option crosses too close to a field's number boxes are left out and
// named before printing. The printer is chosen once for the run (and the platform keeps the
// choice); a cancelled print dialog ends the run quietly. A printer failure is reported and
// the run goes on with the next ticket.
PrintResult printTicketRun(Ui& ui, const std::vector<TicketJob>& jobs);

}  // namespace zw::tickets
