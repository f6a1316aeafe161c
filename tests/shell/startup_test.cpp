#include "shell/startup.h"

#include "draws/calendar.h"
#include "present/palette.h"
#include "shell/code_pages.h"
#include "shell/dispatch.h"
#include "shell_fixture.h"

namespace zw {
namespace {

using StartUpTest = ShellTest;

TEST_F(StartUpTest, OpensTheMainWindowWithLottoSaturdayAndWednesday) {
    start();
    FakeWindow& w = main();
    EXPECT_EQ(w.canvas().width(), 1003);
    EXPECT_EQ(w.canvas().height(), 494);
    EXPECT_EQ(w.x(), (1920 - 1003) / 2);
    EXPECT_EQ(w.y(), (1080 - 494) / 2 - 64);
    EXPECT_EQ(app.game.id, GameId::Lotto);
    EXPECT_EQ(app.game.highestNumber, 49);
    EXPECT_EQ(app.game.numberWord, "zahlen ");
    EXPECT_TRUE(fake.isChecked(8));
    EXPECT_TRUE(fake.findMenuItem(38));  // menu variant A
    EXPECT_EQ(fake.findMenuItem(88)->caption, "www.lotto24.de");

    EXPECT_EQ(screen().textAt(10, 452)->text, "Ziehwart V13.2: ");
    EXPECT_EQ(screen().textAt(145, 452)->text, "Lotto Samstag & Mittwoch");
    EXPECT_EQ(screen().textAt(977 - 64, 452)->text, "F1=HILFE");
    EXPECT_EQ(screen().textAt(791, 314)->text, "Heutiges Datum:");
    EXPECT_EQ(screen().textAt(807, 328)->text, "15.12.2026");
    // An empty table has no last draw (not the calendar's date of draw 1).
    EXPECT_EQ(screen().textAt(791, 353)->text, "Keine Ziehungen");
    EXPECT_EQ(screen().textAt(807, 367)->text, "gespeichert");
    EXPECT_EQ(screen().pixel(500, 20), pal(12));
    EXPECT_EQ(screen().pixel(779, 305), pal(8));  // the sunken edge of the status box

    // The missing draw file was created empty; nothing else was written.
    EXPECT_EQ(readFile("MS_Lotto.DAT").value(), std::string("\x7E\x7E\0\0", 4));
    EXPECT_FALSE(fileExists("Lotto.DAT"));
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(app.rows.rowCount, 0);
    EXPECT_EQ(app.system.name, "007");
    EXPECT_EQ(app.stats.rankIndex[17], 17);
}

TEST_F(StartUpTest, ShowsTheLastStoredDraw) {
    // The explicit length 4 is needed because the header holds zero bytes; without it the string
    // would end after two bytes.
    std::string file("\x7E\x7E\0\0", 4);
    for (int n = 0; n < 2358; ++n) file += std::string("\x01\x02\x03\x04\x05\x06\x07", 7);
    writeFileAtomic("MS_Lotto.DAT", file);
    start();
    // The header is the same as in an empty file, so the count has to come from the length: (16510
    // - 4) / 7 = 2358.
    EXPECT_EQ(app.draws.drawCount, 2358);
    // The records hold seven values and no date; the date is worked out from the draw number.
    EXPECT_EQ(screen().textAt(807, 367)->text, "09.12.2000");
}

// The calendar knows every draw up to today: the main window says how many the file lacks.
TEST_F(StartUpTest, TheStatusBoxSaysHowManyDrawsAreMissing) {
    std::string file("\x7E\x7E\0\0", 4);
    for (int n = 0; n < 2358; ++n) file += std::string("\x01\x02\x03\x04\x05\x06\x07", 7);
    writeFileAtomic("MS_Lotto.DAT", file);
    auto dayOf = [](int n) {
        const DrawDate d = drawDate(GameId::Lotto, n);
        return Date{d.day, d.month, d.year};
    };
    struct Case {
        Date today;
        const char* says;
    };
    const Date dayBefore{8, 12, 2000};  // a Friday: draw 2358 is Saturday 09.12.2000
    for (const Case& c : {Case{dayOf(2358), "aktuell"}, Case{dayOf(2359), "1 Ziehung fehlt"},
                          Case{dayOf(2361), "3 Ziehungen fehlen"}, Case{dayBefore, "aktuell"}}) {
        SCOPED_TRACE(c.says);
        fake.todayValue = c.today;
        if (!fake.window(0)) start();
        screen().texts.clear();
        drawStatusBox(app);
        EXPECT_TRUE(screen().hasText(c.says));
    }
    EXPECT_EQ(drawsHeldBy(GameId::Lotto, dayNumber(8, 12, 2000)), 2357);
}

TEST_F(StartUpTest, MissingDrawsAreOfferedOnceADay) {
    std::string file("\x7E\x7E\0\0", 4);
    for (int n = 0; n < 2358; ++n) file += std::string("\x01\x02\x03\x04\x05\x06\x07", 7);
    writeFileAtomic("MS_Lotto.DAT", file);
    const DrawDate later = drawDate(GameId::Lotto, 2358 + 24);
    fake.todayValue = {later.day, later.month, later.year};
    start();
    fake.pushText("n");
    offerUpdateAtStart(app);
    EXPECT_TRUE(screen().hasText("Seit dem 09.12.2000 fehlen 24 Ziehungen."));
    EXPECT_TRUE(fake.script.empty());
    offerUpdateAtStart(app);  // the same day: no second question (none is scripted)
    EXPECT_TRUE(fake.fetches.empty());

    // The next day asks again; "Ja" fetches the game's archives.
    fake.todayValue.day = later.day % 28 + 1;
    fake.todayValue.month = later.month % 12 + 1;
    fake.pushText("j");
    offerUpdateAtStart(app);
    EXPECT_FALSE(fake.fetches.empty()) << (fake.messages.empty() ? "" : fake.messages.back());

    // Never with AskForUpdate=0, and never when nothing is missing.
    fake.todayValue.month = fake.todayValue.month % 12 + 1;
    app.settings.set("AskForUpdate", "0");
    offerUpdateAtStart(app);
    app.settings.set("AskForUpdate", "");
    fake.todayValue = {9, 12, 2000};
    offerUpdateAtStart(app);
    EXPECT_TRUE(fake.script.empty());
}

TEST_F(StartUpTest, AGameWithoutDrawsSaysSo) {
    start();
    gameCommand(app, 12);  // SwissLotto: a new, empty draw file
    ASSERT_EQ(app.draws.drawCount, 0);
    // Start-up has already written the same words for the empty Lotto file. Without clearing them
    // the checks would pass even if drawStatusBox drew nothing.
    screen().texts.clear();
    drawStatusBox(app);
    EXPECT_TRUE(screen().hasText("Keine Ziehungen"));
    EXPECT_TRUE(screen().hasText("gespeichert"));
    EXPECT_FALSE(screen().hasText("10.01.1970"));
}

TEST_F(StartUpTest, RestoresDeliveredBackupsBeforeLoading) {
    writeFileAtomic("MS_Lotto.DAT.bot", std::string("\x7E\x7E\0\0\1\2\3\4\5\6\7", 11));
    // One byte is no draw file, yet it is restored: the content is not examined, and the game need
    // not be the selected one.
    writeFileAtomic("Toto.DAT.bot", "x");
    writeFileAtomic("Swiss.DAT", std::string("\x7E\x7E\0\0", 4));
    writeFileAtomic("Swiss.DAT.bot", "old");
    start();
    // The 11 bytes are a header of 4 and one draw of 7. Had loading come before restoring, a new
    // empty file would have given 0 draws.
    EXPECT_EQ(app.draws.drawCount, 1);
    EXPECT_FALSE(fileExists("MS_Lotto.DAT.bot"));
    EXPECT_EQ(readFile("Toto.DAT").value(), "x");
    EXPECT_EQ(readFile("Swiss.DAT.bot").value(), "old");  // an existing file is never replaced
}

TEST_F(StartUpTest, RefusesAnOversizedDrawFileAndLeavesItAlone) {
    // One draw more than the limit of 8000, so this is the smallest file that must be refused.
    const std::string file = std::string("\x7E\x7E\0\0", 4) + std::string(8001 * 7, '\x03');
    writeFileAtomic("MS_Lotto.DAT", file);
    start();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("MS_Lotto.DAT enthält mehr als 8000 Ziehungen"),
              std::string::npos);
    EXPECT_EQ(app.draws.drawCount, 0);
    // After the refusal the table in memory is empty. Saving it would replace 8001 draws with
    // none, so a refused load also blocks saving.
    EXPECT_FALSE(saveDrawFile(app.draws));
    EXPECT_EQ(readFile("MS_Lotto.DAT").value(), file);
}

TEST_F(StartUpTest, ReadsTheSelectionSystemFileOnlyWhenComplete) {
    start();
    EXPECT_TRUE(app.selectionSystemFile.empty());
    EXPECT_TRUE(fake.messages.empty());  // a missing file is not reported

    app.workFolderLock.reset();  // one program per folder: the first one has ended
    // The content is only the letter a, so at start-up the length of 15832 bytes is enough for the
    // file to be accepted.
    writeFileAtomic("Ziehwart.Asw", std::string(15832, 'a'));
    {
        // The block ends this App, and its folder lock with it. Otherwise the third one would be
        // turned away as a second program, and its message would be the one counted below.
        App second(fake);
        second.dataDir = app.dataDir;
        startUp(second);
        EXPECT_EQ(second.selectionSystemFile.size(), 15832u);
    }

    writeFileAtomic("Ziehwart.Asw", std::string(100, 'a'));
    App third(fake);
    third.dataDir = app.dataDir;
    startUp(third);
    EXPECT_TRUE(third.selectionSystemFile.empty());
    // Unlike a missing file, an incomplete one is reported. The total of one also shows that the
    // complete file caused no message.
    EXPECT_EQ(fake.messages.size(), 1u);
}

TEST_F(StartUpTest, ASecondProgramInTheSameFolderEndsAtOnce) {
    start();
    ASSERT_TRUE(fake.window(0));
    // Both programs share the fake, so the first window has to go before window(0) can tell
    // whether the second opened one. The first App still holds the lock.
    fake.window(0)->close();
    App second(fake);
    second.dataDir = app.dataDir;  // the shipped quota files
    startUp(second);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("Ziehwart läuft bereits mit diesem Arbeitsordner"),
              std::string::npos);
    EXPECT_FALSE(fake.window(0));  // no main window: the event loop ends at once
    // The second program gives up before it loads the draw file, so it cannot work on data the
    // first one owns.
    EXPECT_FALSE(second.draws.drawFileLoaded);
    runEventLoop(second);

