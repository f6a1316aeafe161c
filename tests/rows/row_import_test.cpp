/*
 * Checks how lines of text become rows. importRowsFromText takes at most one row from a line,
 * sorts its numbers, drops lines without a valid row and reports how many rows were taken, how
 * many lines were skipped and whether the store was too small. importRows puts a file dialog, a
 * viewer for the source and messages around it, and calls a callback while the viewer is open. The
 * game is set first, since it decides how many numbers a row needs and how high they may be.
 */
#include "rows/row_import.h"

#include "platform/text.h"
#include "rows_fixture.h"

namespace zw {
namespace {

class RowImportTest : public RowsTest {
protected:
    // The rows imported from the text, each as its values.
    std::vector<std::vector<int>> import(const std::string& text) {
        // Each import replaces the earlier rows. Tests call this several times in a row and expect
        // the rows of the latest text alone.
        importRowsFromText(game, text, rows);
        std::vector<std::vector<int>> out;
        for (int r = 1; r <= rows.rowCount; ++r) out.push_back(row(r));
        return out;
    }
};

TEST_F(RowImportTest, LinesOfEachGame) {
    using Rows = std::vector<std::vector<int>>;
    struct Case {
        GameId game;
        std::string line;
        Rows expected;
    };
    // A number takes at most two digits and the digits after them are passed over, so "2024" reads
    // 20. Any other character separates. The first five or six numbers are sorted among themselves
    // and the extra numbers after them separately: "50 40 30 20 10 1 2" gives 10 to 50, then 1 and
    // 2. A number may therefore occur once in each group, as the 6 does in "42 2 3 4 5 6 6".
    const Case cases[] = {
        {GameId::Lotto, "1;2;3;4;5;6", {{1, 2, 3, 4, 5, 6}}},
        {GameId::Lotto, "6 5 4 3 2 1", {{1, 2, 3, 4, 5, 6}}},
        {GameId::Lotto, "1 2 3 4 5", {}},     // too few numbers
        {GameId::Lotto, "1 1 2 3 4 5", {}},   // a number twice
        {GameId::Lotto, "0 1 2 3 4 5", {}},   // 0 is no number
        {GameId::Lotto, "1 2 3 4 5 50", {}},  // above 49
        {GameId::Toto, "1 2 3 4 5 46", {}},   // above 45
        {GameId::Toto, "1 2 3 4 5 45", {{1, 2, 3, 4, 5, 45}}},
        {GameId::Lotto, "7,123,13,33,44,49", {{7, 12, 13, 33, 44, 49}}},  // "123" reads 12
        {GameId::Lotto, "7,12,123,33,44,49", {}},                         // ... so 12 twice here
        {GameId::Lotto,
         "Reihe 1: 07 12 13 33 44 49",
         {{1, 7, 12, 13, 33, 44}}},  // every digit counts
        {GameId::Lotto,
         "07 12 13 33 44 49 3 4",
         {{7, 12, 13, 33, 44, 49}}},  // more than six: ignored
        {GameId::Lotto, "\t 9\t8\t7\t6\t5\t4\t", {{4, 5, 6, 7, 8, 9}}},
        {GameId::Lotto, "Datum;Zahlen", {}},
        {GameId::Lotto, "Datum;Z1;Z2;Z3;Z4;Z5;Z6", {{1, 2, 3, 4, 5, 6}}},
        {GameId::Lotto, "12.03.2024;7;19", {}},  // 12 3 20 7 19 and too few
        {GameId::EuroJackpot, "1 2 3 4 5 10 3", {{1, 2, 3, 4, 5, 3, 10}}},
        {GameId::EuroJackpot,
         "5 12 23 34 45 + 2 11",
         {{5, 12, 23, 34, 45, 2, 11}}},  // 2 of 12 since 2022
        {GameId::EuroJackpot, "1 2 3 4 5 12 11", {{1, 2, 3, 4, 5, 11, 12}}},
        {GameId::EuroJackpot, "1 2 3 4 5 13 3", {}},  // Euro number above 12
        {GameId::EuroJackpot, "1 2 3 4 5 3 3", {}},   // the same Euro number twice
        {GameId::EuroMillionen, "1 2 3 4 5 12 3", {{1, 2, 3, 4, 5, 3, 12}}},
        {GameId::EuroMillionen, "1 2 3 4 5 13 3", {}},
        {GameId::EuroMillionen, "50 40 30 20 10 1 2", {{10, 20, 30, 40, 50, 1, 2}}},
        {GameId::SwissLotto, "1 2 3 4 5 6 7", {}},  // Glückszahl 7
        {GameId::SwissLotto, "42 2 3 4 5 6 6", {{2, 3, 4, 5, 6, 42, 6}}},
        {GameId::SwissLotto, "1 2 3 4 5 43 6", {}},
    };
    for (const Case& c : cases) {
        setGame(c.game);
        EXPECT_EQ(import(c.line + "\r\n"), c.expected) << c.game << ": " << c.line;
    }
}

TEST_F(RowImportTest, ScanStopsAtCharacter200) {
    setGame(GameId::Lotto);
    // Positions count from 0. After 190 characters the sixth number stands at 190 + 10 = 200 and
    // is still read. One character more moves it to 201, five numbers remain, and the line gives
    // no row.
    const std::string pad(195, ';');
    EXPECT_EQ(import(pad + "1;2;3;4;5;6").size(), 0u);  // the fourth number starts at 201
    EXPECT_EQ(import(std::string(190, 'x') + "1 2 3 4 5 6").size(), 1u);  // last at 200
    EXPECT_EQ(import(std::string(191, 'x') + "1 2 3 4 5 6").size(), 0u);  // last at 201
}

TEST_F(RowImportTest, SkippedLinesAreCountedAndTheFirstFiveNamed) {
    setGame(GameId::Lotto);
    RowStore store;
    const RowImportResult r = importRowsFromText(
        game, "1 2 3 4 5 6\n1,2,3\nohne Zahlen\n7 8 9 10 11 12\n45 46 47 48 49 50\n", store);
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(r.skipped, 2);  // a line without digits is no row anybody meant
    EXPECT_EQ(skippedLinesText(r),
              "2 Zeilen mit Zahlen enthalten keine gültige Reihe und wurden übersprungen:\n"
              "Zeile 2: „1,2,3“\nZeile 5: „45 46 47 48 49 50“");
    std::string many;
    for (int i = 0; i < 7; ++i) many += "1 2\n";
    const RowImportResult m = importRowsFromText(game, many + "1 2 3 4 5 6\n", store);
    EXPECT_EQ(m.skipped, 7);
    // Only the texts are limited to five; the counter goes on to 7.
    EXPECT_EQ(m.firstSkipped.size(), 5u);
    EXPECT_NE(skippedLinesText(m).find("(die ersten fünf)"), std::string::npos);
}

TEST_F(RowImportTest, RealWorldFiles) {
    setGame(GameId::Lotto);
    // Four of the eight lines are rows. The header, the blank line and the line without digits
    // yield nothing, and "garbage 1 2" has too few numbers.
    const std::string csv =
        "\xEF\xBB\xBFNr;Datum;Zahlen\r\n"  // UTF-8 BOM and a header
        "\r\n"
        "Müll ohne Zahlen\r\n"
        "3;4;5;6;7;8\r\n"
        "1,2,3,4,5,6\r\n"
        "garbage 1 2\r\n"
        "11\t22\t33\t44\t45\t46\r\n"
        "3 4 5 6 7 8";  // no line end at the end; duplicates are kept
    EXPECT_EQ(
        import(csv),
        (std::vector<std::vector<int>>{
            {3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}, {11, 22, 33, 44, 45, 46}, {3, 4, 5, 6, 7, 8}}));
    // Line ends of every kind, and Windows-1252 text ("Zahlen für Sa" with 0xFC).
    EXPECT_EQ(
        import("Zahlen f\xFCr Sa\n1 2 3 4 5 6\r7 8 9 10 11 12\n\n13 14 15 16 17 18\r\n").size(),
        3u);
    // UTF-16 with its byte-order mark, as spreadsheet programs save "Unicode text".
    std::string utf16 = "\xFF\xFE";
    // These characters are all ASCII, so a zero byte after each gives its UTF-16 code unit with
    // the low byte first, matching the mark FF FE.
    for (char ch : std::string("10;20;30;40;41;42\r\n1;2;3;4;5;6\r\n")) {
        utf16 += ch;
        utf16 += '\0';
    }
    EXPECT_EQ(import(utf16),
              (std::vector<std::vector<int>>{{10, 20, 30, 40, 41, 42}, {1, 2, 3, 4, 5, 6}}));
}

TEST_F(RowImportTest, ADroppedLineDoesNotSpoilTheNext) {
    setGame(GameId::SwissLotto);
    // The first line fails at its seventh number, after six good ones, and the third ends after
    // three. The row between them must keep its own Glückszahl 1.
    EXPECT_EQ(import("1 2 3 4 5 6 7\n1 2 3 4 5 6 1\n9 8 7\n"),
              (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6, 1}}));
    EXPECT_EQ(rows.value(2, 0), 0);  // the dropped candidate left nothing behind
    EXPECT_EQ(rows.value(2, 6), 0);
}

