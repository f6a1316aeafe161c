// The money figures of a comparison, the per-row report and the comparison screen.

#include <gtest/gtest.h>

#include "present/palette.h"
#include "present/report_text.h"
#include "support/draw_history.h"
#include "support/fake_platform.h"
#include "winnings/winnings_report.h"

namespace zw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The tests share one context, built once from the members declared above it. Members initialise
// in declaration order, so ctx has to stay below ui, game, draws, rows and q. Tests then change
// those members directly and pass the same ctx on.
class WinningsTest : public ::testing::Test {
protected:
    // Swaps the game in place and leaves rows, draws and quotas untouched, so a test that changes
    // games clears the rows itself when their number matters.
    void setGame(GameId id) { game = deriveGame(id); }
    // n rows that hit nothing in the draws used here.
    void addRows(int n) {
        for (int i = 0; i < n; ++i) addRow({20, 21, 22, 23, 24, 25, 11});
    }
    // Values that are not listed stay 0. The count is raised before the row is stored, so row
    // numbers start at 1 and rowCount is also the number of the last row.
    void addRow(std::initializer_list<int> v) {
        RowValues r{};
        int i = 0;
        for (int x : v) r[i++] = std::uint8_t(x);
        putRow(rows, ++rows.rowCount, r);
    }
    // Takes pairs of class counter and number of wins, with unlisted counters at 0. This skips the
    // comparison with a draw, so a test can set wins that its rows never scored.
    WinningsFigures figures(std::initializer_list<std::pair<int, int>> counts = {}) {
        ClassCounts c{};
        for (auto [k, n] : counts) c[k] = n;
        return computeFigures(ctx, c);
    }

    FakePlatform fake;
    Ui ui{fake};
    CurrentGame game = deriveGame(GameId::Lotto);
    DrawTable draws;
    RowStore rows;
    QuotaSettings q;
    WinningsContext ctx{ui, game, draws, rows, q, 12};
};

TEST(Tickets, RoundedUp) {
    // A started ticket counts as a whole one: 13 rows at 12 per ticket need 2, while 32000 at 9
    // give 3555.6 and so 3556. No rows need no ticket.
    struct Case {
        int rows, perTicket, tickets;
    } cases[] = {{13, 12, 2}, {12, 12, 1}, {0, 12, 0}, {1, 15, 1}, {7, 6, 2}, {32000, 9, 3556}};
    for (const Case& c : cases) EXPECT_EQ(ticketCount(c.rows, c.perTicket), c.tickets);
}

TEST_F(WinningsTest, StakeLinesOfTheGames) {
    // For Lotto, 13 rows cost 15.60, and two tickets add 0.40 to reach 16.00. EuroJackpot fits
    // 2.00 per row and 0.80 per ticket: 7 rows are 14.00, plus 1.60 for two tickets or 0.80 for
    // one.
    struct Case {
        GameId game;
        int rows, perTicket;
        const char* line;
    } cases[] = {
        {GameId::Lotto, 13, 12, "Einsatz + Gebühr: 16.00 EUR"},  // 1.20 per row, 0.20 per ticket
        {GameId::Lotto, 13, 14,
         "Einsatz + Gebühr: 15.80 EUR"},  // the layout's 14 fields: one ticket
        {GameId::AustrianLotto, 0, 12, "Einsatz + Gebühr: 0.00 EUR"},
        {GameId::SwissLotto, 3, 14, "Einsatz: 7.50 CHF"},
        {GameId::EuroMillionen, 3, 6, "Einsatz: 7.50 EUR"},
        {GameId::EuroJackpot, 7, 6, "Einsatz: 15.60 EUR"},
        {GameId::EuroJackpot, 7, 10, "Einsatz: 14.80 EUR"},
    };
    // Amounts are in cents. The sums expected for SwissLotto, EuroMillionen and EuroJackpot do not
    // follow from 120 and 20, so these cases also show that the settings leave those games alone.
    for (std::size_t g = 0; g <= 4; ++g) {
        q.stakePerRow[g] = 120;
        q.chargePerTicket[g] = 20;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        setGame(c.game);
        rows.clearAll();
        addRows(c.rows);
        ctx.fieldsPerTicket = c.perTicket;
        EXPECT_EQ(stakeLineText(c.game, figures()), c.line);
    }
}

