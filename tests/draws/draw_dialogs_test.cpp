// The draw list, the draw entry and the net update, driven as a user would.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "draws/calendar.h"
#include "draws/draw_entry.h"
#include "draws/draw_lines.h"
#include "draws/draw_list.h"
#include "draws/net_update.h"
#include "platform/files.h"
#include "platform/sha256.h"
#include "present/list_window.h"
#include "support/draw_history.h"
#include "support/fake_platform.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

class DrawDialogTest : public ::testing::Test {
protected:
    void SetUp() override { cwd_.emplace(dir.path()); }
    void TearDown() override { cwd_.reset(); }

    // A game whose draw file holds the given draws, loaded as the program would.
    void load(GameId id, const std::vector<std::vector<std::uint8_t>>& draws) {
        // The game must be derived first, since its record size decides how many bytes of each
        // draw are written and how the file is read back.
        game = deriveGame(id);
        // The four header bytes come before the records; the tests compare them later to see that
        // saving keeps them.
        std::string file("\x7E\x7E\x03\x80", 4);
        // Copies recordSize bytes from each vector, so every draw passed in must hold at least
        // that many values.
        for (const auto& d : draws)
            file.append(reinterpret_cast<const char*>(d.data()), game.recordSize());
        writeFileAtomic(drawFileName(id), file);
        loadDrawFile(table, drawFileName(id), game.recordSize());
    }
    // A missing file reads as empty text, so a size or content check fails cleanly instead of
    // dereferencing an empty optional.
    std::string fileBytes(GameId id) { return readFile(drawFileName(id)).value_or(""); }
    std::vector<std::uint8_t> stored(int n) {
        std::vector<std::uint8_t> v;
        // Draw numbers count from 1, the values within a draw from 0.
        for (int i = 0; i < table.recordSize; ++i) v.push_back(table.drawValue(n, i));
        return v;
    }
    // Uses the last window created under this number, so the drawing can still be examined after
    // the dialog has closed it.
    RecordingCanvas& listCanvas() { return fake.lastWindow(kListWindow)->recording(); }
    // The text last drawn on list line k of window 1 (the list starts under the rule).
    std::string listLine(int k) {
        const TextCall* t = listCanvas().textAt(24, 56 + 14 + kListLineHeight * k);
        return t ? t->text : "";
    }
    void type(const std::string& s) { fake.pushText(s, kListWindow); }
    void key(int k) { fake.pushKey(k, kListWindow); }
    // The bar names the form that owns the button: dlg3 in the draw list, dlg4 in the draw entry.
    void button(int id, const std::string& bar) {
        fake.pushFormClick(bar, "cmd" + std::to_string(id));
    }

    TempDir dir;
    std::optional<ScopedWorkingDir> cwd_;
    FakePlatform fake;
    Ui ui{fake};
    Settings settings;
    CurrentGame game;
    DrawTable table;
    int changed = 0;
    // Declared last because it refers to the members above, which are initialised in the order of
    // declaration. The callback counts how often a dialog reports changed draws.
    DrawsContext ctx{ui, settings, game, table, [this] { ++changed; }};
};

// --- the list

TEST_F(DrawDialogTest, ListShowsTheLastPageAndScrolls) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 20, 1));
    key(vk::Home);
    key(vk::End);
    fake.push(Event::scroll(1, kListWindow));
    button(drawListControl::Ok, "dlg3");
    showDrawList(ctx);
    const auto& texts = listCanvas().texts;
    auto firstLineOfPage = [&](std::size_t from) {
        for (std::size_t i = from; i < texts.size(); ++i)
            if (texts[i].x == 24 && texts[i].y == 56 + 14) return i;
        return texts.size();
    };
    // Opening: draws 4..21 (21 is the empty line of the next draw).
    std::size_t at = firstLineOfPage(0);
    ASSERT_LT(at, texts.size());
    EXPECT_EQ(texts[at].text, drawScreenLine(table, game, 4));
    EXPECT_EQ(listLine(0), drawScreenLine(table, game, 2));  // after the scroll: draws 2..19
    EXPECT_EQ(listLine(17), drawScreenLine(table, game, 19));
    EXPECT_EQ(fake.lastWindow(kListWindow)->scrollValue, 1);
    EXPECT_FALSE(fake.window(kListWindow));
}

