#pragma once
// Text inside the program is UTF-8. These helpers move text between UTF-8 and the two byte
// code pages of the file formats (850 for the fixed-pitch screen text, 1252 otherwise), and
// count characters rather than bytes for the fixed-width formats.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zw {

std::size_t utf8Length(std::string_view s);
// Decodes UTF-8; invalid bytes come out as U+FFFD, one each.
std::u32string utf8Decode(std::string_view s);
std::string utf8Encode(std::u32string_view s);
std::string utf8Encode(char32_t c);
void utf8Append(std::string& out, char32_t c);

// UTF-16, as some spreadsheet programs save "Unicode text": the byte order by the byte-order
// mark, or without one by the zero bytes of plain ASCII text. `start` is where the text begins
// (after the mark).
enum class Utf16Order { None, Little, Big };
Utf16Order utf16Order(std::string_view bytes, std::size_t& start);
// The code units as UTF-8, surrogate pairs joined (a lone one is kept as it is); a last odd
// byte is left out, for the caller to refuse.
std::string utf16ToUtf8(std::string_view bytes, Utf16Order order);
// The first n characters (all when shorter).
std::string utf8Left(std::string_view s, std::size_t n);
// Pads with blanks or cuts to exactly n characters.
std::string utf8Fit(std::string_view s, std::size_t n);
// Right-aligned in at least n characters (blanks in front; never cut).
std::string utf8Right(std::string_view s, std::size_t n);

std::string cp850ToUtf8(std::string_view bytes);
std::string cp1252ToUtf8(std::string_view bytes);
// Characters without a byte in the code page become '?'.
std::string utf8ToCp850(std::string_view s);
std::string utf8ToCp1252(std::string_view s);

// Only A-Z and a-z change, whatever the locale: for names and keys of files and addresses.
std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);

// A count with its noun in the right number: "1 Reihe", "3 Reihen".
inline std::string countOf(long long n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A decimal as a German reader expects it in a sentence: formatFixed with a comma.
std::string germanDecimal(double value, int decimals);

// "5 053": the digits of a whole number in groups of three, a blank between them.
std::string groupDigits(long long n);

// Numbers in files, reports and forms, the same in every locale: the C library's printf and
// strtod follow LC_NUMERIC, which a German desktop sets to the decimal comma.
// As "%*.*f" in the C locale: `decimals` digits after a point, rounded to the nearest (the
// exact binary value decides), right-aligned in at least `width` characters.
std::string formatFixed(double value, int decimals, int width = 0);
// The whole text (no blanks) as a decimal number with a point and an optional sign, as in
// "-0.6", "+1.25", "6.5e2"; nullopt for anything else (a comma, "inf", hexadecimal),
// an overflow or a value that is not finite.
std::optional<double> parseDecimal(std::string_view s);
// The whole text (no blanks) as an integer in decimal digits, with an optional '-'.
std::optional<std::int64_t> parseInteger(std::string_view s);

// Text from outside (a file, a setting), made safe for a message: control characters and bytes
// that are no UTF-8 as \xNN, cut after maxChars characters with "…".
std::string printableText(const std::string& s, std::size_t maxChars);

// What a text viewer shows of a file, so that it stays responsive: the file's bytes (UTF-8, or
// Windows-1252 when they are not valid UTF-8) as UTF-8, at most kViewerBytes of them, lines
// longer than kViewerLineChars characters cut with a visible mark, and a closing note when the
// file is longer. `head` is the start of the file, `fileSize` its full length.
inline constexpr std::size_t kViewerBytes = 1 << 20;
inline constexpr std::size_t kViewerLineChars = 4000;
inline constexpr const char* kViewerLineCut = " … [Zeile gekürzt]";
std::string viewerText(std::string_view head, std::size_t fileSize, bool* cut = nullptr);

}  // namespace zw