TEST_F(WinningsTest, SuccessQuotaAgainstTheExpectedWins) {
    // The percentage compares actual with expected wins before the expectation is rounded for
    // display. 100 Lotto rows expect 3.23, so 5 wins are 155 % of that, shown as + 55; the
    // displayed 3.2 would give 56. No rows means nothing expected, which must yield +/- 0 and not
    // a division by zero.
    struct Case {
        GameId game;
        int rows, wins;
        const char* winsLine;
        const char* quota;
    } cases[] = {
        {GameId::Lotto, 100, 5, "Anzahl Gewinne: 5 (3.2)     ", "+ 55 %   "},
        {GameId::Lotto, 100, 2, "Anzahl Gewinne: 2 (3.2)     ", "- 38 %   "},
        {GameId::Lotto, 0, 0, "Anzahl Gewinne: 0 (0.0)     ", "+/- 0 % "},
        {GameId::Lotto, 1, 0, "Anzahl Gewinne: 0 (0.0)     ", "- 100 %   "},
        {GameId::SwissLotto, 344, 10, "Anzahl Gewinne: 10 (10.0)     ", "+/- 0 % "},
        {GameId::EuroJackpot, 317, 13, "Anzahl Gewinne: 13 (10.0)     ", "+ 30 %   "},
        {GameId::AustrianLotto, 12, 1, "Anzahl Gewinne: 1 (1.0)     ", "+/- 0 % "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quota);
        setGame(c.game);
        rows.clearAll();
        addRows(c.rows);
        // All wins go into the game's last listed class, because the line and the quota depend on
        // the total and not on which class won.
        const WinningsFigures f = figures({{prizeClasses(c.game).back().counter, c.wins}});
        EXPECT_EQ(winsLineText(f), c.winsLine);
        EXPECT_EQ(successQuotaText(f), c.quota);
    }
    setGame(GameId::Lotto);
    rows.clearAll();
    addRows(100);
    // The expectation is kept as an integer in hundredths: 323 stands for 3.23 wins.
    EXPECT_EQ(figures({{8, 5}}).expected100, 323);
}

TEST_F(WinningsTest, WinningsAddUpTheClassesInSixtyFourBits) {
    // Column 4 serves Lotto, and counter k is paid from entry k - 1, in tenths. One win in counter
    // 2 gives 20 and three in counter 9 give 3 * 90. Entry 0 then gets the largest 32-bit value,
    // so 32000 wins overflow unless the product is formed in 64 bits.
    for (int c = 0; c < 9; ++c) q.quota[c][4] = 10 * (c + 1);
    q.quota[0][4] = 2147483647;
    setGame(GameId::Lotto);
    EXPECT_EQ(figures({{2, 1}, {9, 3}}).winningsTenths, 20 + 3 * 90);
    EXPECT_EQ(figures({{1, 32000}}).winningsTenths, 32000LL * 2147483647LL);
    EXPECT_EQ(winningsLineText(GameId::Lotto, figures({{8, 2}, {9, 1}})),
              "Gewinn: 25.00 EUR      ");

    // Austria: 0+ pays back one stake; the rounding is per class, not per row.
    setGame(GameId::AustrianLotto);
    // 125 cents are 12.5 tenths. One win rounds to 13, but three make 37.5 and round to 38, where
    // rounding each row would give 39. Counter 8 is paid from entry 8 here, unlike in Lotto.
    q.stakePerRow[3] = 125;
    q.quota[8][3] = 55;
    EXPECT_EQ(figures({{9, 1}}).winningsTenths, 13);
    EXPECT_EQ(figures({{9, 3}, {8, 1}}).winningsTenths, 38 + 55);

    setGame(GameId::SwissLotto);
    q.quota2[0] = 123456789;
    EXPECT_EQ(winningsLineText(GameId::SwissLotto, figures({{1, 1}})),
              "Gewinn: 12345678.90 CHF      ");
    // Entry 13 is no class of EuroJackpot.
    setGame(GameId::EuroJackpot);
    // If this entry were added, the four wins would show up as 2000.
    q.quota2[12] = 500;
    EXPECT_EQ(figures({{13, 4}}).winningsTenths, 0);
}