TEST_F(DrawDialogTest, ListOfAnEmptyTableShowsDates) {
    load(GameId::EuroJackpot, {});
    button(drawListControl::Ok, "dlg3");
    showDrawList(ctx);
    EXPECT_EQ(listLine(0),
              drawDate(GameId::EuroJackpot, 1).longDate() + ":" + std::string(33, ' '));
    EXPECT_EQ(listLine(17).substr(0, 10), drawDate(GameId::EuroJackpot, 18).longDate());
}

TEST_F(DrawDialogTest, ListPrintsAndExports) {
    load(GameId::EuroMillionen, {{3, 12, 23, 40, 48, 2, 11}, {1, 2, 3, 4, 5, 6, 7}});
    button(drawListControl::Print, "dlg3");
    type("n");
    button(drawListControl::Print, "dlg3");
    type("j");
    button(drawListControl::Export, "dlg3");
    type("j");
    fake.fileAnswers.push_back(dir.file("ziehungen"));
    button(drawListControl::Export, "dlg3");
    type("j");
    fake.fileAnswers.push_back(std::nullopt);  // cancelled
    button(drawListControl::Ok, "dlg3");
    showDrawList(ctx);
    std::vector<std::string> printed;
    for (const auto& c : fake.printed)
        if (c.what == "text") printed.push_back(c.text);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0], "ALLE ZIEHUNGEN DER EUROMILLIONEN 5 aus 50:");
    EXPECT_EQ(printed[1], "Ziehung    1 vom 13.02.2004:  3 12 23 40 48  * 2  *11");
    const std::string exported = readFile(dir.file("ziehungen.txt")).value_or("");
    EXPECT_EQ(exported, drawExportText(table, game));
    EXPECT_EQ(exported.substr(0, 44), "ALLE ZIEHUNGEN DER EUROMILLIONEN 5 AUS 50:\r\n");
    EXPECT_EQ(fake.textFilesShown, std::vector<std::string>{dir.file("ziehungen.txt")});
}

TEST_F(DrawDialogTest, ExportAsksBeforeReplacingTheNameWithTheAddedExtension) {
    load(GameId::EuroMillionen, {{3, 12, 23, 40, 48, 2, 11}});
    for (auto [answer, replaced] : {std::pair{"n", false}, std::pair{"j", true}}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(writeFileAtomic(dir.file("ziehungen.txt"), "alt"));
        button(drawListControl::Export, "dlg3");
        type("j");
        fake.fileAnswers.push_back(dir.file("ziehungen"));  // typed without its extension
        type(
            answer);  // "Die Datei „ziehungen.txt“ ist bereits vorhanden.|Soll sie ersetzt werden?"
        button(drawListControl::Ok, "dlg3");
        showDrawList(ctx);
        EXPECT_TRUE(fake.script.empty());
        EXPECT_EQ(readFile(dir.file("ziehungen.txt")).value_or("") == "alt", !replaced);
        EXPECT_TRUE(fake.messages.empty());
    }
}

// --- the entry

TEST_F(DrawDialogTest, AWriteProtectedDrawFileKeepsFileAndTable) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 20, 3));
    const std::string before = fileBytes(GameId::Lotto);
    ASSERT_EQ(::chmod(drawFileName(GameId::Lotto).c_str(), 0444), 0);
    const std::uint8_t values[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(storeDraw(table, 21, values, 7));
    EXPECT_EQ(table.drawCount, 20);
    EXPECT_EQ(table.rangeLast, 20);
    EXPECT_EQ(table.drawValue(21, 0), 0);
    EXPECT_FALSE(storeDraw(table, 3, values, 7));
    EXPECT_EQ(stored(3), randomDraws(GameId::Lotto, 20, 3)[2]);
    const Status deleted = deleteLastDraw(table);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(table.drawCount, 20);
    EXPECT_EQ(stored(20), randomDraws(GameId::Lotto, 20, 3)[19]);
    EXPECT_EQ(fileBytes(GameId::Lotto), before);
    EXPECT_NE(deleted.why().find("schreibgeschützt"), std::string::npos);
}

