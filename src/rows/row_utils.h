#pragma once
// Commands on the whole row store: sorting with de-duplication, and deleting all rows.

#include "rows/row_context.h"

namespace zw {

// Orders the rows by their text key (every value as two digits, in position order, extra
// numbers and Glückszahl included) and keeps one row of each key. The values inside a row are
// not reordered. The whole store is cleared first, so the Superzahl copy in column 6 of the
// German Lotto games goes too; rowsSuperzahl stays.
void sortRows(const CurrentGame& g, RowStore& s);

// "ALLE Reihen löschen?"; on yes every row goes (rowsSuperzahl and the file name stay).
// True when the rows were deleted.
bool deleteAllRows(RowContext& ctx);

}  // namespace zw
