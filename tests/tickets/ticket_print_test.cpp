// The print engine and the option marks against the fake printer's recorded positions.

#include "tickets/ticket_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace zw::tickets {
namespace {

constexpr double kDotsPerMm = 600 / 25.4;

struct Pt {
    double x, y;
};

class TicketPrintTest : public ::testing::Test {
protected:
    TicketJob job(GameId game, int layout, int shift = 125) {
        TicketJob j;
        j.game = game;
        j.layoutIndex = layout;
        j.printShiftX = j.printShiftY = shift;
        j.ticketOption = false;
        j.fields = fieldsPerTicket(game, layout);
        return j;
    }
    // The "x" marks of the last job, in millimetres (fake printer: 600 dpi, whole sheet).
    std::vector<Pt> marks() const {
        std::vector<Pt> out;
        for (const auto& c : fake.printed)
            if (c.what == "text") out.push_back({c.x / kDotsPerMm, c.y / kDotsPerMm});
        return out;
    }
    std::vector<Pt> printMarks(const TicketJob& j) {
        fake.printed.clear();
        EXPECT_EQ(printTicket(ui, j), PrintResult::Printed);
        return marks();
    }
    // The marks after the fields: the option marks of a ticket without rows.
    std::vector<Pt> optionMarks(GameId game, int layout, const TicketOptions& o) {
        TicketJob j = job(game, layout);
        j.options = o;
        return printMarks(j);
    }
    static TicketGeometry geo(GameId game, int layout) {
        return *ticketGeometry(game, layout, 125, 125, false);
    }

    FakePlatform fake;
    Ui ui{fake};
};

// Half a dot at 600 dpi, plus float noise.
constexpr double kTol = 0.5 / kDotsPerMm + 1e-3;

void expectMarks(const std::vector<Pt>& got, const std::vector<Pt>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, kTol) << "mark " << i;
        EXPECT_NEAR(got[i].y, want[i].y, kTol) << "mark " << i;
    }
}

TEST_F(TicketPrintTest, JobHasItsNameFontAndEnds) {
    TicketJob j = job(GameId::LottoSaturday, 0);
    j.rows[0] = {1, 2, 3, 4, 5, 6, 0};
    printMarks(j);
    ASSERT_GE(fake.printed.size(), 3u);
    EXPECT_EQ(fake.printed.front().what, "begin");
    EXPECT_EQ(fake.printed.front().text, "Scheindruck");
    EXPECT_EQ(fake.printed[1].what, "font");
    EXPECT_EQ(fake.printed[1].text, "Courier");
    EXPECT_EQ(fake.printed[1].x, 120);  // 12 points
    EXPECT_EQ(fake.printed.back().what, "end");
    for (const auto& c : fake.printed)
        if (c.what == "text") {
            EXPECT_EQ(c.text, "x");
        }
}

