/*
 * Checks how rows are written as text: the line on the screen, the line for export and the line of
 * the printed report, each with its own spacing. The formatting tests compare whole strings,
 * because numbers line up by blanks alone. printRows and rowsAsText run through ctx, and their
 * output is read from the fake printer's calls, the written file and the list of text files shown.
 */
#include "rows/row_text.h"

#include "rows_fixture.h"

namespace zw {
namespace {

class RowTextTest : public RowsTest {};

TEST_F(RowTextTest, LineFormsOfEachGame) {
    struct Case {
        GameId game;
        RowValues row;
        int number;
        std::string screen, exported, printed;
    };
    // Numbers take four places on the screen and three in export and print; the row number takes
    // six on the screen and five in print. Extra numbers differ: in the export they follow two
    // blanks without padding, so 10 and 12 of EuroJackpot look wider than 2 and 9 of
    // EuroMillionen. The printed Swiss line leaves the Glückszahl out.
    const Case cases[] = {
        {GameId::Lotto,
         {5, 7, 12, 19, 33, 41},
         1,
         "     1.Reihe:   5   7  12  19  33  41",
         "  5  7 12 19 33 41",
         "    1. Reihe:   5  7 12 19 33 41"},
        {GameId::Toto,
         {1, 2, 3, 43, 44, 45},
         32000,
         " 32000.Reihe:   1   2   3  43  44  45",
         "  1  2  3 43 44 45",
         "32000. Reihe:   1  2  3 43 44 45"},
        {GameId::SwissLotto,
         {1, 2, 3, 4, 5, 42, 6},
         12,
         "    12.Reihe:   1   2   3   4   5  42  G6 ",
         "  1  2  3  4  5 42  6",
         "   12. Reihe:   1  2  3  4  5 42"},
        {GameId::EuroMillionen,
         {3, 12, 25, 33, 47, 2, 9},
         7,
         "     7.Reihe:   3  12  25  33  47  * 2 * 9 ",
         "  3 12 25 33 47  2  9",
         "    7. Reihe:   3 12 25 33 47 *2 *9"},
        {GameId::EuroJackpot,
         {1, 20, 30, 40, 50, 10, 12},
         9,
         "     9.Reihe:   1  20  30  40  50  E10 E12 ",
         "  1 20 30 40 50  10  12",
         "    9. Reihe:   1 20 30 40 50 E10 E12"},
    };
    for (const Case& c : cases) {
        setGame(c.game);
        EXPECT_EQ(rowScreenLine(game, c.number, c.row), c.screen);
        EXPECT_EQ(rowExportLine(game, c.row), c.exported);
        rows.clearAll();
        // The count is set to the row's number so that the report reaches it; the rows before it
        // stay empty. Report lines are indexed from 0, hence number - 1 below.
        rows.rowCount = c.number;
        putRow(rows, c.number, c.row);
        EXPECT_EQ(rowsReport(game, rows).lines[std::size_t(c.number - 1)], c.printed);
    }
}

TEST_F(RowTextTest, ReportHasTheSuperzahlLineInGermanLottoOnly) {
    for (GameId id : {GameId::LottoSaturday, GameId::LottoWednesday, GameId::Lotto, GameId::Toto,
                      GameId::AustrianLotto, GameId::SwissLotto}) {
        setGame(id);
        rows.clearAll();
        // The seventh value is given in every game here, even those with six columns, and must not
        // appear in the report.
        addRow({1, 2, 3, 4, 5, 6, 3});
        addRow({7, 8, 9, 10, 11, 12, 4});
        rows.rowsSuperzahl = 7;
        const ReportText r = rowsReport(game, rows);
        if (game.isGermanLotto) {
            ASSERT_EQ(r.count(), 3);
            EXPECT_EQ(r.lines[2], "          SuperZahl = 7");
        } else {
            EXPECT_EQ(r.count(), 2);
        }
        EXPECT_EQ(r.lines[1], "    2. Reihe:   7  8  9 10 11 12");  // no Glückszahl
    }
    // A full store and its Superzahl line fit the report's 32 001 lines.
    setGame(GameId::Lotto);
    rows.clearAll();
    // 32000 rows and the Superzahl line make 32001 lines, exactly the limit.
    rows.rowCount = RowStore::maxRows;
    EXPECT_EQ(rowsReport(game, rows).count(), ReportText::kMaxLines);
}

TEST_F(RowTextTest, PrintRowsPrintsTheReportLines) {
    setGame(GameId::EuroMillionen);
    addRow({3, 12, 25, 33, 47, 2, 9});
    printRows(ctx);
    std::vector<std::string> texts;
    // The printer records calls of other kinds as well; only the texts matter here.
    for (const auto& call : fake.printed)
        if (call.what == "text") texts.push_back(call.text);
    EXPECT_EQ(texts, std::vector<std::string>{"    1. Reihe:   3 12 25 33 47 *2 *9"});
}

TEST_F(RowTextTest, RowsAsTextWritesCrLfLinesAndShowsTheFile) {
    setGame(GameId::EuroMillionen);
    addRow({3, 12, 25, 33, 47, 2, 9});
    addRow({1, 2, 3, 4, 5, 11, 12});
    fake.fileAnswers = {dir.file("meine")};
    ASSERT_TRUE(rowsAsText(ctx, "Reihen als Text abspeichern:"));
    EXPECT_EQ(bytesOf("meine.txt"), "  3 12 25 33 47  2  9\r\n  1  2  3  4  5  11  12\r\n");
    EXPECT_EQ(fake.textFilesShown, std::vector<std::string>{dir.file("meine.txt")});
    ASSERT_EQ(fake.dialogs.size(), 1u);
    EXPECT_EQ(fake.dialogs[0].kind, "save");
    EXPECT_EQ(fake.dialogs[0].title, "Reihen als Text abspeichern:");
    EXPECT_EQ(fake.dialogs[0].filter, "TXT-Dateien (*.txt *.TXT)");
    // Only the last ten characters are compared, because the directory in front depends on the
    // environment.
    EXPECT_EQ(fake.dialogs[0].path.substr(fake.dialogs[0].path.size() - 10), "reihen.txt");

    // A name with its own extension stays; a directory gets ".txt"; cancel writes nothing.
    fake.fileAnswers = {dir.file("a.csv"), dir.file("") + "/", std::nullopt};
    EXPECT_TRUE(rowsAsText(ctx, kRowsAsTextTitle));
    EXPECT_TRUE(fileExists(dir.file("a.csv")));
    EXPECT_TRUE(rowsAsText(ctx, kRowsAsTextTitle));
    EXPECT_TRUE(fileExists(dir.file(".txt")));
    EXPECT_FALSE(rowsAsText(ctx, kRowsAsTextTitle));
    // One from the first save and two from here; the cancelled call shows nothing.
    EXPECT_EQ(fake.textFilesShown.size(), 3u);
}

TEST_F(RowTextTest, RowsAsTextReportsAWriteFailure) {
    addRow({1, 2, 3, 4, 5, 6});
    fake.fileAnswers = {dir.file("fehlt/reihen.txt")};
    EXPECT_FALSE(rowsAsText(ctx, kRowsAsTextTitle));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("konnte nicht geschrieben werden"), std::string::npos);
    // A text that could not be written must not be opened for viewing.
    EXPECT_TRUE(fake.textFilesShown.empty());
}

}  // namespace
}  // namespace zw