TEST_F(WinningsTest, EveryCountStandsUnderItsLabel) {
    // The last digit of each count falls within the columns of its class label.
    for (GameId g : {GameId::LottoSaturday, GameId::Toto, GameId::AustrianLotto, GameId::SwissLotto,
                     GameId::EuroMillionen, GameId::EuroJackpot}) {
        SCOPED_TRACE(testing::Message() << "game " << g);
        setGame(g);
        ClassCounts counts{};
        // A one-digit count makes each 7 in the drawn line mark the exact column where a count
        // ends.
        for (int k = 1; k <= 13; ++k) counts[k] = 7;
        FakeWindow& w = static_cast<FakeWindow&>(fake.openWindow(0, "", 0, 0, 1003, 494));
        w.recording().texts.clear();
        ComparisonState st;
        DrawComparisonScreen(ctx, w.canvas());
        st.classCount = counts;
        DrawComparisonSummary(ctx, st, w.canvas(), 2);
        const TextCall* header = nullptr;
        const TextCall* line = nullptr;
        // The pointers refer to the recorded calls themselves, so nothing may be drawn between
        // here and their last use.
        for (const TextCall& t : w.recording().texts) {
            if (t.y == 113) header = &t;
            if (t.y == 135) line = &t;
        }
        ASSERT_TRUE(header && line);
        const auto& classes = prizeClasses(g);
        std::size_t from = 0;
        int seen = 0;
        for (std::size_t i = 0; i < line->text.size(); ++i) {
            if (line->text[i] != '7') continue;
            const int px = line->x + 8 * int(i);
            const std::string label = classes[seen++].label;
            // Searching on from the end of the previous label keeps a label from matching text
            // that an earlier one has already claimed.
            const std::size_t at = header->text.find(label, from);
            ASSERT_NE(at, std::string::npos) << label;
            from = at + label.size();
            EXPECT_GE(px, header->x + 8 * int(at)) << label;
            EXPECT_LT(px, header->x + 8 * int(at + label.size())) << label;
        }
        // Catches a class whose count was never drawn, which the loop alone would pass over.
        EXPECT_EQ(seen, int(classes.size()));
    }
}

TEST_F(WinningsTest, FiguresWipeTheRestOfALongerOldText) {
    // Old ink right of every field that changes length from draw to draw is gone after the
    // figures are written again (the test canvas draws no glyphs, only the text cells).
    for (GameId g : {GameId::Lotto, GameId::EuroJackpot}) {
        SCOPED_TRACE(testing::Message() << "game " << g);
        setGame(g);
        FakeWindow& w = static_cast<FakeWindow&>(fake.openWindow(0, "", 0, 0, 1003, 494));
        Canvas& c = w.canvas();
        ComparisonState st;
        DrawComparisonScreen(ctx, c);
        // Five-number games have a panel 40 pixels wider, so the wipe must reach 498 instead of
        // 458.
        const int right = 458 + (game.isFiveNumberGame ? 40 : 0);
        const int fields[][2] = {{54, 218}, {182, 243}, {118, 293}};
        for (const auto& f : fields) c.fillRect(f[0], f[1], right, f[1] + 11, pal(colour::Black));
        // The state is fresh and all counts are 0, so the new texts are short and the wiping has
        // to clear the rest.
        DrawComparisonSummary(ctx, st, c, 2);
        for (const auto& f : fields)
            for (int y = f[1]; y <= f[1] + 11; ++y)
                for (int x = f[0]; x <= right; ++x)
                    ASSERT_EQ(c.pixel(x, y), pal(colour::White)) << x << "," << y;
        EXPECT_NE(c.pixel(right + 1, 218), pal(colour::White));  // the panel's border stays
    }
}

