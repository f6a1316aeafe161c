#pragma once
// What the draw dialogs work on: the current game, its draw table, the settings and a way to
// tell the main window that the draws changed.

#include <functional>

#include "draws/draw_table.h"
#include "draws/game.h"
#include "platform/settings.h"
#include "present/ui.h"

namespace zw {

struct DrawsContext {
    Ui& ui;
    const Settings& settings;
    const CurrentGame& game;
    DrawTable& draws;
    // Redraws the status box ("Letzte Ziehung:") after a store, delete or update.
    std::function<void()> drawsChanged = [] {};
};

}  // namespace zw