    // Once the first has ended, its lock is free (also the lock file of a killed program).
    app.workFolderLock.reset();
    App third(fake);
    third.dataDir = app.dataDir;  // the shipped quota files
    startUp(third);
    EXPECT_TRUE(fake.window(0));
    EXPECT_EQ(fake.messages.size(), 1u);
}

// What counts is the ending .zwtmp: zwtmp.txt only contains the word and stays. A half-written
// file is deleted, not moved over tipps.RHN.
TEST_F(StartUpTest, StaleTemporaryFilesAreRemovedAndOtherFilesKept) {
    writeFileAtomic("MS_Lotto.DAT.zwtmp", "halb geschrieben");
    writeFileAtomic("tipps.RHN.zwtmp", "halb geschrieben");
    writeFileAtomic("tipps.RHN", "bleibt");
    writeFileAtomic("zwtmp.txt", "bleibt");
    start();
    EXPECT_FALSE(fileExists("MS_Lotto.DAT.zwtmp"));
    EXPECT_FALSE(fileExists("tipps.RHN.zwtmp"));
    EXPECT_EQ(readFile("tipps.RHN").value_or(""), "bleibt");
    EXPECT_EQ(readFile("zwtmp.txt").value_or(""), "bleibt");
}

TEST_F(StartUpTest, SettingsProblemsAreReportedOnceInOneMessage) {
    // Settings are parsed before start-up, so their problems have to be kept until start() can
    // show them. The empty BrokerHost falls back to its default.
    app.settings.parseIni("ResultHostLotto=file:///etc/passwd\nBrokerHost=\nMakerUrl=ftp://x\n");
    start();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("ResultHostLotto"), std::string::npos);
    EXPECT_NE(fake.messages[0].find("MakerUrl"), std::string::npos);
    EXPECT_EQ(app.settings.get("BrokerHost"), "www.lotto24.de");
    Win_0_MenuEvent(app, 11);  // nothing more is said later
    EXPECT_EQ(fake.messages.size(), 1u);
}

