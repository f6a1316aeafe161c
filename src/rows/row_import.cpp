/*
 * Reads rows from a text file of unknown encoding and layout into the row store. UTF-16 text is
 * first turned into UTF-8, then the text is cut into lines, and each line is decoded, scanned for
 * numbers and checked as a row. Valid rows are appended in file order; lines with digits but no
 * valid row are counted, and the first few are kept for a message. The command at the end adds the
 * dialog, the size limit and a viewer that shows the source while the caller works with the rows.
 */
#include "rows/row_import.h"

#include "platform/files.h"
#include "platform/text.h"
#include "rows/row_file.h"

namespace zw {

namespace {

// Only the ASCII digits count, because the scan computes a value as the distance from '0'; any
// other character separates numbers.
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The scan never looks at a character beyond this index (a number starting at 200 reads two).
constexpr std::size_t kScanLimit = 200;
constexpr std::size_t kLineChars = kScanLimit + 2;

// Strict on purpose of the choice in decodeLine: any malformed sequence makes the whole line count
// as Windows-1252.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = std::uint8_t(s[i]);
        int more = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // The lead bytes C0 and C1 are left out of this range because they could only encode
            // values below 0x80, which take a single byte.
            more = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // Index i + more is the last byte of the sequence; a sequence cut off by the end of the
        // text is invalid, and the loop below stays within the data.
        if (i + more >= s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto c = std::uint8_t(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        // Refuses values written with more bytes than they need, values above 0x10FFFF and
        // surrogates. For example, E0 80 80 gives 0, below 0x800, and ED A0 80 gives 0xD800.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += std::size_t(more) + 1;
    }
    return true;
}

// One line as characters: UTF-8 when it is valid UTF-8, otherwise Windows-1252. Only the
// characters the scan can reach are kept.
std::u32string decodeLine(std::string_view bytes) {
    // A UTF-8 character has at most 4 bytes, so 4 * 202 = 808 bytes are enough for the characters
    // kept. The validity check still gets the whole line, because this cut may fall inside a
    // character.
    const std::string_view head = bytes.substr(0, 4 * kLineChars);
    std::u32string line = validUtf8(bytes) ? utf8Decode(head) : utf8Decode(cp1252ToUtf8(head));
    if (line.size() > kLineChars) line.resize(kLineChars);
    return line;
}

// UTF-16 text (with its byte-order mark) as UTF-8; other text unchanged.
std::string fromUtf16(std::string_view bytes) {
    const bool le =
        bytes.size() >= 2 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xFE;
    const bool be =
        bytes.size() >= 2 && std::uint8_t(bytes[0]) == 0xFE && std::uint8_t(bytes[1]) == 0xFF;
    if (!le && !be) return std::string(bytes);
    std::u32string text;
    text.reserve(bytes.size() / 2);
    // Starts behind the byte-order mark and drops an odd last byte. In little-endian text the
    // bytes 31 00 give 0x0031, the digit 1.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = std::uint8_t(bytes[i]), b = std::uint8_t(bytes[i + 1]);
        const char32_t unit = le ? char32_t(a | b << 8) : char32_t(a << 8 | b);
        // Surrogates carry no digits; any character that is no digit does for the scan.
        text += (unit >= 0xD800 && unit <= 0xDFFF) ? U'?' : unit;
    }
    // Back to UTF-8, so that the search for line ends and decodeLine work the same way for every
    // source.
    return utf8Encode(text);
}

}  // namespace

// Takes the numbers of a line from left to right, whatever stands between them. Positions for
// which the line has no number stay 0, and the caller decides with isValidImportRow whether the
// result is a row.
RowValues scanImportLine(const CurrentGame& g, std::u32string_view line) {
    RowValues v{};
    const int columns = rowColumns(g);
    const std::size_t len = line.size();
    std::size_t p = 0;
    int c = 0;
    for (;;) {
        while (p < len && p <= kScanLimit && !isDigit(line[p])) ++p;
        if (p >= len || p > kScanLimit) break;
        int value = int(line[p] - U'0');
        // A number takes at most two digits, and the rest of a longer run of digits is skipped
        // below. With six columns, "05.03.2024 1 2 3" therefore gives 5, 3, 20, 1, 2, 3.
        if (p + 1 < len && isDigit(line[p + 1])) value = value * 10 + int(line[p + 1] - U'0');
        v[c++] = std::uint8_t(value);
        // Further numbers on the line are ignored, and c never runs past the columns of the game.
        if (c == columns) break;
        while (p < len && isDigit(line[p])) ++p;
        if (p >= len) break;
    }
    normaliseRow(g, v);
    return v;
}