TEST_F(RowImportTest, StopsAtTheRowLimit) {
    setGame(GameId::Lotto);
    std::string text;
    for (int i = 0; i < 40000; ++i) {
        // Runs from 1 to 40, so the highest number, a + 9, is at most 49 and each line is valid.
        // The last row that fits has i = 31999, hence a = 1 + 39 = 40 and the row 40, 41, 42, 43,
        // 44, 49.
        const int a = 1 + i % 40;
        text += std::to_string(a) + ";" + std::to_string(a + 1) + ";" + std::to_string(a + 2) +
                ";" + std::to_string(a + 3) + ";" + std::to_string(a + 4) + ";" +
                std::to_string(a + 9) + "\r\n";
    }
    const RowImportResult r = importRowsFromText(game, text, rows);
    EXPECT_EQ(r.rows, 32000);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(rows.rowCount, 32000);
    EXPECT_EQ(row(32000), (std::vector<int>{40, 41, 42, 43, 44, 49}));
    EXPECT_EQ(rows.value(32001, 0), 0);

    // Exactly 32 000 valid lines and more invalid ones: no truncation.
    std::string exact;
    for (int i = 0; i < 32000; ++i) exact += "1 2 3 4 5 6\n";
    // These lines come when the store is full. Truncation means that a valid row found no room, so
    // invalid lines must not set the flag.
    exact += "1 1 1 1 1 1\n7 7\n";
    EXPECT_FALSE(importRowsFromText(game, exact, rows).truncated);
    EXPECT_EQ(rows.rowCount, 32000);
}