TEST_F(TicketPrintTest, MainNumbersWorkedPositions) {
    struct Case {
        GameId game;
        int layout, n, f;
        Pt want;
    };
    const Case cases[] = {
        // Baden-Württemberg: six blocks of two 7 x 7 grids.
        {GameId::LottoSaturday, 0, 1, 1, {19.5, 9.5}},
        {GameId::LottoSaturday, 0, 49, 2, {19.5 + 6 * 3.5, 9.5 + 13 * 4.15 + 1.8}},
        {GameId::LottoSaturday, 0, 17, 4, {52.8, 48.65}},
        // Berlin and Brandenburg are filled from the bottom: 49 in field 12 is the first box,
        // 1 in field 1 the bottom right box of the last block.
        {GameId::LottoSaturday, 2, 49, 12, {22.4, 36.0}},
        {GameId::LottoSaturday, 2, 1, 1, {22.4 + 41 * 3.8, 36.0 + 13 * 4.0}},
        {GameId::Lotto, 15, 49, 12, {22.0, 27.5}},
        {GameId::Lotto, 15, 1, 1, {22.0 + 41 * 3.8, 27.5 + 13 * 4.75}},
        // Saxony: the lower field of a block starts one row lower.
        {GameId::LottoSaturday, 9, 1, 2, {14.0, 15.0 + 8 * 4.25}},
        {GameId::LottoSaturday, 9, 1, 1, {14.0, 15.0}},
        // Bavaria: 3 x 5 grids of 7 columns; the Auswahlwette has its own 9-column grids.
        {GameId::LottoSaturday, 1, 9, 5, {17.2 + (1 + 8) * 3.65, 34.6 + (1 + 8) * 4.0}},
        {GameId::Toto, 1, 10, 2, {22.5 + (0 + 11) * 3.65, 30.0 + 1 * 4.0}},
        // Nordrhein-Westfalen: m = 49 - n, g = 12 - f; columns by g mod 6.
        {GameId::LottoSaturday, 7, 49, 12, {7.0, 25.0}},
        {GameId::LottoSaturday, 7, 1, 5, {7.0 + (6 + 7 * 1) * 4.0, 25.0 + (6 + 7 * 1) * 4.5}},
        // Austria: 6-column grids, five rows down; half a millimetre in fields 11 and 12.
        {GameId::AustrianLotto, 12, 45, 12, {5.0 + 3 * 3.8, 7.5 + 5 * 3.9}},
        {GameId::AustrianLotto, 12, 42, 11, {5.0 + 0 * 3.8 + 0.5, 7.5 + (1 + 8 + 5) * 3.9}},
        {GameId::AustrianLotto, 12, 42, 10, {5.0 + 6 * 3.8, 7.5 + (1 + 5) * 3.9}},
        // Swisslos: m = 42 - n, g = 14 - f, with the block gaps.
        {GameId::SwissLotto, 17, 42, 14, {10.0, 24.0}},
        {GameId::SwissLotto,
         17,
         1,
         1,
         {10.0 + (5 + 36) * 3.36 + 6 * 1.5, 24.0 + (6 + 7) * 4.0 + 11.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + " n " + std::to_string(c.n) + " f " +
                     std::to_string(c.f));
        TicketJob j = job(c.game, c.layout);
        j.rows[c.f - 1][0] = std::uint16_t(c.n);
        const auto all = printMarks(j);
        ASSERT_FALSE(all.empty());
        expectMarks({all.front()}, {c.want});
    }
}

TEST_F(TicketPrintTest, ExtraValues) {
    // SwissLotto: Glückszahl 1 and 4 of one field lie 2 mm apart across and 3 mm up.
    TicketJob swiss = job(GameId::SwissLotto, 17);
    swiss.rows[0][6] = 1;
    const Pt g1 = printMarks(swiss).front();
    swiss.rows[0][6] = 4;
    const Pt g4 = printMarks(swiss).front();
    EXPECT_NEAR(g1.x - g4.x, 2.0, kTol);
    EXPECT_NEAR(g1.y - g4.y, 3.0, kTol);
    // Field 14: g = 0, whole millimetres of 5 x 3.36 + 10 and -3.36... + 24.
    swiss.rows[0][6] = 0;
    swiss.rows[13][6] = 3;
    expectMarks({printMarks(swiss).front()},
                {{std::trunc(5 * 3.36 + 10.0) - 8, std::trunc(-4.0 + 24.0) - 0.5}});

    // EuroMillionen stars go through their cells of the main grid.
    TicketJob em = job(GameId::EuroMillionen, 12);
    em.rows[0][5] = 1;  // cell 57
    const TicketGeometry g = geo(GameId::EuroMillionen, 12);
    const int m = 80 - 57, gi = 6;
    expectMarks({printMarks(em).front()},
                {{g.originX + (m % 5 + 5 * gi) * g.pitchX + gi * g.blockGapX,
                  g.originY + (m / 5) * g.pitchY}});
}

TEST_F(TicketPrintTest, EuroJackpotPositions) {
    struct Case {
        int layout, value, position, f;
        Pt want;  // at the neutral adjustment
    };
    const Case cases[] = {
        {0, 1, 0, 1, {14.4, 28.4}},
        {0, 50, 0, 2, {14.4 + (9 + 11) * 4.1, 28.4 + 4 * 3.62}},
        {0, 10, 5, 3, {14.4 + 9 * 4.1, 28.4 + (6 + 9) * 3.62}},
        {1, 11, 0, 4, {17.2 + (0 + 13) * 3.7 - 1.0, 28.5 + 1 * 4.0 + 33.0}},
        {1, 12, 6, 2, {17.2 + (5 + 4 + 13) * 3.7 - 1.0, 28.5 + 1 * 4.0 + 22.0}},
        {3, 7, 0, 2, {30.0 + (1 + 5) * 3.6 + 4.0, 18.0 + 1 * 4.3}},
        {3, 1, 5, 1, {30.0, 18.0 + 11 * 4.3}},
        {7, 6, 6, 5, {7.5 + (0 + 6) * 4.5, 23.5 + (12 + 16) * 3.5 + 0.2}},
        {7, 7, 6, 1, {7.5 + 4 * 4.5, 23.5 + 12 * 3.5}},
        {7, 12, 5, 1, {7.5 + 4 * 4.5, 23.5 + 13 * 3.5}},
        {9, 50, 0, 8, {7.5, 62.0}},
        {9, 10, 6, 8, {7.5, 49.5}},
        {9, 1, 5, 8, {7.5 + 4 * 4.2, 4.2 + 49.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + " value " + std::to_string(c.value));
        TicketJob j = job(GameId::EuroJackpot, c.layout);
        j.rows[c.f - 1][c.position] = std::uint16_t(c.value);
        expectMarks({printMarks(j).front()}, {c.want});
    }
}

TEST_F(TicketPrintTest, EmptyFieldsPrintNothing) {
    TicketJob j = job(GameId::LottoSaturday, 0);
    j.rows[3] = {0, 0, 0, 0, 0, 0, 0};
    j.rows[0] = {1, 0, 0, 0, 0, 0, 0};
    TicketJob none = j;
    none.rows[0] = {};
    const auto withOne = printMarks(j);
    const auto without = printMarks(none);
    EXPECT_EQ(withOne.size(), without.size() + 1);
}

TEST_F(TicketPrintTest, AdjustmentAndCentredFeed) {
    TicketJob j = job(GameId::LottoSaturday, 0, 126);
    j.rows[0][0] = 1;
    expectMarks({printMarks(j).front()}, {{19.7, 9.7}});
    j.ticketOption = true;
    fake.paperWidth = 297;  // the centred feed reaches beyond A4 on this ticket
    expectMarks({printMarks(j).front()}, {{72.2, 8.7}});
    fake.paperWidth = 210;
    j.printShiftX = 100;  // 5 mm to the left
    j.printShiftY = 255;  // the byte's highest value: 26 mm down
    j.ticketOption = false;
    expectMarks({printMarks(j).front()}, {{19.5 - 5.0, 9.5 + 26.0}});
}

// Whole-millimetre positions take the shift after the cut: 0.2 mm of adjustment moves them by
// 0.2 mm, like every other mark.
TEST_F(TicketPrintTest, SmallShiftsMoveCutPositionsBySmallSteps) {
    struct Case {
        GameId game;
        int layout;
        int position;  // a value position to fill, or -1 for the option marks only
        TicketOptions options;
    };
    TicketOptions bavaria;
    bavaria.duration = 3;
    const Case cases[] = {
        {GameId::SwissLotto, 17, 6, {}},
        {GameId::LottoSaturday, 1, -1, bavaria},
        {GameId::EuroJackpot, 1, -1, bavaria},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        TicketJob j = job(c.game, c.layout);
        j.options = c.options;
        if (c.position >= 0) j.rows[0][c.position] = 2;
        const auto base = printMarks(j);
        for (int step = 1; step <= 8; ++step) {
            j.printShiftX = j.printShiftY = 125 + step;
            const auto moved = printMarks(j);
            ASSERT_EQ(moved.size(), base.size());
            for (std::size_t i = 0; i < base.size(); ++i) {
                EXPECT_NEAR(moved[i].x - base[i].x, 0.2 * step, kTol * 2) << i;
                EXPECT_NEAR(moved[i].y - base[i].y, 0.2 * step, kTol * 2) << i;
            }
        }
    }
}

TEST_F(TicketPrintTest, DotsAreTakenFromTheResolutionAndTheOffsetOnce) {
    TicketJob j = job(GameId::LottoSaturday, 0);
    j.rows[0][0] = 17;
    j.fields = 1;
    struct Case {
        int dpi, offX, offY;
        bool fullPage;
        int wantX, wantY;
    };
    // 17 in field 1: column 2, row 2 -> (26.5 mm, 17.8 mm).
    const Case cases[] = {
        {600, 0, 0, true, 626, 420},     // 26.5 x 600 / 25.4 = 625.98; 17.8 -> 420.47
        {600, 83, 83, true, 626, 420},   // whole sheet: the margin plays no part
        {600, 83, 83, false, 543, 337},  // printable area only: its offset, once
        {300, 0, 0, true, 313, 210},    {1200, 40, 20, false, 1212, 821},
    };
    for (const auto& c : cases) {
        fake.printerDpi = c.dpi;
        fake.printerOffsetX = c.offX;
        fake.printerOffsetY = c.offY;
        fake.printerFullPage = c.fullPage;
        fake.printed.clear();
        ASSERT_EQ(printTicket(ui, j), PrintResult::Printed);
        const FakePrinter::Call* first = nullptr;
        for (const auto& call : fake.printed)
            if (call.what == "text" && !first) first = &call;
        ASSERT_TRUE(first);
        EXPECT_EQ(first->x, c.wantX) << c.dpi;
        EXPECT_EQ(first->y, c.wantY) << c.dpi;
    }
}

TEST_F(TicketPrintTest, RefusalsPrintNothing) {
    struct Case {
        GameId game;
        int layout;
        int field, position, value;
        const char* message;  // first line
    };
    const Case cases[] = {
        {GameId::EuroJackpot, 2, 1, 0, 5, "Das Bedrucken von Tippscheinen ist"},
        {GameId::LottoSaturday, 16, 1, 0, 5, "Das Bedrucken von Tipp-Scheinen ist leider"},
        {GameId::LottoSaturday, 19, 1, 0, 5, "Das Bedrucken von Tipp-Scheinen ist leider"},
        {GameId::SwissLotto, 0, 1, 0, 5, "Das Bedrucken von Tipp-Scheinen ist leider"},
        // Values without a box: a twelfth Euro number on a ticket for ten, Lotto 46 on the
        // Austrian grid, a number beyond the game.
        {GameId::EuroJackpot, 0, 1, 6, 11, "Die Eurozahl 11 in Feld 1"},
        {GameId::EuroJackpot, 9, 8, 5, 12, "Die Eurozahl 12 in Feld 8"},
        {GameId::LottoSaturday, 12, 3, 2, 46, "Die Zahl 46 in Feld 3"},
        {GameId::LottoSaturday, 0, 14, 5, 50, "Die Zahl 50 in Feld 14"},
        {GameId::SwissLotto, 17, 2, 6, 7, "Die Glückszahl 7 in Feld 2"},
        {GameId::EuroMillionen, 12, 6, 5, 13, "Die Sternzahl 13 in Feld 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TicketJob j = job(c.game, c.layout);
        j.fields = std::max(j.fields, c.field);
        j.rows[0] = {1, 2, 3, 4, 5, 6, 0};
        j.rows[c.field - 1][c.position] = std::uint16_t(c.value);
        fake.printed.clear();
        fake.messages.clear();
        EXPECT_EQ(printTicket(ui, j), PrintResult::Refused);
        EXPECT_TRUE(fake.printed.empty());
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].rfind(c.message, 0), 0u) << fake.messages[0];
    }
    // A Euro number 11 or 12 without a box says up front which tickets have one.
    TicketJob j = job(GameId::EuroJackpot, 11);
    j.rows[2] = {1, 2, 3, 4, 5, 6, 12};
    fake.messages.clear();
    EXPECT_EQ(printTicket(ui, j), PrintResult::Refused);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0],
              "Die Eurozahl 12 in Feld 3\nhat auf diesem Schein kein Kästchen.\n"
              "Kästchen für die Eurozahlen 11 und 12 haben nur\ndie Scheine von Bayern, "
              "Bremen, Hamburg,\nNiedersachsen, Nordrhein-Westfalen und\nSchleswig-Holstein.\n"
              "Es wurde nichts gedruckt.");
}

