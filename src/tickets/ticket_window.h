#pragma once
// The ticket window "schein": the rows shown ticket by ticket, corrected and printed one at a
// time or as a range (the range dialog "frm2", MultiDruck), with the information window on how
// the ticket goes into the printer. The online tip drives it in its online mode.

#include <functional>

#include "draws/game.h"
#include "rows/row_store.h"
#include "tickets/ticket_context.h"
#include "tickets/ticket_options.h"

namespace zw::tickets {

// Menu command "Scheindruck": the set-up of the current game, then the ticket window.
void ticketPrintCommand(TicketContext& ctx);

// Tickets of the current rows: F fields each; N = R / F rounded up.
int ticketFields(const TicketContext& ctx);
int ticketCount(int rowCount, int fields);

// Ticket t (1-based) filled from the row store: rows (t - 1) F + 1 .. t F, zeros beyond the
// last row; the values the game prints (six, or seven for SwissLotto and the 5-number games).
TicketRows ticketRowsFromStore(const CurrentGame& game, const RowStore& rows, int ticket,
                               int fields);

// The ticket window's online mode: the tickets are handed to the broker instead of printed.
struct OnlineHooks {
    std::function<bool()> warn;                               // true when the warning is accepted
    std::function<void(const TicketRows&, int fields)> open;  // builds and opens one link
    std::function<bool(int tickets)> confirmMany;             // before a range of tickets
};
void runTicketWindow(TicketContext& ctx, const OnlineHooks* online = nullptr);

}  // namespace zw::tickets
