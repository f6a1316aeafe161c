/*
 * Fetches the result page of one draw and picks the date and numbers out of its HTML by searching
 * for fixed markers. The page text is consumed from front to back: each extraction cuts off what
 * lies before its field, so the reads must follow the order of the page. The results land in the
 * entry buffer, where 0 stands for a number that was not found. Another function decides
 * beforehand whether a fetch makes sense on a given day.
 */
#include "draws/web_update.h"

#include <cctype>

#include "draws/calendar.h"
#include "draws/draw_lines.h"
#include "platform/files.h"

namespace zw {

// Shortens the text to start right after the marker and returns what stands before the next '<'.
// With a 3-character marker at index 10, q is 11, p is 14 and the text goes on from index 13. The
// field itself stays in the text, so the next call searches on from there. Without the marker, the
// text loses marker.size() - 1 characters and the field is whatever precedes the next '<'.
std::string ExtractField(std::string& text, const std::string& marker) {
    const std::size_t found = text.find(marker);
    const std::size_t q = found == std::string::npos ? 0 : found + 1;  // 1-based, 0 if absent
    const std::size_t p = q + marker.size();                           // 1-based
    text = p >= 1 && p - 1 < text.size() ? text.substr(p - 1) : std::string();
    const std::size_t lt = text.find('<');
    return lt == std::string::npos ? std::string() : text.substr(0, lt);
}

namespace {

// Cuts the text at the first `anchor`, `offset` characters further on.
void cutAt(std::string& text, const std::string& anchor, std::size_t offset) {
    // With offset 0 the cut falls one character into the anchor, so the same anchor is not found
    // again. If the anchor is absent, only the first offset characters go.
    const std::size_t found = text.find(anchor);
    const std::size_t q = found == std::string::npos ? 0 : found + 1;
    const std::size_t start = q + offset;  // 0-based index of 1-based position q + offset + 1
    text = start < text.size() ? text.substr(start) : std::string();
}

// The leading number of a field; an empty or non-numeric field, or one too large for a byte,
// gives 0.
std::uint8_t leadingNumber(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
    long v = 0;
    bool any = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i] - '0');
        any = true;
        // Tested after each digit, so "256" stops at the third one and a long run of digits cannot
        // overflow v.
        if (v > 255) return 0;
        ++i;
    }
    return any ? std::uint8_t(v) : 0;
}

std::string lastChars(const std::string& s, std::size_t n) {
    // A shorter string comes back whole and so cannot equal a ten-character date.
    return s.size() >= n ? s.substr(s.size() - n) : s;
}

}  // namespace

// The Austrian and Swiss addresses carry no date; for these games readResultPage has to find the
// date in the page.
std::string resultPageUrl(const Settings& settings, GameId game, const std::string& date) {
    auto host = [&](const char* key) { return settings.get(key); };
    switch (game) {
        case GameId::LottoSaturday:
        case GameId::LottoWednesday:
        case GameId::Lotto:
            return host("ResultHostLotto") +
                   "/portal/zahlen-quoten/gewinnzahlen/lotto-gewinnzahlen/"
                   "lotto-gewinnzahlen.jsp?ziehungsDatum=" +
                   date + "#";
        case GameId::Toto:
            return host("ResultHostToto") +
                   "/portal/zahlen-quoten/gewinnzahlen/toto/zahlen-und-quoten.jsp?ziehungsDatum=" +
                   date + "#";
        case GameId::AustrianLotto:
            return host("ResultHostAustria") + "/lotterie/lotto/lotto-ziehungen";
        case GameId::SwissLotto:
            return host("ResultHostSwiss") +
                   "/de/swisslotto/information/gewinnzahlen/gewinnzahlen-quoten.html";
        case GameId::EuroMillionen: {
            std::string dashed = date;
            for (char& c : dashed)
                if (c == '.') c = '-';
            return host("ResultHostEuroMillions") + "/de/" + dashed;
        }
        default:
            return host("ResultHostEuroJackpot") +
                   "/portal/zahlen-quoten/gewinnzahlen/eurojackpot-gewinnzahlen/"
                   "eurojackpot-gewinnzahlen.jsp?ziehungsDatum=" +
                   date + "#";
    }
}