TEST_F(TicketPrintTest, PrinterFailureIsReported) {
    TicketJob j = job(GameId::LottoSaturday, 0);
    j.rows[0] = {1, 2, 3, 4, 5, 6, 0};
    for (int failAt : {0, 1, 3, 12}) {
        fake.messages.clear();
        fake.failPrintAfter = failAt;
        EXPECT_EQ(printTicket(ui, j), PrintResult::PrinterError) << failAt;
        EXPECT_EQ(fake.messages, std::vector<std::string>{"Druckerfehler!"});
    }
    fake.failPrintAfter = -1;
    fake.printerAvailable = false;
    fake.messages.clear();
    EXPECT_EQ(printTicket(ui, j), PrintResult::PrinterError);
    EXPECT_EQ(fake.messages, std::vector<std::string>{"Druckerfehler!"});
}

// A ticket of the whole Baden-Württemberg grid: numbers 1, 8, ..., 36 (the first column of
// their block) in fields 1 to 12, and 2 to 7 (the rest of the row) in fields 13 and 14.
TicketJob wideTicket(bool centred) {
    TicketJob j;
    j.game = GameId::LottoSaturday;
    j.layoutIndex = 0;
    j.printShiftX = j.printShiftY = 126;
    j.ticketOption = centred;
    j.fields = 14;
    for (int f = 0; f < 12; ++f) j.rows[std::size_t(f)] = {1, 8, 15, 22, 29, 36, 0};
    j.rows[12] = j.rows[13] = {2, 3, 4, 5, 6, 7, 0};
    j.options.spiel77 = true;  // Spiel 77, Super 6 and GlücksSpirale, a draw day, a duration
    return j;
}

