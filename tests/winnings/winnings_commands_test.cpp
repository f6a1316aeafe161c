// The quota dialogs and the comparison screen as the menu runs them, and the quota files
// read at start-up and at each game switch.

#include <deque>
#include <map>

#include "draws/calendar.h"
#include "present/palette.h"
#include "present/report_text.h"
#include "shell/dispatch.h"
#include "shell/shell_fixture.h"
#include "support/draw_history.h"
#include "winnings/quota_dialogs.h"

namespace zw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The reference for values a test leaves untouched. It uses EXPECT_TRUE because the ASSERT macros
// return without a value and so cannot stand in a function that returns one.
QuotaSettings shipped() {
    QuotaSettings q;
    EXPECT_TRUE(
        decodeQuotaFile(readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Par").value(), q));
    return q;
}

// Drives the real menu commands with a script of events prepared beforehand. A command runs until
// it has used up its events, so a test queues the whole conversation first, including the event
// that closes the dialog or screen, then calls the command and inspects what it left in app and
// fake.
class WinningsCommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Puts typed text into the form only when its Change event is delivered. The form does not
        // exist while the script is being written, and text set at once would ignore the order of
        // typing and clicking.
        fake.onEvent = [this](const Event& e) {
            if (e.type == EventType::Form && e.formEvent == FormEventKind::Change &&
                !typing_.empty()) {
                const Typed t = typing_.front();
                typing_.pop_front();
                fake.forms.at(t.form)->setText(t.control, t.text);
            }
        };
    }
    // The user replaces the text of an edit field.
    void type(const std::string& form, const std::string& control, const std::string& text) {
        // The text and its event are queued together. The hook matches them by order alone, so a
        // Change event pushed without going through type() would take the text of the next one.
        typing_.push_back({form, control, text});
        fake.push(Event::formEvt(form, control, FormEventKind::Change));
    }
    // Return in an edit field makes the dialog rewrite the amount in its display form.
    void pressReturn(const std::string& form, const std::string& control) {
        fake.push(Event::formEvt(form, control, FormEventKind::KeyUp, vk::Return));
    }
    // The form as the user last saw it (the dialog's own form is gone when it returns).
    struct Snapshot {
        std::string title;
        std::map<std::string, FakeForm::Control> controls;
        bool has(const std::string& c) const { return controls.count(c) > 0; }
        // A missing control yields a marker text, so the comparison fails with a readable message
        // instead of throwing.
        std::string text(const std::string& c) const {
            return has(c) ? controls.at(c).text : "<none>";
        }
        std::string caption(const std::string& c) const {
            return has(c) ? controls.at(c).spec.caption : "<none>";
        }
    };
    // Runs the dialog of command 41 over the scripted events.
    Snapshot runDialog(const std::string& form) {
        Snapshot seen;
        auto before = fake.onEvent;
        // Wraps the hook that types the text. It runs first, so the snapshot already contains what
        // the event typed. The old hook is captured by value because fake.onEvent is being
        // replaced, and the form is looked up anew each time, since it is not there before the
        // dialog opens or after it closes.
        fake.onEvent = [&, before](const Event& e) {
            before(e);
            if (fake.forms.count(form))
                seen = {fake.forms.at(form)->title, fake.forms.at(form)->controls};
        };
        Win_0_MenuEvent(app, 41);
        // Must be put back before returning: the wrapper refers to the local snapshot.
        fake.onEvent = before;
        // A leftover event would mean that the dialog closed too early, and it would disturb the
        // next command of the test.
        EXPECT_TRUE(fake.script.empty());
        EXPECT_FALSE(fake.forms.count(form)) << "the dialog is still open";
        return seen;
    }
    // Appends a row. Rows count from 1, so the count is raised before it is used as the position,
    // and places not given stay 0.
    void addRow(std::initializer_list<int> v) {
        RowValues r{};
        int i = 0;
        for (int x : v) r[i++] = std::uint8_t(x);
        putRow(app.rows, ++app.rows.rowCount, r);
    }

private:
    struct Typed {
        std::string form, control, text;
    };
    std::deque<Typed> typing_;
};

// --- files at start-up and game switches

