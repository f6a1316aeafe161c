// The print set-up, the adjustment dialog, the ticket window and the range dialog as the menu
// runs them.

#include "tickets/print_setup.h"

#include "platform/files.h"
#include "ticket_ui_fixture.h"
#include "tickets/ticket_layouts.h"
#include "tickets/ticket_window.h"

namespace zw {
namespace {

constexpr int kScheindruck = 36;

class PrintSetupTest : public TicketUiTest {
protected:
    // Scheindruck › Drucken… › MultiDruck of every ticket, then close the ticket window.
    void multiPrintAll() {
        click("scheindruck", "cmd18");
        click("schein", "cmd12");
        choose("frm2", "opt4");
        click("frm2", "cmd36");
        click("schein", "cmd13");
        Win_0_MenuEvent(app, kScheindruck);
    }
};

TEST_F(PrintSetupTest, TicketCountsAndPaging) {
    struct Case {
        int rows, fields, tickets;
    };
    for (const Case& c : {Case{25, 12, 3}, Case{24, 12, 2}, Case{1, 14, 1}, Case{0, 12, 0},
                          Case{15, 15, 1}, Case{16, 15, 2}})
        EXPECT_EQ(tickets::ticketCount(c.rows, c.fields), c.tickets) << c.rows << "/" << c.fields;

    app.draws.ticketStateIndex = 2;  // Berlin: 12 fields
    addRows(25);
    click("scheindruck", "cmd18");
    // The last ticket holds one row and eleven empty fields.
    type("schein", "schein", "99");
    look("schein", [this] {
        FakeForm& f = form("schein");
        EXPECT_EQ(f.text("schein"), "3");
        EXPECT_EQ(f.text("lbl4"), "von 3");
        EXPECT_EQ(f.text("zahl1"), std::to_string(app.rows.value(25, 0)));
        EXPECT_EQ(f.text("zahl8"), "");
        EXPECT_EQ(f.text("zahl78"), "");
    });
    click("schein", "cmd10");  // "+" on the last ticket stays there
    look("schein", [this] { EXPECT_EQ(form("schein").text("schein"), "3"); });
    click("schein", "cmd9");
    click("schein", "cmd9");
    click("schein", "cmd9");  // "-" on the first stays there
    look("schein", [this] {
        EXPECT_EQ(form("schein").text("schein"), "1");
        EXPECT_EQ(form("schein").text("zahl78"), std::to_string(app.rows.value(12, 0)));
    });
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_TRUE(fake.script.empty());
    EXPECT_EQ(app.tickets.currentTicket, 1);
}

TEST_F(PrintSetupTest, CorrectionsInTheTicketWindowReachTheRows) {
    app.draws.ticketStateIndex = 0;
    addRows(3);
    click("scheindruck", "cmd18");
    type("schein", "zahl2", "44");   // field 1, second number
    type("schein", "zahl9", "17");   // field 2, second number
    type("schein", "zahl10", "50");  // beyond the game: refused, the old value stays
    type("schein", "zahl11", "x1");  // not a number: refused as well
    type("schein", "zahl23", "5");   // field 4 has no row: nothing to change
    click("schein", "cmd10");
    look("schein", [this] {
        EXPECT_EQ(form("schein").text("zahl10"), std::to_string(app.rows.value(2, 2)));
    });
    click("schein", "cmd13");
    const int oldThird = app.rows.value(2, 2), oldFourth = app.rows.value(2, 3);
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_EQ(app.rows.value(1, 1), 44);
    EXPECT_EQ(app.rows.value(2, 1), 17);
    EXPECT_EQ(app.rows.value(2, 2), oldThird);
    EXPECT_EQ(app.rows.value(2, 3), oldFourth);
    EXPECT_EQ(app.rows.rowCount, 3);
    EXPECT_EQ(fake.beeps, 1);
}

TEST_F(PrintSetupTest, SinglePrintsAdvanceAndMultiPrintCoversTheRange) {
    app.draws.ticketStateIndex = 2;
    app.draws.ticketOption = false;  // right-aligned: Berlin fits A4
    addRows(40);                     // 4 tickets of 12 fields
    click("scheindruck", "cmd18");
    click("schein", "cmd11");  // ticket 1, then ticket 2 is shown
    look("schein", [this] { EXPECT_EQ(form("schein").text("schein"), "2"); });
    click("schein", "cmd12");
    // The scroll rules keep from <= to: "to" below "from" is lifted to it.
    scroll("frm2", "scl7", 3);
    scroll("frm2", "scl8", 2);
    look("frm2", [this] {
        EXPECT_EQ(form("frm2").text("ed227"), "3");
        EXPECT_EQ(form("frm2").text("ed228"), "3");
    });
    type("frm2", "ed228", "4");
    click("frm2", "cmd36");
    look("schein", [this] { EXPECT_EQ(form("schein").text("schein"), "2"); });
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_EQ(jobsPrinted(), 3);  // ticket 1, then 3 and 4
    // Ticket 4 holds rows 37 to 40: 4 x 6 crosses plus its option marks, like ticket 1's 72.
    EXPECT_TRUE(fake.messages.empty());
}

// Without a default printer: a cancelled print dialog ends MultiDruck and EinzelDruck quietly
// (the ticket shown stays); the printer chosen once serves the run and every later print.
TEST_F(PrintSetupTest, PrintDialogCancelledEndsQuietlyAndAChoiceServesTheRest) {
    app.draws.ticketStateIndex = 2;
    app.draws.ticketOption = false;
    addRows(40);  // 4 tickets of 12 fields
    fake.defaultPrinter = false;
    fake.printDialogAnswers = {false, false, true};
    click("scheindruck", "cmd18");
    click("schein", "cmd12");
    choose("frm2", "opt4");
    click("frm2", "cmd36");    // cancelled: nothing printed, nothing said
    click("schein", "cmd11");  // cancelled again: the ticket stays
    look("schein", [this] {
        EXPECT_EQ(form("schein").text("schein"), "1");
        EXPECT_EQ(jobsPrinted(), 0);
        EXPECT_EQ(fake.printDialogsShown, 2);
    });
    click("schein", "cmd12");
    choose("frm2", "opt4");
    click("frm2", "cmd36");    // the printer is chosen: all four tickets
    click("schein", "cmd11");  // no dialog now: ticket 1 again, then ticket 2 is shown
    look("schein", [this] { EXPECT_EQ(form("schein").text("schein"), "2"); });
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_EQ(fake.printDialogsShown, 3);
    EXPECT_EQ(jobsPrinted(), 5);
    EXPECT_TRUE(fake.messages.empty());
}

// Baden-Württemberg with the centred feed on A4: the outer fields lie beyond the sheet, so the
// run prints nothing and says what would be lost and what to change.
TEST_F(PrintSetupTest, MultiPrintBeyondThePaperPrintsNothing) {
    app.draws.ticketStateIndex = 0;
    app.draws.ticketOption = true;
    addRows(50);  // 4 tickets of 14 fields
    multiPrintAll();
    EXPECT_EQ(jobsPrinted(), 0);
    ASSERT_EQ(fake.messages.size(), 1u);
    const std::string& m = fake.messages[0];
    EXPECT_EQ(m.rfind("Schein 1 passt so nicht auf das Papier:\n", 0), 0u) << m;
    EXPECT_NE(m.find("Feld 13: 6"), std::string::npos) << m;
    EXPECT_NE(m.find("Feld 14: 6"), std::string::npos) << m;
    EXPECT_NE(m.find("„Papiereinzug:\nrechtsbündig“"), std::string::npos) << m;
}

TEST_F(PrintSetupTest, SwissMultiPrintIncludesTheGlueckszahl) {
    selectGameId(GameId::SwissLotto);
    app.draws.ticketStateIndex = 17;
    app.draws.ticketOption = false;
    for (int i = 0; i < 15; ++i) addRow({1, 2, 3, 4, 5, 6, 1 + i % 6});
    multiPrintAll();
    EXPECT_EQ(jobsPrinted(), 2);
    // Every row's seven values, the last ticket's one row included.
    const auto marks = marksPrinted();
    const int optionMarks = 1;  // Swiss duration 0, no Joker
    EXPECT_EQ(int(marks.size()), 15 * 7 + 2 * optionMarks);
}

TEST_F(PrintSetupTest, SetUpRefusesWithoutRowsAndOnRomandy) {
    click("scheindruck", "cmd18");  // no rows: the message, and the form stays
    key(vk::Return);
    look("scheindruck", [] {});
    click("scheindruck", "cmd20");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_TRUE(screen().hasText("Es sind noch keine Reihen zum ausdrucken vorhanden!"));
    EXPECT_TRUE(fake.script.empty());

    addRows(2);
    selectItem("scheindruck", "cb1", 16);
    click("scheindruck", "cmd18");
    key(vk::Return);
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_TRUE(screen().hasText("Das Bedrucken von Tipp-Scheinen ist leider"));
    EXPECT_FALSE(fake.forms.count("schein"));
    EXPECT_EQ(jobsPrinted(), 0);
    EXPECT_EQ(app.draws.ticketStateIndex, 16);
}

TEST_F(PrintSetupTest, YesNoPairsAndTheirReading) {
    addRows(1);
    app.draws.ticketStateIndex = 0;
    app.tickets.options = {};
    tick("scheindruck", "chk1", true);   // Spiel 77 yes clears its no box
    tick("scheindruck", "chk4", false);  // clearing Super 6 no checks yes
    tick("scheindruck", "chk20", true);
    tick("scheindruck", "chk20", false);  // and back: option 4 no
    choose("scheindruck", "opt3");
    choose("scheindruck", "opt38");
    look("scheindruck", [this] {
        FakeForm& f = form("scheindruck");
        EXPECT_EQ(f.value("chk2"), 0);
        EXPECT_EQ(f.value("chk3"), 1);
        EXPECT_EQ(f.value("chk21"), 1);
        EXPECT_EQ(f.text("opt38"), "&ABO");
        EXPECT_FALSE(f.controls["opt36"].enabled);
    });
    click("scheindruck", "cmd20");
    Win_0_MenuEvent(app, kScheindruck);
    const auto& o = app.tickets.options;
    EXPECT_TRUE(o.spiel77);
    EXPECT_TRUE(o.super6);
    EXPECT_FALSE(o.option4);
    EXPECT_EQ(o.drawDays, 2);
    EXPECT_EQ(o.duration, 5);  // the subscription box of Baden-Württemberg
}

// The last duration button yields the 8-week code on most tickets; it says so there.
TEST_F(PrintSetupTest, LastDurationButtonIsCaptionedForWhatItPrints) {
    struct Case {
        GameId game;
        int layout;
        const char* caption;
        int code;
    };
    const Case cases[] = {
        {GameId::LottoSaturday, 0, "&ABO", 5},        {GameId::LottoSaturday, 1, "&ABO", 5},
        {GameId::Lotto, 7, "&DauerTipp", 5},          {GameId::LottoWednesday, 9, "&DauerSpiel", 5},
        {GameId::LottoSaturday, 2, "&8  Wochen", 7},  {GameId::Lotto, 11, "&8  Wochen", 7},
        {GameId::LottoSaturday, 18, "&8  Wochen", 7}, {GameId::EuroJackpot, 0, "&ABO", 5},
        {GameId::EuroJackpot, 7, "&DauerTipp", 5},    {GameId::EuroJackpot, 9, "&DauerSpiel", 5},
        {GameId::EuroJackpot, 4, "&8  Wochen", 7},    {GameId::EuroJackpot, 11, "&ABO", 5},
        {GameId::SwissLotto, 17, "&20 Wochen", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(gameIndex(c.game)) + "/" + std::to_string(c.layout));
        selectGameId(c.game);
        app.draws.ticketStateIndex = c.layout;
        app.tickets.options.duration = 0;
        choose("scheindruck", "opt38");
        look("scheindruck",
             [this, &c] { EXPECT_EQ(form("scheindruck").text("opt38"), c.caption); });
        click("scheindruck", "cmd20");
        Win_0_MenuEvent(app, kScheindruck);
        EXPECT_EQ(app.tickets.options.duration, c.code);
        // Opening again shows the choice.
        look("scheindruck", [this] { EXPECT_EQ(form("scheindruck").value("opt38"), 1); });
        click("scheindruck", "cmd20");
        Win_0_MenuEvent(app, kScheindruck);
    }
}

TEST_F(PrintSetupTest, EuroJackpotAndSwissForms) {
    selectGameId(GameId::EuroJackpot);
    app.draws.ticketStateIndex = 3;
    app.tickets.options.duration = 6;  // above 5: 5, as Bremen's family has no sixth week
    look("scheindruck", [this] {
        FakeForm& f = form("scheindruck");
        for (const char* c : {"chk1", "chk2", "chk3", "chk4", "chk12", "opt1", "opt36", "opt37"})
            EXPECT_FALSE(f.controls[c].enabled) << c;
        EXPECT_EQ(f.text("opt35"), "&5  Wochen");
        EXPECT_EQ(f.text("opt38"), "&8  Wochen");
    });
    selectItem("scheindruck", "cb1", 1);  // Bavaria: everything, option 4 too
    look("scheindruck", [this] {
        FakeForm& f = form("scheindruck");
        for (const char* c : {"chk1", "chk3", "chk12", "chk20", "opt1", "opt2"})
            EXPECT_TRUE(f.controls[c].enabled) << c;
        EXPECT_EQ(f.text("opt1"), "nur Freitag");
        EXPECT_EQ(f.text("opt2"), "nur Dienstag");
        EXPECT_EQ(f.value("opt38"), 1);
    });
    click("scheindruck", "cmd20");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_EQ(app.draws.ticketStateIndex, 1);
    EXPECT_EQ(app.tickets.options.duration, 5);

    // SwissLotto: three independent Joker boxes and one for none.
    selectGameId(GameId::SwissLotto);
    app.draws.ticketStateIndex = 17;
    app.tickets.options.selection = 0;
    tick("scheindruck", "chk2", true);  // clears "none"
    tick("scheindruck", "chk3", true);
    look("scheindruck", [this] {
        FakeForm& f = form("scheindruck");
        EXPECT_EQ(f.text("fr3"), "JOKER:");
        EXPECT_EQ(f.value("chk4"), 0);
    });
    tick("scheindruck", "chk2", false);
    tick("scheindruck", "chk3", false);  // the last one cleared: "none" again
    look("scheindruck", [this] { EXPECT_EQ(form("scheindruck").value("chk4"), 1); });
    tick("scheindruck", "chk4", false);  // clearing "none" picks the first Joker
    tick("scheindruck", "chk3", true);
    click("scheindruck", "cmd20");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_EQ(app.tickets.options.selection, 2 + 8);
}

TEST_F(PrintSetupTest, TheSetUpOpensOnALayoutTheGameCanPrint) {
    struct Case {
        GameId game;
        int stored, opened;
    } cases[] = {{GameId::SwissLotto, 0, tickets::kSwissLayout},
                 {GameId::SwissLotto, tickets::kSwissLayout, tickets::kSwissLayout},
                 {GameId::EuroJackpot, 2, 0},
                 {GameId::EuroJackpot, 3, 3},
                 {GameId::Lotto, 5, 5}};
    for (const Case& c : cases) {
        selectGameId(c.game);
        app.draws.ticketStateIndex = c.stored;
        int opened = -1;
        look("scheindruck", [this, &opened] { opened = form("scheindruck").value("cb1"); });
        click("scheindruck", "cmd20");
        Win_0_MenuEvent(app, kScheindruck);
        EXPECT_EQ(opened, c.opened) << c.game << " " << c.stored;
        EXPECT_TRUE(tickets::canPrint(c.game, opened));
    }
}

TEST_F(PrintSetupTest, AdjustmentDialogSavesTheHeader) {
    app.draws.ticketStateIndex = 5;
    click("scheindruck", "cmd1");
    look("anpass", [this] {
        FakeForm& f = form("anpass");
        EXPECT_EQ(f.text("ed6"), "  0.0");
        EXPECT_EQ(f.value("scl4"), 252);
        EXPECT_EQ(f.value("opt41"), 1);
    });
    scroll("anpass", "scl4", 263);  // odd: lowered to 262, one millimetre
    look("anpass", [this] {
        EXPECT_EQ(form("anpass").value("scl4"), 262);
        EXPECT_EQ(form("anpass").text("ed6"), "  1.0");
    });
    type("anpass", "ed7", "-0.6");
    choose("anpass", "opt42");
    click("anpass", "cmd16");
    look("scheindruck", [] {});
    click("scheindruck", "cmd20");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_EQ(app.draws.printShiftX, 131);
    EXPECT_EQ(app.draws.printShiftY, 123);
    EXPECT_FALSE(app.draws.ticketOption);
    const std::string header = readFile(app.draws.fileName, 4).value_or("");
    ASSERT_EQ(header.size(), 4u);
    EXPECT_EQ(std::uint8_t(header[0]), 131);
    EXPECT_EQ(std::uint8_t(header[1]), 123);
    EXPECT_EQ(std::uint8_t(header[2]), 5);     // the layout chosen before went along
    EXPECT_EQ(std::uint8_t(header[3]), 0x80);  // right-aligned feed

    // Adjustments beyond the byte are held at its ends instead of wrapping.
    struct Case {
        const char* x;
        const char* y;
        int byteX, byteY;
    };
    for (const Case& c : {Case{"30", "-40", 255, 1}, Case{"25.8", "-25", 255, 1},
                          Case{"-0.1", "0.1", 125, 126}, Case{"abc", "", 131, 123}}) {
        app.draws.printShiftX = 131;
        app.draws.printShiftY = 123;
        click("scheindruck", "cmd1");
        type("anpass", "ed6", c.x);
        type("anpass", "ed7", c.y);
        click("anpass", "cmd16");
        click("scheindruck", "cmd20");
        Win_0_MenuEvent(app, kScheindruck);
        EXPECT_EQ(app.draws.printShiftX, c.byteX) << c.x;
        EXPECT_EQ(app.draws.printShiftY, c.byteY) << c.y;
    }
}

TEST_F(PrintSetupTest, InformationWindowTellsTheDirection) {
    addRows(1);
    struct Case {
        GameId game;
        int layout;
        bool centred;
        const char* direction;
        const char* feed;
    };
    for (const Case& c : {Case{GameId::LottoSaturday, 2, true, "  kopfstehender Ausrichtung",
                               "  Papiereinzug: mittig"},
                          Case{GameId::LottoSaturday, 15, false, "  kopfstehender Ausrichtung",
                               "  Papiereinzug: rechtsbündig"},
                          Case{GameId::LottoSaturday, 0, false, "  normaler Ausrichtung",
                               "  Papiereinzug: rechtsbündig"}}) {
        app.draws.ticketStateIndex = c.layout;
        app.draws.ticketOption = c.centred;
        click("scheindruck", "cmd18");
        look("schein", [this, &c] {
            FakeForm& f = form("Bitte");
            EXPECT_EQ(f.title, "Bitte beachten...");
            EXPECT_EQ(shown("Bitte", "lbl40"), "  Der Scheindruck erfolgt in");
            EXPECT_EQ(shown("Bitte", "lbl41"), c.direction);
            EXPECT_EQ(shown("Bitte", "lbl43"), c.feed);
        });
        click("schein", "cmd13");
        Win_0_MenuEvent(app, kScheindruck);
    }
}

TEST_F(PrintSetupTest, AustrianSetUpPrintsOnItsOwnLayout) {
    selectGameId(GameId::AustrianLotto);
    app.draws.ticketStateIndex = 4;
    for (int i = 0; i < 13; ++i) addRow({1, 2, 3, 4, 5, 45});
    tick("frm3", "chk24", true);  // selection 4
    tick("frm3", "chk29", true);
    choose("frm3", "opt9");  // duration code 3
    look("frm3", [this] {
        FakeForm& f = form("frm3");
        EXPECT_EQ(f.value("chk22"), 0);
        EXPECT_EQ(f.value("chk30"), 0);
        EXPECT_EQ(f.controls["cb2"].items, std::vector<std::string>{"Österreich"});
    });
    click("frm3", "cmd30");
    click("schein", "cmd11");
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kScheindruck);
    EXPECT_EQ(app.draws.ticketStateIndex, 12);
    EXPECT_EQ(app.tickets.options.selection, 4);
    EXPECT_EQ(app.tickets.options.duration, 3);
    EXPECT_TRUE(app.tickets.options.austrianOption);
    EXPECT_EQ(jobsPrinted(), 1);
    EXPECT_EQ(marksPrinted().size(), 12u * 6 + 3);
}

TEST_F(PrintSetupTest, DrawDaysFollowTheGame) {
    for (const auto& [game, days] : {std::pair{GameId::LottoWednesday, 1},
                                     {GameId::LottoSaturday, 0},
                                     {GameId::LottoWednesday, 1},
                                     {GameId::EuroJackpot, 0},
                                     {GameId::Lotto, 0}}) {
        app.tickets.options.drawDays = 2;
        selectGameId(game);
        EXPECT_EQ(app.tickets.options.drawDays, days) << game;
    }
    app.tickets.options.drawDays = 2;
    selectGameId(GameId::Toto);  // the Auswahlwette keeps the choice
    EXPECT_EQ(app.tickets.options.drawDays, 2);
}

}  // namespace
}  // namespace zw
