#pragma once
// Inside the tickets folder only: where each layout has its boxes, one table row per layout,
// read by the ticket marker. Positions count in the grid pitches and block gaps of the
// layout's geometry (ticket_layouts), across from the grid origin and down from the grid
// origin or the option line, plus fixed millimetres.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "draws/game.h"
#include "tickets/ticket_constants.h"
#include "tickets/ticket_layouts.h"
#include "tickets/ticket_marks.h"

namespace zw::tickets::boxes {

inline constexpr int kBavarianLayout = 1;  // the one ticket with its own Auswahlwette grid

// --- the number grids

// How the fields of a ticket lie to one another. Field f is j = f - 1, or on the tickets
// filled from the bottom j = countBackFrom - f (an unsigned byte, as the ticket data counts);
// the fields fill lines of perLine, across first or down first.
struct FieldPlan {
    int countBackFrom = 0;  // 0: counted from the first field
    bool acrossFirst = false;
    int perLine = 1;
    int colStride = 0, rowStride = 0;   // grid pitches from one field to the next
    bool gapsX = false, gapsY = false;  // a block gap between neighbouring fields
    double mmX = 0, mmY = 0;            // millimetres from one field to the next
};

// The main numbers of a field in rows of perRow boxes: number n in box n - 1, or counted back
// box countBackFrom - n (an unsigned byte).
struct NumberPlan {
    int countBackFrom = 0;
    int perRow = 0;  // 0: the layout has no grid
    int firstRow = 0;
    int lowerFieldSkip = 0;  // boxes the lower field of a column of two starts later
};

struct NumberGrid {
    FieldPlan fields;
    NumberPlan numbers;
    double mmY = 0;  // millimetres the whole grid lies lower
};

// A box of a field's grid: column and row.
struct Cell {
    int col = 0, row = 0;
};

struct EuroJackpotGrid {
    NumberGrid main;
    std::array<Cell, 12> euro{};  // Euro numbers 1..12
    double euroMmY = 0;           // millimetres the Euro numbers lie lower
};

// Euro numbers 1..12 in a run of boxes: Euro number e in box first + (e - 1) step of a grid of
// perRow columns, that grid moved by `offset`.
constexpr std::array<Cell, 12> euroRun(int first, int step, int perRow, Cell offset = {}) {
    std::array<Cell, 12> cells{};
    for (std::size_t e = 0; e < cells.size(); ++e) {
        const int box = first + static_cast<int>(e) * step;
        cells[e] = {box % perRow + offset.col, box / perRow + offset.row};
    }
    return cells;
}

// Baden-Württemberg and most others: fields in columns of two, 7 x 7 each, with block gaps.
inline constexpr NumberGrid kSevenBySevenPairs{
    .fields = {.perLine = 2, .colStride = 7, .rowStride = 7, .gapsX = true, .gapsY = true},
    .numbers = {.perRow = 7}};

inline constexpr NumberGrid kNoGrid{};

inline constexpr auto kMainGrids = std::to_array<NumberGrid>({
    kSevenBySevenPairs,  // 0 Baden-Württemberg
    NumberGrid{          // 1 Bayern: three fields a line
               .fields = {.acrossFirst = true, .perLine = 3, .colStride = 8, .rowStride = 8},
               .numbers = {.perRow = 7}},
    NumberGrid{// 2 Berlin: filled from the bottom
               .fields = {.countBackFrom = 12, .perLine = 2, .colStride = 7, .rowStride = 7},
               .numbers = {.countBackFrom = 49, .perRow = 7}},
    kSevenBySevenPairs,  // 3 Bremen
    kSevenBySevenPairs,  // 4 Hamburg
    kSevenBySevenPairs,  // 5 Hessen
    kSevenBySevenPairs,  // 6 Niedersachsen
    NumberGrid{          // 7 Nordrhein-Westfalen: from the bottom, six fields a line
               .fields = {.countBackFrom = 12,
                          .acrossFirst = true,
                          .perLine = 6,
                          .colStride = 7,
                          .rowStride = 7},
               .numbers = {.countBackFrom = 49, .perRow = 7}},
    kSevenBySevenPairs,  // 8 Rheinland-Pfalz
    NumberGrid{
        // 9 Sachsen: the lower field of a column starts a row lower
        .fields = {.perLine = 2, .colStride = 7, .rowStride = 7, .gapsX = true, .gapsY = true},
        .numbers = {.perRow = 7, .lowerFieldSkip = 7}},
    kSevenBySevenPairs,  // 10 Schleswig-Holstein
    kSevenBySevenPairs,  // 11 Thüringen
    NumberGrid{          // 12 Österreich: from the bottom, 6 columns, five rows down
               .fields = {.countBackFrom = 12, .perLine = 2, .colStride = 6, .rowStride = 8},
               .numbers = {.countBackFrom = 48, .perRow = 6, .firstRow = 5}},
    kSevenBySevenPairs,  // 13 Mecklenburg-Vorpommern
    kSevenBySevenPairs,  // 14 Sachsen-Anhalt
    NumberGrid{          // 15 Brandenburg: Berlin's grid
               .fields = {.countBackFrom = 12, .perLine = 2, .colStride = 7, .rowStride = 7},
               .numbers = {.countBackFrom = 49, .perRow = 7}},
    kNoGrid,   // 16 Schweiz Loterie Romande
    NumberGrid{// 17 Schweiz Swisslos: from the bottom, 6 columns, with block gaps
               .fields = {.countBackFrom = 14,
                          .perLine = 2,
                          .colStride = 6,
                          .rowStride = 7,
                          .gapsX = true,
                          .gapsY = true},
               .numbers = {.countBackFrom = 42, .perRow = 6}},
    kSevenBySevenPairs,  // 18 Saarland
});
static_assert(kMainGrids.size() == kLayoutCount);

// The Auswahlwette on the Bavarian ticket: 9 columns, two fields a line.
inline constexpr NumberGrid kBavarianAuswahlwetteGrid{
    .fields = {.acrossFirst = true, .perLine = 2, .colStride = 11, .rowStride = 7},
    .numbers = {.perRow = 9}};

// EuroMillionen on the Austrian ticket: six fields side by side, 5 columns, from the bottom.
inline constexpr NumberGrid kEuroMillionenGrid{
    .fields = {.countBackFrom = 7, .perLine = 1, .colStride = 5, .gapsX = true},
    .numbers = {.countBackFrom = 80, .perRow = 5}};

inline const NumberGrid& mainGrid(GameId game, int layout) {
    if (layout == kBavarianLayout && game == GameId::Toto) return kBavarianAuswahlwetteGrid;
    if (layout == kAustrianLayout && game == GameId::EuroMillionen) return kEuroMillionenGrid;
    if (layout < 0 || layout >= kLayoutCount) return kNoGrid;
    return kMainGrids[static_cast<std::size_t>(layout)];
}

// Baden-Württemberg, Hessen, Rheinland-Pfalz, Thüringen and Saarland: two fields a line,
// 10 x 5 each, the Euro numbers in one row below (11 and 12 beyond the field's grid).
inline constexpr EuroJackpotGrid kEuroJackpotTwoALine{.main = {.fields = {.acrossFirst = true,
                                                                          .perLine = 2,
                                                                          .colStride = 11,
                                                                          .rowStride = 9,
                                                                          .gapsX = true},
                                                               .numbers = {.perRow = 10}},
                                                      .euro = euroRun(0, 1, 12, {0, 6})};

// Bremen, Hamburg, Niedersachsen and Schleswig-Holstein: the fields side by side, 5 columns,
// the Euro numbers in the boxes after the main numbers' (from box 55).
inline constexpr EuroJackpotGrid kEuroJackpotSideBySide{
    .main = {.fields = {.perLine = 1, .colStride = 5, .gapsX = true}, .numbers = {.perRow = 5}},
    .euro = euroRun(55, 1, 5)};

inline constexpr EuroJackpotGrid kNoEuroJackpotGrid{};

inline constexpr auto kEuroJackpotGrids = std::to_array<EuroJackpotGrid>({
    kEuroJackpotTwoALine,  // 0 Baden-Württemberg
    EuroJackpotGrid{
        // 1 Bayern: two fields a line, a millimetre closer and 33 mm apart down; the Euro
        // numbers in rows of six from column 4
        .main = {.fields =
                     {.acrossFirst = true, .perLine = 2, .colStride = 13, .mmX = -1.0, .mmY = 33.0},
                 .numbers = {.perRow = 10}},
        .euro = euroRun(0, 1, 6, {4, 0}),
        .euroMmY = 22.0},
    kNoEuroJackpotGrid,      // 2 Berlin
    kEuroJackpotSideBySide,  // 3 Bremen
    kEuroJackpotSideBySide,  // 4 Hamburg
    kEuroJackpotTwoALine,    // 5 Hessen
    kEuroJackpotSideBySide,  // 6 Niedersachsen
    EuroJackpotGrid{// 7 Nordrhein-Westfalen: three fields a line, the Euro numbers around a gap
                    .main = {.fields = {.acrossFirst = true,
                                        .perLine = 3,
                                        .colStride = 6,
                                        .rowStride = 16,
                                        .gapsY = true},
                             .numbers = {.perRow = 5}},
                    .euro = {{{0, 11},
                              {1, 11},
                              {2, 11},
                              {3, 11},
                              {4, 11},
                              {0, 12},
                              {4, 12},
                              {0, 13},
                              {1, 13},
                              {2, 13},
                              {3, 13},
                              {4, 13}}}},
    kEuroJackpotTwoALine,  // 8 Rheinland-Pfalz
    EuroJackpotGrid{
        // 9 Sachsen: from the bottom, four fields a line; the Euro numbers above the grid,
        // counted back from box 9 (11 and 12 left of it: the ticket has boxes for ten)
        .main = {.fields = {.countBackFrom = 8,
                            .acrossFirst = true,
                            .perLine = 4,
                            .colStride = 6,
                            .rowStride = 15},
                 .numbers = {.countBackFrom = 50, .perRow = 5},
                 .mmY = 62.0},
        .euro = euroRun(9, -1, 5),
        .euroMmY = 49.5},
    kEuroJackpotSideBySide,  // 10 Schleswig-Holstein
    kEuroJackpotTwoALine,    // 11 Thüringen
    kNoEuroJackpotGrid,      // 12 Österreich
    kNoEuroJackpotGrid,      // 13 Mecklenburg-Vorpommern
    kNoEuroJackpotGrid,      // 14 Sachsen-Anhalt
    kNoEuroJackpotGrid,      // 15 Brandenburg
    kNoEuroJackpotGrid,      // 16 Schweiz Loterie Romande
    kNoEuroJackpotGrid,      // 17 Schweiz Swisslos
    kEuroJackpotTwoALine,    // 18 Saarland
});
static_assert(kEuroJackpotGrids.size() == kLayoutCount);

inline const EuroJackpotGrid& euroJackpotGrid(int layout) {
    if (layout < 0 || layout >= kLayoutCount) return kNoEuroJackpotGrid;
    return kEuroJackpotGrids[static_cast<std::size_t>(layout)];
}

// --- the option boxes

enum class Line : std::uint8_t {
    None,           // no box
    Origin,         // down from the grid origin
    OptionLine,     // down from the option line
    CutOptionLine,  // down from the option line cut to whole millimetres (Bayern)
};

// One box: columns of the grid right of the origin and rows below its line, block gaps and
// millimetres added.
struct Spot {
    Line line = Line::None;
    int col = 0, rows = 0;
    int gapsX = 0, gapsY = 0;
    double mmX = 0, mmY = 0;

