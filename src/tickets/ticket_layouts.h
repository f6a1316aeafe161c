#pragma once
// The lottery tickets of the issuers: names, fields per ticket, geometry in millimetres, the
// option-box tables and which game can be placed on which layout. Pure data, no printing.

#include <array>
#include <optional>

#include "draws/game.h"

namespace zw::tickets {

constexpr int kLayoutCount = 19;        // layout indexes 0..18
constexpr int kAustrianLayout = 12;     // the one layout of the Austrian set-up
constexpr int kSwissLayout = 17;        // the one layout SwissLotto fits on
constexpr int kUnprintableLayout = 16;  // "Schweiz Loterie Romande": no geometry
constexpr int kLayoutNameCount = 20;    // 19 layouts and the Austrian list's own entry

// The layout names in the order of the set-up list, then one more "Österreich" (the single
// entry of the Austrian list, meaning layout 12). UTF-8.
const std::array<const char*, kLayoutNameCount>& layoutNames();
// The name of layout 0..18, or nullptr outside.
const char* layoutName(int layoutIndex);

// Playing fields (rows) one ticket holds, 1..15. Layout indexes outside 0..18 count like the
// "all others" line of each game.
int fieldsPerTicket(GameId game, int layoutIndex);

// Millimetres from the top left corner of the ticket as it lies in the printer. The seven
// values include the user's adjustment and the centred feed; the adjustment parts are kept
// apart as well, because some positions truncate the table value to whole millimetres
// before the adjustment is added.
struct TicketGeometry {
    float originX = 0;
    float originY = 0;
    float pitchX = 0;
    float pitchY = 0;
    float blockGapX = 0;
    float blockGapY = 0;
    float optionLineY = 0;
    float adjustX = 0;        // added to originX (user shift and centred feed)
    float adjustY = 0;        // added to originY (user shift and centred feed)
    float adjustOptionY = 0;  // added to optionLineY (user shift only)
};

// The geometry of a layout for a game, adjusted by the draw file's ticket bytes. None for
// layout 16 and for indexes outside 0..18.
std::optional<TicketGeometry> ticketGeometry(GameId game, int layoutIndex, int printShiftX,
                                             int printShiftY, bool ticketOption);

// The millimetre value of a print adjustment byte as the engine applies it (zero at 125).
float printShiftMillimetres(int shiftByte);

// The nine option-box values of layouts 2, 3, 4, 6, 10, 12, 13, 14; none elsewhere.
std::optional<std::array<int, 9>> optionBoxTable(int layoutIndex);

// The cell that EuroMillionen star s (1..12) takes on layout 12; 0 outside 1..12.
int starBoxMap(int star);

// Whether the engine has positions for the game on the layout. SwissLotto fits layout 17
// only, Austrian Lotto and EuroMillionen layout 12 only (their field counts and grids fit no
// other ticket).
bool canPrint(GameId game, int layoutIndex);

// The highest main number and the highest extra value (Glückszahl, star, Euro number) that
// have a box on the layout for the game; extra is 0 where the game prints no extra value.
struct TicketCapacity {
    int mainMax = 0;
    int extraMax = 0;
};
TicketCapacity ticketCapacity(GameId game, int layoutIndex);

// Whether the ticket goes through the printer upside down (shown to the user only): true
// wherever the engine places the numbers on a reversed grid.
bool upsideDown(GameId game, int layoutIndex);

}  // namespace zw::tickets
