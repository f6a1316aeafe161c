/*
 * Looks up, from game and layout index, where a ticket's grid and option line lie, how many fields
 * it holds, which numbers have a box and whether the pair can be printed. No state changes between
 * calls. ticketGeometry takes its millimetres from baseGeometry and adds the shifts.
 * ticketCapacity asks canPrint first, but ticketGeometry and fieldsPerTicket do not: they also
 * answer for pairs that canPrint refuses, so a result from them does not prove that the ticket is
 * printable.
 */
#include "tickets/ticket_layouts.h"

#include "tickets/ticket_constants.h"

namespace zw::tickets {

namespace {

// Filled by position in the table below, so the order of the members must stay as it is. All
// values are millimetres.
struct Row {
    float originX, originY, pitchX, pitchY, blockGapX, blockGapY, optionLineY;
};

// The table values before any adjustment.
std::optional<Row> baseGeometry(GameId game, int layout) {
    // Only EuroJackpot, Toto on layout 1 and EuroMillionen on layout 12 have rows of their own;
    // other games fall through to the layout's general row, whether or not they fit it.
    const bool ej = game == GameId::EuroJackpot;
    switch (layout) {
        case 0:
        case 18:
            if (ej) return Row{14.4f, 28.4f, 4.1f, 3.62f, 0, 0, 189.0f};
            return Row{19.5f, 9.5f, 3.5f, 4.15f, 1.8f, 1.8f, 79.5f};
        case 1:
            if (game == GameId::Toto) return Row{22.5f, 30.0f, 3.65f, 4.0f, 0, 0, 200.0f};
            if (ej) return Row{17.2f, 28.5f, 3.7f, 4.0f, 0, 0, 199.0f};
            return Row{17.2f, 34.6f, 3.65f, 4.0f, 0, 0, 200.0f};
        case 2:
            return Row{22.4f, 36.0f, 3.8f, 4.0f, 0, 0, 83.0f};
        case 3:
        case 4:
        case 6:
        case 10:
            if (ej) return Row{30.0f, 18.0f, 3.6f, 4.3f, 4.0f, 0, 91.5f};
            return Row{26.0f, 13.0f, 3.6f, 4.3f, 0.4f, 0, 86.0f};
        case 5:
        case 8:
            // The two EuroJackpot tickets share one grid and differ only in the option line, 189.0
            // against 221.8.
            if (ej && layout == 5) return Row{14.4f, 28.4f, 4.1f, 3.62f, 0, 0, 189.0f};
            if (ej) return Row{14.4f, 28.4f, 4.1f, 3.62f, 0, 0, 221.8f};
            return Row{19.5f, 10.0f, 3.5f, 4.15f, 1.8f, 1.8f, 80.0f};
        case 7:
            if (ej) return Row{7.5f, 23.5f, 4.5f, 3.5f, 0, 0.2f, 200.0f};
            return Row{7.0f, 25.0f, 4.0f, 4.5f, 0, 0, 3.0f};
        case 9:
            if (ej) return Row{7.5f, 0.0f, 4.2f, 4.2f, 0, 0, 24.0f};
            return Row{14.0f, 15.0f, 4.2f, 4.25f, 0, 0, 95.0f};
        case 11:
            if (ej) return Row{18.0f, 44.0f, 3.8f, 3.6f, 0, 0, 181.0f};
            return Row{12.0f, 8.5f, 3.6f, 3.8f, 0, 0, 85.0f};
        case 12:
            if (game == GameId::EuroMillionen) return Row{8.0f, 27.5f, 3.8f, 3.9f, 0, 0, 8.0f};
            return Row{5.0f, 7.5f, 3.8f, 3.9f, 0, 0, 89.5f};
        case 13:
            return Row{20.8f, 14.5f, 3.75f, 4.25f, 0, 0, 86.5f};
        case 14:
            return Row{26.5f, 13.2f, 3.5f, 4.25f, 0.5f, 0, 86.5f};
        case 15:
            return Row{22.0f, 27.5f, 3.8f, 4.75f, 0, 0, 13.5f};
        case 17:
            return Row{10.0f, 24.0f, 3.36f, 4.0f, 1.5f, 11.0f, 98.0f};
        default:
            return std::nullopt;  // 16 and anything a foreign draw file may hold
    }
}

}  // namespace

// The position of a name is the layout index that the switches and lists here test, so entries
// can't be reordered or inserted alone. "Österreich" stands at 12 and again at 19, which is not a
// layout index.
const std::array<const char*, kLayoutNameCount>& layoutNames() {
    static const std::array<const char*, kLayoutNameCount> names{"Baden-Württemberg",
                                                                 "Bayern",
                                                                 "Berlin",
                                                                 "Bremen",
                                                                 "Hamburg",
                                                                 "Hessen",
                                                                 "Niedersachsen",
                                                                 "Nordrhein-Westfalen",
                                                                 "Rheinland-Pfalz",
                                                                 "Sachsen",
                                                                 "Schleswig-Holstein",
                                                                 "Thüringen",
                                                                 "Österreich",
                                                                 "Mecklenburg-Vorpommern",
                                                                 "Sachsen-Anhalt",
                                                                 "Brandenburg",
                                                                 "Schweiz Loterie Romande",
                                                                 "Schweiz Swisslos",
                                                                 "Saarland",
                                                                 "Österreich"};
    return names;
}

// Index 19 is refused although the array has that entry, as it is only the extra list name. The
// test also keeps a negative index from becoming a huge one in the cast.
const char* layoutName(int layoutIndex) {
    if (layoutIndex < 0 || layoutIndex >= kLayoutCount) return nullptr;
    return layoutNames()[static_cast<std::size_t>(layoutIndex)];
}

// Games with a fixed count are settled before the layout is looked at. The same layout can hold
// different counts: layout 7 takes 9 EuroJackpot fields but 12 of Lotto. Where fields are counted
// back, the count must suit countBackFrom in the mark tables: Swiss field 14 gives 14 - 14 = 0,
// and a fifteenth would wrap round as an unsigned byte.
int fieldsPerTicket(GameId game, int layoutIndex) {
    if (game == GameId::Toto || game == GameId::AustrianLotto) return 12;
    if (game == GameId::SwissLotto) return 14;
    if (game == GameId::EuroMillionen) return 6;
    if (game == GameId::EuroJackpot) {
        if (inList(layoutIndex, {0, 1, 5, 11, 18})) return 10;
        if (layoutIndex == 8) return 12;
        if (layoutIndex == 7) return 9;
        if (layoutIndex == 9) return 8;
        return 6;
    }
    if (inList(layoutIndex, {0, 5, 8, 18})) return 14;
    if (layoutIndex == 1) return 15;
    return 12;
}

// Five steps make a millimetre: 118 gives -7 / 5 = -1.4 and 130 gives 1.0. The cast comes before
// the division, which would otherwise drop the fraction. Nothing is clamped here.
float printShiftMillimetres(int shiftByte) {
    return static_cast<float>(shiftByte - 125) / 5.0f;
}

// Example for Lotto on layout 0 with shift bytes 130 and 125: originX is 19.5 + 1.0 = 20.5 and
// originY stays 9.5. With ticketOption they become 73.0 and 8.5, while optionLineY is 79.5 both
// times.
std::optional<TicketGeometry> ticketGeometry(GameId game, int layoutIndex, int printShiftX,
                                             int printShiftY, bool ticketOption) {
    const auto base = baseGeometry(game, layoutIndex);
    if (!base) return std::nullopt;
    TicketGeometry g;
    g.pitchX = base->pitchX;
    g.pitchY = base->pitchY;
    g.blockGapX = base->blockGapX;
    g.blockGapY = base->blockGapY;
    g.adjustX = printShiftMillimetres(printShiftX);
    g.adjustY = printShiftMillimetres(printShiftY);
    // Must be copied before the centred feed changes adjustY; taken afterwards, the option line
    // would move up by a millimetre too.
    g.adjustOptionY = g.adjustY;
    if (ticketOption) {
        // A centred ticket enters 52.5 mm further right and a little higher; the option
        // line keeps its place.
        g.adjustX += 52.5f;
        g.adjustY -= 1.0f;
    }
    g.originX = base->originX + g.adjustX;
    g.originY = base->originY + g.adjustY;
    g.optionLineY = base->optionLineY + g.adjustOptionY;
    return g;
}

// For layouts other than 12, the first four values are the yes and no columns of Super 6, then of
// Spiel 77. The mark tables write these positions out as constants of their own, so a change here
// does not move the boxes there.
std::optional<std::array<int, 9>> optionBoxTable(int layoutIndex) {
    switch (layoutIndex) {
        case 2:
            return std::array<int, 9>{28, 30, 33, 35, 19, 20, 21, 22, 23};
        case 3:
        case 4:
        case 6:
        case 10:
            return std::array<int, 9>{14, 16, 19, 21, 37, 38, 39, 40, 41};
        case 12:
            return std::array<int, 9>{23, 25, 23, 25, 8, 9, 10, 11, 12};
        case 13:
            return std::array<int, 9>{20, 20, 15, 15, 32, 33, 34, 35, 36};
        case 14:
            return std::array<int, 9>{14, 16, 19, 21, 32, 34, 36, 38, 40};
        default:
            return std::nullopt;
    }
}

// The cells are in star order, not ascending: star 1 gives 57, star 7 gives 79 and star 12 gives
// 61. As 0 is not among them, it can stand for no cell.
int starBoxMap(int star) {
    static constexpr std::array<int, 12> cells{57, 58, 59, 65, 70, 75, 79, 78, 77, 71, 66, 61};
    if (star < 1 || star > 12) return 0;
    return cells[static_cast<std::size_t>(star - 1)];
}

bool canPrint(GameId game, int layoutIndex) {
    if (layoutIndex < 0 || layoutIndex >= kLayoutCount || layoutIndex == kUnprintableLayout)
        return false;
    if (game == GameId::SwissLotto) return layoutIndex == kSwissLayout;
    if (game == GameId::AustrianLotto || game == GameId::EuroMillionen)
        return layoutIndex == kAustrianLayout;
    // These are the layouts that have a EuroJackpot grid in the mark tables; the rest hold an
    // empty one there with perRow 0. A new layout needs its entry in both places.
    if (game == GameId::EuroJackpot)
        return inList(layoutIndex, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18});
    // Lotto and Toto may go on any layout that passed the first test, the Austrian and Swiss
    // tickets included; ticketCapacity then lowers their highest number to what the grid holds.
    return isLotto(game) || game == GameId::Toto;
}

