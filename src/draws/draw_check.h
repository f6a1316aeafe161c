#pragma once
// A look at the loaded draws for values that cannot belong to the game (damaged records).
// They are kept and shown as stored; the user is told once where they are.

#include <string>
#include <vector>

#include "draws/draw_table.h"
#include "draws/game.h"

namespace zw {

// Whether byte i of draw n may hold v in this game. A 0 is always allowed: it is a value that
// is not known (the Zusatzzahl of old draws, a damaged number of an archive, an unknown draw).
bool drawValueInRange(const CurrentGame& g, int n, int i, int v);
// The draw numbers, ascending, of the draws that hold a value outside the game's range.
std::vector<int> drawsOutOfRange(const DrawTable& t, const CurrentGame& g);
// The German note for the user, "" when every draw is in range.
std::string drawsOutOfRangeMessage(const DrawTable& t, const CurrentGame& g);

}  // namespace zw