// A value of 0 is accepted in any place as unknown, while 200 and 255 are reported with the number
// and date of the draw.
TEST_F(StartUpTest, DrawsWithValuesOutsideTheGameAreNamedOnce) {
    struct Case {
        std::vector<std::uint8_t> draw2;
        std::string said;  // "" for nothing
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, ""},
        {{1, 2, 3, 4, 5, 6, 0}, ""},  // no Zusatzzahl: no value, not damaged
        {{0, 2, 3, 4, 5, 6, 7}, ""},  // a number nobody knows, not damaged
        {{0, 0, 0, 0, 0, 0, 0}, ""},  // an unknown draw
        {{1, 2, 3, 4, 5, 200, 7}, "Ziehung 2 vom 16.10.1955"},
        {{1, 2, 3, 4, 5, 6, 255}, "Ziehung 2 vom 16.10.1955"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        std::string file("\x7E\x7E\0\0", 4);
        file += std::string("\x01\x02\x03\x04\x05\x06\x07", 7);
        file.append(c.draw2.begin(), c.draw2.end());
        // A valid draw follows, so the damaged one lies inside the file and not at its end.
        file += std::string("\x01\x02\x03\x04\x05\x06\x07", 7);
        ASSERT_TRUE(writeFileAtomic("MS_Lotto.DAT", file));
        fake.messages.clear();
        app.workFolderLock.reset();
        // This App ends with each pass of the loop and gives up the folder, so the next case can
        // start.
        App fresh(fake);
        fresh.dataDir = app.dataDir;
        startUp(fresh);
        // Draws count from 1 and columns from 0. The value 200 stays in the table: start-up
        // reports it but does not correct it.
        EXPECT_EQ(fresh.draws.drawValue(2, 5), c.draw2[5]);  // loaded as stored
        if (c.said.empty()) {
            EXPECT_TRUE(fake.messages.empty());
        } else {
            ASSERT_EQ(fake.messages.size(), 1u);
            EXPECT_NE(fake.messages[0].find(c.said), std::string::npos) << fake.messages[0];
        }
    }
}

