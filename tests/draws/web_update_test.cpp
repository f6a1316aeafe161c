/*
 * Tests the way from a result web page to a draw ready for entry, without any network access.
 * Hand-made pages are cut into fields, read by the rules of their game and checked against the
 * expected date. Other tests cover the page addresses, the line that shows the fetched numbers and
 * the decision whether an update is due on a given day. The SHA-256 function is checked here as
 * well.
 */
#include "draws/web_update.h"

#include <gtest/gtest.h>

#include "draws/calendar.h"
#include "platform/sha256.h"
#include "support/draw_history.h"

namespace zw {
namespace {

// The field runs from the end of the marker to the next "<". The text is cut so that it begins
// with the field just returned, which lets repeated calls with one marker walk through a page.
TEST(ExtractField, MarkerPresentAbsentAndUnclosed) {
    std::string text = "a<b col=\"x\">17</td><td col=\"x\">4</td>";
    EXPECT_EQ(ExtractField(text, "col=\"x\">"), "17");
    EXPECT_EQ(text, "17</td><td col=\"x\">4</td>");
    EXPECT_EQ(ExtractField(text, "col=\"x\">"), "4");
    std::string absent = "abcdef<g";
    // A missing marker still yields text here, so a non-empty result does not prove that the
    // marker was found.
    EXPECT_EQ(ExtractField(absent, "xyz"), "cdef");  // restarts at position 3, 1-based
    std::string open = "m>12";
    // Without a closing "<" the field is empty, even though the marker was found.
    EXPECT_EQ(ExtractField(open, "m>"), "");
}

// The first three members are the input; result, values and date are what the reader must return
// and leave in the buffer.
struct Page {
    GameId game;
    std::string page;
    std::string expectedDate;
    PageResult result;
    std::array<int, 7> values;
    std::string date;
};

// Builds a page with the date in its heading and one span per number. count may be at most 7, the
// size of v.
std::string lottoPage(const std::string& date, std::array<int, 7> v, int count) {
    std::string p = "<html><h2>Gewinnzahlen vom Samstag, " + date + "</h2><div>";
    for (int i = 0; i < count; ++i)
        p += "<span class=\"col-xs-1\">" + std::to_string(v[i]) + "</span>";
    return p + "</div></html>";
}

TEST(ResultPages, EachGameIsReadByItsRow) {
    // A wrong date must leave zeros and an empty date. Toto does not compare dates: its page says
    // 01.01.2000, yet the expected date is taken over, and a page without numbers gives NoNumbers
    // instead of WrongDate. The EuroMillionen heading of 25 characters is padded with 62 + 1 - 25
    // = 38 blanks, so its date starts 63 characters after the heading's first letter.
    const Page pages[] = {
        {GameId::Lotto,
         lottoPage("12.12.2026", {3, 11, 19, 27, 35, 47, 0}, 7),
         "12.12.2026",
         PageResult::Numbers,
         {3, 11, 19, 27, 35, 47, 0},
         "12.12.2026"},
        {GameId::Lotto,
         lottoPage("09.12.2026", {3, 11, 19, 27, 35, 47, 0}, 7),
         "12.12.2026",
         PageResult::WrongDate,
         {0, 0, 0, 0, 0, 0, 0},
         ""},
        {GameId::EuroJackpot,
         lottoPage("11.12.2026", {5, 6, 7, 8, 9, 2, 10}, 7),
         "11.12.2026",
         PageResult::Numbers,
         {5, 6, 7, 8, 9, 2, 10},
         "11.12.2026"},
        {GameId::Toto,
         "<h4>Auswahlwette</h4><p>" + lottoPage("01.01.2000", {1, 2, 3, 4, 5, 6, 7}, 7),
         "12.12.2026",
         PageResult::Numbers,
         {1, 2, 3, 4, 5, 6, 7},
         "12.12.2026"},
        {GameId::AustrianLotto,
         "<div class=\"accordion-header\">Ziehung 13.12.2026<ul><li class=\"num\">4</li><li "
         "class=\"num\">8</li>"
         "<li class=\"num\">15</li><li class=\"num\">16</li><li class=\"num\">23</li><li "
         "class=\"num\">42</li>"
         "<li class=\"num\">9</li></ul>",
         "13.12.2026",
         PageResult::Numbers,
         {4, 8, 15, 16, 23, 42, 9},
         "13.12.2026"},
        {GameId::AustrianLotto,
         "<div class=\"accordion-header\">Ziehung 06.12.2026<li class=\"num\">4</li>",
         "13.12.2026",
         PageResult::WrongDate,
         {0, 0, 0, 0, 0, 0, 0},
         ""},
        {GameId::SwissLotto,
         "<input id=\"FilterDate\" name=\"x\" value=\"12.12.2026\"><td class=\"x__center\">1</td>"
         "<td class=\"x__center\">2</td><td class=\"x__center\">3</td><td "
         "class=\"x__center\">4</td>"
         "<td class=\"x__center\">5</td><td class=\"x__center\">42</td><td "
         "class=\"x__center\">6</td>",
         "12.12.2026",
         PageResult::Numbers,
         {1, 2, 3, 4, 5, 42, 6},
         "12.12.2026"},
        {GameId::EuroMillionen,
         "<h1>EuroMillions Gewinnzahlen" + std::string(62 + 1 - 25, ' ') +
             "11.12.2026 Fr</h1><ul class=\"lottery-ball-container\"><li class=\"ball\">7</li>"
             "<li class=\"ball\">14</li><li class=\"ball\">21</li><li class=\"ball\">28</li>"
             "<li class=\"ball\">35</li><li class='extra'>3</li><li class='extra'>12</li></ul>",
         "11.12.2026",
         PageResult::Numbers,
         {7, 14, 21, 28, 35, 3, 12},
         "11.12.2026"},
        {GameId::Lotto,
         "<html>Wartungsarbeiten</html>",
         "12.12.2026",
         PageResult::WrongDate,
         {0, 0, 0, 0, 0, 0, 0},
         ""},
        {GameId::Toto,
         "<html>Wartungsarbeiten</html>",
         "12.12.2026",
         PageResult::NoNumbers,
         {0, 0, 0, 0, 0, 0, 0},
         "12.12.2026"},
    };
    for (const Page& p : pages) {
        DrawEntryBuffer b;
        // Filled with 99 so that values the reader fails to reset are noticed; failed reads are
        // expected to leave zeros.
        b.values.fill(99);
        SCOPED_TRACE(p.page.substr(0, 60));
        EXPECT_EQ(readResultPage(p.game, p.page, p.expectedDate, b), p.result);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(b.values[i], p.values[i]) << i;
        EXPECT_EQ(b.date, p.date);
    }
}

TEST(ResultPages, AddressesAndTheShownLine) {
    Settings s;
    EXPECT_EQ(resultPageUrl(s, GameId::Lotto, "12.12.2026"),
              "https://www.sachsenlotto.de/portal/zahlen-quoten/gewinnzahlen/lotto-gewinnzahlen/"
              "lotto-gewinnzahlen.jsp?ziehungsDatum=12.12.2026#");
    // This address carries the date with dashes instead of dots.
    EXPECT_EQ(resultPageUrl(s, GameId::EuroMillionen, "11.12.2026"),
              "https://www.euro-millions.com/de/11-12-2026");
    // The setting replaces scheme and host and keeps the path. The Swiss address contains no date,
    // so the "x" passed below does not appear in it.
    s.set("ResultHostSwiss", "http://127.0.0.1:8080");
    EXPECT_EQ(
        resultPageUrl(s, GameId::SwissLotto, "x"),
        "http://127.0.0.1:8080/de/swisslotto/information/gewinnzahlen/gewinnzahlen-quoten.html");

    DrawEntryBuffer b;
    // The last value 10 is shown in different ways: as Superzahl "( 0)" for Lotto, as "*10" for
    // EuroMillionen and as "(10)" for Toto.
    b.values = {3, 11, 19, 27, 35, 47, 10};
    for (GameId id : kAllGames) EXPECT_EQ(fetchedNumbersLine(deriveGame(id), b).size(), 30u);
    EXPECT_EQ(fetchedNumbersLine(deriveGame(GameId::Lotto), b), "   3  11  19  27  35  47  ( 0)");
    EXPECT_EQ(fetchedNumbersLine(deriveGame(GameId::EuroMillionen), b),
              "   3  11  19  27  35  *47  *10");
    EXPECT_EQ(fetchedNumbersLine(deriveGame(GameId::Toto), b), "   3  11  19  27  35  47  (10)");
}

TEST(WebUpdateDue, DatesAndTheSwissWindow) {
    DrawTable t;
    fillTable(t, GameId::Lotto, randomDraws(GameId::Lotto, 100, 1));
    const DrawDate last = drawDate(GameId::Lotto, 100);  // 02.09.1957
    // Turns a draw date plus an offset into a calendar date by trying the days from 1950 to 2099
    // until the day number matches. If none matches, a default Date comes back.
    auto at = [](const DrawDate& d, int plusDays) {
        const long n = dayNumber(d.day, d.month, d.year) + plusDays;
        for (int y = 1950; y < 2100; ++y)
            for (int m = 1; m <= 12; ++m)
                for (int day = 1; day <= 31; ++day)
                    if (dayNumber(day, m, y) == n) return Date{day, m, y};
        return Date{};
    };
    // With 100 draws stored, 101 is the next one. The update is due from the day of draw 100, but
    // not on the day before it.
    EXPECT_TRUE(WebUpdateDue(deriveGame(GameId::Lotto), t, 101, at(last, 0)));
    EXPECT_FALSE(WebUpdateDue(deriveGame(GameId::Lotto), t, 101,
                              at(last, -1)));  // clock before the last draw

    DrawTable s;
    fillTable(s, GameId::SwissLotto, randomDraws(GameId::SwissLotto, 1500, 2));  // p = 1501 is odd
    const CurrentGame swiss = deriveGame(GameId::SwissLotto);
    const DrawDate p = drawDate(GameId::SwissLotto, 1501);
    // For the odd draw 1501 the window is the draw day and the four days after it; the even draw
    // 1502 below has three days after it.
    for (int d = -1; d <= 6; ++d)
        EXPECT_EQ(WebUpdateDue(swiss, s, 1501, at(p, d)), d >= 0 && d <= 4) << d;
    EXPECT_FALSE(WebUpdateDue(swiss, s, 1500, at(p, 0)));  // re-entering a stored draw
    // Draw 1501 is still missing, so 1502 is not the next draw and is not due.
    EXPECT_FALSE(WebUpdateDue(swiss, s, 1502, at(p, 0)));
    // Refilled with one more draw, since 1502 has to be the next draw before its window can be
    // tested.
    fillTable(s, GameId::SwissLotto, randomDraws(GameId::SwissLotto, 1501, 2));  // p = 1502 is even
    const DrawDate q = drawDate(GameId::SwissLotto, 1502);
    for (int d = 0; d <= 5; ++d) EXPECT_EQ(WebUpdateDue(swiss, s, 1502, at(q, d)), d <= 3) << d;
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 1000 bytes are 15 full blocks of 64 and a rest of 40, so this covers hashing over several
    // blocks.
    EXPECT_EQ(sha256Hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    // 55 bytes are the most that fit one block with padding: 55 + 1 + 8 = 64. Just the length of
    // the hex text is checked, two digits for each of 32 bytes.
    EXPECT_EQ(sha256Hex(std::string(55, 'x')).size(), 64u);  // the padding edge
}

}  // namespace
}  // namespace zw