TEST_F(TicketPrintTest, CrossesOffThePaperStopTheJobWithWhatToChange) {
    // Centred on A4: fields 13 and 14 and the GlücksSpirale column lie beyond 210 mm.
    TicketJob j = wideTicket(true);
    EXPECT_EQ(printTicket(ui, j), PrintResult::Refused);
    EXPECT_TRUE(fake.printed.empty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0],
              "Der Schein passt so nicht auf das Papier:\n13 von 89 Kreuzen lägen außerhalb des\n"
              "bedruckbaren Bereichs (Feld 13: 6, Feld 14: 6, Optionen: 1).\n"
              "Bitte unter „Anpassen...“ den „Papiereinzug:\nrechtsbündig“ wählen.\n"
              "Es wurde nichts gedruckt.");
    // Right-aligned it fits the sheet; a printer that cannot mark the outer 12.7 mm on the
    // right still needs the print 3.8 mm further left, and then prints every cross.
    j.ticketOption = false;
    fake.messages.clear();
    EXPECT_EQ(printMarks(j).size(), 89u);
    fake.printerMargins = {6.35, 5.0, 12.7, 5.0};
    fake.printed.clear();
    EXPECT_EQ(printTicket(ui, j), PrintResult::Refused);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("4 von 89 Kreuzen"), std::string::npos) << fake.messages[0];
    EXPECT_NE(fake.messages[0].find("(Feld 13: 2, Feld 14: 2)"), std::string::npos);
    EXPECT_NE(fake.messages[0].find("Bitte den Druck unter „Anpassen...“ um\n3.8 mm nach links "
                                    "verschieben.\n"),
              std::string::npos)
        << fake.messages[0];
    j.printShiftX -= 19;  // 3.8 mm
    fake.messages.clear();
    EXPECT_EQ(printMarks(j).size(), 89u);
    EXPECT_TRUE(fake.messages.empty());
    // Paper narrower than the ticket: no shift helps.
    fake.printerMargins = {};
    fake.paperWidth = 148;
    fake.messages.clear();
    EXPECT_EQ(printTicket(ui, j), PrintResult::Refused);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("zu groß"), std::string::npos) << fake.messages[0];
}