TEST_F(WinningsCommandsTest, StartUpReadsTheQuotaFileElseTheShippedOne) {
    start();
    EXPECT_EQ(encodeQuotaFile(app.quotas), encodeQuotaFile(shipped()));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(WinningsCommandsTest, StartUpReadsTheUsersQuotaFile) {
    QuotaSettings own;
    own.quota[3][4] = 4711;
    own.stakePerRow[4] = 99;
    // Written before start(), because the quota file is read during start-up.
    ASSERT_TRUE(writeFileAtomic(dir.file("Ziehwart.Par"), encodeQuotaFile(own)));
    start();
    EXPECT_EQ(app.quotas.quota[3][4], 4711);
    EXPECT_EQ(app.quotas.stakePerRow[4], 99);
}

TEST_F(WinningsCommandsTest, GameSwitchReadsTheGamesFileOrItsShippedDefaults) {
    QuotaSettings swiss;
    // SwissLotto stores 11 values, so the last two places stay 0 here and must also be 0 after the
    // switch.
    for (int i = 0; i < 11; ++i) swiss.quota2[i] = 900 + i;
    ASSERT_TRUE(
        writeFileAtomic(dir.file("SwissLotto.Par"), encodeGameQuotas(swiss, GameId::SwissLotto)));
    start();
    gameCommand(app, 12);
    EXPECT_EQ(app.quotas.quota2, swiss.quota2);
    gameCommand(app, 13);  // no EuroLotto.Par here: the shipped one, not the Swiss CHF values
    QuotaSettings euro;
    ASSERT_TRUE(
        decodeGameQuotas(readFile(std::string(ZW_SOURCE_DIR) + "/data/EuroLotto.Par").value(),
                         GameId::EuroMillionen, euro));
    EXPECT_EQ(app.quotas.quota2, euro.quota2);
    EXPECT_TRUE(fake.messages.empty());
}

// --- the main dialog

TEST_F(WinningsCommandsTest, LottoDialogNormalisesTakesAndFixesTheTwoPlusSQuota) {
    start();
    // A wrong value in the fixed class: the dialog has no field for it, yet OK must put it back to
    // 60.
    app.quotas.quota[8][4] = 99;
    // The field ed100 + c edits quota[c][4], column 4 being this game. The amount is rounded to
    // tenths, so 1234,56 becomes 12346 and is shown as 1234.60.
    type("Dlg_3", "ed100", "1234,56");
    pressReturn("Dlg_3", "ed100");
    // These two are left without Return, so OK has to read the fields as they stand: 1,20 gives
    // 120 and 0.2 gives 20 hundredths.
    type("Dlg_3", "ed130", "1,20");
    type("Dlg_3", "ed140", "0.2");
    fake.pushFormClick("Dlg_3", "cmd1");
    Snapshot f = runDialog("Dlg_3");
    EXPECT_EQ(f.title, "Einstellung: Quoten & Gebühren");
    EXPECT_EQ(f.text("ed100"), "    1234.60");
    for (int k = 100; k <= 107; ++k) EXPECT_TRUE(f.has(quotaField(k))) << k;
    EXPECT_FALSE(f.has("ed108"));
    EXPECT_EQ(f.caption("lbl100"), " 1.RANG:");
    EXPECT_EQ(f.caption("lbl107"), " 8.RANG:");
    // The ranks name their classes when the pointer rests on them.
    const char* classes[] = {"6+S", "6", "5+S", "5", "4+S", "4", "3+S", "3"};
    for (int k = 0; k < 8; ++k) {
        const std::string tip = std::string("Gewinnklasse ") + classes[k];
        EXPECT_EQ(f.controls.at("lbl" + std::to_string(100 + k)).toolTip, tip);
        EXPECT_EQ(f.controls.at(quotaField(100 + k)).toolTip, tip);
    }
    EXPECT_EQ(f.controls.at("ed130").toolTip, "");
    EXPECT_EQ(app.quotas.quota[0][4], 12346);
    EXPECT_EQ(app.quotas.quota[8][4], 60);
    EXPECT_EQ(app.quotas.stakePerRow[4], 120);
    EXPECT_EQ(app.quotas.chargePerTicket[4], 20);
    EXPECT_EQ(app.quotas.quota[1][4], shipped().quota[1][4]);
    EXPECT_FALSE(fileExists(dir.file("Ziehwart.Par")));  // "&OK" does not save
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(WinningsCommandsTest, SaveWritesTheFileAndKeepsTheDialogOpen) {
    start();
    type("Dlg_3", "ed103", "3.500,00");
    fake.pushFormClick("Dlg_3", "cmd2");
    // Saving also takes the values into memory. Cancelling afterwards drops only what was typed
    // since, so memory and file both keep 35000 tenths from 3.500,00.
    type("Dlg_3", "ed103", "1");  // typed after saving, then cancelled
    fake.pushKey(vk::F1, kFormWindow);
    fake.pushFormClick("Dlg_3", "cmd3");
    runDialog("Dlg_3");
    QuotaSettings onDisk;
    ASSERT_TRUE(decodeQuotaFile(readFile(dir.file("Ziehwart.Par")).value(), onDisk));
    EXPECT_EQ(onDisk.quota[3][4], 35000);
    EXPECT_EQ(app.quotas.quota[3][4], 35000);
    ASSERT_FALSE(fake.helpShown.empty());
    EXPECT_NE(fake.helpShown.back().find("Quoten"), std::string::npos);
}

// OK checks all fields before it takes any. One bad amount gives a single message, leaves the
// settings untouched and puts the old text back into its field.
TEST_F(WinningsCommandsTest, RefusedInputKeepsTheOldValueAndTheDialog) {
    start();
    const QuotaSettings before = app.quotas;
    struct Case {
        const char* field;
        const char* typed;
        const char* inMessage;
    } cases[] = {
        {"ed102", "12a", "kein Betrag"},
        {"ed100", "300.000.000,00", "214.748.364,70"},
        {"ed130", "400", "327,67"},
        {"ed140", "-1", "Negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fake.messages.clear();
        type("Dlg_3", "ed105", "7,70");  // a good value beside the bad one is not taken either
        type("Dlg_3", c.field, c.typed);
        fake.pushFormClick("Dlg_3", "cmd1");
        // The refused OK leaves the dialog open, so a second click is needed to get out.
        fake.pushFormClick("Dlg_3", "cmd3");
        Snapshot f = runDialog("Dlg_3");
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.messages[0].find(c.inMessage), std::string::npos) << fake.messages[0];
        EXPECT_EQ(encodeQuotaFile(app.quotas), encodeQuotaFile(before));
        const std::string field = c.field;
        // Builds the text the field had on opening. Stake and charge have fields of their own; for
        // a quota the number in the name gives the class, so ed102 is 102 - 100 = class index 2.
        const std::string old =
            field == "ed130"   ? stakeText(before.stakePerRow[4])
            : field == "ed140" ? stakeText(before.chargePerTicket[4])
                               : quotaText(before.quota[std::stoi(field.substr(2)) - 100][4], 11);
        EXPECT_EQ(f.text(c.field), old);
    }
}

// A negative amount could not be typed, so an unchanged dialog would be refused on OK if it showed
// one. It offers 0.00 instead and lists the fields concerned in one note. The stored value changes
// only when OK takes the zero.
TEST_F(WinningsCommandsTest, NegativeStoredAmountsAreOfferedAsZeroWithANote) {
    start();
    app.quotas.quota[2][4] = -500;
    app.quotas.stakePerRow[4] = -120;
    const QuotaSettings before = app.quotas;
    // Cancelled: the stored values stay as they were, the dialog showed 0.00.
    fake.pushFormClick("Dlg_3", "cmd3");
    Snapshot f = runDialog("Dlg_3");
    EXPECT_EQ(f.text("ed102"), quotaText(0, 11));
    EXPECT_EQ(f.text("ed130"), stakeText(0));
    ASSERT_EQ(fake.messages.size(), 1u);
    // rfind with position 0 tests whether the message begins with the note.
    EXPECT_EQ(fake.messages[0].rfind(kNegativeStoredNote, 0), 0u) << fake.messages[0];
    EXPECT_NE(fake.messages[0].find("3.RANG:, Einsatz pro Reihe:"), std::string::npos);
    EXPECT_EQ(encodeQuotaFile(app.quotas), encodeQuotaFile(before));
    // OK leaves the dialog without retyping anything and takes the zeros.
    fake.messages.clear();
    fake.pushFormClick("Dlg_3", "cmd1");
    runDialog("Dlg_3");
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(app.quotas.quota[2][4], 0);
    EXPECT_EQ(app.quotas.stakePerRow[4], 0);
    EXPECT_EQ(app.quotas.quota[0][4], before.quota[0][4]);

    // The second dialog, with the class names of EuroJackpot.
    gameCommand(app, 14);
    // In the second dialog the fields count from ed101, so quota2[11] is ed112 and carries the
    // label of rank 12.
    app.quotas.quota2[11] = -1;
    fake.messages.clear();
    fake.pushFormClick("Dlg_4", "cmd1");
    Snapshot jack = runDialog("Dlg_4");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("12.RANG:"), std::string::npos);
    EXPECT_EQ(app.quotas.quota2[11], 0);
    EXPECT_EQ(jack.controls.at("lbl101").toolTip, "Gewinnklasse 5**");
    EXPECT_EQ(jack.controls.at("ed112").toolTip, "Gewinnklasse 2*");
}

TEST_F(WinningsCommandsTest, AuswahlwetteAndAustriaShowTheirClasses) {
    start();
    gameCommand(app, 10);
    // A value in the place that the Auswahlwette does not use. The dialog shows no ed105 for it,
    // and OK clears it to 0.
    app.quotas.quota[5][2] = 77;
    type("Dlg_3", "ed106", "15");
    fake.pushFormClick("Dlg_3", "cmd1");
    Snapshot toto = runDialog("Dlg_3");
    for (int k : {102, 103, 104, 106, 107, 108}) EXPECT_TRUE(toto.has(quotaField(k))) << k;
    EXPECT_FALSE(toto.has("ed105"));
    EXPECT_EQ(toto.caption("lbl102"), "I. RANG:");
    EXPECT_EQ(toto.caption("lbl108"), "VI. RANG:");
    EXPECT_EQ(app.quotas.quota[5][2], 0);
    EXPECT_EQ(app.quotas.quota[6][2], 150);

    gameCommand(app, 11);
    fake.pushFormClick("Dlg_3", "cmd1");
    Snapshot austria = runDialog("Dlg_3");
    for (int k = 102; k <= 108; ++k) EXPECT_TRUE(austria.has(quotaField(k))) << k;
    EXPECT_EQ(austria.caption("lbl108"), "VII. RANG:");
    // Pressing OK without typing must bring back the same amounts: showing and reading a quota
    // loses nothing.
    EXPECT_EQ(app.quotas.quota[5][3], shipped().quota[5][3]);
}

// --- the second dialog

TEST_F(WinningsCommandsTest, GameDialogsOfTheThreeGames) {
    start();
    struct Case {
        int command;
        int fields;
        const char* currency;
        const char* file;
        std::size_t bytes;
    } cases[] = {{12, 8, "CHF", "SwissLotto.Par", 44},
                 {13, 13, "EUR", "EuroLotto.Par", 52},
                 {14, 12, "EUR", "EuroJack.Par", 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        gameCommand(app, c.command);
        // Fills all 13 places, so that those beyond the game's fields can be seen to become 0.
        // SwissLotto has 8 fields but stores 11 values: its file ends with three zeros.
        for (int i = 0; i < 13; ++i) app.quotas.quota2[i] = 5;
        type("Dlg_4", "ed101", "1.000.000");
        pressReturn("Dlg_4", "ed101");
        // Saves first and then leaves with OK, so the file and the memory can be compared with
        // each other below.
        fake.pushFormClick("Dlg_4", "cmd2");
        fake.pushFormClick("Dlg_4", "cmd1");
        Snapshot f = runDialog("Dlg_4");
        EXPECT_EQ(f.title, "QUOTEN");
        EXPECT_EQ(f.text("ed101"), "  1000000.00");
        for (int k = 101; k <= 113; ++k) EXPECT_EQ(f.has(quotaField(k)), k < 101 + c.fields) << k;
        EXPECT_EQ(f.caption("lbl151"), c.currency);
        EXPECT_EQ(app.quotas.quota2[0], 10000000);
        for (int i = 1; i < 13; ++i) EXPECT_EQ(app.quotas.quota2[i], i < c.fields ? 5 : 0) << i;
        const std::string bytes = readFile(dir.file(c.file)).value_or("");
        ASSERT_EQ(bytes.size(), c.bytes);
        QuotaSettings onDisk;
        ASSERT_TRUE(decodeGameQuotas(bytes, app.game.id, onDisk));
        EXPECT_EQ(onDisk.quota2, app.quotas.quota2);
    }
    EXPECT_TRUE(fake.messages.empty());
}

// --- the comparison screen

class ComparisonScreenTest : public WinningsCommandsTest {
protected:
    // Prepares 2000 draws and three rows for Lotto. Draw n stands at index n - 1. Against draw
    // 2000 with Superzahl 3 the rows reach 6+S, 3+S and 2+S; against draw 1999 only the first
    // wins, with 3, 4 and 5.
    void SetUp() override {
        WinningsCommandsTest::SetUp();
        start();
        std::vector<Bytes> d(2000, Bytes{1, 2, 3, 4, 5, 6, 7});
        // Superzahl 0 is stored as 10, because a stored 0 means that it is not known.
        d[1998] = {3, 4, 5, 22, 30, 41, 10};  // draw 1999, Superzahl 0
        d[1999] = {1, 2, 3, 4, 5, 6, 3};      // draw 2000
        fillTable(app.draws, GameId::Lotto, d);
        // The Superzahl belongs to the rows as a whole, not to a single row.
        app.rows.rowsSuperzahl = 3;
        addRow({1, 2, 3, 4, 5, 6});
        addRow({1, 2, 3, 40, 41, 42});
        addRow({1, 2, 43, 40, 41, 42});
    }
    // Looks up the text at an exact position, so these tests also pin the layout of the screen.
    std::string at(int x, int y) {
        const TextCall* t = screen().textAt(x, y);
        return t ? t->text : "<none>";
    }
    // The caller must have queued an event that leaves the screen, unless the command is expected
    // to end by itself.
    void run() {
        Win_0_MenuEvent(app, 42);
        EXPECT_TRUE(fake.script.empty());
    }
};

TEST_F(ComparisonScreenTest, ShowsTheLatestDrawAndItsFigures) {
    app.quotas.stakePerRow[4] = 120;
    app.quotas.chargePerTicket[4] = 50;
    app.quotas.quota[0][4] = 1000;
    app.quotas.quota[6][4] = 200;
    app.quotas.quota[8][4] = 60;
    fake.pushKey(vk::F1);
    fake.pushKey(vk::Escape);
    run();
    EXPECT_TRUE(screen().hasText("Vergleich mit der Ziehung vom:"));
    EXPECT_EQ(at(298, 53), drawDate(GameId::Lotto, 2000).longDate());
    EXPECT_EQ(at(100, 85), "  1");
    EXPECT_EQ(at(260, 85), "  6");
    EXPECT_EQ(at(300, 85), "( 3)");
    EXPECT_EQ(at(40, 113), "6+S   6   5+S   5   4+S    4    3+S     3      2+S");
    EXPECT_EQ(at(62, 168), "Anzahl Reihen: 3");
    EXPECT_EQ(at(54, 193), "Anzahl Scheine: 1");
    // Three rows at 1.20 and one ticket at 0.50 make 4.10.
    EXPECT_EQ(at(38, 268), "Einsatz + Gebühr: 4.10 EUR");
    EXPECT_EQ(at(54, 218), "Anzahl Gewinne: 3 (0.1)     ");
    EXPECT_EQ(at(40, 135), " 1    0    0    0    0     0     1      0       1");
    // The three wins pay 1000 + 200 + 60 = 1260 tenths, which is 126.00.
    EXPECT_EQ(at(118, 293), "Gewinn: 126.00 EUR      ");
    EXPECT_EQ(at(70, 243), "Erfolgsquote: ");
    // The rate is taken from the expected number as displayed: 3 wins against 0.1 are 30 times as
    // many, which is 2900 % more. An unrounded expectation would give another figure.
    EXPECT_EQ(at(182, 243), "+ 2900 %   ");
    ASSERT_EQ(fake.helpShown.size(), 1u);
    EXPECT_NE(fake.helpShown[0].find("Vergleich"), std::string::npos);
}

TEST_F(ComparisonScreenTest, StepsThroughTheDrawsWithKeysAndButtons) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        int drawShown;
    };
    const Case cases[] = {
        {"minus key", {Event::character(U'-')}, 1999},
        {"minus button", {Event::mouse(1, 410, 60)}, 1999},
        {"plus stays at the last draw", {Event::character(U'+')}, 2000},
        {"back and forth",
         {Event::character(U'-'), Event::character(U'-'), Event::mouse(1, 430, 50)},
         1999},
    };
    // Each pass opens the screen anew at draw 2000, so the cases do not build on each other. The
    // last one must end at draw 1999, because the checks after the loop read the screen it leaves
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Event& e : c.events) fake.push(e);
        // The letter a leaves the screen.
        fake.pushText("a");
        run();
        EXPECT_EQ(at(298, 53), drawDate(GameId::Lotto, c.drawShown).longDate());
    }
    // Draw 1999: Superzahl 0 shown as "( 0)", one row with three numbers and no Superzahl.
    EXPECT_EQ(at(300, 85), "( 0)");
    // The second row has 3 and 41, but two numbers win nothing without the Superzahl.
    EXPECT_EQ(at(40, 135), " 0    0    0    0    0     0     0      1       0");
}

