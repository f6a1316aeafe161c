// The "Systeme" menu commands: a system of the catalogue, or the player's rows from a text
// file or a row file taken as a system. Each opens the system window; the row store changes
// only when the window expands the system.
#pragma once

#include "systems/system_window.h"

namespace zw {

// 107..116, 201..209, 210..228 and the guarantee commands of the current game.
void OpenSystemCommand(SystemContext& ctx, int commandId);

// 260 (text file) and 261 (row file). The rows are read into a store of the window's own and
// checked before they are taken as a system.
void OpenLoadedSystem(SystemContext& ctx, bool fromTextFile);

}  // namespace zw