TEST_F(TicketPrintTest, CrossesCutAtTheEdgeCountAsOff) {
    // Swisslos centred: the last column ends at 209.5 mm, a cross there would be cut in half.
    TicketJob j = job(GameId::SwissLotto, 17, 126);
    j.ticketOption = true;
    // Number 1 and Glückszahl 1 of field 1: the right-hand column of the grid and of the
    // Glückszahl boxes.
    j.rows[0] = {1, 2, 3, 4, 5, 6, 1};
    EXPECT_EQ(printTicket(ui, j), PrintResult::Refused);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("2 von 8 Kreuzen"), std::string::npos) << fake.messages[0];
    EXPECT_NE(fake.messages[0].find("(Feld 1: 2)"), std::string::npos) << fake.messages[0];
    // One column further left every cross is whole on the sheet.
    j.rows[0] = {2, 3, 4, 5, 6, 8, 2};
    fake.messages.clear();
    EXPECT_EQ(printMarks(j).size(), 7u + 1);
    EXPECT_TRUE(fake.messages.empty());
}

// On Thuringia's EuroJackpot ticket the duration line runs through the fifth block of fields:
// a duration cross there would mark a number of field 9 or 10 when the field is in use.
TEST_F(TicketPrintTest, OptionCrossesOnNumberBoxesAreLeftOutAndNamed) {
    struct Case {
        int duration;
        int usedField;       // a field holding a row besides field 1
        bool printed;        // the duration cross is printed
        const char* reason;  // the line naming it, when left out
    };
    const Case cases[] = {
        {2, 9, false, "Laufzeit (bei Feld 9)"},    // column 4: number 25 of field 9
        {0, 9, false, "Laufzeit (bei Feld 9)"},    // column 0: number 21
        {9, 10, false, "Laufzeit (bei Feld 10)"},  // column 12: number 22 of field 10
        {9, 9, true, ""},                          // field 10 is empty
        {7, 9, true, ""},  // column 10: a full pitch from field 9's last box and field 10's first
        {2, 5, true, ""},  // fields 9 and 10 empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " " + std::to_string(c.usedField));
        TicketJob j = job(GameId::EuroJackpot, 11);
        j.options.duration = c.duration;
        j.rows[0] = {1, 2, 3, 4, 5, 1, 2};
        j.rows[std::size_t(c.usedField - 1)] = {31, 32, 33, 34, 35, 3, 4};
        fake.messages.clear();
        const auto got = printMarks(j);
        EXPECT_EQ(got.size(), c.printed ? 15u : 14u);
        const TicketGeometry g = geo(GameId::EuroJackpot, 11);
        const bool onLine = std::any_of(got.begin(), got.end(), [&](const Pt& p) {
            return std::abs(p.y - g.optionLineY) < kTol;
        });
        EXPECT_EQ(onLine, c.printed);
        if (c.printed) {
            EXPECT_TRUE(fake.messages.empty());
        } else {
            ASSERT_EQ(fake.messages.size(), 1u);
            EXPECT_EQ(fake.messages[0],
                      "Diese Kreuze lägen zu nah an den Zahlenkästchen\nund werden nicht "
                      "gedruckt; bitte von Hand ankreuzen:\n" +
                          std::string(c.reason));
        }
    }
    // A run names the ticket, once, before the first ticket is printed.
    TicketJob first = job(GameId::EuroJackpot, 11), second = first;
    first.ticket = 4;
    second.ticket = 5;
    first.rows[0] = second.rows[0] = {1, 2, 3, 4, 5, 1, 2};
    second.rows[8] = {1, 2, 3, 4, 5, 1, 2};
    fake.messages.clear();
    fake.printed.clear();
    EXPECT_EQ(printTicketRun(ui, {first, second}), PrintResult::Printed);
    EXPECT_EQ(fake.messages,
              std::vector<std::string>{"Diese Kreuze lägen zu nah an den Zahlenkästchen\nund "
                                       "werden nicht gedruckt; bitte von Hand ankreuzen:\n"
                                       "Schein 5: Laufzeit (bei Feld 9)"});
    EXPECT_EQ(marks().size(), 8u + 14u);
}