TEST_F(ComparisonScreenTest, LeavesByEveryWayOut) {
    const std::vector<std::vector<Event>> ways = {
        {Event::keyDown(vk::Escape)}, {Event::character(U'a')},    {Event::character(U'A')},
        {Event::mouse(1, 300, 340)},  {Event::mouse(2, 100, 100)}, {Event::close(0)},
    };
    // Covers keys, the button, the right mouse button and closing the window. However the screen
    // is left, commandRunning must be false again, or the program would still count the command as
    // active.
    for (const auto& way : ways) {
        for (const Event& e : way) fake.push(e);
        run();
        EXPECT_FALSE(app.ui.commandRunning);
    }
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ComparisonScreenTest, WinningsButtonShowsTheReport) {
    for (const Event& open : {Event::character(U'g'), Event::mouse(1, 100, 340)}) {
        fake.push(open);
        // Two Escapes for two windows: the first is addressed to the report, the second closes the
        // comparison screen beneath it.
        fake.pushKey(vk::Escape, kTextWindow);
        fake.pushKey(vk::Escape);
        run();
        FakeWindow* w = fake.lastWindow(kTextWindow);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title, "Gewinnverteilung");
        EXPECT_FALSE(w->isOpen());
        // Compares only the beginning of a line, so what follows the class does not matter.
        auto shown = [&](const std::string& line) {
            for (const TextCall& t : w->recording().texts)
                if (t.text.rfind(line, 0) == 0) return true;
            return false;
        };
        EXPECT_TRUE(shown("      1.Reihe:       6+S Richtige"));
        EXPECT_TRUE(shown("      3.Reihe:      2+S Richtige"));
        EXPECT_TRUE(shown("      2.Reihe:     3+S Richtige"));
        EXPECT_FALSE(shown("GEWINNVERTEILUNG"));  // the heading is for the paper
    }
    // No winning row: a short note instead of an empty window.
    app.rows.clearAll();
    // A row without any number of draw 2000.
    putRow(app.rows, 1, {40, 41, 42, 43, 44, 45, 0});
    app.rows.rowCount = 1;
    fake.messages.clear();
    // The report windows from the loop are still recorded, so the test compares with the last of
    // them instead of expecting none.
    FakeWindow* before = fake.lastWindow(kTextWindow);
    fake.push(Event::character(U'g'));
    fake.pushKey(vk::Escape);
    run();
    EXPECT_EQ(fake.messages, std::vector<std::string>{"Keine Gewinne in diesem Bereich"});
    EXPECT_EQ(fake.lastWindow(kTextWindow), before);  // no window opened
}

