/*
 * Turns a game's numbers into cells at a fixed pitch, converts between cells and pixels in both
 * directions, and draws them. All positions derive from the column count, the highest number and
 * two origins: one for the number grid and one for the separate block of extra numbers. hitTest
 * goes from a point to a sequence index to a cell, and cellBox goes back from a cell to its box.
 * Drawing ends in drawCell, which places itself through cellBox, so clicks and pictures share one
 * layout. Marks are not kept here; the caller passes them to each draw.
 */
#include "present/number_grid.h"

#include "platform/font_table.h"
#include "present/draw.h"
#include "present/palette.h"

namespace zw {

namespace {

// The default takes in each game not named here, so a game with another row width needs its own
// case.
int columnsFor(GameId game) {
    switch (game) {
        case GameId::AustrianLotto:  // Austrian Lotto
        case GameId::SwissLotto:     // SwissLotto
            return 6;
        case GameId::EuroMillionen:
        case GameId::EuroJackpot:
            return 5;
        default:
            return 7;
    }
}

}  // namespace

NumberGrid::NumberGrid(GameId game, int x, int y)
    : game_(game),
      highest_(gameSpec(game).highestNumber),
      columns_(columnsFor(game)),
      x_(x),
      y_(y) {
    // One whole column stays free: with x = 10 and 5 columns the grid ends at pixel 119 and the
    // block starts at 10 + 6 * 22 = 142.
    extraX_ = x_ + (columns_ + 1) * kGridPitch;
    extraY_ = y_;
}

int NumberGrid::mainCells() const {
    return hasLuckyCells() ? kLuckyLast : highest_;
}

int NumberGrid::rows() const {
    // Rounds up so that a partly filled last row counts: 45 cells in 7 columns give 51 / 7 = 7
    // rows.
    return (mainCells() + columns_ - 1) / columns_;
}

GridBox NumberGrid::box() const {
    return {x_, y_, x_ + columns_ * kGridPitch - 1, y_ + rows() * kGridPitch - 1};
}

GridBox NumberGrid::extraBlockBox() const {
    // The right and bottom edges lie before the left and top ones, so contains() is false for
    // every point.
    if (!hasExtraBlock()) return {extraX_, extraY_, extraX_ - 1, extraY_ - 1};
    return {extraX_, extraY_, extraX_ + 2 * kGridPitch - 1,
            extraY_ + kExtraNumbers / 2 * kGridPitch - 1};
}

std::string NumberGrid::extraHeading() const {
    if (game_ == GameId::EuroMillionen) return "Sterne";
    if (game_ == GameId::EuroJackpot) return "E";
    return "";
}

GridBox NumberGrid::pitchBox(int col, int row) const {
    const int x = x_ + col * kGridPitch, y = y_ + row * kGridPitch;
    return {x, y, x + kGridPitch - 1, y + kGridPitch - 1};
}

GridCell NumberGrid::cellAtIndex(int index) const {
    const int value = index + 1;
    // Both kinds continue one sequence without a gap. Index 42 is value 43, a Lucky cell in
    // SwissLotto but a plain Number elsewhere.
    if (hasLuckyCells() && value >= kLuckyFirst) return {GridCell::Kind::Lucky, value};
    return {GridCell::Kind::Number, value};
}

std::optional<GridBox> NumberGrid::cellBox(GridCell cell) const {
    int x = 0, y = 0;
    switch (cell.kind) {
        case GridCell::Kind::Number:
            if (cell.value < 1 || cell.value > highest_) return std::nullopt;
            // Values count from 1, columns and rows from 0. In 7 columns, 10 gives 9 % 7 = 2 and 9
            // / 7 = 1: third column, second row.
            x = x_ + (cell.value - 1) % columns_ * kGridPitch;
            y = y_ + (cell.value - 1) / columns_ * kGridPitch;
            break;
        case GridCell::Kind::Lucky:
            if (!hasLuckyCells() || cell.value < kLuckyFirst || cell.value > kLuckyLast)
                return std::nullopt;
            x = x_ + (cell.value - 1) % columns_ * kGridPitch;
            y = y_ + (cell.value - 1) / columns_ * kGridPitch;
            break;
        case GridCell::Kind::Extra:
            if (!hasExtraBlock() || cell.value < 1 || cell.value > kExtraNumbers)
                return std::nullopt;
            x = extraX_ + (cell.value - 1) % 2 * kGridPitch;
            y = extraY_ + (cell.value - 1) / 2 * kGridPitch;
            break;
    }
    return GridBox{x, y, x + kGridCellSize - 1, y + kGridCellSize - 1};
}

std::optional<GridCell> NumberGrid::hitTest(int x, int y) const {
    // Being inside the box keeps both differences at zero or above and the column below columns_,
    // which the division below relies on.
    if (box().contains(x, y)) {
        const int index = (y - y_) / kGridPitch * columns_ + (x - x_) / kGridPitch;
        // The last row may have free squares inside the box, such as those of the "TOTO" glyphs;
        // they hit nothing.
        if (index < mainCells()) return cellAtIndex(index);
        return std::nullopt;
    }
    if (hasExtraBlock() && extraBlockBox().contains(x, y)) {
        const int value = (y - extraY_) / kGridPitch * 2 + (x - extraX_) / kGridPitch + 1;
        return GridCell{GridCell::Kind::Extra, value};
    }
    return std::nullopt;
}

std::string NumberGrid::cellLabel(GridCell cell) {
    if (cell.kind == GridCell::Kind::Lucky) return "G" + std::to_string(cell.value - 42);
    return std::to_string(cell.value);
}

void NumberGrid::drawCell(Canvas& c, GridCell cell, bool marked, GridStyle style) const {
    const auto b = cellBox(cell);
    if (!b) return;
    DrawBevelBox(c, marked, 1, b->x1, b->y1, b->x2, b->y2,
                 marked ? style.markColour : colour::White);
    // Labels are plain ASCII, so bytes equal characters. One character leaves 6 pixels on the
    // left, two leave 2; a marked cell's label moves one pixel right and down with the sunken
    // face.
    const std::string label = cellLabel(cell);
    // The fixed font is 8 pixels a character and 12 high: centre the label in the box.
    const int tx = b->x1 + (kGridCellSize - 8 * int(label.size())) / 2 + (marked ? 1 : 0);
    const int ty = b->y1 + (kGridCellSize - 12) / 2 + (marked ? 1 : 0);
    c.drawText(tx, ty, font::Terminal, pal(marked ? colour::White : colour::Black), label);
}

void NumberGrid::drawNumbers(Canvas& c, const NumberMarks& marks, GridStyle style) const {
    for (int i = 0; i < mainCells(); ++i) {
        const GridCell cell = cellAtIndex(i);
        drawCell(c, cell, marks.test(std::size_t(cell.value)), style);
    }
    if (hasTotoGlyphs()) {
        // "TOTO" fills the four free cells after 45, one glyph per cell, on the cells' base.
        const char* letters[] = {"T", "O", "T", "O"};
        for (int k = 0; k < 4; ++k) {
            // 45 % 7 = 3, so the glyphs take columns 3 to 6 of the last row.
            const GridBox p = pitchBox(highest_ % columns_ + k, rows() - 1);
            DrawPixelText(c, p.x1 + 2, p.y1 + 16, letters[k], pal(1));
        }
    }
}

void NumberGrid::drawExtras(Canvas& c, const ExtraMarks& extras, GridStyle style) const {
    if (!hasExtraBlock()) return;
    for (int v = 1; v <= kExtraNumbers; ++v)
        drawCell(c, {GridCell::Kind::Extra, v}, extras.test(std::size_t(v)), style);
}

void NumberGrid::draw(Canvas& c, const NumberMarks& marks, const ExtraMarks& extras,
                      GridStyle style) const {
    drawNumbers(c, marks, style);
    drawExtras(c, extras, style);
}

}  // namespace zw
