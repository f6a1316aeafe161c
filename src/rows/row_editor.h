#pragma once
// The row editor "Anzeige bzw. Eingabe der Reihen" in window 1: the rows above the cursor as a
// list, the row at the cursor as the editing line. Rows are typed two digits per value (a
// one-digit value with Enter), checked value by value and stored in normal form when the last
// value is typed; Up and Down store an edited existing row, the other movements do not.

#include "rows/row_context.h"

namespace zw {

inline constexpr const char* kRowEditorCaption = "Anzeige bzw. Eingabe der Reihen";
// Typing takes two digits per number; the window says so under the editing line.
inline constexpr const char* kRowEditorHint = "Jede Zahl mit zwei Ziffern eingeben: 03 11 19 ...";
inline constexpr const char* kRowLimitMessage =
    "Es können keine weiteren Reihen\nmehr eingegeben werden, da bereits\ndie maximale Anzahl "
    "von 32000\nReihen erreicht worden ist!";
inline constexpr const char* kBadSuperzahl = "Die SuperZahl muss eine Zahl von 0 bis 9 sein!";

// Control ids of the editor's bar.
namespace rowEditorControl {
constexpr int Ok = 200, Save = 250, Text = 260, Print = 300, DeleteRow = 380;
inline constexpr const char* SuperzahlFrame = "fr390";
inline constexpr const char* SuperzahlField = "ed391";
}  // namespace rowEditorControl

// Runs the editor until it is closed (OK, the key O, Escape, the close box or a cancel).
void openRowEditor(RowContext& ctx);

}  // namespace zw