TEST_F(ComparisonScreenTest, PrintedReportNamesGameDrawAndDay) {
    fake.push(Event::character(U'-'));  // draw 1999
    fake.push(Event::character(U'g'));
    // These two keys go to the report window, not to the comparison screen: d asks for printing
    // and j confirms it.
    fake.push(Event::character(U'd', kTextWindow));
    fake.push(Event::character(U'j', kTextWindow));
    fake.pushKey(vk::Escape, kTextWindow);
    fake.pushKey(vk::Escape);
    // Day, month, year. Set before the run because the heading takes the date while printing.
    fake.todayValue = {3, 4, 2027};
    run();
    std::vector<std::string> printed;
    for (const FakePrinter::Call& c : fake.printed)
        if (c.what == "text") printed.push_back(c.text);
    const std::vector<std::string> expected = {
        "GEWINNVERTEILUNG Lotto Samstag & Mittwoch:",
        "Reihen 1 bis 3 im Vergleich mit der Ziehung 1999 vom " +
            drawDate(GameId::Lotto, 1999).longDate(),
        "Gedruckt am 03.04.2027",
        "",
        "      1.Reihe:    3 Richtige",
    };
    // Must be an assertion that stops the test, since the next line reads five elements from
    // printed.
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(printed.begin(), printed.begin() + 5), expected);
}

