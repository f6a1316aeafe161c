/*
 * Pins the lookup functions behind the printed tickets: names, fields per ticket, grid geometry,
 * option boxes, number capacity and print direction. Most lookups are keyed by a game and a layout
 * index together, so the tables below list pairs, and the same layout may give different answers
 * for different games. The tests use no fixture and share no state, so their order does not
 * matter. Pairs that cannot be printed are covered as well, because the functions signal them
 * differently: an empty geometry, false from canPrint or a capacity of zero.
 */
#include "tickets/ticket_layouts.h"

#include <gtest/gtest.h>

#include <string>

namespace zw::tickets {
namespace {

// The list has one entry more than there are layouts: positions 12 and 19 carry the same text, but
// only 12 is also a layout index. A position in the list therefore can't be used as a layout
// without treating 19 specially.
TEST(TicketLayouts, NamesInListOrderWithTheAustrianEntryLast) {
    const auto& names = layoutNames();
    EXPECT_STREQ(names[0], "Baden-Württemberg");
    EXPECT_STREQ(names[7], "Nordrhein-Westfalen");
    EXPECT_STREQ(names[12], "Österreich");
    EXPECT_STREQ(names[13], "Mecklenburg-Vorpommern");
    EXPECT_STREQ(names[16], "Schweiz Loterie Romande");
    EXPECT_STREQ(names[17], "Schweiz Swisslos");
    EXPECT_STREQ(names[18], "Saarland");
    EXPECT_STREQ(names[19], "Österreich");
    EXPECT_EQ(layoutName(19), nullptr);  // the Austrian list entry is no layout of its own
    EXPECT_EQ(layoutName(-1), nullptr);
}

// A field count does not mean the pair can be printed. EuroJackpot on layout 2 yields 6 and
// SwissLotto on layout 0 yields 14, yet canPrint refuses both, so callers need to ask it
// separately.
TEST(TicketLayouts, FieldsPerTicket) {
    struct Case {
        GameId game;
        int layout;
        int fields;
    };
    const Case cases[] = {
        // One draw file header, index 8, read by three games.
        {GameId::Lotto, 8, 14},          {GameId::EuroJackpot, 8, 12},
        {GameId::EuroMillionen, 8, 6},   {GameId::LottoSaturday, 0, 14},
        {GameId::LottoWednesday, 5, 14}, {GameId::Lotto, 18, 14},
        {GameId::LottoSaturday, 1, 15},  {GameId::LottoWednesday, 2, 12},
        {GameId::Lotto, 12, 12},         {GameId::LottoSaturday, 17, 12},
        {GameId::Toto, 0, 12},           {GameId::Toto, 1, 12},
        {GameId::AustrianLotto, 12, 12}, {GameId::SwissLotto, 17, 14},
        {GameId::SwissLotto, 0, 14},     {GameId::EuroMillionen, 12, 6},
        {GameId::EuroJackpot, 0, 10},    {GameId::EuroJackpot, 1, 10},
        {GameId::EuroJackpot, 5, 10},    {GameId::EuroJackpot, 11, 10},
        {GameId::EuroJackpot, 18, 10},   {GameId::EuroJackpot, 7, 9},
        {GameId::EuroJackpot, 9, 8},     {GameId::EuroJackpot, 3, 6},
        {GameId::EuroJackpot, 10, 6},    {GameId::EuroJackpot, 2, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldsPerTicket(c.game, c.layout), c.fields)
            << "game " << c.game << " layout " << c.layout;
}

TEST(TicketLayouts, GeometryTableValuesAtTheNeutralShift) {
    struct Case {
        GameId game;
        int layout;
        // The seven numbers in a row fill the members by position, and members left out become
        // zero. Since the numbers would still compile in another order, reordering
        // TicketGeometry's members would silently change what the rows claim.
        TicketGeometry want;  // adjustments zero
    };
    const Case cases[] = {
        {GameId::LottoSaturday, 0, {19.5f, 9.5f, 3.5f, 4.15f, 1.8f, 1.8f, 79.5f}},
        {GameId::Lotto, 18, {19.5f, 9.5f, 3.5f, 4.15f, 1.8f, 1.8f, 79.5f}},
        {GameId::EuroJackpot, 18, {14.4f, 28.4f, 4.1f, 3.62f, 0, 0, 189.0f}},
        {GameId::LottoSaturday, 1, {17.2f, 34.6f, 3.65f, 4.0f, 0, 0, 200.0f}},
        {GameId::Toto, 1, {22.5f, 30.0f, 3.65f, 4.0f, 0, 0, 200.0f}},
        {GameId::EuroJackpot, 1, {17.2f, 28.5f, 3.7f, 4.0f, 0, 0, 199.0f}},
        {GameId::LottoWednesday, 2, {22.4f, 36.0f, 3.8f, 4.0f, 0, 0, 83.0f}},
        {GameId::LottoSaturday, 6, {26.0f, 13.0f, 3.6f, 4.3f, 0.4f, 0, 86.0f}},
        {GameId::EuroJackpot, 10, {30.0f, 18.0f, 3.6f, 4.3f, 4.0f, 0, 91.5f}},
        {GameId::LottoSaturday, 8, {19.5f, 10.0f, 3.5f, 4.15f, 1.8f, 1.8f, 80.0f}},
        {GameId::EuroJackpot, 5, {14.4f, 28.4f, 4.1f, 3.62f, 0, 0, 189.0f}},
        {GameId::EuroJackpot, 8, {14.4f, 28.4f, 4.1f, 3.62f, 0, 0, 221.8f}},
        {GameId::LottoSaturday, 7, {7.0f, 25.0f, 4.0f, 4.5f, 0, 0, 3.0f}},
        {GameId::EuroJackpot, 7, {7.5f, 23.5f, 4.5f, 3.5f, 0, 0.2f, 200.0f}},
        {GameId::LottoSaturday, 9, {14.0f, 15.0f, 4.2f, 4.25f, 0, 0, 95.0f}},
        {GameId::EuroJackpot, 9, {7.5f, 0.0f, 4.2f, 4.2f, 0, 0, 24.0f}},
        {GameId::LottoSaturday, 11, {12.0f, 8.5f, 3.6f, 3.8f, 0, 0, 85.0f}},
        {GameId::EuroJackpot, 11, {18.0f, 44.0f, 3.8f, 3.6f, 0, 0, 181.0f}},
        {GameId::AustrianLotto, 12, {5.0f, 7.5f, 3.8f, 3.9f, 0, 0, 89.5f}},
        {GameId::EuroMillionen, 12, {8.0f, 27.5f, 3.8f, 3.9f, 0, 0, 8.0f}},
        {GameId::LottoSaturday, 13, {20.8f, 14.5f, 3.75f, 4.25f, 0, 0, 86.5f}},
        {GameId::LottoSaturday, 14, {26.5f, 13.2f, 3.5f, 4.25f, 0.5f, 0, 86.5f}},
        {GameId::LottoSaturday, 15, {22.0f, 27.5f, 3.8f, 4.75f, 0, 0, 13.5f}},
        {GameId::SwissLotto, 17, {10.0f, 24.0f, 3.36f, 4.0f, 1.5f, 11.0f, 98.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("game " + std::to_string(gameIndex(c.game)) + " layout " +
                     std::to_string(c.layout));
        // A shift of 125 with the right-aligned feed adds nothing, so the result is the bare table
        // value and both adjustments below must be 0.
        const auto g = ticketGeometry(c.game, c.layout, 125, 125, false);
        // Stops the test before an empty result is dereferenced; the remaining cases are then not
        // run.
        ASSERT_TRUE(g);
        EXPECT_FLOAT_EQ(g->originX, c.want.originX);
        EXPECT_FLOAT_EQ(g->originY, c.want.originY);
        EXPECT_FLOAT_EQ(g->pitchX, c.want.pitchX);
        EXPECT_FLOAT_EQ(g->pitchY, c.want.pitchY);
        EXPECT_FLOAT_EQ(g->blockGapX, c.want.blockGapX);
        EXPECT_FLOAT_EQ(g->blockGapY, c.want.blockGapY);
        EXPECT_FLOAT_EQ(g->optionLineY, c.want.optionLineY);
        EXPECT_FLOAT_EQ(g->adjustX, 0);
        EXPECT_FLOAT_EQ(g->adjustY, 0);
    }
}

// A shift step is 0.2 mm counted from 125, and the centred feed adds 52.5 to x and takes 1 from y.
// For 126/126 centred: x is 19.5 + 0.2 + 52.5 = 72.2, y is 9.5 + 0.2 - 1 = 8.7. The last case uses
// the ends of a byte: 0 gives -125 x 0.2 = -25 and 255 gives 130 x 0.2 = +26.
TEST(TicketLayouts, ShiftAndCentredFeed) {
    struct Case {
        int shiftX, shiftY;
        bool centred;
        float originX, originY, optionLineY;
    };
    const Case cases[] = {
        {126, 126, false, 19.7f, 9.7f, 79.7f},  // a shown 0.0 mm is 0.2 mm right and down
        {126, 126, true, 72.2f, 8.7f, 79.7f},   // the option line ignores the feed
        {125, 125, true, 72.0f, 8.5f, 79.5f},
        {0, 255, false, 19.5f - 25.0f, 9.5f + 26.0f, 79.5f + 26.0f},
    };
    for (const auto& c : cases) {
        const auto g = ticketGeometry(GameId::LottoSaturday, 0, c.shiftX, c.shiftY, c.centred);
        ASSERT_TRUE(g);
        // A tolerance is used because the expected value is a sum of rounded floats.
        EXPECT_NEAR(g->originX, c.originX, 1e-4);
        EXPECT_NEAR(g->originY, c.originY, 1e-4);
        EXPECT_NEAR(g->optionLineY, c.optionLineY, 1e-4);
        // The table value is recoverable from the adjusted one.
        EXPECT_NEAR(g->originX - g->adjustX, 19.5f, 1e-4);
        EXPECT_NEAR(g->originY - g->adjustY, 9.5f, 1e-4);
        // The option line has its own adjustment because the feed moves originY but not this line:
        // at 126 centred, adjustY is -0.8 while adjustOptionY is 0.2.
        EXPECT_NEAR(g->optionLineY - g->adjustOptionY, 79.5f, 1e-4);
    }
}

TEST(TicketLayouts, NoGeometryForRomandyOrForeignIndexes) {
    // 16 is a real layout without geometry, 19 is the extra list entry, and 200 and -1 lie outside
    // the list. The three functions must agree on refusing them.
    for (int layout : {16, 19, 200, -1}) {
        EXPECT_FALSE(ticketGeometry(GameId::LottoSaturday, layout, 125, 125, false)) << layout;
        EXPECT_FALSE(canPrint(GameId::LottoSaturday, layout)) << layout;
        EXPECT_EQ(ticketCapacity(GameId::LottoSaturday, layout).mainMax, 0) << layout;
    }
}

TEST(TicketLayouts, OptionBoxTables) {
    using A = std::array<int, 9>;
    // The parentheses around the braced list keep its commas from splitting the macro's arguments.
    EXPECT_EQ(optionBoxTable(2), (A{28, 30, 33, 35, 19, 20, 21, 22, 23}));
    for (int layout : {3, 4, 6, 10})
        EXPECT_EQ(optionBoxTable(layout), (A{14, 16, 19, 21, 37, 38, 39, 40, 41}));
    EXPECT_EQ(optionBoxTable(12), (A{23, 25, 23, 25, 8, 9, 10, 11, 12}));
    // Mecklenburg-Vorpommern: yes and no differ by row, so the Spiel 77 pair repeats.
    EXPECT_EQ(optionBoxTable(13), (A{20, 20, 15, 15, 32, 33, 34, 35, 36}));
    EXPECT_EQ(optionBoxTable(14), (A{14, 16, 19, 21, 32, 34, 36, 38, 40}));
    // With the layouts checked above, this list covers 0 to 18 exactly once, so a new layout
    // belongs in one of the two groups.
    for (int layout : {0, 1, 5, 7, 8, 9, 11, 15, 16, 17, 18})
        EXPECT_FALSE(optionBoxTable(layout)) << layout;
}

TEST(TicketLayouts, StarBoxMap) {
    // Indexed by star number minus one. The cells don't rise steadily: star 6 is 75, star 7 jumps
    // to 79, and 8 and 9 count back to 77, so a formula can't replace the table.
    const int cells[] = {57, 58, 59, 65, 70, 75, 79, 78, 77, 71, 66, 61};
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(starBoxMap(s), cells[s - 1]) << s;
    // 0 serves as "no box", which is unambiguous because no star from 1 to 12 maps to it.
    EXPECT_EQ(starBoxMap(0), 0);
    EXPECT_EQ(starBoxMap(13), 0);
}

TEST(TicketLayouts, PrintableCombinations) {
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        const bool notRomandy = layout != 16;
        for (GameId g :
             {GameId::LottoSaturday, GameId::LottoWednesday, GameId::Toto, GameId::Lotto})
            EXPECT_EQ(canPrint(g, layout), notRomandy);
        EXPECT_EQ(canPrint(GameId::AustrianLotto, layout), layout == 12);
        EXPECT_EQ(canPrint(GameId::EuroMillionen, layout), layout == 12);
        // SwissLotto's fourteen fields and Glückszahl boxes exist on the Swisslos ticket only.
        EXPECT_EQ(canPrint(GameId::SwissLotto, layout), layout == 17);
        // Twelve layouts: 0 to 11 without 2, plus 18.
        const bool ej = (layout <= 11 && layout != 2) || layout == 18;

        EXPECT_EQ(canPrint(GameId::EuroJackpot, layout), ej);
    }
}

// The ticket's grid sets the limit, not just the game: LottoSaturday reaches 49 on layout 0 but 45
// on layout 12, and Lotto stops at 42 on layout 17. The last two pairs can't be printed and give
// zero for both limits.
TEST(TicketLayouts, CapacityOfTheGrids) {
    struct Case {
        GameId game;
        int layout;
        int mainMax, extraMax;
    };
    const Case cases[] = {
        {GameId::LottoSaturday, 0, 49, 0},
        {GameId::LottoSaturday, 12, 45, 0},
        {GameId::Lotto, 17, 42, 0},
        {GameId::Toto, 2, 45, 0},
        {GameId::Toto, 17, 42, 0},
        {GameId::AustrianLotto, 12, 45, 0},
        {GameId::SwissLotto, 17, 42, 6},
        {GameId::EuroMillionen, 12, 50, 12},
        // Tickets with ten Euro numbers, and those with twelve.
        {GameId::EuroJackpot, 0, 50, 10},
        {GameId::EuroJackpot, 5, 50, 10},
        {GameId::EuroJackpot, 8, 50, 10},
        {GameId::EuroJackpot, 9, 50, 10},
        {GameId::EuroJackpot, 11, 50, 10},
        {GameId::EuroJackpot, 18, 50, 10},
        {GameId::EuroJackpot, 1, 50, 12},
        {GameId::EuroJackpot, 3, 50, 12},
        {GameId::EuroJackpot, 7, 50, 12},
        {GameId::EuroJackpot, 2, 0, 0},
        {GameId::SwissLotto, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto cap = ticketCapacity(c.game, c.layout);
        EXPECT_EQ(cap.mainMax, c.mainMax) << "game " << c.game << " layout " << c.layout;
        EXPECT_EQ(cap.extraMax, c.extraMax) << "game " << c.game << " layout " << c.layout;
    }
}

// Neither key decides alone: layout 7 is upside down for Toto but not for EuroJackpot. Layout 16
// still answers false although it has no geometry, so false does not imply a printable ticket.
TEST(TicketLayouts, UpsideDown) {
    struct Case {
        GameId game;
        int layout;
        bool upside;
    };
    const Case cases[] = {
        {GameId::LottoSaturday, 2, true},
        {GameId::Toto, 7, true},
        {GameId::Lotto, 15, true},
        {GameId::LottoSaturday, 0, false},
        {GameId::LottoWednesday, 1, false},
        {GameId::Toto, 13, false},
        {GameId::AustrianLotto, 12, true},
        {GameId::EuroMillionen, 12, true},
        {GameId::SwissLotto, 17, true},
        {GameId::EuroJackpot, 9, true},
        {GameId::EuroJackpot, 0, false},
        {GameId::EuroJackpot, 7, false},
        // Lotto on the Austrian and the Swisslos ticket: their grids are filled from the
        // bottom whatever the game, so the information window must say so.
        {GameId::LottoSaturday, 12, true},
        {GameId::Lotto, 17, true},
        {GameId::Toto, 12, true},
        {GameId::LottoWednesday, 16, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upsideDown(c.game, c.layout), c.upside)
            << "game " << c.game << " layout " << c.layout;
}

}  // namespace
}  // namespace zw::tickets