TEST_F(DrawDialogTest, TypedDrawsAreCheckedSortedStoredAndSaved) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 2999, 2));
    type("23");
    type("05");
    type("77");  // refused: above 49
    type("23");  // refused: already there
    type("48");
    type("17");
    type("2");
    key(vk::Return);  // 2 and Enter
    type("30");
    type("10");  // the Superzahl must be 0..9
    type("0");
    key(vk::Return);
    type("j");  // "Alle Zahlen|korrekt?"
    button(drawEntryControl::Ok, "dlg4");
    openDrawEntry(ctx);
    EXPECT_EQ(table.drawCount, 3000);
    EXPECT_EQ(stored(3000), (std::vector<std::uint8_t>{2, 5, 17, 23, 30, 48, 10}));
    EXPECT_EQ(fake.beeps, 3);
    EXPECT_EQ(changed, 1);
    const std::string file = fileBytes(GameId::Lotto);
    EXPECT_EQ(file.size(), 4u + 7 * 3000);
    EXPECT_EQ(file.substr(4 + 7 * 2999), std::string("\x02\x05\x11\x17\x1E\x30\x0A", 7));
    EXPECT_EQ(file.substr(0, 4), std::string("\x7E\x7E\x03\x80", 4));  // the header is kept
}

TEST_F(DrawDialogTest, ValueChecksOfEveryGame) {
    struct Case {
        GameId game;
        int n, p, v;
        std::array<std::uint8_t, 7> before;
        bool valid;
    };
    const Case cases[] = {
        {GameId::Lotto, 3000, 6, 0, {1, 2, 3, 4, 5, 6, 0}, true},
        {GameId::Lotto, 3000, 6, 10, {1, 2, 3, 4, 5, 6, 0}, false},
        {GameId::LottoSaturday, 100, 6, 7, {1, 2, 3, 4, 5, 6, 0}, true},
        {GameId::LottoSaturday, 100, 6, 6, {1, 2, 3, 4, 5, 6, 0}, false},
        {GameId::Toto, 10, 6, 4, {1, 2, 3, 4, 5, 6, 0}, false},
        {GameId::Toto, 10, 6, 45, {1, 2, 3, 4, 5, 6, 0}, true},
        {GameId::SwissLotto, 3100, 6, 7, {1, 2, 3, 4, 5, 6, 0}, false},
        {GameId::SwissLotto, 3100, 6, 6, {1, 2, 3, 4, 5, 6, 0}, true},
        {GameId::SwissLotto, 3000, 6, 43, {1, 2, 3, 4, 5, 6, 0}, false},
        {GameId::EuroMillionen, 10, 5, 12, {1, 2, 3, 4, 5, 0, 0}, true},
        {GameId::EuroMillionen, 10, 6, 12, {1, 2, 3, 4, 5, 12, 0}, false},
        {GameId::EuroMillionen, 10, 5, 13, {1, 2, 3, 4, 5, 0, 0}, false},
        {GameId::EuroJackpot, 10, 4, 50, {1, 2, 3, 4, 0, 0, 0}, true},
        {GameId::EuroJackpot, 10, 4, 51, {1, 2, 3, 4, 0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawValueValid(deriveGame(c.game), c.n, c.p, c.v, c.before), c.valid)
            << c.game << " " << c.n << " " << c.p << " " << c.v;
}

TEST_F(DrawDialogTest, FiveNumberGamesSortTheirExtraNumbers) {
    load(GameId::EuroMillionen, randomDraws(GameId::EuroMillionen, 5, 3));
    type("0102030405");
    type("12");
    type("12");  // equal to the first: refused
    type("3");
    key(vk::Return);
    type("j");
    fake.pushText("o", kListWindow);
    openDrawEntry(ctx);
    EXPECT_EQ(stored(6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 3, 12}));
    EXPECT_EQ(fake.beeps, 1);
}

TEST_F(DrawDialogTest, SwissEighthValueAndHelpKeys) {
    load(GameId::SwissLotto, randomDraws(GameId::SwissLotto, 2684, 9));
    std::vector<std::string> topics;
    ui.showHelp = [&](const std::string& t) { topics.push_back(t); };
    type("H");
    type("01020304050607");  // six numbers and the Zusatzzahl
    type("5");               // the eighth value is 1, 2 or 3
    type("2");
    type("j");
    button(drawEntryControl::Help, "dlg4");
    type("O");
    openDrawEntry(ctx);
    EXPECT_EQ(stored(2685), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 2}));
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(topics, (std::vector<std::string>{"Nachtragen", "Nachtragen"}));
}

