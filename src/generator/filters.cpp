/*
 * Counts the even and the low main numbers of a row and looks each count up in its class set; both
 * have to be allowed.
 */
#include "generator/filters.h"

namespace zw {

int evenCount(const CurrentGame& g, const RowValues& row) {
    int n = 0;
    for (int p = 0; p < g.mainCount(); ++p) n += isEven(row[p]);
    return n;
}

int lowCount(const CurrentGame& g, const RowValues& row) {
    int n = 0;
    for (int p = 0; p < g.mainCount(); ++p) n += isLow(g, row[p]);
    return n;
}

bool RowPassesFilters(const CurrentGame& g, const RowFilters& f, const RowValues& row) {
    return f.evenClasses[evenCount(g, row)] && f.lowClasses[lowCount(g, row)];
}

}  // namespace zw
