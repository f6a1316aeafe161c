/*
 * Checks how a number grid turns cells into pixel boxes and pixels back into cells, and how it
 * draws marks and labels. cellBox and hitTest are tested as inverses: points taken from a cell's
 * box must lead back to that cell. Cells follow each other row by row at a distance of kGridPitch,
 * and a cell that the game lacks has no box. Extra numbers stand in a block with an origin of its
 * own. The drawing tests find their pixels through cellBox, so they depend on the geometry being
 * right.
 */
#include "present/number_grid.h"

#include <gtest/gtest.h>

#include "present/palette.h"
#include "support/fake_platform.h"

namespace zw {
namespace {

using Kind = GridCell::Kind;
// Neither offset is zero and the two differ, so a forgotten or swapped origin shows up as a wrong
// position.
constexpr int X0 = 100, Y0 = 50;

// The rows include the one for the lucky cells but not the extra block: SwissLotto has 42 / 6 = 7
// rows of numbers and one of lucky cells, which makes 8.
struct LayoutCase {
    GameId game;
    int columns, rows, highest;
    bool lucky, toto, extra;
};

class GridLayout : public ::testing::TestWithParam<LayoutCase> {};

// Runs once for each LayoutCase. It first collects all cells that the game should have, then sends
// each through cellBox and back through hitTest.
TEST_P(GridLayout, ShapeAndEveryCellRoundTrips) {
    const LayoutCase t = GetParam();
    NumberGrid g(t.game, X0, Y0);
    EXPECT_EQ(g.columns(), t.columns);
    EXPECT_EQ(g.rows(), t.rows);
    EXPECT_EQ(g.highestNumber(), t.highest);
    EXPECT_EQ(g.hasLuckyCells(), t.lucky);
    EXPECT_EQ(g.hasTotoGlyphs(), t.toto);
    EXPECT_EQ(g.hasExtraBlock(), t.extra);

    std::vector<GridCell> cells;
    for (int v = 1; v <= t.highest; ++v) cells.push_back({Kind::Number, v});
    if (t.lucky)
        for (int v = kLuckyFirst; v <= kLuckyLast; ++v) cells.push_back({Kind::Lucky, v});
    if (t.extra)
        for (int v = 1; v <= kExtraNumbers; ++v) cells.push_back({Kind::Extra, v});

    for (const GridCell& cell : cells) {
        const auto b = g.cellBox(cell);
        ASSERT_TRUE(b) << int(cell.kind) << " " << cell.value;
        // Both corners belong to the box, hence the + 1.
        EXPECT_EQ(b->x2 - b->x1 + 1, kGridCellSize);
        // Any pixel of the pitch square, gap included, finds the cell.
        for (auto [dx, dy] : {std::pair{0, 0},
                              {kGridPitch - 1, 0},
                              {0, kGridPitch - 1},
                              {kGridPitch - 1, kGridPitch - 1},
                              {10, 10}}) {
            // The offsets end at kGridPitch - 1, because one pixel further the next cell begins.
            const auto hit = g.hitTest(b->x1 + dx, b->y1 + dy);
            ASSERT_TRUE(hit) << cell.value << " +" << dx << "," << dy;
            EXPECT_EQ(*hit, cell);
        }
    }
    // Cells the game does not have.
    EXPECT_FALSE(g.cellBox({Kind::Number, 0}));
    EXPECT_FALSE(g.cellBox({Kind::Number, t.highest + 1}));
    // The kind decides, not the value alone: 43 is a number in Lotto, but a lucky cell only in
    // SwissLotto.
    EXPECT_EQ(g.cellBox({Kind::Lucky, 43}).has_value(), t.lucky);
    EXPECT_EQ(g.cellBox({Kind::Extra, 1}).has_value(), t.extra);
    EXPECT_FALSE(g.cellBox({Kind::Extra, 13}));
    // Just outside the grid.
    const GridBox all = g.box();
    EXPECT_FALSE(g.hitTest(all.x1 - 1, all.y1));
    EXPECT_FALSE(g.hitTest(all.x1, all.y2 + 1));
    // The height is counted in whole pitches, so the gap below the last row still belongs to the
    // grid's box.
    EXPECT_EQ(all.y2 - all.y1 + 1, t.rows * kGridPitch);
}

INSTANTIATE_TEST_SUITE_P(
    Games, GridLayout,
    ::testing::Values(LayoutCase{GameId::LottoSaturday, 7, 7, 49, false, false, false},
                      LayoutCase{GameId::LottoWednesday, 7, 7, 49, false, false, false},
                      LayoutCase{GameId::Toto, 7, 7, 45, false, true, false},
                      LayoutCase{GameId::AustrianLotto, 6, 8, 45, false, false, false},
                      LayoutCase{GameId::Lotto, 7, 7, 49, false, false, false},
                      LayoutCase{GameId::SwissLotto, 6, 8, 42, true, false, false},
                      LayoutCase{GameId::EuroMillionen, 5, 10, 50, false, false, true},
                      LayoutCase{GameId::EuroJackpot, 5, 10, 50, false, false, true}));

struct PlaceCase {
    GameId game;
    GridCell cell;
    int col, row;  // within the number grid, or within the extra block
};

// In a grid of n columns, value v stands in column (v - 1) % n and row (v - 1) / n. Toto 45 with 7
// columns: 44 = 6 * 7 + 2, so column 2, row 6. Lucky cells go on counting after 42, which puts 43
// at the start of row 7. The extra block has two columns, so 12 stands in column 1, row 5.
TEST(GridPlacement, CellsStandRowByRow) {
    const PlaceCase cases[] = {
        {GameId::Lotto, {Kind::Number, 1}, 0, 0},
        {GameId::Lotto, {Kind::Number, 7}, 6, 0},
        {GameId::Lotto, {Kind::Number, 8}, 0, 1},
        {GameId::Lotto, {Kind::Number, 49}, 6, 6},
        {GameId::Toto, {Kind::Number, 43}, 0, 6},
        {GameId::Toto, {Kind::Number, 45}, 2, 6},
        {GameId::AustrianLotto, {Kind::Number, 6}, 5, 0},
        {GameId::AustrianLotto, {Kind::Number, 43}, 0, 7},
        {GameId::SwissLotto, {Kind::Number, 42}, 5, 6},
        {GameId::SwissLotto, {Kind::Lucky, 43}, 0, 7},
        {GameId::SwissLotto, {Kind::Lucky, 48}, 5, 7},
        {GameId::EuroMillionen, {Kind::Number, 5}, 4, 0},
        {GameId::EuroMillionen, {Kind::Number, 50}, 4, 9},
        {GameId::EuroJackpot, {Kind::Extra, 1}, 0, 0},
        {GameId::EuroJackpot, {Kind::Extra, 2}, 1, 0},
        {GameId::EuroJackpot, {Kind::Extra, 3}, 0, 1},
        {GameId::EuroMillionen, {Kind::Extra, 12}, 1, 5},
    };
    for (const PlaceCase& t : cases) {
        NumberGrid g(t.game, X0, Y0);
        const auto b = g.cellBox(t.cell);
        ASSERT_TRUE(b) << t.game << " " << t.cell.value;
        // Extra cells are measured from the corner of their own block, the others from the grid's
        // origin.
        const int ox = t.cell.kind == Kind::Extra ? g.extraBlockBox().x1 : X0;
        const int oy = t.cell.kind == Kind::Extra ? g.extraBlockBox().y1 : Y0;
        EXPECT_EQ(b->x1, ox + t.col * kGridPitch) << t.game << " " << t.cell.value;
        EXPECT_EQ(b->y1, oy + t.row * kGridPitch) << t.game << " " << t.cell.value;
    }
}

TEST(GridPlacement, FreeCellsOfTheLastRowAreNotCells) {
    // Auswahlwette: the "TOTO" glyphs after 45; Lotto 6 aus 49 ends exactly with its row.
    NumberGrid toto(GameId::Toto, X0, Y0);
    // 45 stands in column 2 of row 6, which leaves columns 3 to 6 free. The 5 pixels lead into the
    // square, away from its edge.
    for (int col = 3; col < 7; ++col)
        EXPECT_FALSE(toto.hitTest(X0 + col * kGridPitch + 5, Y0 + 6 * kGridPitch + 5)) << col;
    NumberGrid austria(GameId::AustrianLotto, X0, Y0);
    // Here 45 stands in column 2 of row 7, so column 3 is the first free place.
    EXPECT_FALSE(austria.hitTest(X0 + 3 * kGridPitch + 5, Y0 + 7 * kGridPitch + 5));
    EXPECT_FALSE(austria.hasExtraBlock());
    // extraBlockBox gives a box even for a game without the block, but a point in it must find no
    // cell.
    EXPECT_FALSE(austria.hitTest(austria.extraBlockBox().x1 + 5, austria.extraBlockBox().y1 + 5));
}

TEST(GridPlacement, ExtraBlockCanBeMovedAndHasItsHeading) {
    NumberGrid g(GameId::EuroMillionen, X0, Y0);
    EXPECT_EQ(g.extraHeading(), "Sterne");
    EXPECT_EQ(NumberGrid(GameId::EuroJackpot, 0, 0).extraHeading(), "E");
    EXPECT_EQ(NumberGrid(GameId::Lotto, 0, 0).extraHeading(), "");
    // By default the block does not overlap the number grid.
    EXPECT_GT(g.extraBlockBox().x1, g.box().x2);
    // Extra 4 is in column 1, row 1 of the block, so it moves to one pitch right of and below the
    // new origin.
    g.setExtraBlockOrigin(10, 300);
    EXPECT_EQ(g.cellBox({Kind::Extra, 4})->x1, 10 + kGridPitch);
    EXPECT_EQ(g.cellBox({Kind::Extra, 4})->y1, 300 + kGridPitch);
    EXPECT_EQ(g.hitTest(10 + kGridPitch + 3, 300 + 5 * kGridPitch + 3),
              (GridCell{Kind::Extra, 12}));
}

TEST(GridDrawing, MarkedCellsFilledLabelsCentred) {
    NumberGrid g(GameId::SwissLotto, X0, Y0);
    RecordingCanvas c(400, 300, 0);
    // Numbers and lucky cells share one set of marks, indexed by value; this works because the
    // lucky values start above the highest number.
    NumberMarks marks;
    marks.set(7);
    marks.set(44);  // G2
    g.draw(c, marks, {}, GridStyle{12});
    const GridBox seven = *g.cellBox({Kind::Number, 7});
    const GridBox eight = *g.cellBox({Kind::Number, 8});
    const GridBox g2 = *g.cellBox({Kind::Lucky, 44});
    const GridBox g3 = *g.cellBox({Kind::Lucky, 45});
    EXPECT_EQ(c.pixel(seven.x1 + 10, seven.y1 + 10), pal(12));
    EXPECT_EQ(c.pixel(g2.x1 + 10, g2.y1 + 10), pal(12));
    EXPECT_EQ(c.pixel(eight.x1 + 10, eight.y1 + 10), pal(colour::White));
    EXPECT_EQ(c.pixel(g3.x1 + 10, g3.y1 + 10), pal(colour::White));
    // The gap between cells stays as it was.
    EXPECT_EQ(c.pixel(seven.x2 + 1, seven.y1 + 10), 0u);

    // Labels are looked up by the exact point where their text starts. The single digit starts
    // further in than the two characters of "G2", as both are centred in their cells.
    const TextCall* label = c.textAt(eight.x1 + 6, eight.y1 + 4);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "8");
    EXPECT_EQ(label->colour, pal(colour::Black));
    const TextCall* lucky = c.textAt(g2.x1 + 3, g2.y1 + 5);  // pressed: one pixel down-right
    ASSERT_TRUE(lucky);
    EXPECT_EQ(lucky->text, "G2");
    EXPECT_EQ(lucky->colour, pal(colour::White));
    // A lucky cell shows its own label, not the value by which it is marked.
    EXPECT_FALSE(c.hasText("43"));
}

TEST(GridDrawing, TotoGlyphsAndExtraBlock) {
    NumberGrid toto(GameId::Toto, X0, Y0);
    RecordingCanvas c(400, 300, 0);
    toto.draw(c, {});
    // The glyphs are pixels in the four free cells of the last row, none beyond the grid.
    int inked = 0;
    for (int y = Y0 + 6 * kGridPitch; y < Y0 + 7 * kGridPitch; ++y)
        for (int x = X0 + 3 * kGridPitch; x < X0 + 7 * kGridPitch; ++x)
            if (c.pixel(x, y) == pal(1)) ++inked;
    EXPECT_GT(inked, 0);
    // ASSERT rather than EXPECT, so that a stray glyph stops the test at its first pixel instead
    // of reporting each one.
    for (int x = X0 + 7 * kGridPitch; x < 400; ++x)
        for (int y = 0; y < 300; ++y) ASSERT_EQ(c.pixel(x, y), 0u) << x << "," << y;
    // 46 would be the next number if the grid went on counting into the free cells.
    EXPECT_FALSE(c.hasText("46"));

    NumberGrid euro(GameId::EuroJackpot, X0, Y0);
    RecordingCanvas e(400, 300, 0);
    // Extra numbers have their own marks, since their values 1 to 12 also occur in the number
    // grid.
    ExtraMarks extras;
    extras.set(11);
    euro.draw(e, {}, extras, GridStyle{9});
    const GridBox eleven = *euro.cellBox({Kind::Extra, 11});
    const GridBox twelve = *euro.cellBox({Kind::Extra, 12});
    EXPECT_EQ(e.pixel(eleven.x1 + 10, eleven.y1 + 10), pal(9));
    EXPECT_EQ(e.pixel(twelve.x1 + 10, twelve.y1 + 10), pal(colour::White));
    EXPECT_TRUE(e.hasText("12"));
    EXPECT_TRUE(e.hasText("50"));
}

}  // namespace
}  // namespace zw
