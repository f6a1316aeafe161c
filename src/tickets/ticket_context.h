#pragma once
// What the ticket commands work on: the program's state they read and change, handed to
// every form of ticket printing and to the online tip.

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

}  // namespace zw::tickets