TEST_F(WinningsTest, ReportListsTheWinningRowsWithTheirClass) {
    struct Case {
        GameId game;
        Bytes draw;
        std::vector<RowValues> rows;
        std::vector<std::string> lines;
    };
    // Rows that win nothing are left out, but the others keep their own numbers. Two main hits
    // alone win in EuroMillionen but not in EuroJackpot, where the second row needs its one star
    // hit as well.
    const Case cases[] = {
        {GameId::Lotto,
         {1, 2, 3, 4, 5, 6, 10},
         {{1, 2, 3, 4, 5, 9}, {11, 12, 13, 14, 15, 16}, {1, 2, 13, 14, 15, 16}},
         {"      1.Reihe:      5+S Richtige", "      3.Reihe:      2+S Richtige"}},
        {GameId::AustrianLotto,
         {1, 2, 3, 4, 5, 6, 7},
         {{7, 8, 9, 10, 11, 12}, {1, 2, 3, 7, 11, 12}, {1, 2, 3, 4, 5, 6}},
         {"    1.Reihe: Z.-Zahl alleine richtig", "    2.Reihe:  3 Richtige + Z.-Zahl",
          "    3.Reihe:        6 Richtige"}},
        {GameId::Toto, {1, 2, 3, 4, 5, 6, 7}, {{1, 2, 3, 4, 7, 8}}, {"    1.Reihe:    4 Richtige"}},
        {GameId::SwissLotto,
         {1, 2, 3, 4, 5, 6, 4, 0},
         {{1, 2, 3, 4, 5, 6, 4}, {1, 2, 3, 10, 11, 12, 1}},
         {"      1.Reihe:       6+G Richtige", "      2.Reihe:    3 Richtige"}},
        {GameId::EuroJackpot,
         {1, 2, 3, 4, 5, 1, 2},
         {{1, 2, 40, 41, 42, 8, 9}, {1, 2, 40, 41, 42, 2, 9}, {1, 40, 41, 42, 43, 1, 2}},
         {"      2.Reihe: 2* Richtige", "      3.Reihe:  1** Richtige"}},
        {GameId::EuroMillionen,
         {1, 2, 3, 4, 5, 1, 2},
         {{1, 2, 40, 41, 42, 8, 9}, {1, 2, 3, 4, 42, 8, 9}},
         {"      1.Reihe: 2 Richtige", "      2.Reihe:      4 Richtige"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game);
        setGame(c.game);
        Bytes d = c.draw;
        d.resize(std::size_t(game.recordSize()));
        // All 3100 records are the same, so the result does not depend on which of them is read.
        fillTable(draws, c.game, std::vector<Bytes>(3100, d));
        rows.clearAll();
        for (const RowValues& r : c.rows) putRow(rows, ++rows.rowCount, r);
        // A new state per case keeps results of the previous game out of the report. CompareRows
        // has to fill it before the report is built from it.
        ComparisonState st;
        CompareRows(ctx, st, 3100);
        ReportText report;
        buildWinningsReport(ctx, st, 3100, report);
        EXPECT_EQ(report.lines, c.lines);
    }
    // Row 12 reaching 5+S.
    setGame(GameId::Lotto);
    fillTable(draws, GameId::Lotto, std::vector<Bytes>(2000, Bytes{1, 2, 3, 4, 5, 6, 3}));
    rows.clearAll();
    addRows(11);
    addRow({1, 2, 3, 4, 5, 7});
    // Equals the draw's seventh value, which turns five hits into 5+S. The two-digit row number
    // takes one leading blank less, so the text after it stays aligned.
    rows.rowsSuperzahl = 3;
    ComparisonState st;
    CompareRows(ctx, st, 2000);
    ReportText report;
    buildWinningsReport(ctx, st, 2000, report);
    EXPECT_EQ(report.lines, std::vector<std::string>{"     12.Reihe:      5+S Richtige"});
}

}  // namespace
}  // namespace zw
