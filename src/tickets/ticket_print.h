#pragma once
// The print engine: one ticket, one print job. Opens the job, derives the geometry of the
// chosen layout and prints an "x" into every box that the ticket's rows and options ask for.

#include "draws/game.h"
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
    GameId game = 0;
    int layoutIndex = 0;
    int printShiftX = 126, printShiftY = 126;
    bool ticketOption = true;
    int fields = 0;
    TicketRows rows{};
    TicketOptions options;
};

enum class PrintResult { Printed, Refused, PrinterError };

// The document name and the mark font of a ticket job.
inline constexpr const char* kTicketDocument = "Scheindruck";
inline constexpr const char* kMarkFont = "Courier";
inline constexpr double kMarkPoints = 12.0;

// The reason a job cannot be printed at all (layout without boxes for the game, a value
// without a box), as the program's message text with "|" line breaks; none when it can.
std::optional<std::string> refusal(const TicketJob& job);

// Prints the ticket. A refusal is shown (question box, "_OK") before anything goes to the
// printer; a printer failure shows "Druckerfehler!".
PrintResult printTicket(Ui& ui, const TicketJob& job);

}  // namespace zw::tickets
