#pragma once
// From launch to the idle main window, game switching, the main screen and the end.

#include "draws/game.h"

namespace zw {

struct App;

// Runs the start-up steps (window, tables, backups, game 4, menus, screen); does not enter
// the event loop.
void startUp(App& app);
// At start, when the calendar knows draws the file lacks and the game has an archive in the
// net: asks once a day (not with AskForUpdate=0) whether to fetch them now.
void offerUpdateAtStart(App& app);
// How many draws up to today the current game's file lacks.
int missingDraws(App& app);
// The main event loop, until the main window is gone.
void runEventLoop(App& app);

// Makes the game in app.game.id current (the command has set id, highestNumber, numberWord).
void selectGame(App& app);
// The game commands 7 to 14; nothing happens when that game is already current.
void gameCommand(App& app, int commandId);

void drawMainFrame(App& app);     // background, start picture, bottom line (first time saved)
void redrawMainWindow(App& app);  // frame, status box and bottom line again
void restoreWorkArea(App& app);   // the upper-left work area from the saved background
void drawStatusBox(App& app);
void drawBottomTitle(App& app);
void drawHelpHint(App& app);  // "F1=HILFE"
void blankHelpHint(App& app);

void Win_0_Close(App& app);
void Win_0_Click(App& app, int button);
void quit(App& app);

}  // namespace zw