// Takes the text by value because each read cuts it down. The markers belong to the page layout of
// each game, so a changed page needs changes in its case here.
PageResult readResultPage(GameId game, std::string text, const std::string& expected,
                          DrawEntryBuffer& b) {
    // Clears first, so an early return leaves no numbers from a previous fetch.
    b.values.fill(0);
    auto read = [&](int index, const std::string& marker) {
        b.values[index] = leadingNumber(ExtractField(text, marker));
    };
    const std::string col = "col-xs-1\">";
    switch (game) {
        case GameId::LottoSaturday:
        case GameId::LottoWednesday:
        case GameId::Lotto:
        case GameId::EuroJackpot: {
            cutAt(text, "Gewinnzahlen vom", 0);
            const std::string field = ExtractField(text, ", ");
            // Only the last ten characters are compared, as the field may have more text before
            // the date; b.date keeps the whole field.
            if (lastChars(field, 10) != expected) return PageResult::WrongDate;
            b.date = field;
            for (int i = 0; i < 7; ++i) read(i, col);
            break;
        }
        case GameId::Toto:
            cutAt(text, "Auswahlwette</h4>", 0);
            b.date = expected;
            for (int i = 0; i < 7; ++i) read(i, col);
            break;
        case GameId::AustrianLotto: {
            // Lands 4 characters behind the 16-character anchor. If the expected date comes later
            // in the page, the text then moves on to it, so an older draw can be read too.
            cutAt(text, "accordion-header", 19);
            if (const std::size_t at = text.find(expected); at != std::string::npos)
                text = text.substr(at);
            if (text.substr(0, 10) != expected) return PageResult::WrongDate;
            b.date = expected;
            for (int i = 0; i < 6; ++i) {
                read(i, "num\">");
                // Each of the six main numbers must be present here; the seventh, read after the
                // loop, may be 0.
                if (b.values[i] == 0) return PageResult::NoNumbers;
            }
            read(6, "num\">");
            break;
        }
        case GameId::SwissLotto:
            cutAt(text, "FilterDate", 19);
            // The address names no date, so the buffer takes the one the page shows.
            b.date = ExtractField(text, "value=\"").substr(0, 10);
            for (int i = 0; i < 7; ++i) read(i, "__center\">");
            break;
        case GameId::EuroMillionen:
            // Skips to 38 characters behind the end of the 25-character heading, where the date
            // must start; the distance depends on the exact markup.
            cutAt(text, "EuroMillions Gewinnzahlen", 62);
            b.date = text.substr(0, 10);
            // Called only to move the text to the list of balls; the field is not used.
            ExtractField(text, "<ul class=\"lottery-ball-container\">");
            for (int i = 0; i < 5; ++i) read(i, "ball\">");
            for (int i = 5; i < 7; ++i) read(i, "extra'>");
            break;
        default:
            return PageResult::NoNumbers;
    }
    // The first number decides for the games that got this far.
    return b.values[0] == 0 ? PageResult::NoNumbers : PageResult::Numbers;
}

std::string fetchedNumbersLine(const CurrentGame& g, const DrawEntryBuffer& b) {
    std::string s;
    for (int i = 0; i < 7; ++i) {
        int v = b.values[i];
        if (i == 6 && g.isGermanLotto && v == 10) v = 0;
        const std::string num = fieldW(v, 2);
        if (g.isFiveNumberGame)
            s += i < 5 ? "  " + num : (g.isEuroMillionen ? "  *" : "  E") + num;
        else
            s += i < 6 ? "  " + num : "  (" + num + ")";
    }
    return s;
}

bool WebUpdateDue(const CurrentGame& g, const DrawTable& t, int entryDraw, Date today) {
    const long now = dayNumber(today.day, today.month, today.year);
    // An empty table is judged by the date of draw 1.
    const DrawDate held = drawDate(g.id, std::max(t.drawCount, 1));
    if (now - dayNumber(held.day, held.month, held.year) < 0) return false;
    if (!g.isSwiss) return true;
    const int n = t.drawCount, p = entryDraw;
    // For SwissLotto the entry must lie beyond the stored draws but not two ahead: with 10 stored,
    // 11 passes and 12 does not.
    if (p <= n || p == n + 2) return false;
    const DrawDate next = drawDate(g.id, p);
    const long days = now - dayNumber(next.day, next.month, next.year);
    // The fetch is open from the day of the draw: up to 4 days after it for an odd draw number, 3
    // for an even one.
    return days >= 0 && days <= (p % 2 ? 4 : 3);
}

bool FetchDrawFromWeb(Platform& platform, const Settings& settings, const CurrentGame& g,
                      int entryDraw, DrawEntryBuffer& buffer) {
    const std::string expected = drawDate(g.id, entryDraw).longDate();
    // Set before the download, so the buffer carries the expected date even if the connection
    // fails.
    buffer.date = expected;
    const std::string file = joinPath(currentDirectory(), "ZahlenSumpf.txt");
    const std::string url = resultPageUrl(settings, g.id, expected);
    if (!platform.download(url, file)) {
        // As the other network commands say it: the address, and what the player can check.
        platform.messageBox("Keine Verbindung zu " + url +
                            " (oder die Seite gibt es dort nicht).\nBesteht eine Verbindung zum "
                            "Internet?");
        return false;
    }
    // Reads at most 16 MiB. An unreadable file becomes an empty page, which ends in the "no
    // numbers" message below.
    std::string page = readFile(file, 16u << 20).value_or("");
    removeFile(file);
    // A wrong date and missing numbers give the player the same message.
    if (readResultPage(g.id, std::move(page), expected, buffer) != PageResult::Numbers) {
        platform.messageBox(kNoNumbers);
        return false;
    }
    return true;
}

}  // namespace zw