// Tickets are the rows divided by the fields of the layout, rounded up, and the charge is paid per
// ticket. 16 rows on 15 fields need 2 tickets: 16 * 1.00 + 2 * 0.10 = 16.20. The cases sit on both
// sides of a full ticket.
TEST_F(ComparisonScreenTest, TicketsCountWithTheFieldsOfTheChosenLayout) {
    app.quotas.stakePerRow[4] = 100;
    app.quotas.chargePerTicket[4] = 10;
    struct Case {
        int layout, rows;
        const char* tickets;
        const char* stake;
    } cases[] = {
        {1, 15, "Anzahl Scheine: 1", "Einsatz + Gebühr: 15.10 EUR"},  // Bayern: 15 fields
        {1, 16, "Anzahl Scheine: 2", "Einsatz + Gebühr: 16.20 EUR"},
        {0, 15, "Anzahl Scheine: 2", "Einsatz + Gebühr: 15.20 EUR"},  // 14 fields
        {3, 13, "Anzahl Scheine: 2", "Einsatz + Gebühr: 13.20 EUR"},  // 12 fields
        {3, 12, "Anzahl Scheine: 1", "Einsatz + Gebühr: 12.10 EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", " << c.rows << " rows");
        app.draws.ticketStateIndex = c.layout;
        // Drops the rows of the fixture or of the case before; addRow then fills from row 1 again.
        app.rows.rowCount = 0;
        for (int i = 0; i < c.rows; ++i) addRow({10, 11, 12, 13, 14, 15});
        fake.pushKey(vk::Escape);
        run();
        EXPECT_EQ(at(54, 193), c.tickets);
        EXPECT_EQ(at(38, 268), c.stake);
    }
}

// The 100 rows share no number with draw 2000, and the last two win with 3+S. For 102 rows at
// about 3.19 % the expected number is 3.3, and 2 / 3.3 = 0.61, so the rate is 39 % below it.
TEST_F(ComparisonScreenTest, BelowTheExpectedWinsInRed) {
    app.rows.rowCount = 0;
    for (int i = 0; i < 100; ++i) addRow({10, 11, 12, 13, 14, 15});
    addRow({1, 2, 3, 40, 41, 42});
    addRow({1, 2, 3, 40, 41, 42});
    fake.pushKey(vk::Escape);
    run();
    const TextCall* t = screen().textAt(182, 243);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "- 39 %   ");
    EXPECT_EQ(t->colour, pal(1));
}

