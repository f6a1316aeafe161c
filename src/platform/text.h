#pragma once
// Text inside the program is UTF-8. These helpers move text between UTF-8 and the two byte
// code pages of the file formats (850 for the fixed-pitch screen text, 1252 otherwise), and
// count characters rather than bytes for the fixed-width formats.

#include <cstddef>
#include <string>
#include <string_view>

namespace zw {

std::size_t utf8Length(std::string_view s);
// Decodes UTF-8; invalid bytes come out as U+FFFD, one each.
std::u32string utf8Decode(std::string_view s);
std::string utf8Encode(std::u32string_view s);
std::string utf8Encode(char32_t c);
// The first n characters (all when shorter).
std::string utf8Left(std::string_view s, std::size_t n);
// Pads with blanks or cuts to exactly n characters.
std::string utf8Fit(std::string_view s, std::size_t n);

std::string cp850ToUtf8(std::string_view bytes);
std::string cp1252ToUtf8(std::string_view bytes);
// Characters without a byte in the code page become '?'.
std::string utf8ToCp850(std::string_view s);
std::string utf8ToCp1252(std::string_view s);

std::string toUpperAscii(std::string_view s);

}  // namespace zw