    constexpr Spot mm(double x, double y = 0) const {
        Spot s = *this;
        s.mmX = x;
        s.mmY = y;
        return s;
    }
    constexpr Spot gaps(int x, int y = 0) const {
        Spot s = *this;
        s.gapsX = x;
        s.gapsY = y;
        return s;
    }
    constexpr bool exists() const { return line != Line::None; }
};

constexpr Spot onGrid(int col, int row) {
    return {.line = Line::Origin, .col = col, .rows = row};
}
constexpr Spot onLine(int col, int rows = 0) {
    return {.line = Line::OptionLine, .col = col, .rows = rows};
}
constexpr Spot onCutLine(int col) {
    return {.line = Line::CutOptionLine, .col = col};
}
// Box n (1-based) of the option line. The group term counts n, not n - 1: a box at the end of
// a group of seven already belongs to the next gap.
constexpr Spot lineBox(int n) {
    return onLine(n - 1).gaps(n / 7);
}

// A yes/no choice: its box when chosen, and the box marked when not (none on some tickets).
struct YesNo {
    MarkKind kind = MarkKind::Number;  // Number: an unused entry
    Spot yes, no;
    Spot yesWithOption4;  // where the yes box moves when option 4 is chosen too (if it does)
};

constexpr YesNo choice(MarkKind kind, Spot yes, Spot no = {}) {
    return {.kind = kind, .yes = yes, .no = no, .yesWithOption4 = {}};
}
constexpr YesNo choiceMovedByOption4(MarkKind kind, Spot yes, Spot yesWithOption4, Spot no) {
    return {.kind = kind, .yes = yes, .no = no, .yesWithOption4 = yesWithOption4};
}

// Values first..last with their boxes in a run: the box of value k is `at` moved k steps.
struct Run {
    int first = 1, last = 0;  // none
    Spot at;
    int colStep = 0, rowStep = 0;
};
inline constexpr int kLowestValue = std::numeric_limits<int>::min();
inline constexpr int kHighestValue = std::numeric_limits<int>::max();
constexpr Run run(int first, int last, Spot at, int colStep = 0, int rowStep = 0) {
    return {.first = first, .last = last, .at = at, .colStep = colStep, .rowStep = rowStep};
}
constexpr Run only(int value, Spot at) {
    return {.first = value, .last = value, .at = at};
}
constexpr Run from(int value, Spot at) {
    return {.first = value, .last = kHighestValue, .at = at};
}
constexpr Run anyValue(Spot at, int colStep = 0) {
    return {.first = kLowestValue, .last = kHighestValue, .at = at, .colStep = colStep};
}

// The first run that holds a value gives its box.
using Runs = std::array<Run, 5>;

constexpr std::optional<Spot> boxOf(const Runs& runs, int value) {
    for (const Run& r : runs) {
        if (!r.at.exists() || value < r.first || value > r.last) continue;
        Spot s = r.at;
        s.col += r.colStep * value;
        s.rows += r.rowStep * value;
        return s;
    }
    return std::nullopt;
}

// The kinds of option boxes, for the order they are printed in.
enum class Step : std::uint8_t { None, YesNo, DrawDays, Duration };

struct OptionBoxes {
    std::array<YesNo, 4> yesNo{};  // Spiel 77, Super 6, options 3 and 4, in printing order
    int systemRowsBack = 0;        // columns the yes/no boxes move left for wheel-system rows
    Runs selection{};              // by the selection value
    std::array<Spot, 3> jokers{};  // SwissLotto's Joker boxes: selection bits 2, 4, 8
    std::array<Spot, 3> drawDays{};
    Runs durations{};
    YesNo austrianOption{};
    std::array<Step, 3> order{};  // EuroJackpot: the printing order of the kinds of boxes
};

using K = MarkKind;

// --- the six-number games (and the Auswahlwette, which stops after the yes/no boxes)

// Baden-Württemberg, Rheinland-Pfalz and Saarland; Hessen (noBoxes false) marks only what
// was chosen.
constexpr OptionBoxes badenWuerttembergBoxes(bool noBoxes) {
    const auto no = [noBoxes](Spot s) { return noBoxes ? s : Spot{}; };
    return {
        .yesNo = {{choice(K::Spiel77, onLine(0).mm(104.8), no(onLine(0, 2).mm(104.8))),
                   choice(K::Super6, onLine(0).mm(122.8), no(onLine(0, 2).mm(122.8))),
                   choice(K::Option3, onLine(0).mm(141.0), no(onLine(0, 2).mm(141.0))),
                   choice(K::Option4, onLine(0, 1).mm(141.0))}},
        .drawDays = {onLine(0, 2).mm(43.8), onLine(0, 1).mm(43.8), onLine(0).mm(43.8)},
        .durations = {{run(0, 4, onLine(0).mm(76.0), 1), only(5, onLine(0, 2).mm(76.0)),
                       only(7, onLine(0).mm(94.0))}},
    };
}

// Bremen and its family: Super 6 and Spiel 77 on the option line, in the boxes the first four
// values of the option-box table name. Sachsen-Anhalt's grid and option line are those of this
// family, and so are those four values: its boxes lie on its option line too, beside its
// draw-day and duration boxes, and move with the grid.
inline constexpr std::array<YesNo, 4> kBremenYesNo{
    {choice(K::Super6, lineBox(14), lineBox(16)), choice(K::Spiel77, lineBox(19), lineBox(21))}};

inline constexpr OptionBoxes kBremenBoxes{
    .yesNo = kBremenYesNo,
    .drawDays = {onLine(34, 1).gaps(4), onLine(34).gaps(4), onLine(34, -1).gaps(4)},
};

inline constexpr auto kSixNumberBoxes = std::to_array<OptionBoxes>({
    badenWuerttembergBoxes(true),  // 0 Baden-Württemberg
    {
        // 1 Bayern
        .yesNo = {{choice(K::Super6, onLine(3).mm(0, -1.0), onLine(4).mm(0, -1.0)),
                   choice(K::Spiel77, onLine(0).mm(0, -1.0), onLine(1).mm(0, -1.0)),
                   choice(K::Option3, onLine(16).mm(-0.5, -1.0), onLine(17).mm(-0.5, -1.0)),
                   choice(K::Option4, onLine(21).mm(-0.5, -1.0), onLine(22).mm(-0.5, -1.0))}},
        .drawDays = {onGrid(-3, 29), onGrid(-3, 30), onGrid(-3, 28)},
        .durations = {{run(1, 2, onCutLine(-4).mm(0, -25), 1),
                       run(3, 4, onCutLine(-6).mm(0, -21), 1),
                       run(5, 7, onCutLine(-2).mm(0, -13))}},
    },
    {
        // 2 Berlin: the option-box table's Super 6 (28, 30) and Spiel 77 (33, 35) counted
        // back from column 41
        .yesNo = {{choice(K::Super6, onGrid(13, 0).mm(0, -16.5), onGrid(11, 0).mm(0, -16.5)),
                   choice(K::Spiel77, onGrid(8, 0).mm(0, -16.5), onGrid(6, 0).mm(0, -16.5)),
                   choice(K::Option3, onGrid(3, 0).mm(0, -16.5), onGrid(1, 0).mm(0, -16.5))}},
        .drawDays = {onGrid(25, 0).mm(0, -20.5), onGrid(28, 0).mm(0, -20.5),
                     onGrid(28, 0).mm(0, -16.5)},
        .durations = {{run(0, 4, onGrid(41, 0).mm(0, -16.5)), only(7, onGrid(17, 0).mm(0, -16.5))}},
    },
    kBremenBoxes,                   // 3 Bremen
    kBremenBoxes,                   // 4 Hamburg
    badenWuerttembergBoxes(false),  // 5 Hessen
    kBremenBoxes,                   // 6 Niedersachsen
    {
        // 7 Nordrhein-Westfalen
        .yesNo = {{choice(K::Spiel77, onLine(28), onLine(26)),
                   choice(K::Super6, onLine(35), onLine(33)),
                   choice(K::Option3, onLine(23), onLine(19)), choice(K::Option4, onLine(21))}},
        .drawDays = {onLine(16), onLine(16, 1), onLine(16, 2)},
        .durations = {{run(0, 4, onLine(12, 2), -1), only(5, onLine(12))}},
    },
    badenWuerttembergBoxes(true),  // 8 Rheinland-Pfalz
    {
        // 9 Sachsen
        .yesNo = {{choice(K::Super6, onLine(1).mm(0, -1.0), onLine(3).mm(0, -1.0)),
                   choice(K::Spiel77, onLine(8).mm(0, -1.0), onLine(11).mm(0, -1.0)),
                   choice(K::Option3, onLine(16).mm(0, -1.0), onLine(19).mm(0, -1.0))}},
        .drawDays = {onLine(0).mm(97.0, -1.0), onLine(0, -1).mm(97.0), onLine(0, -2).mm(97.0)},
        .durations = {{run(1, 4, onLine(27, -2), 1)}},
    },
    kBremenBoxes,  // 10 Schleswig-Holstein
    {
        // 11 Thüringen
        .yesNo = {{choice(K::Super6, onLine(13), onLine(16)),
                   choice(K::Spiel77, onLine(20), onLine(23)),
                   choice(K::Option3, onLine(27), onLine(30)),
                   choice(K::Option4, onLine(33), onLine(36))}},
        .systemRowsBack = 3,
        .drawDays = {onLine(32).mm(0, -19.0), onLine(39).mm(0, -19.0), onLine(25).mm(0, -19.0)},
        .durations = {{run(0, 4, onLine(5).mm(0, -19.0), 2), only(7, onLine(13).mm(0, -19.0)),
                       only(8, onLine(15).mm(0, -19.0))}},
    },
    {
        // 12 Österreich
        .selection = {{only(10, onGrid(17, 0)), anyValue(onGrid(11, 0), 1)}},
        .durations = {{anyValue(onGrid(28, 2), -1)}},
        .austrianOption = choice(K::AustrianOption, onGrid(28, 3), onGrid(26, 3)),
    },
    {
        // 13 Mecklenburg-Vorpommern: yes and no by row, in the option-box table's columns
        .yesNo = {{choice(K::Super6, onGrid(20, 17), onGrid(20, 18)),
                   choice(K::Spiel77, onGrid(15, 17), onGrid(15, 18))}},
        .drawDays = {onLine(29), onLine(29, -1), onLine(29, 1)},
        .durations = {{anyValue(onLine(0))}},
    },
    {
        // 14 Sachsen-Anhalt
        .yesNo = kBremenYesNo,
        .drawDays = {onLine(29, 1), onLine(29), onLine(29, -1)},
        .durations = {{anyValue(onLine(0))}},
    },
    {
        // 15 Brandenburg
        .yesNo = {{choice(K::Super6, onLine(28), onLine(26)),
                   choice(K::Spiel77, onLine(23), onLine(21))}},
        .drawDays = {onLine(12), onLine(14), onLine(17)},
        .durations = {{run(0, 4, onLine(9), -1), run(5, 8, onLine(0)), from(9, onLine(1))}},
    },
    {},  // 16 Schweiz Loterie Romande
    {
        // 17 Schweiz Swisslos
        .jokers = {onGrid(0, 0).mm(108.5, -21.0), onGrid(0, 0).mm(68.5, -21.0),
                   onGrid(0, 0).mm(28.5, -21.0)},
        .durations = {{only(0, onGrid(0, 0).mm(105.0, -15.5)),
                       only(1, onGrid(0, 0).mm(101.6, -15.5)),
                       only(4, onGrid(0, 0).mm(98.2, -15.5)), only(9, onGrid(0, 0).mm(94.8, -15.5)),
                       only(19, onGrid(0, 0).mm(91.4, -15.5))}},
    },
    badenWuerttembergBoxes(true),  // 18 Saarland
});
static_assert(kSixNumberBoxes.size() == kLayoutCount);

inline constexpr OptionBoxes kBavarianAuswahlwetteBoxes{
    .yesNo = {{choice(K::Super6, onLine(2).mm(0, -1.0), onLine(3).mm(0, -1.0)),
               choice(K::Spiel77, onLine(-1).mm(0, -1.0), onLine(0).mm(0, -1.0))}},
};

inline constexpr OptionBoxes kNoBoxes{};

inline const OptionBoxes& sixNumberBoxes(GameId game, int layout) {
    if (layout == kBavarianLayout && game == GameId::Toto) return kBavarianAuswahlwetteBoxes;
    if (layout < 0 || layout >= kLayoutCount) return kNoBoxes;
    return kSixNumberBoxes[static_cast<std::size_t>(layout)];
}

// --- EuroJackpot

inline constexpr Runs kEuroJackpotTwoALineDurations{
    {run(0, 4, onLine(8), 1), only(7, onLine(13)), anyValue(onLine(18))}};

// Baden-Württemberg, Rheinland-Pfalz and Saarland: yes and no by row, left of the fields.
inline constexpr OptionBoxes kEuroJackpotBadenWuerttembergBoxes{
    .yesNo = {{choice(K::Spiel77, onGrid(0, 12).mm(-8.0, -1.0), onGrid(0, 14).mm(-8.0, -1.0)),
               choice(K::Super6, onGrid(0, 21).mm(-8.0, -1.0), onGrid(0, 23).mm(-8.0, -1.0)),
               choice(K::Option3, onGrid(0, 30).mm(-8.0, -1.0), onGrid(0, 32).mm(-8.0, -1.0))}},
    .durations = kEuroJackpotTwoALineDurations,
    .order = {Step::Duration, Step::YesNo},
};

// Bremen and its family: the duration only.
inline constexpr OptionBoxes kEuroJackpotBremenBoxes{
    .durations = {{run(0, 4, onLine(30), 1), anyValue(onLine(35))}},
    .order = {Step::Duration},
};

inline constexpr auto kEuroJackpotBoxes = std::to_array<OptionBoxes>({
    kEuroJackpotBadenWuerttembergBoxes,  // 0 Baden-Württemberg
    {
        // 1 Bayern
        .yesNo = {{choice(K::Super6, onLine(3).mm(0, -1.0), onLine(4).mm(0, -1.0)),
                   choice(K::Spiel77, onLine(0).mm(0, -1.0), onLine(1).mm(0, -1.0)),
                   choice(K::Option3, onLine(16).mm(-1.0, -1.0), onLine(17).mm(-1.0, -1.0)),
                   choice(K::Option4, onLine(21).mm(-1.0, -1.0), onLine(22).mm(-1.0, -1.0))}},
        .drawDays = {onCutLine(-3).mm(0, -60), onCutLine(-3).mm(0, -56), onCutLine(-3).mm(0, -64)},
        .durations = {{run(1, 2, onCutLine(-4).mm(0, -31), 1),
                       run(3, 4, onCutLine(-6).mm(0, -27), 1),
                       run(5, 7, onCutLine(-2).mm(0, -17))}},
        .order = {Step::Duration, Step::DrawDays, Step::YesNo},
    },
    {},                       // 2 Berlin
    kEuroJackpotBremenBoxes,  // 3 Bremen
    kEuroJackpotBremenBoxes,  // 4 Hamburg
    {
        // 5 Hessen: the yes boxes only
        .yesNo = {{choice(K::Spiel77, onGrid(0, 14).mm(-8.0)),
                   choice(K::Super6, onGrid(0, 23).mm(-8.0)),
                   choice(K::Option3, onGrid(0, 30).mm(-8.0))}},
        .durations = kEuroJackpotTwoALineDurations,
        .order = {Step::Duration, Step::YesNo},
    },
    kEuroJackpotBremenBoxes,  // 6 Niedersachsen
    {
        // 7 Nordrhein-Westfalen: every box in one column, option 3's yes box by option 4
        .yesNo = {{choice(K::Spiel77, onGrid(18, 18), onGrid(18, 20)),
                   choice(K::Super6, onGrid(18, 26).gaps(0, 1), onGrid(18, 28).gaps(0, 1)),
                   choiceMovedByOption4(K::Option3, onGrid(18, 34).gaps(0, 2),
                                        onGrid(18, 36).gaps(0, 2), onGrid(18, 38).gaps(0, 2))}},
        .drawDays = {onGrid(18, 4), onGrid(18, 3), onGrid(18, 2)},
        .durations = {{run(0, 4, onGrid(18, 8), 0, 1), anyValue(onGrid(18, 13))}},
        .order = {Step::Duration, Step::YesNo, Step::DrawDays},
    },
    kEuroJackpotBadenWuerttembergBoxes,  // 8 Rheinland-Pfalz
    {
        // 9 Sachsen
        .yesNo = {{choice(K::Super6, onLine(20), onLine(18)),
                   choice(K::Spiel77, onLine(13), onLine(11))}},
        .durations = {{run(1, 4, onLine(8, -2), -1), only(5, onLine(7, -3))}},
        .order = {Step::YesNo, Step::Duration},
    },
    kEuroJackpotBremenBoxes,  // 10 Schleswig-Holstein
    {
        // 11 Thüringen
        .durations = {{run(0, 4, onLine(0), 2), only(7, onLine(10)), anyValue(onLine(12))}},
        .order = {Step::Duration},
    },
    {},                                  // 12 Österreich
    {},                                  // 13 Mecklenburg-Vorpommern
    {},                                  // 14 Sachsen-Anhalt
    {},                                  // 15 Brandenburg
    {},                                  // 16 Schweiz Loterie Romande
    {},                                  // 17 Schweiz Swisslos
    kEuroJackpotBadenWuerttembergBoxes,  // 18 Saarland
});
static_assert(kEuroJackpotBoxes.size() == kLayoutCount);

inline const OptionBoxes& euroJackpotBoxes(int layout) {
    if (layout < 0 || layout >= kLayoutCount) return kNoBoxes;
    return kEuroJackpotBoxes[static_cast<std::size_t>(layout)];
}

}  // namespace zw::tickets::boxes