TEST_F(TicketPrintTest, ARunIsCheckedWholeBeforeTheFirstTicket) {
    std::vector<TicketJob> run(3, job(GameId::LottoSaturday, 2, 126));
    for (int t = 0; t < 3; ++t) {
        run[std::size_t(t)].ticket = t + 1;
        run[std::size_t(t)].rows[0] = {1, 2, 3, 4, 5, 6, 0};
    }
    run[2].rows[1] = {1, 2, 3, 4, 5, 50, 0};
    EXPECT_EQ(printTicketRun(ui, run), PrintResult::Refused);
    EXPECT_TRUE(fake.printed.empty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].rfind("Schein 3: Die Zahl 50 in Feld 2\n", 0), 0u);
    // The second ticket beyond the paper: named, nothing printed.
    run[2].rows[1] = {};
    run[1].ticketOption = true;
    fake.messages.clear();
    EXPECT_EQ(printTicketRun(ui, run), PrintResult::Refused);
    EXPECT_TRUE(fake.printed.empty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].rfind("Schein 2 passt so nicht auf das Papier:", 0), 0u);
    // A printer failure on one ticket is reported and the run goes on.
    run[1].ticketOption = false;
    fake.messages.clear();
    fake.failPrintAfter = 0;
    EXPECT_EQ(printTicketRun(ui, run), PrintResult::PrinterError);
    EXPECT_EQ(fake.messages, std::vector<std::string>(3, "Druckerfehler!"));
}

TEST_F(TicketPrintTest, PrintDialogAskedOnceAndItsCancelEndsQuietly) {
    fake.defaultPrinter = false;
    std::vector<TicketJob> run(3, job(GameId::LottoSaturday, 0, 126));
    for (TicketJob& t : run) t.rows[0] = {1, 2, 3, 4, 5, 6, 0};
    fake.printDialogAnswers = {false, true};
    EXPECT_EQ(printTicketRun(ui, run), PrintResult::Cancelled);
    EXPECT_TRUE(fake.printed.empty());
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(fake.printDialogsShown, 1);
    EXPECT_EQ(printTicketRun(ui, run), PrintResult::Printed);
    EXPECT_EQ(printTicket(ui, run[0]), PrintResult::Printed);
    EXPECT_EQ(fake.printDialogsShown, 2);
    int jobs = 0;
    for (const auto& c : fake.printed) jobs += c.what == "begin";
    EXPECT_EQ(jobs, 4);
    EXPECT_TRUE(fake.messages.empty());
}

TicketOptions opts(bool s77, bool s6, bool o3, bool o4, int days = 0, int duration = 0) {
    TicketOptions o;
    o.spiel77 = s77;
    o.super6 = s6;
    o.option3 = o3;
    o.option4 = o4;
    o.drawDays = days;
    o.duration = duration;
    return o;
}

