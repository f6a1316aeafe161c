#pragma once
// The drawn grid of a game's numbers, shared by the system window and the generator console.
// Cells stand at a pitch of 22 pixels, 7 per row in the German Lotto games and the
// Auswahlwette, 6 in Austrian Lotto and SwissLotto, 5 in the five-number games. The
// Auswahlwette's last row is 43, 44, 45 and the glyphs "TOTO"; SwissLotto's last row holds
// the Glückszahl cells "G1".."G6" (values 43..48). The five-number games have a block of 12
// extra-number cells in two columns (1 and 2 in the first line, 3 and 4 in the next, ...).
//
// The grid only draws and hit-tests; the rules of marking belong to its users.

#include <bitset>
#include <optional>
#include <string>

#include "draws/game.h"
#include "platform/canvas.h"

namespace zw {

// Bit v set: value v is marked. Main numbers 1..50; in SwissLotto 43..48 are the Glückszahl.
using NumberMarks = std::bitset<64>;
// Bit v set: extra number v (1..12) is marked.
using ExtraMarks = std::bitset<16>;

constexpr int kGridPitch = 22;
constexpr int kGridCellSize = 20;  // the drawn box; the rest of the pitch is the gap
constexpr int kExtraNumbers = 12;
constexpr int kLuckyFirst = 43, kLuckyLast = 48;  // SwissLotto's "G1".."G6"

struct GridCell {
    enum class Kind { Number, Lucky, Extra };
    Kind kind = Kind::Number;
    int value = 0;  // Number 1..N, Lucky 43..48, Extra 1..12
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// A rectangle by two included corners, as the canvas takes it.
struct GridBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    friend bool operator==(const GridBox&, const GridBox&) = default;
};

// How a cell is drawn: unmarked cells are raised white boxes with black digits, marked ones
// sunken and filled in `markColour` (a palette index) with white digits.
struct GridStyle {
    int markColour = 9;
};

class NumberGrid {
public:
    // The grid of game `game` with its top-left cell at (x, y). A five-number game's extra
    // block starts one pitch to the right of the grid, level with its top, until moved.
    NumberGrid(GameId game, int x, int y);

    GameId game() const { return game_; }
    int highestNumber() const { return highest_; }
    int columns() const { return columns_; }
    int rows() const;     // cell rows of the number grid, the last row included
    GridBox box() const;  // the number grid's whole area (every pitch)
    bool hasLuckyCells() const { return game_ == GameId::SwissLotto; }
    bool hasTotoGlyphs() const { return game_ == GameId::Toto; }

    bool hasExtraBlock() const {
        return game_ == GameId::EuroMillionen || game_ == GameId::EuroJackpot;
    }
    void setExtraBlockOrigin(int x, int y) {
        extraX_ = x;
        extraY_ = y;
    }
    GridBox extraBlockBox() const;  // empty box at the origin in six-number games
    // "Sterne" (EuroMillionen), "E" (EuroJackpot), "" otherwise.
    std::string extraHeading() const;

    // The drawn box of a cell; nullopt for a cell the game does not have.
    std::optional<GridBox> cellBox(GridCell cell) const;
    // The cell whose pitch square holds the point (gap pixels included), if any. The "TOTO"
    // glyphs are not cells.
    std::optional<GridCell> hitTest(int x, int y) const;

    // Every cell of the grid and of the extra block, with the marks.
    void draw(Canvas& c, const NumberMarks& marks, const ExtraMarks& extras = {},
              GridStyle style = {}) const;
    void drawNumbers(Canvas& c, const NumberMarks& marks, GridStyle style = {}) const;
    void drawExtras(Canvas& c, const ExtraMarks& extras, GridStyle style = {}) const;
    void drawCell(Canvas& c, GridCell cell, bool marked, GridStyle style = {}) const;

    // The label a cell shows: "7", "G3", ...
    static std::string cellLabel(GridCell cell);

private:
    // Column and row of the main grid's cell with this sequence index (0 = first cell).
    GridBox pitchBox(int col, int row) const;
    int mainCells() const;  // cells of the number grid (N, or 48 in SwissLotto)
    GridCell cellAtIndex(int index) const;

    GameId game_;
    int highest_;
    int columns_;
    int x_, y_;
    int extraX_ = 0, extraY_ = 0;
};

}  // namespace zw
