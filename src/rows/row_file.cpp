/*
 * Converts the row store to and from a binary file image and builds the load and save commands on
 * top. A save passes from the dialog through the encoder to an atomic write. A load passes from
 * the dialog through a size-limited read to the decoder, and rows with values out of range are
 * then reported but kept. Encoder and decoder must agree on the layout byte for byte, so a change
 * to one needs the same change in the other. Both commands mark the store as saved only once they
 * have succeeded.
 */
#include "rows/row_file.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"
#include "present/ask_box.h"

namespace zw {

std::string rowFileExtension(const CurrentGame& g) {
    if (g.isSwiss) return ".RHS";
    if (g.isFiveNumberGame) return ".RHE";
    return ".RHN";
}

std::string rowFileFilter(const CurrentGame& g) {
    // Both spellings: the program writes upper-case extensions, other tools lower-case ones,
    // and the dialogs of some desktops compare case-sensitively.
    const std::string upper = rowFileExtension(g).substr(1);
    std::string lower = upper;
    // Plain letter arithmetic is enough here: the dot is cut off above, which leaves only letters
    // from A to Z.
    for (char& c : lower) c = char(c - 'A' + 'a');
    return upper + "-Dateien (*." + lower + " *." + upper + ")";
}

std::string encodeRowFile(const CurrentGame& g, const RowStore& s) {
    const int n = std::clamp(s.rowCount, 0, RowStore::maxRows);
    const int columns = rowColumns(g);
    std::string out;
    // Two count bytes, a block of n + 1 bytes per column and room for the Superzahl byte: 3 rows
    // in 6 columns take 2 + 6 * 4 + 1 = 27.
    out.reserve(2 + std::size_t(columns) * (n + 1) + 1);
    out += char(n & 0xFF);
    out += char((n >> 8) & 0xFF);
    for (int p = 0; p < columns; ++p) {
        const auto& col = s.columns[p];
        out.append(reinterpret_cast<const char*>(col.data()), std::size_t(n));
        out += '\0';
    }
    if (g.isGermanLotto) out += char(std::uint8_t(s.rowsSuperzahl));
    return out;
}

RowFileResult decodeRowFile(const CurrentGame& g, std::string_view bytes, RowStore& s) {
    // Cleared before the first check, so that no early return below can leave rows of the previous
    // content behind.
    s.clearAll();
    s.rowsSuperzahl = 0;
    RowFileResult r;
    if (bytes.size() < 2) {
        r.status = RowFileStatus::TooShort;
        return r;
    }
    const auto lo = std::uint8_t(bytes[0]), hi = std::uint8_t(bytes[1]);
    // The count is signed: the bytes 2C 01 give 0x012C = 300, while FF FF gives -1 and is refused
    // below instead of passing as 65535.
    r.announced = std::int16_t(std::uint16_t(lo | hi << 8));
    if (r.announced < 0 || r.announced > RowStore::maxRows) {
        r.status = RowFileStatus::BadCount;
        return r;
    }
    const int n = r.announced;
    const int columns = rowColumns(g);
    const std::size_t block = std::size_t(n) + 1;
    // With n = 2 and 6 columns a block has 3 bytes and need is 2 + 6 * 3 = 20, so a Superzahl byte
    // stands at index 20. Only a shorter file is refused; surplus bytes at the end are ignored.
    const std::size_t need = 2 + std::size_t(columns) * block;
    if (bytes.size() < need) {
        r.status = RowFileStatus::TooShort;
        return r;
    }
    for (int p = 0; p < columns; ++p) {
        const char* from = bytes.data() + 2 + std::size_t(p) * block;
        // The element after the last row is copied too, so a column needs room for maxRows + 1
        // bytes when the count is at its maximum.
        std::copy(from, from + block, reinterpret_cast<char*>(s.columns[p].data()));
    }
    // A file that ends right after its last block is valid as well; the Superzahl then keeps the 0
    // set at the start.
    if (g.isGermanLotto && bytes.size() > need) {
        const int sz = std::uint8_t(bytes[need]);
        s.rowsSuperzahl = sz <= 9 ? sz : 0;  // a damaged byte is no Superzahl
    }
    s.rowCount = n;
    return r;
}

int rowsOutOfRange(const CurrentGame& g, const RowStore& s) {
    const int columns = rowColumns(g), m = g.mainCount();
    int bad = 0;
    for (int r = 1; r <= std::clamp(s.rowCount, 0, RowStore::maxRows); ++r) {
        for (int p = 0; p < columns; ++p) {
            const int v = s.value(r, p);
            // Positions after the main numbers have their own upper limit, 6 in SwissLotto and 12
            // otherwise. An empty position holds 0 and fails the lower limit. The first bad value
            // ends the row, so a row with several of them counts once.
            const int top = p < m ? g.highestNumber : g.isSwiss ? 6 : 12;
            if (v < 1 || v > top) {
                ++bad;
                break;
            }
        }
    }
    return bad;
}

std::string rowFileMessage(const RowFileResult& r) {
    switch (r.status) {
        case RowFileStatus::Ok:
            return "";
        case RowFileStatus::TooShort:
            return kWrongFormat;
        case RowFileStatus::BadCount:
            // BadCount has two causes, and the sign of the announced count tells which text fits.
            if (r.announced < 0)
                return std::string(kWrongFormat) + "\nDie Datei gibt eine negative Reihenanzahl (" +
                       std::to_string(r.announced) + ") an.";
            return std::string(kWrongFormat) + "\nDie Datei gibt " + std::to_string(r.announced) +
                   " Reihen an; es können höchstens 32000 Reihen geladen werden.";
    }
    return kWrongFormat;
}

std::string rowDialogPath(const std::string& name) {
    return joinPath(currentDirectory(), name);
}

std::optional<std::string> chooseRowFile(RowContext& ctx, bool save) {
    Platform& p = ctx.platform();
    const std::string filter = rowFileFilter(ctx.game);
    const std::string start = rowDialogPath(ctx.rowFileName);
    const auto chosen = save ? p.saveFileDialog("Reihen speichern", filter, start)
                             : p.openFileDialog("Reihen laden", filter, start);
    if (!chosen || chosen->empty()) return std::nullopt;
    std::string name = *chosen;
    const std::string ext = rowFileExtension(ctx.game);
    // The comparison ignores case, so "a.rhn" stays as it is, while "a.txt" becomes "a.txt.RHN".
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    if (name.size() < 4 || toUpperAscii(name.substr(name.size() - 4)) != ext) name += ext;
    // Remembered before the question about replacing a file, so the next dialog offers this name
    // even if the player declines.
    ctx.rowFileName = name;
    // Both names are passed on because the appended extension can make the target a different file
    // from the one picked in the dialog.
    if (save && !mayReplaceFile(ctx.ui, *chosen, name)) return std::nullopt;
    return name;
}

// A false result does not tell whether the old rows survive: a cancelled dialog or a missing file
// leaves them alone, but an unreadable or refused file leaves the store empty.
bool loadRows(RowContext& ctx) {
    const auto name = chooseRowFile(ctx, false);
    if (!name || !fileExists(*name)) return false;
    // Never more than the largest valid file (and its Superzahl byte) is read.
    const std::size_t largest = 2 + 7 * std::size_t(RowStore::maxRows + 1) + 1;
    const auto bytes = readFile(*name, largest);
    if (!bytes) {
        ctx.rows.clearAll();
        ctx.rows.rowsSuperzahl = 0;
        ctx.platform().messageBox("Die Datei „" + *name + "“ kann nicht gelesen werden!");
        return false;
    }
    const RowFileResult r = decodeRowFile(ctx.game, *bytes, ctx.rows);
    if (r.status != RowFileStatus::Ok) {
        ctx.platform().messageBox(rowFileMessage(r));
        return false;
    }
    // Loaded as stored, but the user hears once that something is wrong with the file.
    if (const int bad = rowsOutOfRange(ctx.game, ctx.rows); bad > 0)
        ctx.platform().messageBox(
            (bad == 1 ? std::string("1 Reihe") : std::to_string(bad) + " Reihen") + " der Datei „" +
            *name + "“ " + (bad == 1 ? "enthält" : "enthalten") +
            " leere Stellen oder Werte außerhalb des Zahlenbereichs des Spiels (1 bis " +
            std::to_string(ctx.game.highestNumber) +
            ").\nDie Reihen werden wie gespeichert geladen.");
    // The Superzahl's copy in the first row, as the row editor keeps it: so that looking at
    // the rows just loaded does not count as a change to save.
    if (ctx.game.isGermanLotto && ctx.rows.rowCount > 0) {
        ctx.rows.rowsSuperzahl = std::clamp(ctx.rows.rowsSuperzahl, 0, 9);
        // Index 6 lies behind the six columns that a German Lotto file fills (0 to 5), so no
        // loaded number is overwritten.
        ctx.rows.columns[6][0] = std::uint8_t(ctx.rows.rowsSuperzahl);
    }
    ctx.rows.markSaved();
    return true;
}

bool saveRows(RowContext& ctx) {
    const auto name = chooseRowFile(ctx, true);
    // The name cannot be empty here, since it ends in the extension, so front() is valid. A name
    // that starts with a dot, such as a bare ".RHN", ends the command without a message.
    if (!name || name->front() == '.') return false;
    if (const Status written = writeFileAtomic(*name, encodeRowFile(ctx.game, ctx.rows));
        !written) {
        ctx.platform().messageBox("Die Datei „" + *name + "“ konnte nicht geschrieben werden!\n" +
                                  written.why() + "\nDie Reihen sind nicht gesichert.");
        return false;
    }
    // Reached only after a successful write; after a failed one the rows keep their unsaved state.
    ctx.rows.markSaved();
    return true;
}

}  // namespace zw
