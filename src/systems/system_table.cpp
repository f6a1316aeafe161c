/*
 * Builds a SystemTable, rows of positions 1..n, from a menu command or from rows the player
 * loaded. SystemForCommand picks the source by command range: computed combinations, masks of the
 * selection file or a built-in guarantee table; SystemFromRows ranks the loaded numbers instead.
 * Unknown commands and unsound guarantee tables or loaded rows end in nullopt. An absent or
 * damaged selection entry still gives a table, but with no rows, so a caller has to look at the
 * row count as well.
 */
#include "systems/system_table.h"

#include <algorithm>
#include <bit>

#include "platform/text.h"
#include "systems/guarantee_tables.h"

namespace zw::systems {

namespace {

// The order is fixed by the commands: SystemForCommand indexes with commandId - 201, so 204 gives
// "610" with ten numbers and selection system 2.
constexpr std::array<VewInfo, 9> kVew{{
    {"609", 9, 0, "K12"},
    {"710", 10, 1, "K15"},
    {"612", 12, 6, "K22"},
    {"610", 10, 2, "K30"},
    {"711", 11, 4, "K66"},
    {"622", 22, 16, "K77"},
    {"712", 12, 8, "K132"},
    {"616", 16, 18, "K112"},
    {"626", 26, 17, ""},
}};

// 7 becomes "007". The size test keeps the unsigned subtraction from wrapping when the text
// already has more than three digits.
std::string threeDigits(int v) {
    std::string s = std::to_string(v);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

bool isSixNumberGuarantee(int id) {
    return (id >= 231 && id <= 237) || (id >= 241 && id <= 246) || (id >= 251 && id <= 255);
}

bool isFiveNumberGuarantee(int id) {
    return (id >= 331 && id <= 339) || (id >= 341 && id <= 346) || (id >= 351 && id <= 357);
}

}  // namespace

std::span<const VewInfo> vewCatalogue() {
    return kVew;
}

// An empty short name counts as no match, so "626" comes back as it is.
std::string shortNameFor(const std::string& vewName) {
    for (const VewInfo& v : kVew)
        if (vewName == v.name && *v.shortName) return v.shortName;
    return vewName;
}

// Counts like an odometer from 1, 2, .. k. For n = 7 and k = 6 this gives seven rows, from 1 2 3 4
// 5 6 to 2 3 4 5 6 7. With k = 5 the sixth entry of a row stays 0.
std::vector<PositionRow> FullRows(int n, int k) {
    std::vector<PositionRow> rows;
    if (k < 1 || k > 6 || n < k) return rows;
    std::array<int, 6> c{};
    for (int i = 0; i < k; ++i) c[i] = i + 1;
    while (true) {
        PositionRow r{};
        for (int i = 0; i < k; ++i) r[i] = std::uint8_t(c[i]);
        rows.push_back(r);
        // Finds the rightmost place that can still grow; place i ends at n - k + 1 + i. After 1 2
        // 3 4 5 7 (n = 7) that is the 5: it becomes 6 and the places behind it follow on, giving 1
        // 2 3 4 6 7.
        int i = k - 1;
        while (i >= 0 && c[i] == n - k + 1 + i) --i;
        if (i < 0) break;
        ++c[i];
        for (int j = i + 1; j < k; ++j) c[j] = c[j - 1] + 1;
    }
    return rows;
}

std::vector<PositionRow> SelectionRows(const SelectionFile* file, int index, int n) {
    // A mask has 32 bits and a row six positions, hence the limits on n.
    if (!file || index < 0 || index >= kSelectionSystems || n < 6 || n > 32) return {};
    const int first = file->firstMask[index];
    const int count = file->rowCounts[index];
    if (first < 0 || count <= 0 || first + count > int(file->masks.size())) return {};
    std::vector<PositionRow> rows;
    rows.reserve(std::size_t(count));
    for (int r = 0; r < count; ++r) {
        // Unsigned, so that shifting brings in zeros even when bit 31 is set. The check below
        // leaves out the shift for n = 32, which would be undefined.
        const auto m = static_cast<std::uint32_t>(file->masks[first + r]);
        // A damaged entry gives no rows at all rather than rows of the wrong length.
        if (std::popcount(m) != 6 || (n < 32 && (m >> n) != 0)) return {};
        PositionRow row{};
        int j = 0;
        // Bit p - 1 stands for position p. The six bits counted above keep j inside the row.
        for (int p = 1; p <= n; ++p)
            if (m >> (p - 1) & 1) row[j++] = std::uint8_t(p);
        rows.push_back(row);
    }
    return rows;
}

std::optional<SystemTable> GuaranteeSystemTable(int commandId) {
    const auto table = guaranteeTable(commandId);
    if (!table) return std::nullopt;
    SystemTable s;
    s.kind = SystemKind::Guarantee;
    s.numberCount = table->info.numberCount;
    s.rowLength = table->info.rowLength;
    s.guaranteeLevel = table->info.level;
    s.commandId = commandId;
    for (const auto& positions : table->rows) {
        // One row of the wrong length or with a position outside 1..n rejects the whole table.
        if (int(positions.size()) != s.rowLength) return std::nullopt;
        PositionRow r{};
        for (int i = 0; i < s.rowLength; ++i) {
            if (positions[i] < 1 || positions[i] > s.numberCount) return std::nullopt;
            r[i] = std::uint8_t(positions[i]);
        }
        s.rows.push_back(r);
    }
    return s;
}

std::optional<SystemTable> SystemForCommand(int commandId, SystemGame game,
                                            const SelectionFile* selection) {
    const int rowLength = game.fiveNumbers ? 5 : 6;
    SystemTable s;
    s.commandId = commandId;
    s.rowLength = rowLength;
    if (commandId >= 107 && commandId <= 116) {
        s.kind = SystemKind::Full;
        // 107 stands for 7 numbers and 116 for 16. With 7 numbers there are 7 rows of six, or 21
        // rows of five.
        s.numberCount = commandId - 100;
        s.name = threeDigits(s.numberCount);
        s.rows = FullRows(s.numberCount, rowLength);
        return s;
    }
    if (commandId >= 201 && commandId <= 209) {
        // The selection masks hold six positions, so these systems cannot serve a five-number
        // game.
        if (game.fiveNumbers) return std::nullopt;
        // The entry is taken by its index: the short names of SwissLotto do not end in n.
        const VewInfo& v = kVew[std::size_t(commandId - 201)];
        s.kind = game.swiss ? SystemKind::Short : SystemKind::Vew;
        s.name = game.swiss ? shortNameFor(v.name) : v.name;
        s.numberCount = v.numberCount;
        s.selectionIndex = v.selectionIndex;
        s.rows = SelectionRows(selection, v.selectionIndex, v.numberCount);
        return s;
    }
    if (commandId >= 210 && commandId <= 228) {
        if (game.fiveNumbers) return std::nullopt;
        const int index = commandId - 210;
        const SelectionSystemInfo& info = selectionCatalogue()[std::size_t(index)];
        s.kind = SystemKind::Selection;
        s.name = std::string(info.name);
        s.numberCount = info.numberCount;
        s.selectionIndex = index;
        s.rows = SelectionRows(selection, index, info.numberCount);
        return s;
    }
    if (game.fiveNumbers ? isFiveNumberGuarantee(commandId) : isSixNumberGuarantee(commandId))
        return GuaranteeSystemTable(commandId);
    return std::nullopt;
}

std::optional<SystemTable> SystemFromRows(std::span<const PositionRow> mainNumbers, int rowLength,
                                          int highest, std::string* error) {
    // Serves twice: first as a flag for each number used, then as that number's rank.
    std::array<int, 64> rank{};
    for (std::size_t r = 0; r < mainNumbers.size(); ++r) {
        std::uint64_t seen = 0;
        for (int i = 0; i < rowLength; ++i) {
            const int v = mainNumbers[r][std::size_t(i)];
            // The range tests come first because a shift by 64 or more would be undefined.
            if (v < 1 || v > highest || v > 63 || (seen >> v & 1)) {
                if (error)
                    *error = "Die Reihen können nicht als System verwendet werden:\nReihe " +
                             std::to_string(r + 1) + " enthält eine ungültige oder doppelte Zahl.";
                return std::nullopt;
            }
            seen |= std::uint64_t{1} << v;
            rank[std::size_t(v)] = 1;
        }
    }
    SystemTable s;
    s.kind = SystemKind::Loaded;
    s.rowLength = rowLength;
    int n = 0;
    // Going upwards gives ranks in order of size. If the rows use 3, 8, 20, 21, 30, 41 and 49,
    // then 41 becomes 6, 49 becomes 7 and n is 7. Without rows n is 0, which is not an error.
    for (int v = 1; v < 64; ++v)
        if (rank[std::size_t(v)]) rank[std::size_t(v)] = ++n;
    s.numberCount = n;
    s.rows.reserve(mainNumbers.size());
    // Each number is replaced in its place, so the order within a row is kept.
    for (const PositionRow& row : mainNumbers) {
        PositionRow r{};
        for (int i = 0; i < rowLength; ++i) r[i] = std::uint8_t(rank[row[std::size_t(i)]]);
        s.rows.push_back(r);
    }
    return s;
}

std::string systemWindowTitle(const SystemTable& s) {
    const std::string head = "Systemgenerator: ";
    switch (s.kind) {
        case SystemKind::Full:
            return head + "Voll-System " + s.name;
        case SystemKind::Vew:
            return head + "VEW-System " + s.name;
        case SystemKind::Short:
            return head + "Kurz-System " + s.name;
        case SystemKind::Selection:
            return head + "Auswahl-System " + s.name;
        case SystemKind::Guarantee:
            // Guarantee and loaded systems have no name, so their titles are built from the level
            // or the counts.
            return head + std::to_string(s.guaranteeLevel) + "er Garantie-System ";
        case SystemKind::Loaded:
            return head + std::to_string(s.numberCount) + " Zahlen in " +
                   countOf(s.systemRowCount(), "Reihe", "Reihen");
    }
    return head;
}

}  // namespace zw::systems
