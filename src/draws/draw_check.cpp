/*
 * Scans a loaded draw table for values too high for the game and words a note about them for the
 * user. The note builder runs the scan, and the scan puts each stored value through the range
 * test. The draws are read only, so damaged values stay as they are.
 */
#include "draws/draw_check.h"

#include "draws/calendar.h"
#include "platform/text.h"

namespace zw {

// Tests just the upper bound. i counts from 0: the main numbers come first, then the extra values.
bool drawValueInRange(const CurrentGame& g, int n, int i, int v) {
    const int m = g.mainCount();
    if (v == 0) return true;  // a value nobody knows, or a whole unknown draw
    // SwissLotto drew 6 of 45 in its early years.
    if (i < m) return v <= (g.isSwiss ? 45 : g.highestNumber);
    if (g.isFiveNumberGame) return v <= 12;  // stars, Euro numbers
    // The limit of byte 6 depends on the draw number: for SwissLotto a 7 is out of range in draw
    // 3074 but allowed in draw 3073.
    if (i == 6) {
        if (g.isGermanLotto && g.superzahlFromDraw > 0 && n >= g.superzahlFromDraw)
            return v <= 10;                         // Superzahl, 0 stored as 10
        if (g.isSwiss && n >= 3074) return v <= 6;  // Glückszahl
        return v <= (g.isSwiss ? 45 : g.highestNumber);
    }
    return v <= 45;  // SwissLotto's second extra value
}

std::vector<int> drawsOutOfRange(const DrawTable& t, const CurrentGame& g) {
    std::vector<int> out;
    // The smaller size keeps the loop within both the stored record and the positions the game
    // has.
    const int size = std::min(t.recordSize, g.recordSize());
    for (int n = 1; n <= t.drawCount; ++n)
        for (int i = 0; i < size; ++i)
            if (!drawValueInRange(g, n, i, t.drawValue(n, i))) {
                // One bad value is enough; leaving the inner loop lists a draw once, so the size
                // of the result counts draws, not values.
                out.push_back(n);
                break;
            }
    return out;
}

std::string drawsOutOfRangeMessage(const DrawTable& t, const CurrentGame& g) {
    const std::vector<int> bad = drawsOutOfRange(t, g);
    if (bad.empty()) return "";
    const int first = bad.front();
    std::string text =
        "Die Ziehungsdatei " + t.fileName + " enthält Werte außerhalb des Zahlenbereichs";
    if (bad.size() == 1)
        text +=
            ": Ziehung " + std::to_string(first) + " vom " + drawDate(g.id, first).longDate() + ".";
    else
        text += " in " + countOf(long(bad.size()), "Ziehung", "Ziehungen") +
                ", zuerst in Ziehung " + std::to_string(first) + " vom " +
                drawDate(g.id, first).longDate() + ".";
    text +=
        "\nDie Ziehungen werden wie gespeichert gezeigt; prüfen Sie sie im Menü "
        "„Daten“ unter „nachtragen“.";
    return text;
}

}  // namespace zw
