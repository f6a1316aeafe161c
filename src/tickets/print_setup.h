#pragma once
// The print set-up form "scheindruck": layout, additional games, draw days and duration of
// the ticket. The online tip uses it too, in its online mode.

#include "draws/game.h"
#include "tickets/ticket_context.h"

namespace zw::tickets {

// drawDays as game selection sets it: the second choice for Lotto Wednesday, else the first.
void resetDrawDaysForGame(TicketState& state, GameId game);

// Set-up form "scheindruck"; true when its print button was used (and the layout allows
// printing), false when it was closed.
bool runPrintSetup(TicketContext& ctx);

}  // namespace zw::tickets