TEST_F(DrawDialogTest, AnsweringNoKeepsTheValuesForCorrection) {
    load(GameId::AustrianLotto, randomDraws(GameId::AustrianLotto, 5, 4));
    type("01020304050607");
    type("n");
    key(vk::Back);  // steps back into the Zusatzzahl, showing its first digit
    type("9");      // 09
    key(vk::Return);
    type("j");
    type("o");
    openDrawEntry(ctx);
    EXPECT_EQ(table.drawCount, 6);
    EXPECT_EQ(stored(6), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 9}));
}

TEST_F(DrawDialogTest, ScrollingReentersOlderDrawsAndDeletesTheLast) {
    load(GameId::Toto, randomDraws(GameId::Toto, 20, 5));
    const auto first = stored(16);
    key(vk::PageUp);  // draws 1..15 listed, the entry line holds draw 16
    key(vk::PageUp);  // no further
    type("0");        // draw 16 is complete: a digit asks at once
    type("n");
    key(vk::End);
    button(drawEntryControl::Delete, "dlg4");  // greyed for the new draw: does nothing here
    key(vk::Up);                               // the entry line shows draw 20
    type("L");                                 // upper-case L does nothing
    type("l");
    type("o");
    openDrawEntry(ctx);
    EXPECT_EQ(stored(16), first);
    EXPECT_EQ(table.drawCount, 19);
    EXPECT_EQ(fileBytes(GameId::Toto).size(), 4u + 7 * 19);
    EXPECT_EQ(changed, 1);
}

