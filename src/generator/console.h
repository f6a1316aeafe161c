#pragma once
// The generator console "Reihengenerator", drawn into the main window's chart area: the bank
// and tip grids, the ranked lists, the last draw, the count fields and the drawn buttons, with
// the Quicktipp settings window `quick` beside it.

#include <optional>
#include <string>
#include <vector>

#include "generator/generation.h"
#include "present/number_grid.h"

namespace zw {

inline constexpr const char* kGeneratorHelpTopic = "Reihengenerator";

// The two grids of the console in a game.
NumberGrid consoleBankGrid(GameId game);
NumberGrid consoleTipGrid(GameId game);

struct ConsoleButton {
    const char* label;
    char32_t key;
    int x, y;
};
const std::vector<ConsoleButton>& consoleButtons();
// The button under a point of the main window, if any.
const ConsoleButton* consoleButtonAt(int x, int y);

// The count fields' texts: "Gewählte Zahlen:" with the marked main numbers (and "/" with the
// marked Glückszahl cells or extra numbers), "Mögliche Reihen:" with the count in eight
// characters, more when it needs them.
std::string chosenNumbersText(const CurrentGame& g, const GeneratorState& s);
std::string possibleRowsText(std::int64_t possible);
// "Letzte Ziehung:" with the main numbers and the extra number of draw rangeLast; empty when
// the game has no draws or no such line (five-number games).
std::string lastDrawText(const CurrentGame& g, const DrawTable& draws);
// The ranked list lines: "TOP 14", the heading, then "k: nn".
std::vector<std::string> rankedListLines(const CurrentGame& g, const StatState& st,
                                         const char* heading);

// Command 35: runs the console until it is left.
void RunGeneratorConsole(GeneratorContext& ctx);

}  // namespace zw