TEST_F(RowImportTest, CommandShowsTheSourceAndClosesItAgain) {
    setGame(GameId::Lotto);
    ASSERT_TRUE(writeFileAtomic(dir.file("tipps.TXT"), "1 2 3 4 5 6\r\n7 8 9 10 11 12\r\n"));
    addRow({40, 41, 42, 43, 44, 45});
    // The name has no extension; the file that must be found is tipps.TXT.
    fake.fileAnswers = {dir.file("tipps")};
    // Both start with values that the callback would not leave, so a callback that is never called
    // makes the checks fail.
    int rowsWhileShown = -1;
    std::size_t viewersWhileShown = 0;
    EXPECT_EQ(importRows(ctx,
                         [&] {
                             rowsWhileShown = rows.rowCount;
                             viewersWhileShown = fake.running.size();
                         }),
              2);
    // The rows are already in the store when the callback runs, and the row added before is gone:
    // 2, not 3.
    EXPECT_EQ(rowsWhileShown, 2);
    EXPECT_EQ(viewersWhileShown, 1u);  // the source is in view beside the rows
    EXPECT_EQ(fake.textFilesShown, std::vector<std::string>{dir.file("tipps.TXT")});
    EXPECT_TRUE(fake.running.empty());  // and closed afterwards
    EXPECT_GE(fake.clock, 100);
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(fake.dialogs.size(), 1u);
    EXPECT_EQ(fake.dialogs[0].title, "Reihen importieren:");
    EXPECT_EQ(fake.dialogs[0].filter, "TXT- und CSV-Dateien (*.txt *.csv *.TXT *.CSV)");
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(RowImportTest, CommandReportsFilesWithoutRowsAndTooManyRows) {
    setGame(GameId::Lotto);
    ASSERT_TRUE(writeFileAtomic(dir.file("leer.csv"), "Datum;Zahlen\r\nkeine\r\n"));
    std::string many;
    // One line more than the store holds.
    for (int i = 0; i < 32001; ++i) many += "1 2 3 4 5 6\n";
    ASSERT_TRUE(writeFileAtomic(dir.file("viele.txt"), many));

    // Makes visible that a file without valid rows still empties the store.
    addRow({1, 2, 3, 4, 5, 6});
    bool opened = false;
    fake.fileAnswers = {dir.file("leer.csv")};
    EXPECT_EQ(importRows(ctx, [&] { opened = true; }), 0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(rows.rowCount, 0);
    EXPECT_EQ(fake.messages, std::vector<std::string>{kNoValidRows});
    EXPECT_TRUE(fake.running.empty());

    fake.messages.clear();
    fake.fileAnswers = {dir.file("viele.txt")};
    // Too many rows are no failure: the first 32000 stay, the callback runs and one message tells
    // of the rest.
    EXPECT_EQ(importRows(ctx, [&] { opened = true; }), 32000);
    EXPECT_TRUE(opened);
    EXPECT_EQ(fake.messages, std::vector<std::string>{kTooManyImported});
    EXPECT_TRUE(fake.running.empty());
}

TEST_F(RowImportTest, CommandWithoutAFileDoesNothing) {
    addRow({1, 2, 3, 4, 5, 6});
    // A cancelled dialog, then a name without a file. Neither reaches the import, so the old row
    // stays, unlike after a file that was read and had no rows.
    fake.fileAnswers = {std::nullopt, dir.file("fehlt.csv")};
    EXPECT_EQ(importRows(ctx, nullptr), 0);
    EXPECT_EQ(importRows(ctx, nullptr), 0);
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_TRUE(fake.textFilesShown.empty());
    EXPECT_TRUE(fake.messages.empty());
}

}  // namespace
}  // namespace zw
