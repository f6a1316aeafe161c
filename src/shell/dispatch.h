#pragma once
// The dispatcher of the menu commands and its common steps before and after every command.

#include <string>

namespace zw {

struct App;

// Runs the command to completion: flush input, reset the cancel state, run, redraw, update
// the menu state.
void Win_0_MenuEvent(App& app, int commandId);

// The name of the command's function, for messages and tests ("" for unknown ids).
std::string commandName(int commandId);

// Before a command replaces the rows in memory: when they are unsaved, asks "Sichern",
// "Verwerfen" or "Abbrechen". True when the command may go on (nothing to lose, saved, or
// discarded); false when the player cancels or the save did not happen.
bool confirmUnsavedRows(App& app);

// Whether the command leaves the whole main screen redrawn (the statistics commands).
bool redrawsWholeScreen(int commandId);

}  // namespace zw
