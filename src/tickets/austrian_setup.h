#pragma once
// The Austrian set-up form "frm3", for Austrian Lotto and EuroMillionen: selection, Joker and
// duration of the one Austrian ticket.

#include "tickets/ticket_context.h"

namespace zw::tickets {

// True when its print button was used (printing goes on), false when it was closed.
bool runAustrianSetup(TicketContext& ctx);

}  // namespace zw::tickets
