/*
 * Converts text between UTF-8, UTF-16 and two one-byte code pages, and writes and reads numbers
 * independently of the locale. utf8Decode turns bytes into code points and utf8Append writes code
 * points back as bytes; cutting, padding and the code-page output are built on this pair. Both
 * code pages share one loop for each direction and differ only in the table passed in. viewerText
 * combines decoding, the code-page fallback and cutting for a whole file. No state is kept between
 * calls, so order does not matter.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zw {

#include "platform/codepage_tables.inc"

// The lead byte's top bits give the number of continuation bytes and its low bits start the code
// point; each continuation byte adds six bits. E2 82 AC gives 0x02, then 0x82, then 0x20AC, the
// euro sign.
std::u32string utf8Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checked before the continuation bytes are read, so a sequence broken off by the end of
        // the text is never read past it.
        bool ok = i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped; the bytes after it are judged afresh, so a valid
            // character behind a broken sequence survives. E2 82 at the end of the text gives two
            // U+FFFD.
            ++i;
            continue;
        }
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string utf8Encode(char32_t c) {
    std::string out;
    utf8Append(out, c);
    return out;
}

void utf8Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A mark wins over the guess. Without one, the first two units must both look like ASCII: 41 00 42
// 00 is Little, 00 41 00 42 is Big. Unmarked text under four bytes is None, and `start` stays 0.
Utf16Order utf16Order(std::string_view bytes, std::size_t& start) {
    start = 0;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return start = 2, Utf16Order::Little;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return start = 2, Utf16Order::Big;
    if (bytes.size() >= 4 && bytes[0] != 0 && bytes[1] == 0 && bytes[2] != 0 && bytes[3] == 0)
        return Utf16Order::Little;
    if (bytes.size() >= 4 && bytes[0] == 0 && bytes[1] != 0 && bytes[2] == 0 && bytes[3] != 0)
        return Utf16Order::Big;
    return Utf16Order::None;
}

// Expects the bytes from `start` of utf16Order on; a mark left in front would come out as the
// character U+FEFF. An order other than Little is read as Big.
std::string utf16ToUtf8(std::string_view bytes, Utf16Order order) {
    std::string text;
    text.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t k) {
        const auto a = static_cast<unsigned char>(bytes[k]);
        const auto b = static_cast<unsigned char>(bytes[k + 1]);
        return char32_t(order == Utf16Order::Little ? a | (b << 8) : (a << 8) | b);
    };
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
        char32_t cp = unit(k);
        // k + 3 must be inside too, since the second unit takes two more bytes. D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra k += 2 then keeps the second half
        // from being written again.
        if (cp >= 0xD800 && cp < 0xDC00 && k + 3 < bytes.size()) {
            const char32_t lo = unit(k + 2);
            if (lo >= 0xDC00 && lo < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                k += 2;
            }
        }
        utf8Append(text, cp);
    }
    return text;
}

std::string utf8Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) utf8Append(out, c);
    return out;
}

// Counts the bytes that are not continuation bytes (10xxxxxx). This equals the number of code
// points utf8Decode yields only when the text is valid: a stray continuation byte counts nothing
// here but is one U+FFFD there.
std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Left(std::string_view s, std::size_t n) {
    std::u32string u = utf8Decode(s);
    if (u.size() > n) u.resize(n);
    return utf8Encode(u);
}

std::string utf8Right(std::string_view s, std::size_t n) {
    const std::size_t len = utf8Length(s);
    // The comparison comes first because n - len is unsigned and would wrap to a huge count for a
    // longer text.
    return len >= n ? std::string(s) : std::string(n - len, ' ') + std::string(s);
}

// Works on code points, so a cut never splits a multi-byte character; resize does both the cutting
// and the padding.
std::string utf8Fit(std::string_view s, std::size_t n) {
    std::u32string u = utf8Decode(s);
    u.resize(n, U' ');
    return utf8Encode(u);
}

// `high` must have 128 entries, for the bytes 0x80 to 0xFF in order; lower bytes are ASCII and
// pass unchanged.
static std::string fromCodePage(std::string_view bytes, const char32_t* high) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes)
        out += b < 0x80 ? std::string(1, char(b)) : utf8Encode(high[b - 0x80]);
    return out;
}

static std::string toCodePage(std::string_view s, const char32_t* high) {
    std::string out;
    for (char32_t c : utf8Decode(s)) {
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        char found = '?';
        // Searches the table backwards, from code point to byte; if a code point is listed twice,
        // the lower byte wins.
        for (int i = 0; i < 128; ++i)
            if (high[i] == c) {
                found = char(0x80 + i);
                break;
            }
        out += found;
    }
    return out;
}

std::string cp850ToUtf8(std::string_view b) {
    return fromCodePage(b, kCp850High);
}
std::string cp1252ToUtf8(std::string_view b) {
    return fromCodePage(b, kCp1252High);
}
std::string utf8ToCp850(std::string_view s) {
    return toCodePage(s, kCp850High);
}
std::string utf8ToCp1252(std::string_view s) {
    return toCodePage(s, kCp1252High);
}

// Works bytewise on UTF-8, since the bytes of multi-byte characters are all 0x80 or above and
// never fall between 'a' and 'z'.
std::string toUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return out;
}

std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
}

std::string viewerText(std::string_view head, std::size_t fileSize, bool* cut) {
    bool shortened = fileSize > kViewerBytes || head.size() > kViewerBytes;
    std::string_view bytes = head.substr(0, kViewerBytes);
    // Not inside a UTF-8 sequence at the cut.
    if (head.size() > bytes.size()) {
        // head[n] is the first byte left out; while it is a continuation byte, its character began
        // before the cut, so n moves back to the lead byte. Three steps suffice for the longest
        // sequence, four bytes.
        std::size_t n = bytes.size(), back = 0;
        while (n > 0 && back < 3 && (std::uint8_t(head[n]) & 0xC0) == 0x80) --n, ++back;
        bytes = bytes.substr(0, n);
    }
    std::string text(bytes);
    // Decoding and encoding again gives the same bytes only for valid UTF-8, as a damaged byte
    // turns into the three bytes of U+FFFD. One difference makes the whole text Windows-1252.
    if (utf8Encode(utf8Decode(text)) != text) text = cp1252ToUtf8(bytes);
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        const std::string_view line(text.data() + pos, end - pos);
        if (utf8Length(line) > kViewerLineChars) {
            out += utf8Left(line, kViewerLineChars);
            out += kViewerLineCut;
            shortened = true;
        } else {
            out += line;
        }
        if (!last) out += '\n';
        pos = end + 1;
    }
    if (fileSize > kViewerBytes || head.size() > kViewerBytes) {
        if (!out.empty() && out.back() != '\n') out += '\n';
        out += "… [Die Datei ist länger als 1 MB; gezeigt wird nur ihr Anfang.]\n";
    }
    if (cut) *cut = shortened;
    return out;
}

std::string printableText(const std::string& s, std::size_t maxChars) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    std::size_t chars = 0, i = 0;
    while (i < s.size()) {
        // Tested only while bytes remain, so a text of exactly maxChars characters gets no "…". An
        // escaped byte counts as one character although it prints as four.
        if (chars == maxChars) return out + "…";
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
        bool valid = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; valid && k < len; ++k)
            valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        // An invalid lead byte is escaped alone and the next byte is examined on its own, so valid
        // text behind it stays readable.
        if (!valid || c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        } else {
            out.append(s, i, len);
            i += len;
        }
        ++chars;
    }
    return out;
}

std::string germanDecimal(double value, int decimals) {
    std::string s = formatFixed(value, decimals);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

std::string groupDigits(long long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits still to come are a multiple of three: "5053" has three
        // left at i = 1, giving "5 053". The sign is already in `out` and does not shift the
        // groups.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string formatFixed(double value, int decimals, int width) {
    // Room for the widest double written in full (309 digits) with its sign and fraction.
    char buf[400];
    // Sign, 309 digits, point and 60 decimals make 371 characters, within the 400 of buf. Negative
    // `decimals` count as 0.
    const int precision = std::clamp(decimals, 0, 60);
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    std::string out(buf, r.ec == std::errc() ? r.ptr : buf);
    if (int(out.size()) < width) out.insert(0, std::size_t(width) - out.size(), ' ');
    return out;
}

std::optional<double> parseDecimal(std::string_view s) {
    // from_chars accepts no leading '+', so one is taken off here; a second is refused below.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);  // as typed: "+0.6"
    if (s.empty() || s.front() == '+') return std::nullopt;
    // from_chars reads "inf", "nan" and hexadecimal floats too: a number here is digits.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The character filter lets "1-2" through, but from_chars stops at the '-'; comparing r.ptr
    // with the end refuses such partly read texts.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<std::int64_t> parseInteger(std::string_view s) {
    std::int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12a" fails on r.ptr, a number beyond 64 bits on r.ec. Unlike parseDecimal, a leading '+' is
    // refused.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace zw
