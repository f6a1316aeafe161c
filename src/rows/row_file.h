#pragma once
// The binary row files, one format per game family: ".RHN" (six-number games, 6 columns, plus the
// Superzahl byte in the German Lotto games), ".RHS" (SwissLotto, 7 columns) and ".RHE" (the
// five-number games, 7 columns). Little-endian: a signed 16-bit row count n, then per position
// one block of n bytes and the element after the last row.

#include <optional>
#include <string>
#include <string_view>

#include "rows/row_context.h"

namespace zw {

std::string rowFileExtension(const CurrentGame& g);  // ".RHN", ".RHS" or ".RHE"
std::string rowFileFilter(const CurrentGame& g);     // for the file dialogs

// The file image of the store. The element after the last row is written as 0: bytes left
// behind by an earlier game never leak into a file.
std::string encodeRowFile(const CurrentGame& g, const RowStore& s);

enum class RowFileStatus {
    Ok,
    TooShort,  // the file ends before its count says
    BadCount,  // a negative count or more than maxRows
};
struct RowFileResult {
    RowFileStatus status = RowFileStatus::Ok;
    int announced = 0;  // the count the file states
};
// Replaces the store's content with the file's (rowsSuperzahl 0 unless the file has the byte).
// On failure the store is left empty; nothing is read past the data or written past the columns.
RowFileResult decodeRowFile(const CurrentGame& g, std::string_view bytes, RowStore& s);

// How many of the rows hold an empty position or a value outside the game's range (damaged or
// foreign files).
int rowsOutOfRange(const CurrentGame& g, const RowStore& s);

// The message for a refused file.
std::string rowFileMessage(const RowFileResult& r);
inline constexpr const char* kWrongFormat = "Falsches Datei-Format!";

// Shows the open (load) or save dialog; the name with the game's extension appended when it
// does not end in it. nullopt when the dialog was cancelled (rowFileName is then kept).
std::optional<std::string> chooseRowFile(RowContext& ctx, bool save);

// The command "Laden": true when a file was loaded (false: cancelled, missing or refused).
bool loadRows(RowContext& ctx);
// The command "Sichern": true when the file was written.
bool saveRows(RowContext& ctx);

// The dialogs start in the directory the program was started in.
std::string rowDialogPath(const std::string& name);

}  // namespace zw