TEST_F(StartUpTest, GameSwitching) {
    start();
    app.rows.rowCount = 3;
    app.rows.columns[0][0] = 7;
    app.rowFileName = "x.RHN";

    gameCommand(app, 8);  // the current game again: nothing changes
    EXPECT_EQ(app.rows.rowCount, 3);
    EXPECT_EQ(app.rowFileName, "x.RHN");

    fake.pushText("v");    // the rows are not saved: "Verwerfen"
    gameCommand(app, 12);  // SwissLotto
    EXPECT_EQ(app.game.id, GameId::SwissLotto);
    EXPECT_EQ(app.game.highestNumber, 42);
    EXPECT_TRUE(app.game.isSwiss);
    EXPECT_EQ(app.game.extraColumn, 1);
    EXPECT_EQ(app.rows.rowCount, 0);  // unsaved rows are gone too
    EXPECT_TRUE(app.rowFileName.empty());
    EXPECT_EQ(app.ticketVariant, 5);
    EXPECT_EQ(app.draws.recordSize, 8);
    EXPECT_TRUE(fileExists("Swiss.DAT"));
    const TextCall* title = screen().textAt(145, 452);
    EXPECT_EQ(title->text, "SwissLotto 6 aus 42      ");
    EXPECT_TRUE(title->opaque);  // the trailing blanks wipe out a longer old title
    EXPECT_EQ(app.classShare[3], 3372);

    app.rows.columns[6][5] = 9;
    gameCommand(app, 13);  // EuroMillionen clears all row bytes
    EXPECT_EQ(app.rows.columns[6][5], 0);
    EXPECT_TRUE(app.game.isFiveNumberGame);
    EXPECT_EQ(app.ticketVariant, 6);

    gameCommand(app, 10);
    EXPECT_EQ(app.game.numberWord, "spiele ");
    gameCommand(app, 14);
    EXPECT_EQ(app.ticketVariant, 0);
    EXPECT_TRUE(app.game.isEuroJackpot);
}

