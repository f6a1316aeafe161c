#pragma once
// The three menu definitions (A: games 0-4, B: SwissLotto, C: EuroMillionen and EuroJackpot)
// as flat item lists, and the reader that turns such a list into a menu bar:
//   a top-level item without ":" opens a pull-down menu whose items follow until an empty item;
//   inside it "-" is a separator, ">caption" opens a sub-menu (again until an empty item), and
//   "id:text" is a command; an empty item after the last pull-down ends the definition.

#include <string>
#include <vector>

#include "draws/game.h"
#include "platform/platform.h"

namespace zw {

struct App;

std::vector<std::string> menuDefinition(MenuVariant variant, const std::string& brokerText);
std::vector<MenuItem> parseMenuDefinition(const std::vector<std::string>& items);

// Builds the bar of the current game's definition, installs it and updates its state.
void buildMenuBar(App& app);
// Check marks of the game items, greyed system items and "Online-Tipp".
void updateMenuState(App& app);

}  // namespace zw