TEST_F(TicketPrintTest, OptionMarksOfTheSixNumberGames) {
    struct Case {
        const char* what;
        GameId game;
        int layout;
        TicketOptions options;
        std::vector<Pt> (*want)(const TicketGeometry&);
    };
    const Case cases[] = {
        {"Baden-Württemberg: Spiel 77 yes, Super 6 no, option 3 no, option 4 yes",
         GameId::LottoSaturday, 0, opts(true, false, false, true, 0, 0),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             const double X = g.originX, YL = g.optionLineY, dy = g.pitchY;
             return {{X + 104.8, YL},      {X + 122.8, YL + 2 * dy}, {X + 141.0, YL + 2 * dy},
                     {X + 141.0, YL + dy}, {X + 43.8, YL + 2 * dy},  {X + 76.0, YL}};
         }},
        {"Baden-Württemberg: no box for duration 6, third draw day, 8 weeks", GameId::LottoSaturday,
         18, opts(false, true, true, false, 2, 6),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             const double X = g.originX, YL = g.optionLineY, dy = g.pitchY;
             return {{X + 104.8, YL + 2 * dy}, {X + 122.8, YL}, {X + 141.0, YL}, {X + 43.8, YL}};
         }},
        {"Hessen prints only the yes crosses of the first step", GameId::LottoSaturday, 5,
         opts(false, true, false, false, 1, 5),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             const double X = g.originX, YL = g.optionLineY, dy = g.pitchY;
             return {{X + 122.8, YL}, {X + 43.8, YL + dy}, {X + 76.0, YL + 2 * dy}};
         }},
        {"Bavaria, whole millimetres of the option line", GameId::LottoSaturday, 1,
         opts(true, false, true, false, 1, 4),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double y = g.optionLineY - 1.0;
             return {{c(4), y},
                     {c(0), y},
                     {c(16) - 0.5, y},
                     {c(22) - 0.5, y},
                     {c(-3), g.originY + 30 * g.pitchY},
                     {c(-2), 200.0 - 21}};
         }},
        {"Berlin: option 3 yes two columns right of its no box", GameId::LottoSaturday, 2,
         opts(true, true, true, false, 2, 7),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double y = g.originY - 16.5;
             return {{c(13), y}, {c(8), y}, {c(3), y}, {c(28), y}, {c(17), y}};
         }},
        {"Bremen and its family: the option line", GameId::LottoSaturday, 4,
         opts(false, true, false, false, 0, 3),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             const double YL = g.optionLineY;
             return {{g.originX + 13 * g.pitchX + 2 * g.blockGapX, YL},
                     {g.originX + 20 * g.pitchX + 3 * g.blockGapX, YL},
                     {g.originX + 34 * g.pitchX + 4 * g.blockGapX, YL + g.pitchY}};
         }},
        {"Nordrhein-Westfalen", GameId::LottoSaturday, 7, opts(true, false, false, true, 2, 5),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double YL = g.optionLineY, dy = g.pitchY;
             return {{c(28), YL}, {c(33), YL},          {c(19), YL},
                     {c(21), YL}, {c(16), YL + 2 * dy}, {c(12), YL}};
         }},
        {"Saxony", GameId::LottoSaturday, 9, opts(true, true, false, false, 2, 4),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double YL = g.optionLineY, dy = g.pitchY;
             return {{c(1), YL - 1.0},
                     {c(8), YL - 1.0},
                     {c(19), YL - 1.0},
                     {g.originX + 97.0, YL - 2 * dy},
                     {c(31), YL - 2 * dy}};
         }},
        {"Thuringia", GameId::LottoSaturday, 11, opts(false, false, true, true, 1, 8),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double YL = g.optionLineY;
             return {{c(16), YL}, {c(23), YL},        {c(27), YL},
                     {c(33), YL}, {c(39), YL - 19.0}, {c(15), YL - 19.0}};
         }},
        {"Mecklenburg-Vorpommern: yes and no by row", GameId::LottoSaturday, 13,
         opts(true, false, false, false, 2, 3),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             auto r = [&g](double k) { return g.originY + k * g.pitchY; };
             const double YL = g.optionLineY;
             return {{c(20), r(18)}, {c(15), r(17)}, {c(29), YL + g.pitchY}, {g.originX, YL}};
         }},
        {"Brandenburg", GameId::LottoSaturday, 15, opts(true, true, false, false, 1, 9),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double YL = g.optionLineY;
             return {{c(28), YL}, {c(23), YL}, {c(14), YL}, {c(1), YL}};
         }},
        {"Austria: selection, duration and the second option", GameId::AustrianLotto, 12,
         [] {
             TicketOptions o;
             o.selection = 10;
             o.duration = 3;
             o.austrianOption = true;
             return o;
         }(),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             auto r = [&g](double k) { return g.originY + k * g.pitchY; };
             return {{c(17), g.originY}, {c(25), r(2)}, {c(28), r(3)}};
         }},
        {"SwissLotto: Joker boxes and the 20-week duration", GameId::SwissLotto, 17,
         [] {
             TicketOptions o;
             o.selection = 2 + 8;
             o.duration = 19;
             o.drawDays = 2;  // no draw-day boxes
             return o;
         }(),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             const double X = g.originX, Y = g.originY;
             return {{X + 108.5, Y - 21.0}, {X + 28.5, Y - 21.0}, {X + 91.4, Y - 15.5}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectMarks(optionMarks(c.game, c.layout, c.options), c.want(geo(c.game, c.layout)));
    }
}

TEST_F(TicketPrintTest, AuswahlwetteHasNoDrawDayOrDurationMarks) {
    const TicketOptions o = opts(true, true, true, true, 1, 2);
    struct Case {
        int layout;
        std::size_t yesNoMarks;
    };
    for (const Case& c :
         {Case{0, 4}, Case{1, 2}, Case{2, 3}, Case{4, 2}, Case{7, 4}, Case{9, 3}, Case{11, 4},
          Case{12, 1}, Case{13, 2}, Case{14, 2}, Case{15, 2}, Case{17, 0}}) {
        EXPECT_EQ(optionMarks(GameId::Toto, c.layout, o).size(), c.yesNoMarks) << c.layout;
        // The same choices give a Lotto ticket its draw-day or duration crosses.
        if (c.layout != 12 && c.layout != 17) {
            EXPECT_GT(optionMarks(GameId::LottoSaturday, c.layout, o).size(), c.yesNoMarks)
                << c.layout;
        }
    }
    // Bavaria's Auswahlwette boxes: Super 6 column 2 or 3, Spiel 77 column -1 or 0.
    const TicketGeometry g = geo(GameId::Toto, 1);
    expectMarks(
        optionMarks(GameId::Toto, 1, opts(false, true, false, false)),
        {{g.originX + 2 * g.pitchX, g.optionLineY - 1.0}, {g.originX, g.optionLineY - 1.0}});
}

TEST_F(TicketPrintTest, ThuringiaMovesThreeColumnsLeftForSystemRows) {
    TicketOptions o = opts(true, false, true, false, 0, 2);
    const auto plain = optionMarks(GameId::LottoSaturday, 11, o);
    o.systemRows = true;
    const auto system = optionMarks(GameId::LottoSaturday, 11, o);
    ASSERT_EQ(plain.size(), system.size());
    const double dx = geo(GameId::LottoSaturday, 11).pitchX;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const double shift = i < 4 ? 3 * dx : 0.0;  // the yes/no boxes only
        EXPECT_NEAR(plain[i].x - system[i].x, shift, 2 * kTol) << i;
        EXPECT_NEAR(plain[i].y, system[i].y, kTol) << i;
    }
}