TEST_F(DrawDialogTest, WebUpdateStoresConfirmedNumbers) {
    load(GameId::Lotto, randomDraws(GameId::Lotto, 3000, 6));
    fake.todayValue = {15, 12, 2026};
    settings.set("ResultHostLotto", "http://127.0.0.1:1");
    const std::string date = drawDate(GameId::Lotto, 3001).longDate();
    const std::string url = resultPageUrl(settings, GameId::Lotto, date);
    fake.web[url] =
        "<h2>Gewinnzahlen vom Mittwoch, " + date + "</h2>" +
        "<b class=\"col-xs-1\">9</b><b class=\"col-xs-1\">3</b><b class=\"col-xs-1\">14</b>"
        "<b class=\"col-xs-1\">15</b><b class=\"col-xs-1\">26</b><b class=\"col-xs-1\">40</b>"
        "<b class=\"col-xs-1\">0</b>";
    type("u");
    type("j");
    type("o");
    openDrawEntry(ctx);
    EXPECT_EQ(table.drawCount, 3001);
    EXPECT_EQ(stored(3001), (std::vector<std::uint8_t>{9, 3, 14, 15, 26, 40, 10}));  // as fetched
    EXPECT_FALSE(fileExists("ZahlenSumpf.txt"));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(DrawDialogTest, WebUpdateFailuresChangeNothing) {
    load(GameId::EuroJackpot, randomDraws(GameId::EuroJackpot, 900, 7));
    settings.set("ResultHostEuroJackpot", "http://127.0.0.1:1");
    const std::string before = fileBytes(GameId::EuroJackpot);
    const std::string url =
        resultPageUrl(settings, GameId::EuroJackpot, drawDate(GameId::EuroJackpot, 901).longDate());
    fake.web[url] = "<h2>Gewinnzahlen vom Dienstag, 01.01.2030</h2><b class=\"col-xs-1\">9</b>";
    button(drawEntryControl::Update, "dlg4");  // the page shows another date
    fake.web.erase(url);
    type("U");  // the page cannot be had at all
    type("o");
    openDrawEntry(ctx);
    // The script runs after the page is gone: both presses find no page (the page of another
    // date is read by the Qt test against a server).
    ASSERT_EQ(fake.messages.size(), 2u);
    for (const std::string& m : fake.messages)
        EXPECT_EQ(m.rfind("Keine Verbindung zu " + url, 0), 0u) << m;
    EXPECT_EQ(fileBytes(GameId::EuroJackpot), before);
    EXPECT_EQ(table.drawCount, 900);
}

// --- the net update

class NetUpdateTest : public DrawDialogTest {
protected:
    void SetUp() override {
        DrawDialogTest::SetUp();
        fake.scriptFeedsPolls = true;
        settings.set("UpdaterToolUrl", "http://127.0.0.1:1/zahlbote");
        fake.web["http://127.0.0.1:1/zahlbote"] = tool;
        settings.set("UpdaterToolSha256", sha256Hex(tool));
        for (GameId id : kAllGames) {
            std::string f("\x81\x7E\x05\x00", 4);
            f += std::string(std::size_t(gameSpec(id).recordSize) * 10, char(gameIndex(id) + 1));
            writeFileAtomic(drawFileName(id), f);
        }
        load(GameId::Lotto, randomDraws(GameId::Lotto, 10, 8));
        original4 = fileBytes(GameId::Lotto);
    }
    std::string tool = "#!/bin/sh\nexit 0\n";
    std::string original4;
};

TEST_F(NetUpdateTest, LongerFilesAreTakenWithTheUsersHeader) {
    fake.onStartProgram = [&](const std::string& program) {
        EXPECT_EQ(readFile(program).value_or(""), tool);
        writeFileAtomic("MS_Lotto.DAT", std::string("\0\0\0\0", 4) + std::string(7 * 11, '\x09'));
        writeFileAtomic("Toto.DAT",
                        std::string("\0\0\0\0", 4) + std::string(7 * 10, '\x09'));  // not longer
        writeFileAtomic("Lotto.DAT", "written by the tool");  // never looked at
    };
    fake.pushFormClick("frm1", "cmd14");  // "OK" on the result
    NetUpdate(ctx);
    const std::string ms = fileBytes(GameId::Lotto);
    EXPECT_EQ(ms.size(), 4u + 77);
    EXPECT_EQ(ms.substr(0, 4), original4.substr(0, 4));  // the user's header
    EXPECT_EQ(table.drawCount, 11);                      // reloaded
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(fileBytes(GameId::Toto).size(), 4u + 70);
    EXPECT_EQ(fileBytes(GameId::Toto)[5], char(3));  // the old Toto file is back
    EXPECT_EQ(fileBytes(GameId::LottoSaturday), "written by the tool");
    for (const auto& f : netUpdateFiles()) EXPECT_FALSE(fileExists(f + ".bot")) << f;
    EXPECT_FALSE(fileExists(kUpdaterFile));
    ASSERT_TRUE(fake.forms.empty());
    EXPECT_EQ(fake.formsCreated, (std::vector<std::string>{"frm1", "frm1"}));
}

TEST_F(NetUpdateTest, NothingNew) {
    fake.pushFormClick("frm1", "cmd23");  // help on the result window
    fake.push(Event::formEvt("frm1", "", FormEventKind::Close));
    std::vector<std::string> topics;
    ui.showHelp = [&](const std::string& t) { topics.push_back(t); };
    NetUpdate(ctx);
    for (const std::string& name : netUpdateFiles()) EXPECT_TRUE(fileExists(name));
    EXPECT_EQ(fileBytes(GameId::Lotto), original4);
    EXPECT_EQ(topics, std::vector<std::string>{"Net-Update"});
    EXPECT_EQ(changed, 0);
}

TEST_F(NetUpdateTest, ACancelRestoresEveryFile) {
    fake.programsKeepRunning = true;  // the tool still works when the user cancels
    fake.onStartProgram = [&](const std::string&) {
        writeFileAtomic("Toto.DAT", std::string(4 + 7 * 20, '\x01'));  // longer: taken
        writeFileAtomic("O_Lotto.DAT",
                        std::string(4 + 7 * 2, '\x01'));  // shorter, not looked at yet
    };
    for (int i = 0; i < 14; ++i) fake.push(Event::wheel(0, 99));  // time passes
    fake.pushFormClick("frm1", "cmd14");  // "Abbrechen" while the second file is examined
    NetUpdate(ctx);
    EXPECT_EQ(fileBytes(GameId::Toto).size(), 4u + 140);  // accepted before the cancel
    EXPECT_EQ(fileBytes(GameId::AustrianLotto).size(),
              4u + 70);  // the user's file, not the tool's shorter one
    EXPECT_EQ(fileBytes(GameId::Lotto), original4);
    for (GameId id : kAllGames) EXPECT_TRUE(fileExists(drawFileName(id)));
    for (const auto& f : netUpdateFiles()) EXPECT_FALSE(fileExists(f + ".bot")) << f;
    EXPECT_TRUE(fake.running.empty());  // the tool was ended
}

TEST_F(NetUpdateTest, AToolWithTheWrongDigestNeverRuns) {
    settings.set("UpdaterToolSha256", sha256Hex("something else"));
    NetUpdate(ctx);
    EXPECT_TRUE(fake.programsStarted.empty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("Prüfsumme"), std::string::npos);
    EXPECT_FALSE(fileExists(kUpdaterFile));
    for (GameId id : kAllGames) EXPECT_TRUE(fileExists(drawFileName(id)));
    EXPECT_EQ(fileBytes(GameId::Lotto), original4);

    settings.set("UpdaterToolSha256", "");  // no digest configured: not run either
    NetUpdate(ctx);
    EXPECT_TRUE(fake.programsStarted.empty());
    EXPECT_EQ(fake.messages.size(), 2u);
}

TEST_F(NetUpdateTest, AFailedDownloadSaysWhyAndRestoresEveryFile) {
    fake.web.clear();
    NetUpdate(ctx);  // no script: nothing waits for the user
    EXPECT_TRUE(fake.programsStarted.empty());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("nicht heruntergeladen"), std::string::npos);
    for (GameId id : kAllGames) EXPECT_TRUE(fileExists(drawFileName(id)));
    for (const auto& f : netUpdateFiles()) EXPECT_FALSE(fileExists(f + ".bot")) << f;
    EXPECT_EQ(fileBytes(GameId::Lotto), original4);
    EXPECT_FALSE(fake.forms.count("frm1"));
}

