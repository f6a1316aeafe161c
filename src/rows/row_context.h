#pragma once
// What the row commands work on: the shared window loop state, the current game, the row store
// and the row-file name offered in the file dialogs. The shell builds one from its App.

#include <string>

#include "draws/game.h"
#include "present/ui.h"
#include "rows/row_store.h"

namespace zw {

struct RowContext {
    Ui& ui;
    const CurrentGame& game;
    RowStore& rows;
    std::string& rowFileName;  // the name last chosen in a row-file dialog
    Platform& platform() { return ui.platform; }
};

}  // namespace zw
