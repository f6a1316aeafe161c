/*
 * Turns stored draws into text for the list window, the printer and the export file. Each form
 * starts with the date worked out from the draw number, adds the main numbers in fixed columns and
 * ends with the extra values in the game's own notation. Print and export share one builder, and
 * the export text joins its lines under a heading.
 */
#include "draws/draw_lines.h"

#include "draws/calendar.h"

namespace zw {

std::string fieldW(int value, int width) {
    std::string s = std::to_string(value);
    // The test also guards the unsigned subtraction, which would wrap for a number longer than
    // width. A 7 in width 4 gets three blanks in front.
    if (int(s.size()) < width) s.insert(0, std::size_t(width) - s.size(), ' ');
    return s;
}

namespace {

// The SwissLotto draws, both ends included, that carry an eighth value.
constexpr int kSwissPlusFirst = 2685, kSwissPlusLast = 3073;
// An unknown draw stands in the lines where its first number would.
constexpr std::size_t kUnknownGap = 3;

// Byte 6, with the stored Superzahl 10 shown as 0.
int extraValue(const DrawTable& t, const CurrentGame& g, int n) {
    const int z = t.drawValue(n, 6);
    return g.isGermanLotto && n >= g.superzahlFromDraw && z == 10 ? 0 : z;
}

bool swissPlus(const CurrentGame& g, int n) {
    return g.isSwiss && n >= kSwissPlusFirst && n <= kSwissPlusLast;
}

std::string mains(const DrawTable& t, const CurrentGame& g, int n, int width) {
    std::string s;
    for (int i = 0; i < g.mainCount(); ++i) s += fieldW(t.drawValue(n, i), width);
    return s;
}

}  // namespace

std::string drawScreenLine(const DrawTable& t, const CurrentGame& g, int n) {
    if (n <= 0) return std::string(50, ' ');
    std::string s = drawDate(g.id, n).longDate() + ":";
    // At least as wide as the numbers of a known draw with values of up to two digits: 24 + 6 = 30
    // for German Lotto, 32 for EuroJackpot, 24 + 9 + 3 = 36 for SwissLotto.
    const std::size_t blank = g.isSwiss ? 36 : 33;
    if (t.isUnknown(n)) {
        std::string u = std::string(kUnknownGap, ' ') + kUnknownDraw;
        return s + u + std::string(blank - u.size(), ' ');
    }
    // A first number of 0 leaves the whole draw blank after its date, without the word for unknown
    // draws.
    if (t.drawValue(n, 0) == 0) return s + std::string(blank, ' ');
    s += mains(t, g, n, 4);
    const int z6 = t.drawValue(n, 6);
    // Needs its own branch: extraValue() would return 0 here, and the last branch shows a 0 as
    // blanks.
    if (g.isGermanLotto && n >= g.superzahlFromDraw && z6 == 10) {
        s += "  ( 0)";
    } else if (g.isEuroJackpot) {
        s += " ";
        for (int i = 5; i <= 6; ++i) s += " E" + fieldW(t.drawValue(n, i), 2) + " ";
        s += " ";
    } else if (g.isEuroMillionen) {
        s += " ";
        for (int i = 5; i <= 6; ++i) s += " *" + fieldW(t.drawValue(n, i), 2) + " ";
    } else {
        const int z = extraValue(t, g, n);
        // Blanks take the place of an unknown extra value, so no empty brackets appear in the
        // list.
        s += z != 0 ? "  (" + fieldW(z, 2) + ")" : std::string(g.isSwiss ? 9 : 6, ' ');
    }
    if (g.isSwiss) s += swissPlus(g, n) ? " +" + std::to_string(t.drawValue(n, 7)) : "   ";
    return s;
}

namespace {

// The printed and the exported line differ only in the date's end and the extra numbers' spacing.
std::string recordLine(const DrawTable& t, const CurrentGame& g, int n, bool print) {
    const DrawDate d = drawDate(g.id, n);
    std::string s = "Ziehung" + fieldW(n, 5) + " vom " + d.longDate() +
                    (print && !d.suffix.empty() ? d.suffix : ":");
    // One blank less than the gap in the window list, since the numbers here are 3 wide instead of
    // 4.
    if (t.isUnknown(n)) return s + std::string(kUnknownGap - 1, ' ') + kUnknownDraw;
    s += mains(t, g, n, 3);
    if (g.isEuroJackpot) {
        // Width 1 adds no padding, so 7 gives E7 and 12 gives E12, and the line length varies with
        // the value.
        for (int i = 5; i <= 6; ++i) s += (print ? "  E" : " E") + fieldW(t.drawValue(n, i), 1);
    } else if (g.isEuroMillionen) {
        for (int i = 5; i <= 6; ++i) s += "  *" + fieldW(t.drawValue(n, i), 2);
    } else {
        // A stored 0 is a value nobody knows: blank, never "( 0)" (the Superzahl 0 is 10).
        const int z = extraValue(t, g, n);
        s += " (" + (t.drawValue(n, 6) == 0 ? std::string("  ") : fieldW(z, 2)) +
             (print ? ")   " : ")  ");
        if (swissPlus(g, n)) s += "+" + std::to_string(t.drawValue(n, 7));
    }
    return s;
}

}  // namespace

std::string drawPrintLine(const DrawTable& t, const CurrentGame& g, int n) {
    return recordLine(t, g, n, true);
}

std::string drawExportLine(const DrawTable& t, const CurrentGame& g, int n) {
    return recordLine(t, g, n, false);
}

// True for the odd draws 1 to 1513: draw 1513 is followed by 1514 on its line, and from 1515 on
// each draw has its own.
bool exportJoinsNext(const CurrentGame& g, int n) {
    // The A and B draws of one Wednesday share a line; the later single draws do not.
    return g.id == GameId::LottoWednesday && n % 2 == 1 && n < 1515;
}

std::string drawPrintHeading(GameId id) {
    // Indexed by gameIndex(), so the order must follow the games. A new game needs an entry here
    // and in the export headings; a missing one would be a null pointer.
    static const char* headings[kGameCount] = {
        "ALLE ZIEHUNGEN DES LOTTO AM SAMSTAG:",
        "ALLE ZIEHUNGEN DES LOTTO AM MITTWOCH:",
        "ALLE AUSSPIELUNGEN DER AUSWAHLWETTE 6 AUS 45:",
        "ALLE ZIEHUNGEN DES ÖSTERREICHLOTTO 6 AUS 45",
        "ALLE ZIEHUNGEN DES LOTTO AM SAMSTAG & MITTWOCH:",
        "ALLE ZIEHUNGEN DES SWISSLOTTO 6 AUS 42",
        "ALLE ZIEHUNGEN DER EUROMILLIONEN 5 aus 50:",
        "ALLE ZIEHUNGEN DES EUROJACKPOTS 5 aus 50:",
    };
    return headings[std::size_t(gameIndex(id))];
}

std::string drawExportHeading(GameId id) {
    static const char* headings[kGameCount] = {
        "ALLE ZIEHUNGEN DES LOTTO AM SAMSTAG:",
        "ALLE ZIEHUNGEN DES LOTTO AM MITTWOCH:",
        "ALLE AUSSPIELUNGEN DER AUSWAHLWETTE 6 AUS 45:",
        "ALLE ZIEHUNGEN DES ÖSTERREICHLOTTO 6 AUS 45:",
        "ALLE ZIEHUNGEN DES LOTTO AM SAMSTAG UND MITTWOCH:",
        "ALLE ZIEHUNGEN DES SWISSLOTTO 6 AUS 42:",
        "ALLE ZIEHUNGEN DER EUROMILLIONEN 5 AUS 50:",
        "ALLE ZIEHUNGEN DES EUROJACKPOTS 5 AUS 50:",
    };
    return headings[std::size_t(gameIndex(id))];
}

std::string drawExportText(const DrawTable& t, const CurrentGame& g) {
    std::string out = drawExportHeading(g.id) + "\r\n";
    for (int n = 1; n <= t.drawCount; ++n) {
        out += drawExportLine(t, g, n);
        // The last draw gets a line end even if it is the first of a pair, so the file always
        // closes with CR LF.
        if (!exportJoinsNext(g, n) || n == t.drawCount) out += "\r\n";
    }
    return out;
}

}  // namespace zw