TEST_F(ComparisonScreenTest, FiveNumberGamesAndNoDraws) {
    fake.pushText("v");  // the unsaved rows of the fixture may go
    gameCommand(app, 14);
    // No event is queued: without draws the command has to give its message and return by itself.
    run();
    ASSERT_EQ(fake.messages.size(), 1u);  // EuroJackpot has no draws here
    EXPECT_NE(fake.messages[0].find("keine Ziehungen"), std::string::npos);

    fillTable(app.draws, GameId::EuroJackpot, {Bytes{5, 10, 15, 20, 25, 3, 8}});
    // Four numbers and one of the two stars are right, which counts as 4*, the fifth column below.
    addRow({5, 10, 15, 20, 26, 3, 9});
    fake.pushKey(vk::Escape);
    run();
    // One character left of the design's x = 48, clear of the panel's border; the counts keep
    // standing under their labels.
    EXPECT_EQ(at(40, 113), "5** 5*  5   4**  4*  3** 4    2**  3*    3     1**    2*");
    EXPECT_EQ(at(260, 85), " * 3 * 8");
    EXPECT_EQ(at(32, 135), " 0   0   0   0    1   0   0    0    0     0     0      0");
    // One row at the fixed 2.00 plus the fixed charge of 0.80. The Lotto rows of the fixture are
    // no longer counted after the game switch.
    EXPECT_EQ(at(110, 268), "Einsatz: 2.80 EUR");
}

