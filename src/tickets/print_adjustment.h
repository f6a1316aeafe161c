#pragma once
// The adjustment dialog "anpass": how far the print is shifted on the ticket, and how the
// ticket is fed into the printer.

#include "tickets/ticket_context.h"

namespace zw::tickets {

// The print shift and the feed, saved to the draw file on OK.
void runAdjustment(TicketContext& ctx);

}  // namespace zw::tickets
