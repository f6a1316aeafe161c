/*
 * Lays out rows as text for the editor, for a text file and for the printer, and runs the export
 * and print commands. The file text is built whole in memory and handed over in one write. The
 * store is only read here, so rows exported as text still count as unsaved.
 */
#include "rows/row_text.h"

#include "platform/files.h"
#include "present/ask_box.h"
#include "rows/row_file.h"

namespace zw {

std::string rowScreenLine(const CurrentGame& g, int r, const RowValues& v) {
    std::string s = fixedWidth(r, 6) + ".Reihe:";
    for (int p = 0; p < g.mainCount(); ++p) s += fixedWidth(v[p], 4);
    if (g.isFiveNumberGame) {
        const char* mark = g.isEuroJackpot ? "E" : "*";
        s +=
            std::string("  ") + mark + fixedWidth(v[5], 2) + " " + mark + fixedWidth(v[6], 2) + " ";
    } else if (g.isSwiss) {
        s += "  G" + fixedWidth(v[6], 1) + " ";
    }
    return s;
}

// Main numbers take three characters each, so 3, 11, 24 gives "  3 11 24". Extra numbers follow
// two blanks at their natural width and are not aligned from row to row.
std::string rowExportLine(const CurrentGame& g, const RowValues& v) {
    std::string s;
    for (int p = 0; p < g.mainCount(); ++p) s += fixedWidth(v[p], 3);
    if (g.isFiveNumberGame)
        s += "  " + std::to_string(v[5]) + "  " + std::to_string(v[6]);
    else if (g.isSwiss)
        s += "  " + std::to_string(v[6]);
    return s;
}

std::string rowsExportText(const CurrentGame& g, const RowStore& s) {
    std::string out;
    // 26 bytes hold a full line: five main numbers take 15, two two-digit extras with their blanks
    // 8 and the line end 2, together 25.
    out.reserve(std::size_t(s.rowCount) * 26);
    for (int r = 1; r <= s.rowCount; ++r) {
        out += rowExportLine(g, rowAt(s, r));
        out += "\r\n";
    }
    return out;
}

ReportText rowsReport(const CurrentGame& g, const RowStore& s) {
    ReportText t;
    t.lines.reserve(std::size_t(s.rowCount) + 1);
    for (int r = 1; r <= s.rowCount; ++r) {
        const RowValues v = rowAt(s, r);
        std::string line = fixedWidth(r, 5) + ". Reihe: ";
        for (int p = 0; p < g.mainCount(); ++p) line += fixedWidth(v[p], 3);
        if (g.isFiveNumberGame) {
            const char* mark = g.isEuroJackpot ? " E" : " *";
            line += mark + std::to_string(v[5]) + mark + std::to_string(v[6]);
        }
        t.add(std::move(line));
    }
    if (g.isGermanLotto)
        t.add(std::string(10, ' ') + "SuperZahl =" + fixedWidth(s.rowsSuperzahl, 2));
    return t;
}

bool rowsAsText(RowContext& ctx, const std::string& dialogTitle) {
    Platform& p = ctx.platform();
    const auto chosen =
        p.saveFileDialog(dialogTitle, "TXT-Dateien (*.txt *.TXT)", rowDialogPath("reihen.txt"));
    if (!chosen || chosen->empty()) return false;
    std::string name = *chosen;
    // A path ending in a separator has no file name: "a/" becomes "a/.txt", whose dot keeps the
    // step below from adding a second extension.
    if (name.back() == '\\' || name.back() == '/') name += ".txt";
    // The dialog's default extension, for a name typed without one.
    const std::size_t slash = name.find_last_of("/\\");
    // Only the part after the last separator is searched for a dot, so "v1.2/reihen" still becomes
    // "v1.2/reihen.txt".
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.find('.') == std::string::npos) name += ".txt";
    // The check gets the chosen name and the final one, which differ when an extension was added.
    // A refusal ends the command before anything is written.
    if (!mayReplaceFile(ctx.ui, *chosen, name)) return false;
    if (const Status written = writeFileAtomic(name, rowsExportText(ctx.game, ctx.rows));
        !written) {
        p.messageBox("Die Datei „" + name + "“ konnte nicht geschrieben werden!\n" + written.why());
        return false;
    }
    p.showTextFile(name);
    return true;
}

void printRows(RowContext& ctx) {
    PrintReportText(ctx.ui, rowsReport(ctx.game, ctx.rows));
}

}  // namespace zw
