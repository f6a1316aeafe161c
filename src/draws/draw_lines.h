#pragma once
// The three text forms of a draw: the line of the list window, the printed line and the line of
// the exported text file, with the headings of a whole list.

#include <string>

#include "draws/draw_table.h"
#include "draws/game.h"

namespace zw {

// What the lists say for a draw whose numbers are not known.
inline constexpr const char* kUnknownDraw = "unbekannt";

// W(v, w): the decimal value right-aligned in w characters; a wider number is not cut.
std::string fieldW(int value, int width);

std::string drawScreenLine(const DrawTable& t, const CurrentGame& g, int n);
std::string drawPrintLine(const DrawTable& t, const CurrentGame& g, int n);
// Without the line end; exportJoinsNext tells whether the next draw continues the line.
std::string drawExportLine(const DrawTable& t, const CurrentGame& g, int n);
bool exportJoinsNext(const CurrentGame& g, int n);

std::string drawPrintHeading(GameId id);
std::string drawExportHeading(GameId id);
// The whole export file: heading and every draw, CR LF line ends, UTF-8.
std::string drawExportText(const DrawTable& t, const CurrentGame& g);

}  // namespace zw