RowImportResult importRowsFromText(const CurrentGame& g, std::string_view bytes, RowStore& s) {
    clearRows(s);
    RowImportResult result;
    const std::string text = fromUtf16(bytes);
    std::string_view rest = text;
    int lineNumber = 0;
    while (!rest.empty()) {
        // Blank and skipped lines count too, so the number in the message is the line's position
        // in the file.
        ++lineNumber;
        // Lines end in CR LF, LF or a lone CR.
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos)
            rest = {};
        else
            rest.remove_prefix(
                end +
                (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? 2 : 1));
        const RowValues v = scanImportLine(g, decodeLine(line));
        if (!isValidImportRow(g, v)) {
            // Headings and blank lines without a digit are passed over silently; only a line that
            // might have been meant as a row is reported.
            if (line.find_first_of("0123456789") != std::string_view::npos) {
                // Counts every such line but keeps the text of the first five, so the message
                // stays short for a file full of them.
                if (++result.skipped <= 5)
                    result.firstSkipped.push_back(
                        {lineNumber, printableText(std::string(line), 60)});
            }
            continue;
        }
        // Tested after the validity check, so a file with exactly maxRows valid rows, followed
        // only by blank lines or text, is not reported as truncated.
        if (s.rowCount == RowStore::maxRows) {
            result.truncated = true;
            break;
        }
        putRow(s, ++s.rowCount, v);
    }
    result.rows = s.rowCount;
    return result;
}

std::string skippedLinesText(const RowImportResult& r) {
    if (r.skipped == 0) return {};
    std::string t = r.skipped == 1 ? "1 Zeile mit Zahlen enthält keine gültige Reihe und wurde "
                                     "übersprungen:"
                                   : std::to_string(r.skipped) +
                                         " Zeilen mit Zahlen enthalten keine gültige Reihe und "
                                         "wurden übersprungen" +
                                         (r.skipped > 5 ? " (die ersten fünf):" : ":");
    for (const auto& [line, text] : r.firstSkipped)
        t += "\nZeile " + std::to_string(line) + ": „" + text + "“";
    return t;
}

// Returns the number of rows imported, 0 also after a cancel or an error. A cancelled dialog or a
// missing file leaves the old rows alone; after that point they are gone, even if reading fails.
int importRows(RowContext& ctx, const std::function<void()>& withRows) {
    Platform& p = ctx.platform();
    const auto chosen = p.openFileDialog(
        "Reihen importieren:", "TXT- und CSV-Dateien (*.txt *.csv *.TXT *.CSV)", rowDialogPath(""));
    if (!chosen || chosen->empty()) return 0;
    std::string name = *chosen;
    const std::string tail = name.size() >= 4 ? toUpperAscii(name.substr(name.size() - 4)) : "";
    if (tail != ".TXT" && tail != ".CSV") name += ".TXT";
    if (!fileExists(name)) return 0;

    // The source stays in view beside the imported rows until the rows are dealt with.
    const auto viewer = p.showTextFile(name);
    p.sleep(100);

    clearRows(ctx.rows);
    const std::int64_t size = fileSize(name);
    std::optional<std::string> bytes;
    // The size is checked before reading, so an oversized file is never loaded. A negative size
    // must be ruled out before the cast, which would make it huge; it leaves bytes empty and ends
    // in the message for an unreadable file.
    if (size >= 0 && std::uint64_t(size) <= kMaxImportBytes) bytes = readFile(name).toOptional();
    RowImportResult r;
    if (size > std::int64_t(kMaxImportBytes)) {
        p.messageBox("Die Datei „" + name + "“ ist zu groß für den Import (mehr als 64 MB)!");
    } else if (!bytes) {
        p.messageBox("Die Datei „" + name + "“ kann nicht gelesen werden!");
    } else {
        r = importRowsFromText(ctx.game, *bytes, ctx.rows);
        if (r.rows == 0) p.messageBox(kNoValidRows);
        if (r.truncated) p.messageBox(kTooManyImported);
        if (r.rows > 0 && r.skipped > 0) p.messageBox(skippedLinesText(r));
        if (r.rows > 0) ctx.rows.markSaved();  // they are in the file they came from
        // Runs after markSaved, so that changes made in the callback come after the saved state,
        // and before the viewer is closed.
        if (r.rows > 0 && withRows) withRows();
    }
    // The error branches come through here as well, so the viewer does not stay open after a
    // failed import.
    if (viewer) p.endProcess(*viewer);
    return r.rows;
}

}  // namespace zw
