#pragma once
// "Bisherige Ziehungen anzeigen": the scrolling list of all draws, printing and export.

#include "draws/draws_context.h"
#include "present/list_window.h"
#include "present/report_text.h"

namespace zw {

namespace drawListControl {
constexpr int Ok = 200, Print = 300, Export = 310;
}

void showDrawList(DrawsContext& ctx);
// The list window of draws both the list and the entry of draws show: the draw lines from the
// left edge the lines share, the rule as wide as the game's lines.
ListWindowSpec drawListWindowSpec(const CurrentGame& g, std::string caption, std::string heading,
                                  int listLines, int lowerLines, std::vector<ListButton> buttons);
// Heading and one print line per draw.
ReportText drawsReport(const DrawTable& t, const CurrentGame& g);
void printDraws(DrawsContext& ctx);
// Asks for a file name and writes the export text there; false when cancelled or failed.
bool exportDraws(DrawsContext& ctx);

}  // namespace zw