TEST_F(NetUpdateTest, AToolThatDeliversNothingIsGivenUpAfterAWhile) {
    fake.programsKeepRunning = true;  // started, but no network: it never writes a file
    NetUpdate(ctx);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("30 Sekunden"), std::string::npos);
    EXPECT_GE(fake.clock, 30000);
    EXPECT_LT(fake.clock, 40000);
    EXPECT_TRUE(fake.running.empty());  // the tool was ended
    for (GameId id : kAllGames) EXPECT_TRUE(fileExists(drawFileName(id)));
    for (const auto& f : netUpdateFiles()) EXPECT_FALSE(fileExists(f + ".bot")) << f;
    EXPECT_EQ(fileBytes(GameId::Lotto), original4);
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// An unknown draw shows as "unbekannt" in the list and on the entry line, and typing over it
// is refused: only an import gives it its numbers. Draws around it are entered as before.
TEST_F(DrawDialogTest, UnknownDrawsAreListedButNotTypedOver) {
    auto draws = randomDraws(GameId::AustrianLotto, 30, 5);
    draws[19].assign(7, 0);  // draw 20
    load(GameId::AustrianLotto, draws);
    const std::string before = fileBytes(GameId::AustrianLotto);
    key(vk::Up);                               // the entry line shows draw 30
    for (int i = 0; i < 10; ++i) key(vk::Up);  // ... and now draw 20
    type("0102");
    key(vk::Return);
    key(vk::Back);
    type("o");
    openDrawEntry(ctx);
    EXPECT_EQ(fake.beeps, 6);  // four digits, Return and Backspace
    EXPECT_EQ(fileBytes(GameId::AustrianLotto), before);
    EXPECT_TRUE(table.isUnknown(20));
    EXPECT_TRUE(listCanvas().hasText("BITTE HIER DIE AKTUELLEN ZAHLEN EINGEBEN:"));
    bool shown = false;
    for (const auto& t : listCanvas().texts)
        shown = shown ||
                t.text.find(drawDate(GameId::AustrianLotto, 20).longDate() + ":   unbekannt") == 0;
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace zw
