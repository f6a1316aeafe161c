#pragma once
// The user's side of ticket printing: the set-up forms ("scheindruck", and "frm3" for Austria
// and EuroMillionen), the adjustment dialog "anpass", the information window, the ticket
// window that shows the rows ticket by ticket, and the range dialog "frm2" (MultiDruck). The
// online tip drives the same set-up and ticket window in its online mode.

#include <functional>
#include <string>

#include "draws/draw_table.h"
#include "draws/game.h"
#include "platform/settings.h"
#include "present/ui.h"
#include "rows/row_store.h"
#include "tickets/ticket_options.h"

namespace zw::tickets {

// What the ticket commands keep between calls.
struct TicketState {
    TicketOptions options;
    int currentTicket = 1;
};

struct TicketContext {
    Ui& ui;
    const Settings& settings;
    const CurrentGame& game;
    DrawTable& draws;
    RowStore& rows;
    TicketState& state;
    bool& onlineMode;  // cleared by the dispatcher before every menu command
};

// drawDays as game selection sets it: the second choice for Lotto Wednesday, else the first.
void resetDrawDaysForGame(TicketState& state, GameId game);

// Menu command "Scheindruck": the set-up of the current game, then the ticket window.
void ticketPrintCommand(TicketContext& ctx);

// Set-up form "scheindruck"; true when its print button was used (and the layout allows
// printing), false when it was closed.
bool runPrintSetup(TicketContext& ctx);
// Austrian set-up "frm3" (Austrian Lotto and EuroMillionen); true when printing goes on.
bool runAustrianSetup(TicketContext& ctx);
// Adjustment dialog "anpass": the print shift and the feed, saved to the draw file on OK.
void runAdjustment(TicketContext& ctx);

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