TEST_F(ComparisonScreenTest, EarlyWednesdayDrawsCarryTheirLetter) {
    fake.pushText("v");  // the unsaved rows of the fixture may go
    gameCommand(app, 9);
    fillTable(app.draws, GameId::LottoWednesday,
              std::vector<Bytes>(1515, Bytes{1, 2, 3, 4, 5, 6, 7}));
    addRow({1, 2, 3, 4, 5, 6});
    fake.pushText("-");
    fake.pushText("-");
    fake.pushKey(vk::Escape);
    std::vector<std::string> letters;
    // The hook sees the screen before the event takes effect, so it records draw 1515 at the first
    // minus, 1514 at the second and 1513 at Escape. It is set after the game switch, so that the
    // answer v is not recorded too.
    fake.onEvent = [&](const Event&) { letters.push_back(at(250, 53)); };
    run();
    EXPECT_EQ(letters, (std::vector<std::string>{" ", "B", "A"}));
    EXPECT_EQ(at(258, 53), " vom:");
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// Unknown draws are stepped over: the screen opens at the latest known draw, and "-" and "+"
// go from known draw to known draw.
TEST_F(ComparisonScreenTest, UnknownDrawsAreSteppedOver) {
    std::vector<Bytes> d(2000, Bytes{1, 2, 3, 4, 5, 6, 7});
    // A draw of nothing but zeros is one whose result is not known.
    d[1996] = d[1997] = d[1999] = Bytes(7, 0);  // draws 1997, 1998 and 2000 unknown
    fillTable(app.draws, GameId::Lotto, d);
    struct Case {
        const char* what;
        std::vector<Event> events;
        int drawShown;
    };
    const Case cases[] = {
        {"opens at the latest known draw", {}, 1999},
        {"minus jumps over two", {Event::character(U'-')}, 1996},
        {"and back", {Event::character(U'-'), Event::character(U'+')}, 1999},
        {"plus stays: no known draw after", {Event::character(U'+')}, 1999},
    };
    // Each case starts again from the draw the screen opens at, 1999, and the closing a is added
    // to its events.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Event& e : c.events) fake.push(e);
        fake.pushText("a");
        run();
        EXPECT_EQ(at(298, 53), drawDate(GameId::Lotto, c.drawShown).longDate());
    }

    // The Superzahl of the latest known draw is not known: blank, not "( 0)".
    d[1998][6] = 0;
    fillTable(app.draws, GameId::Lotto, d);
    fake.pushText("a");
    run();
    // The position works out to x = 300, where the other tests read the Superzahl.
    EXPECT_EQ(at(100 + 32 * 6 + 8, 85), "(  )");

    // Nothing known at all: said so, and no figures of draws nobody knows.
    fillTable(app.draws, GameId::Lotto, std::vector<Bytes>(5, Bytes(7, 0)));
    fake.messages.clear();
    // Again without an event: the command must not open a screen that would wait for one.
    run();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("keine bekannt"), std::string::npos) << fake.messages[0];
    EXPECT_TRUE(fake.script.empty());
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// --- Gewinnerwartung

