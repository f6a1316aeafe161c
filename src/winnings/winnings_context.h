#pragma once
// What the quota dialogs, the comparison and the winnings report work on. The shell builds one
// from its App.

#include <functional>
#include <string>

#include "draws/draw_table.h"
#include "draws/game.h"
#include "present/ui.h"
#include "rows/row_store.h"
#include "winnings/quotas.h"

namespace zw {

struct WinningsContext {
    Ui& ui;
    const CurrentGame& game;
    const DrawTable& draws;
    const RowStore& rows;
    QuotaSettings& quotas;
    // Rows per ticket of the chosen ticket layout, the count the print set-up shows.
    int fieldsPerTicket = 12;
    // Shows (true) or blanks (false) the main window's status text "F1=HILFE".
    std::function<void(bool)> statusHint = [](bool) {};
};

}  // namespace zw
