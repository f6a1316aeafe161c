#pragma once
// Inside the tickets folder only: the game numbers the ticket code tells the games apart by,
// named once, and the layout lists it tests against.

#include <algorithm>
#include <initializer_list>

#include "draws/game.h"

namespace zw::tickets {

inline constexpr GameId kToto = 2, kAustria = 3, kSwiss = 5, kEuroMillionen = 6, kEuroJackpot = 7;

// Lotto Saturday, Lotto Wednesday and Lotto on both days.
constexpr bool isLotto(GameId game) {
    return game == 0 || game == 1 || game == 4;
}

constexpr bool inList(int value, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace zw::tickets