class ExpectedWinningsTest : public WinningsCommandsTest {
protected:
    // The lines of the report window as the user saw it (read when it is closed).
    std::vector<std::string> shownLines;
    // Collects the report when its Escape arrives, while the window still holds its text. Trailing
    // blanks are cut; for a blank line find_last_not_of returns npos, and npos + 1 is 0, which
    // leaves an empty string. It replaces the hook that types into forms, and keys that turn pages
    // must be pushed before it is called.
    void closeReportReading() {
        fake.onEvent = [this](const Event& e) {
            if (e.type == EventType::KeyDown && e.key == vk::Escape && e.window == kTextWindow)
                for (const auto& t : fake.lastWindow(kTextWindow)->recording().texts)
                    shownLines.push_back(t.text.substr(0, t.text.find_last_not_of(' ') + 1));
        };
        fake.pushKey(vk::Escape, kTextWindow);
    }
    bool shown(const std::string& prefix) const {
        for (const std::string& l : shownLines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(ExpectedWinningsTest, TheRowsInMemoryAndTheirReport) {
    start();
    // Without rows: said so, no window.
    fake.pushText("o");
    Win_0_MenuEvent(app, 43);
    EXPECT_TRUE(screen().hasText("Keine Reihen vorhanden!"));
    EXPECT_EQ(fake.lastWindow(kTextWindow), nullptr);

    putRow(app.rows, 1, {1, 2, 3, 4, 5, 6, 0});
    app.rows.rowCount = 1;
    // Page down once: the second page holds the money.
    fake.pushKey(vk::PageDown, kTextWindow);
    closeReportReading();
    Win_0_MenuEvent(app, 43);
    ASSERT_NE(fake.lastWindow(kTextWindow), nullptr);
    EXPECT_EQ(fake.lastWindow(kTextWindow)->title, "Gewinnerwartung");
    EXPECT_TRUE(shown("Irgendein Gewinn:                     1 : 31,4 (3,19 %)")) << [&] {
        std::string all;
        for (auto& l : shownLines) all += l + "\n";
        return all;
    }();
    EXPECT_TRUE(shown("Einsatz je Ziehung:"));
    // Beside it, what the row is worth with others' tips counted.
    fake.pushKey(vk::End, kTextWindow);
    // The hook only appends, so without clearing, lines of the previous report could satisfy the
    // checks below.
    shownLines.clear();
    closeReportReading();
    Win_0_MenuEvent(app, 43);
    EXPECT_TRUE(shown("Beliebtheit (geschätzt")) << [&] {
        std::string all;
        for (auto& l : shownLines) all += l + "\n";
        return all;
    }();
    // The row 1 to 6 is a run of consecutive numbers, hence the one pattern reported.
    EXPECT_TRUE(shown("1 Reihe bildet ein beliebtes Muster (Linie, Folge, frühere"));
    EXPECT_TRUE(fake.script.empty());

    // SwissLotto rows with different Glückszahlen: expected values, and why no more.
    app.rows.clearAll();
    Win_0_MenuEvent(app, 12);  // SwissLotto
    // The seventh value is the Glückszahl. It differs between the two rows, which is the case that
    // limits the report to expected values.
    putRow(app.rows, 1, {1, 2, 3, 4, 5, 6, 1});
    putRow(app.rows, 2, {1, 2, 3, 4, 5, 7, 2});
    app.rows.rowCount = 2;
    shownLines.clear();
    fake.pushKey(vk::PageDown, kTextWindow);
    closeReportReading();
    Win_0_MenuEvent(app, 43);
    EXPECT_TRUE(shown("Klasse        Betrag  erwartete Reihen"))
        << ::testing::PrintToString(shownLines);
}

}  // namespace
}  // namespace zw
