#pragma once
// Inside the tickets folder only: which games share the German Lotto's tickets, and the layout
// lists the ticket code tests against.

#include <algorithm>
#include <initializer_list>

#include "draws/game.h"

namespace zw::tickets {

// Lotto Saturday, Lotto Wednesday and Lotto on both days.
constexpr bool isLotto(GameId game) {
    return game == GameId::LottoSaturday || game == GameId::LottoWednesday || game == GameId::Lotto;
}

constexpr bool inList(int value, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace zw::tickets
