#pragma once
// The rows as text: the editor's row line, the text-export line, the printed line, and the two
// commands built on them (rows as a text file, printing the rows).

#include <string>

#include "present/report_text.h"
#include "rows/row_context.h"

namespace zw {

// The editor's line of row r: W(r, 6), ".Reihe:", W(v, 4) per main number, then the extra
// numbers ("  E"/"  *"), or the Glückszahl ("  G").
std::string rowScreenLine(const CurrentGame& g, int r, const RowValues& v);
// One line of the text export (without its line end).
std::string rowExportLine(const CurrentGame& g, const RowValues& v);
// All rows in the export form, each line ended by CR LF.
std::string rowsExportText(const CurrentGame& g, const RowStore& s);
// One report line per row and, in the German Lotto games, the Superzahl line.
ReportText rowsReport(const CurrentGame& g, const RowStore& s);

// Asks for a file name (dialog title as given), writes the rows as text and shows the file.
// True when the file was written.
bool rowsAsText(RowContext& ctx, const std::string& dialogTitle);
inline constexpr const char* kRowsAsTextTitle = "Reihen als Text abspeichern";
// Prints the rows (no question asked here).
void printRows(RowContext& ctx);

}  // namespace zw
