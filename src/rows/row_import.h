#pragma once
// Rows from text and CSV files: every line is scanned for up to C numbers (two characters at
// most each, so "123" reads as 12), brought into normal form and kept only when it is a valid
// row of the current game. Files may be UTF-8 (with or without BOM), UTF-16 with BOM or
// Windows-1252; only the digits 0-9 count.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rows/row_context.h"

namespace zw {

// The candidate row of one line, in normal form; positions without a number stay 0.
RowValues scanImportLine(const CurrentGame& g, std::u32string_view line);

// (Named apart from the draw import's result: both live in one program.)
struct RowImportResult {
    int rows = 0;
    bool truncated = false;  // the text holds more valid rows than the store can take
    // Lines with digits that hold no valid row of the game: how many, and the first five
    // (1-based line number and text).
    int skipped = 0;
    std::vector<std::pair<int, std::string>> firstSkipped;
};
// What the player is told about skipped lines ("" when none were skipped).
std::string skippedLinesText(const RowImportResult& r);
// Clears the store and fills it with the valid rows of the text, at most maxRows.
RowImportResult importRowsFromText(const CurrentGame& g, std::string_view bytes, RowStore& s);

inline constexpr const char* kNoValidRows = "Die Datei enthält leider keine gültigen Reihen!";
inline constexpr const char* kTooManyImported =
    "Die Datei enthält mehr als 32000 gültige Reihen.\n"
    "Übernommen wurden nur die ersten 32000 Reihen.";
constexpr std::size_t kMaxImportBytes = 64u << 20;

// The command "Importieren": asks for the file, shows it beside the program, imports it and,
// when rows were found, runs `withRows` (the row editor, or the system window for a system
// from a text file); the shown file is closed afterwards. Returns the number of rows imported.
int importRows(RowContext& ctx, const std::function<void()>& withRows);

}  // namespace zw
