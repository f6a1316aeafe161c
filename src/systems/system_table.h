// The catalogue of wheel systems and the one form every system takes: a list of rows over
// positions 1..n, where position p stands for the p-th smallest chosen number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "systems/selection_file.h"

namespace zw::systems {

enum class SystemKind { Full, Vew, Short, Selection, Guarantee, Loaded };

// Positions of one row in the order they are taken; rowLength (6 or 5) entries are used.
using PositionRow = std::array<std::uint8_t, 6>;

struct SystemTable {
    SystemKind kind = SystemKind::Full;
    std::string name;     // "007", "609", "K12", "09/12"; empty for guarantee and loaded
    int numberCount = 0;  // n
    int rowLength = 6;    // 6, or 5 in the five-number games
    std::vector<PositionRow> rows;
    int guaranteeLevel = 0;   // t, guarantee tables only
    int commandId = 0;        // the menu command that chose it (0 for loaded systems)
    int selectionIndex = -1;  // VEW, short and selection systems: the selection system used

    int systemRowCount() const { return int(rows.size()); }
};

// What the current game asks of the catalogue.
struct SystemGame {
    bool fiveNumbers = false;  // EuroMillionen, EuroJackpot
    bool swiss = false;
};

// The nine VEW systems: name and the selection system behind each (index v = CommandId - 201).
struct VewInfo {
    const char* name;
    int numberCount;
    int selectionIndex;
    const char* shortName;  // the name in SwissLotto; "" where SwissLotto has none
};
std::span<const VewInfo> vewCatalogue();
// SwissLotto shows the short name for a VEW name; names outside the mapping stay unchanged.
std::string shortNameFor(const std::string& vewName);

// The C(n, k) combinations of 1..n in lexicographic order (last position fastest).
std::vector<PositionRow> FullRows(int n, int k);

// The rows of selection system `index`, positions ascending. Empty when the file is absent,
// the index is out of range, or the entry is not sound: its count and first index must stay
// inside the mask array, and every mask must hold exactly six positions, all at most n.
std::vector<PositionRow> SelectionRows(const SelectionFile* file, int index, int n);

// The built-in guarantee table of a CommandId with all its rows (letters decoded in the order
// written); nullopt for a CommandId without a table.
std::optional<SystemTable> GuaranteeSystemTable(int commandId);

// The system a "Systeme" menu command opens in the game; nullopt for a command that is no
// system of this game's menu family (a five-number table in a six-number game, ...). The
// loaded systems (260, 261) go through SystemFromRows.
std::optional<SystemTable> SystemForCommand(int commandId, SystemGame game,
                                            const SelectionFile* selection);

// The player's rows (main numbers only) as a system in index form: n is the number of
// distinct numbers used, each number replaced by its rank among them. The rows must be
// valid: every value in 1..highest and distinct within its row; otherwise `error` says which
// row is not, in German, and nullopt is returned.
std::optional<SystemTable> SystemFromRows(std::span<const PositionRow> mainNumbers, int rowLength,
                                          int highest, std::string* error = nullptr);

// The title line of the system window.
std::string systemWindowTitle(const SystemTable& s);

}  // namespace zw::systems
