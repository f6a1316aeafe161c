#pragma once
// Real published draw histories (shared/data/draws) turned into draw tables as the program
// stores them: main numbers ascending, Superzahl 0 as 10. Empty when the data are missing.

#include <cstdint>
#include <string>
#include <vector>

#include "draws/draw_table.h"
#include "draws/game.h"

namespace zw {

// Records of `recordSize` bytes, oldest first.
std::vector<std::vector<std::uint8_t>> publishedDraws(GameId game);
// A loaded table of these draws (range 1..N), for the game.
void fillTable(DrawTable& table, GameId game, const std::vector<std::vector<std::uint8_t>>& draws);
// Random draws of the game (numbers ascending, extras in range), seeded.
std::vector<std::vector<std::uint8_t>> randomDraws(GameId game, int count, std::uint32_t seed);

}  // namespace zw