TEST_F(StartUpTest, HiddenGameCommandsSelectTheSingleDayFiles) {
    start();
    gameCommand(app, 7);
    EXPECT_EQ(app.game.id, GameId::LottoSaturday);
    EXPECT_TRUE(fake.isChecked(7));
    EXPECT_TRUE(fileExists("Lotto.DAT"));
    gameCommand(app, 9);
    EXPECT_EQ(app.game.id, GameId::LottoWednesday);
    EXPECT_TRUE(fileExists("M_Lotto.DAT"));
}

TEST_F(StartUpTest, CloseAndQuit) {
    start();
    app.draws.drawFileLoaded = false;
    quit(app);  // before any draw file was loaded nothing happens
    EXPECT_TRUE(fake.window(0));
    // The flag is set again because quit() does nothing without it, and the close below has to end
    // the program.
    app.draws.drawFileLoaded = true;

    fake.pushKey(vk::F1);
    fake.push(Event::close(0));
    fake.pushKey(vk::F1);  // never reached: the close ends the program
    runScript();
    EXPECT_FALSE(fake.window(0));
    EXPECT_TRUE(fake.quit);
    // Two F1 keys were queued around the close, so exactly one help page shows that the second key
    // was not handled.
    ASSERT_EQ(fake.helpShown.size(), 1u);
    EXPECT_NE(fake.helpShown[0].find("Übersicht.htm"), std::string::npos);
    EXPECT_TRUE(fake.messages.empty());  // the shipped page exists
}

TEST(CodePages, TranslationTables) {
    CodePageTables t;
    t.build();
    EXPECT_EQ(t.oemToAnsi[0x84], 0xE4);
    EXPECT_EQ(t.oemToAnsi[0xE1], 0xDF);
    EXPECT_EQ(t.oemToAnsi[0xAE], 0xAB);
    EXPECT_EQ(t.oemToAnsi[0x41], 0x41);
    // This table does more than convert characters: a comma becomes a point.
    EXPECT_EQ(t.ansiToOem[','], '.');
    EXPECT_EQ(t.ansiToOem[0xE9], 0x82);
    EXPECT_EQ(t.ansiToOem[0xDC], 0x9A);
    // The two tables are not full inverses: 0xAE becomes 0xAB in one direction, but this closing
    // guillemet stays as it is in the other.
    EXPECT_EQ(t.ansiToOem[0xBB], 0xBB);  // only the listed entries move
    // Every umlaut goes there and back.
    for (int oem : {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1})
        EXPECT_EQ(t.ansiToOem[t.oemToAnsi[oem]], oem);
}

}  // namespace
}  // namespace zw