// A pair that can't be printed gives 0 and 0, so no number has a box.
TicketCapacity ticketCapacity(GameId game, int layoutIndex) {
    if (!canPrint(game, layoutIndex)) return {};
    if (game == GameId::EuroMillionen) return {50, 12};
    if (game == GameId::EuroJackpot) {
        // The older tickets drawn for two of ten Euro numbers: an eleventh or twelfth would
        // land in the gap or on the next field.
        const bool tenEuroNumbers = inList(layoutIndex, {0, 5, 8, 9, 11, 18});
        return {50, tenEuroNumbers ? 10 : 12};
    }
    if (game == GameId::SwissLotto) return {42, 6};
    // The smaller of the game's highest number and the grid's last box counts. Lotto on layout 17
    // gets 42 of its 49, Toto on layout 0 keeps its 45, and Toto on layout 17 also ends at 42.
    const int gameMax = game == GameId::Toto || game == GameId::AustrianLotto ? 45 : 49;
    int gridMax = 49;
    if (layoutIndex == 12) gridMax = 45;
    if (layoutIndex == 17) gridMax = 42;
    return {gameMax < gridMax ? gameMax : gridMax, 0};
}

// The game is tested before the layout because one layout can lie both ways: layout 7 is reversed
// for Lotto but not for EuroJackpot, layout 9 the other way round. The answer has to agree with
// the grids in the mark tables that have a countBackFrom. canPrint is not asked, so SwissLotto
// gives true even on a layout it does not fit.
bool upsideDown(GameId game, int layoutIndex) {
    if (game == GameId::SwissLotto) return true;
    if (game == GameId::EuroMillionen) return layoutIndex == 12;
    if (game == GameId::EuroJackpot) return layoutIndex == 9;
    // Lotto, Auswahlwette and Austrian Lotto: the layouts the engine fills from the bottom
    // (m = 49 - n, 48 - n, 42 - n). Brandenburg shares Berlin's grid, and Lotto printed on the
    // Austrian or the Swisslos ticket lies as those tickets do.
    return inList(layoutIndex, {2, 7, 12, 15, 17});
}

}  // namespace zw::tickets