// Sachsen-Anhalt's Super 6 and Spiel 77 boxes lie on its option line, in the columns its
// option-box table names, and keep their place against the number grid in both feeds and at
// every adjustment: grid origin plus a fixed offset across, the option line down.
TEST_F(TicketPrintTest, SachsenAnhaltOptionBoxesKeepTheirPlaceOnTheTicket) {
    // Super 6 no is box 16 (15 columns and two block gaps of 0.5 mm from the origin),
    // Spiel 77 yes box 19 (18 columns, two gaps); draw day "beide" and duration follow.
    const TicketOptions o = opts(true, false, false, false, 2, 0);
    struct Case {
        int shiftX, shiftY;
        bool centred;
    };
    for (const Case c :
         {Case{126, 126, false}, Case{126, 126, true}, Case{131, 121, false}, Case{131, 131, true},
          Case{100, 140, false}, Case{116, 126, true}, Case{200, 110, false}}) {
        SCOPED_TRACE(std::to_string(c.shiftX) + " " + std::to_string(c.shiftY) +
                     (c.centred ? " centred" : ""));
        TicketJob j = job(GameId::LottoSaturday, 14);
        j.printShiftX = c.shiftX;
        j.printShiftY = c.shiftY;
        j.ticketOption = c.centred;
        j.options = o;
        const TicketGeometry g =
            *ticketGeometry(GameId::LottoSaturday, 14, c.shiftX, c.shiftY, c.centred);
        // The option line is the grid's, 73.3 mm below its first row; the centred feed lifts
        // the grid by 1 mm and not the option line, on this ticket as on every other.
        const double line = g.originY + 73.3 + (c.centred ? 1.0 : 0.0);
        EXPECT_NEAR(g.optionLineY, line, 1e-4);
        expectMarks(printMarks(j), {{g.originX + 53.5, line},
                                    {g.originX + 64.0, line},
                                    {g.originX + 101.5, line - 4.25},
                                    {g.originX, line}});
        EXPECT_GE(g.originX, 0.0);
    }
}

TEST_F(TicketPrintTest, OptionMarksOfTheFiveNumberGames) {
    {
        TicketOptions o;
        o.selection = 4;
        o.duration = 2;
        const TicketGeometry g = geo(GameId::EuroMillionen, 12);
        expectMarks(optionMarks(GameId::EuroMillionen, 12, o),
                    {{g.originX + 14 * g.pitchX, g.optionLineY},
                     {g.originX + 25 * g.pitchX, g.optionLineY + 2 * g.pitchY}});
    }
    struct Case {
        const char* what;
        int layout;
        TicketOptions options;
        std::vector<Pt> (*want)(const TicketGeometry&);
    };
    const Case cases[] = {
        {"Baden-Württemberg family", 8, opts(true, false, true, false, 0, 7),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             auto r = [&g](double k) { return g.originY + k * g.pitchY; };
             const double x = g.originX - 8.0;
             return {{c(13), g.optionLineY}, {x, r(12) - 1.0}, {x, r(23) - 1.0}, {x, r(30) - 1.0}};
         }},
        {"Hessen: yes marks only", 5, opts(false, true, false, false, 0, 9),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             return {{c(18), g.optionLineY}, {g.originX - 8.0, g.originY + 23 * g.pitchY}};
         }},
        {"Bavaria", 1, opts(true, true, false, true, 2, 3),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double y = g.optionLineY - 1.0;
             return {{c(-3), 199.0 - 27}, {c(-3), 199.0 - 64}, {c(3), y},
                     {c(0), y},           {c(17) - 1.0, y},    {c(21) - 1.0, y}};
         }},
        {"Bremen family: duration only", 10, opts(true, true, true, true, 1, 7),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             return {{g.originX + 35 * g.pitchX, g.optionLineY}};
         }},
        {"Nordrhein-Westfalen: one column", 7, opts(true, false, true, true, 1, 4),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto r = [&g](double k) { return g.originY + k * g.pitchY; };
             const double x = g.originX + 18 * g.pitchX, gy = g.blockGapY;
             return {{x, r(12)}, {x, r(18)}, {x, r(28) + gy}, {x, r(36) + 2 * gy}, {x, r(3)}};
         }},
        {"Saxony", 9, opts(false, true, false, false, 0, 5),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             auto c = [&g](double k) { return g.originX + k * g.pitchX; };
             const double YL = g.optionLineY;
             return {{c(20), YL}, {c(11), YL}, {c(7), YL - 3 * g.pitchY}};
         }},
        {"Thuringia", 11, opts(false, false, false, false, 0, 3),
         [](const TicketGeometry& g) -> std::vector<Pt> {
             return {{g.originX + 6 * g.pitchX, g.optionLineY}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectMarks(optionMarks(GameId::EuroJackpot, c.layout, c.options),
                    c.want(geo(GameId::EuroJackpot, c.layout)));
    }
}

}  // namespace
}  // namespace zw::tickets
