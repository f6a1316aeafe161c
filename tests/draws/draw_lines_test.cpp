/*
 * Pins, character by character, how a draw is written for print, for export and on screen. A small
 * fixture fills a draw table for one game and derives that game's properties, and both go into the
 * line functions together with a 1-based draw number. Column widths, blanks and the marks around
 * the extra numbers differ between the forms and between games, so the expected strings are
 * spelled out in full or cut at fixed offsets.
 */
#include "draws/draw_lines.h"

#include <gtest/gtest.h>

#include "draws/calendar.h"
#include "support/draw_history.h"

namespace zw {
namespace {

// Table and game come from the same id, so the record layout and the properties used to print it
// cannot disagree.
struct Lines {
    DrawTable t;
    CurrentGame g;
    Lines(GameId id, std::vector<std::vector<std::uint8_t>> draws) : g(deriveGame(id)) {
        fillTable(t, id, draws);
    }
};

TEST(DrawLines, PrintAndExportForms) {
    Lines euro(GameId::EuroMillionen, {{3, 12, 23, 40, 48, 2, 11}});
    EXPECT_EQ(drawPrintLine(euro.t, euro.g, 1),
              "Ziehung    1 vom 13.02.2004:  3 12 23 40 48  * 2  *11");
    EXPECT_EQ(drawExportLine(euro.t, euro.g, 1),
              "Ziehung    1 vom 13.02.2004:  3 12 23 40 48  * 2  *11");
    EXPECT_EQ(drawScreenLine(euro.t, euro.g, 1), "13.02.2004:   3  12  23  40  48  * 2  *11 ");

    Lines jack(GameId::EuroJackpot, {{1, 2, 3, 4, 50, 1, 12}});
    EXPECT_EQ(drawPrintLine(jack.t, jack.g, 1),
              "Ziehung    1 vom 23.03.2012:  1  2  3  4 50  E1  E12");
    EXPECT_EQ(drawExportLine(jack.t, jack.g, 1),
              "Ziehung    1 vom 23.03.2012:  1  2  3  4 50 E1 E12");
    EXPECT_EQ(drawScreenLine(jack.t, jack.g, 1), "23.03.2012:   1   2   3   4  50  E 1  E12  ");

    Lines toto(GameId::Toto, {{4, 8, 15, 16, 23, 42, 7}});
    // The forms differ here in their tail: three blanks after the bracket in print, two in export,
    // none on screen.
    EXPECT_EQ(drawPrintLine(toto.t, toto.g, 1),
              "Ziehung    1 vom 04.01.1975:  4  8 15 16 23 42 ( 7)   ");
    EXPECT_EQ(drawExportLine(toto.t, toto.g, 1),
              "Ziehung    1 vom 04.01.1975:  4  8 15 16 23 42 ( 7)  ");
    EXPECT_EQ(drawScreenLine(toto.t, toto.g, 1), "04.01.1975:   4   8  15  16  23  42  ( 7)");
}

TEST(DrawLines, SuperzahlZeroSuffixesAndWednesdayPairs) {
    auto draws = randomDraws(GameId::Lotto, 2400, 3);
    // Index 1999 is draw 2000. From draw 1887 on the seventh value is a Superzahl, whose 0 is
    // stored as 10, since a stored 0 stands for an unknown value.
    draws[1999][6] = 10;
    draws[2399][6] = 10;
    Lines ms(GameId::Lotto, draws);
    EXPECT_NE(drawPrintLine(ms.t, ms.g, 2000).find(":"), std::string::npos);
    // The text before the date, "Ziehung 2000 vom ", has 17 characters; the date with its colon
    // takes 11.
    EXPECT_EQ(drawPrintLine(ms.t, ms.g, 2000).substr(17, 11),
              drawDate(GameId::Lotto, 2000).longDate() + ":");
    EXPECT_EQ(drawPrintLine(ms.t, ms.g, 2400).substr(17, 14),
              "05.05.2001    ");  // suffix of 4 blanks
    for (auto line : {drawPrintLine(ms.t, ms.g, 2400), drawExportLine(ms.t, ms.g, 2400)})
        EXPECT_NE(line.find("( 0)"), std::string::npos) << line;
    // Date and colon take 11 characters and the six numbers 4 each, so the bracket part starts at
    // 11 + 24 = 35.
    EXPECT_EQ(drawScreenLine(ms.t, ms.g, 2400).substr(35), "  ( 0)");

    // Draws 1 and 2 fall on the same Wednesday and are told apart by the letter behind the date.
    Lines wed(GameId::LottoWednesday, randomDraws(GameId::LottoWednesday, 4, 4));
    EXPECT_EQ(drawPrintLine(wed.t, wed.g, 1).substr(16, 13), " 04.06.1986A ");
    EXPECT_EQ(drawPrintLine(wed.t, wed.g, 2).substr(16, 13), " 04.06.1986B ");
    const std::string text = drawExportText(wed.t, wed.g);
    EXPECT_EQ(text.substr(0, 39), "ALLE ZIEHUNGEN DES LOTTO AM MITTWOCH:\r\n");
    // Draws 1 and 2 share a line, 3 and 4 the next one.
    EXPECT_EQ(text, drawExportHeading(GameId::LottoWednesday) + "\r\n" +
                        drawExportLine(wed.t, wed.g, 1) + drawExportLine(wed.t, wed.g, 2) + "\r\n" +
                        drawExportLine(wed.t, wed.g, 3) + drawExportLine(wed.t, wed.g, 4) + "\r\n");
}

TEST(DrawLines, EmptyRecordsAndEmptyTables) {
    Lines empty(GameId::Lotto, {});
    EXPECT_EQ(drawExportText(empty.t, empty.g),
              "ALLE ZIEHUNGEN DES LOTTO AM SAMSTAG UND MITTWOCH:\r\n");
    // A draw that is not stored still gets its date from the calendar, while draw 0 has no date
    // and gives blanks throughout.
    EXPECT_EQ(drawScreenLine(empty.t, empty.g, 5),
              drawDate(GameId::Lotto, 5).longDate() + ":" + std::string(33, ' '));
    EXPECT_EQ(drawScreenLine(empty.t, empty.g, 0), std::string(50, ' '));
    Lines swiss(GameId::SwissLotto, {});
    // Three blanks more than the 33 of Lotto, the width of a Plus value such as " +2".
    EXPECT_EQ(drawScreenLine(swiss.t, swiss.g, 1), "10.01.1970:" + std::string(36, ' '));
}

TEST(DrawLines, SwissPlusValue) {
    auto draws = randomDraws(GameId::SwissLotto, 3100, 8);
    // The eighth byte of a Swiss record holds the Plus value. Draw 3074 below must end in blanks
    // of the same width instead.
    draws[2699][7] = 2;
    Lines s(GameId::SwissLotto, draws);
    EXPECT_EQ(drawScreenLine(s.t, s.g, 2700).substr(drawScreenLine(s.t, s.g, 2700).size() - 3),
              " +2");
    EXPECT_EQ(drawPrintLine(s.t, s.g, 2700).back(), '2');
    EXPECT_EQ(drawExportLine(s.t, s.g, 2700).substr(drawExportLine(s.t, s.g, 2700).size() - 2),
              "+2");
    EXPECT_EQ(drawScreenLine(s.t, s.g, 3074).substr(drawScreenLine(s.t, s.g, 3074).size() - 3),
              "   ");
    EXPECT_EQ(drawPrintLine(s.t, s.g, 3074).substr(drawPrintLine(s.t, s.g, 3074).size() - 3),
              "   ");
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// An unknown draw keeps its date and says "unbekannt" in all three forms; a number that is
// unknown in a known draw is a 0 in its place; a line past the stored draws stays blank.
TEST(DrawLines, UnknownDraws) {
    // Draw 2 is unknown because all its values are 0; draw 3 has one unknown main number, the 0 in
    // sixth place.
    Lines swiss(
        GameId::SwissLotto,
        {{4, 8, 15, 16, 23, 42, 7, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {2, 12, 18, 25, 35, 0, 38, 0}});
    EXPECT_EQ(drawScreenLine(swiss.t, swiss.g, 2),
              "17.01.1970:   unbekannt                        ");
    EXPECT_EQ(drawScreenLine(swiss.t, swiss.g, 2).size(),
              drawScreenLine(swiss.t, swiss.g, 4).size());
    EXPECT_EQ(drawPrintLine(swiss.t, swiss.g, 2), "Ziehung    2 vom 17.01.1970:  unbekannt");
    EXPECT_EQ(drawScreenLine(swiss.t, swiss.g, 3).substr(11, 24), "   2  12  18  25  35   0");
    Lines wednesday(GameId::LottoWednesday, {{1, 2, 3, 4, 5, 6, 0}, {0, 0, 0, 0, 0, 0, 0}});
    // The print form keeps the letter B and has no colon; the export form below has the colon and
    // no letter.
    EXPECT_EQ(drawPrintLine(wednesday.t, wednesday.g, 2),
              "Ziehung    2 vom 04.06.1986B   unbekannt");
    // Its Zusatzzahl is not known either: blank, not "( 0)".
    EXPECT_EQ(drawExportText(wednesday.t, wednesday.g),
              "ALLE ZIEHUNGEN DES LOTTO AM MITTWOCH:\r\n"
              "Ziehung    1 vom 04.06.1986:  1  2  3  4  5  6 (  )  "
              "Ziehung    2 vom 04.06.1986:  unbekannt\r\n");
}

}  // namespace
}  // namespace zw
