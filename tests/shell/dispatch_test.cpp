/*
 * Runs menu commands on a started program and checks what they leave behind. Typically a test
 * queues its clicks, keys and form events on the fake platform, calls Win_0_MenuEvent or
 * gameCommand, and then looks at the recorded texts, messages, addresses and forms or at the app's
 * state. The queue has to be filled before the call, since a command that waits for input takes it
 * from there. One test goes through the event loop instead, because it is about quitting, and the
 * last one reads the help files directly.
 */
#include "shell/dispatch.h"

#include <algorithm>

#include "shell/help.h"
#include "shell/menus.h"

#include <functional>
#include "shell_fixture.h"

namespace zw {
namespace {

class DispatchTest : public ShellTest {
protected:
    void SetUp() override {
        // The base enters the temporary folder and sets the data directory; startUp creates draw
        // files in the working directory, so it has to run after that.
        ShellTest::SetUp();
        start();
    }
    // Counts since the start of the program, because the canvas keeps each text call; callers
    // compare with an earlier count.
    int bottomLineDraws() {
        return int(std::count_if(screen().texts.begin(), screen().texts.end(),
                                 [](const TextCall& t) { return t.text == "Ziehwart V13.2: "; }));
    }
    int statusBoxDraws() {
        return int(std::count_if(screen().texts.begin(), screen().texts.end(),
                                 [](const TextCall& t) { return t.x == 807 && t.y == 328; }));
    }
};

TEST_F(DispatchTest, EveryMenuCommandIsRouted) {
    for (MenuVariant v : {MenuVariant::A, MenuVariant::B, MenuVariant::C}) {
        std::function<void(const std::vector<MenuItem>&)> walk = [&](const auto& items) {
            for (const MenuItem& m : items) {
                if (m.kind == MenuItem::Kind::Popup) walk(m.children);
                if (m.kind == MenuItem::Kind::Command) {
                    // An id without a route has an empty name, as 5000 shows below, so a menu
                    // entry that dispatch does not know fails here with its id.
                    EXPECT_NE(commandName(m.id), "") << m.id;
                }
            }
        };
        walk(parseMenuDefinition(menuDefinition(v, "x")));
    }
    EXPECT_EQ(commandName(7), commandName(8));
    EXPECT_EQ(commandName(5000), "");
}

TEST_F(DispatchTest, RedrawAfterStatisticsAndOtherCommands) {
    const int bottom = bottomLineDraws(), status = statusBoxDraws();
    fake.pushFormClick("konsole", "cmd1");  // the main-number chart
    fake.pushFormClick("konsole", "cmd1");  // the Superzahl chart
    Win_0_MenuEvent(app, 26);               // a statistics command: the whole screen again
    EXPECT_TRUE(fake.messages.empty());
    // An empty script proves that both clicks were used, so the command really showed two charts,
    // one after the other.
    EXPECT_TRUE(fake.script.empty());
    EXPECT_EQ(bottomLineDraws(), bottom + 1);
    EXPECT_EQ(statusBoxDraws(), status + 1);

    fake.pushFormClick("Dlg_3", "cmd3");  // the quota dialog, cancelled
    Win_0_MenuEvent(app, 41);             // any other command: work area and status box only
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(bottomLineDraws(), bottom + 1);
    // One status box draw from each command makes two, while the bottom line stays at the one draw
    // of the statistics command.
    EXPECT_EQ(statusBoxDraws(), status + 2);
    EXPECT_FALSE(app.ui.commandRunning);
    EXPECT_EQ(app.lastCommand, 41);

    Win_0_MenuEvent(app, 5000);  // unknown ids do nothing
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(DispatchTest, InputQueuedBeforeACommandIsDropped) {
    app.ui.stopRequested = true;
    app.stats.statMode = 5;
    // Pending events were there before the command, unlike the script, which answers its
    // questions. If they survived, a "j" typed too early could confirm a question nobody has read,
    // such as the one before deleting all rows.
    fake.pending.push_back(Event::character(U'j'));
    Win_0_MenuEvent(app, 24);
    EXPECT_TRUE(fake.pending.empty());
    EXPECT_FALSE(app.ui.stopRequested);
    EXPECT_EQ(app.stats.statMode, 0);
}

TEST_F(DispatchTest, SortingNoRowsDoesNothing) {
    Win_0_MenuEvent(app, 34);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(DispatchTest, DeleteAllRowsAsksFirst) {
    app.rows.rowCount = 4;
    app.rows.columns[2][3] = 17;
    const Image before = screen().copyArea(0, 0, 1003, 434);
    fake.pushText("n");
    Win_0_MenuEvent(app, 30);
    EXPECT_EQ(app.rows.rowCount, 4);
    EXPECT_TRUE(screen().hasText("ALLE Reihen löschen?"));
    EXPECT_EQ(screen().copyArea(0, 0, 1003, 434).pixels, before.pixels);  // box area restored

    fake.pushKey(vk::Escape);
    Win_0_MenuEvent(app, 30);
    EXPECT_EQ(app.rows.rowCount, 4);

    fake.pushText("J");
    Win_0_MenuEvent(app, 30);
    EXPECT_EQ(app.rows.rowCount, 0);
    EXPECT_EQ(app.rows.columns[2][3], 0);
}

TEST_F(DispatchTest, RightClickOnTheMainWindowCancelsTheRunningCommand) {
    app.rows.rowCount = 4;
    fake.pushClick(10, 10, 0, 2);
    Win_0_MenuEvent(app, 30);
    EXPECT_EQ(app.rows.rowCount, 4);
    // The flag outlives the command; the start of the next one resets it, as
    // InputQueuedBeforeACommandIsDropped checks.
    EXPECT_TRUE(app.ui.stopRequested);
    EXPECT_TRUE(fake.window(0));
}

TEST_F(DispatchTest, AboutBox) {
    // The link label leaves the box open, so it takes a second click on the button to end the
    // command.
    fake.pushFormClick("Inf", "lbl28");
    fake.pushFormClick("Inf", "cmd15");
    Win_0_MenuEvent(app, 1);
    EXPECT_EQ(fake.urls, std::vector<std::string>{"https://www.ziehwart.de"});
    EXPECT_EQ(fake.formsCreated, std::vector<std::string>{"Inf"});
    EXPECT_TRUE(fake.forms.empty());  // unloaded again

    fake.push(Event::formEvt("Inf", "", FormEventKind::Close));
    Win_0_MenuEvent(app, 1);
    EXPECT_TRUE(fake.forms.empty());
}

TEST_F(DispatchTest, AnAddressNoBrowserOpensIsShownToSelectAndCopy) {
    fake.browserFails = true;
    std::vector<std::string> shown;
    fake.onEvent = [&](const Event& e) {
        // The note's field is read at each event for that form, so two clicks give two entries;
        // the count check keeps at() from throwing when the form is not loaded.
        if (e.type == EventType::Form && e.form == "adresse" && fake.forms.count("adresse"))
            shown.push_back(fake.forms.at("adresse")->text("ed1"));
    };
    // The broker page: copied, then OK.
    fake.pushFormClick("adresse", "cmd1");
    fake.pushFormClick("adresse", "cmd2");
    Win_0_MenuEvent(app, 88);
    ASSERT_EQ(fake.urls.size(), 1u);
    EXPECT_EQ(fake.clipboard, fake.urls[0]);
    EXPECT_EQ(shown, (std::vector<std::string>{fake.urls[0], fake.urls[0]}));
    EXPECT_TRUE(fake.forms.empty());

    // The maker's page from the about box: the note closes with its close box, the about box
    // stays until its OK.
    fake.pushFormClick("Inf", "lbl28");
    fake.push(Event::formEvt("adresse", "", FormEventKind::Close));
    fake.pushFormClick("Inf", "cmd15");
    Win_0_MenuEvent(app, 1);
    EXPECT_EQ(fake.urls.back(), "https://www.ziehwart.de");
    EXPECT_EQ(shown.back(), "https://www.ziehwart.de");
    EXPECT_TRUE(fake.script.empty());
    EXPECT_TRUE(fake.forms.empty());
}

TEST_F(DispatchTest, ClosingTheMainWindowDuringACommandEndsOnlyTheCommand) {
    fake.pushMenu(1);
    fake.push(Event::close(0));  // arrives while the about box is open
    fake.pushMenu(24);
    fake.push(Event::close(0));  // idle again: this one quits
    runScript();
    EXPECT_TRUE(fake.quit);
    EXPECT_FALSE(fake.window(0));
    // Had the first close quit the program, command 24 would never have run and this would still
    // be 1.
    EXPECT_EQ(app.lastCommand, 24);
}

TEST_F(DispatchTest, HelpAndLinks) {
    Win_0_MenuEvent(app, 60);
    ASSERT_EQ(fake.helpShown.size(), 1u);
    EXPECT_EQ(fake.helpShown[0], std::string(ZW_SOURCE_DIR) + "/data/help/Übersicht.htm");
    EXPECT_TRUE(fake.messages.empty());

    Win_0_MenuEvent(app, 88);
    gameCommand(app, 14);
    Win_0_MenuEvent(app, 88);
    EXPECT_EQ(fake.urls,
              (std::vector<std::string>{
                  "https://www.lotto24.de/webshop/product/lottonormal/?partnerId=ziehwart"
                  "&action=prefill_ticket&affiliateId=ziehwart&quicktippTicketId=1",
                  "https://www.lotto24.de/webshop/product/eurojackpot/?partnerId="
                  "ziehwart&affiliateId=ziehwart&quicktippTicketId=1"}));

    // Only the host and the partner id are set here, so the affiliate id keeps its earlier value.
    app.settings.parseIni("[Makler]\nBrokerHost = makler.test\nBrokerPartnerId=p1\n");
    EXPECT_EQ(brokerPageUrl(app),
              "https://makler.test/webshop/product/eurojackpot/?partnerId=p1"
              "&affiliateId=ziehwart&quicktippTicketId=1");
}

TEST_F(DispatchTest, MissingHelpPagesAreReported) {
    app.dataDir.clear();
    app.settings.set("HelpDir", "Keine-Hilfe");
    Win_0_MenuEvent(app, 60);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0], "Fehler beim Anzeigen des Hilfethemas „Übersicht“ aus Keine-Hilfe");
    app.settings.set("HelpDir", "");
    // The data directory is valid again, so the second message comes from the topic itself, which
    // is a path and names no help page.
    app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
    showHelpTopic(app, "../../etc/passwd");
    EXPECT_EQ(fake.messages.size(), 2u);
}

TEST_F(DispatchTest, SystemCommandsChooseTheSystem) {
    struct Case {
        int game, command;
        const char* name;
        SystemChoice::Kind kind;
    };
    const Case cases[] = {
        {8, 107, "007", SystemChoice::Kind::Full},
        {8, 116, "016", SystemChoice::Kind::Full},
        {8, 201, "609", SystemChoice::Kind::Vew},
        {8, 209, "626", SystemChoice::Kind::Vew},
        {12, 208, "K112", SystemChoice::Kind::Short},
        {12, 207, "K132", SystemChoice::Kind::Short},
        {8, 210, "09/12", SystemChoice::Kind::Selection},
        {8, 228, "16/112", SystemChoice::Kind::Selection},
        {14, 346, "346", SystemChoice::Kind::Guarantee},
    };
    // The game has to be set first, since it decides what an id means: 201 and 209 are Vew systems
    // in game 8, 207 and 208 short ones in game 12.
    for (const Case& c : cases) {
        gameCommand(app, c.game);
        fake.script.clear();
        fake.pushKey(vk::Escape);  // leaves the system window at once
        Win_0_MenuEvent(app, c.command);
        EXPECT_EQ(app.system.name, c.name) << c.command;
        EXPECT_EQ(app.system.kind, c.kind) << c.command;
    }
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// Every topic that a window opens has a page of real content in the shipped help.
TEST(HelpPages, EveryTopicHasItsPage) {
    const std::string dir = std::string(ZW_SOURCE_DIR) + "/data/help/";
    const std::string list = readFile(dir + "topics.txt").value_or("");
    int topics = 0;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t nl = list.find('\n', pos);
        // A last line without a newline runs to the end of the text; pos then becomes size + 1 and
        // the loop stops.
        if (nl == std::string::npos) nl = list.size();
        std::string topic = list.substr(pos, nl - pos);
        pos = nl + 1;
        if (!topic.empty() && topic.back() == '\r') topic.pop_back();
        if (topic.empty()) continue;
        ++topics;
        const std::string page = readFile(dir + topic + ".htm").value_or("");
        EXPECT_GT(page.size(), 1500u) << topic;
        EXPECT_NE(page.find("<h1>"), std::string::npos) << topic;
    }
    // A missing list reads as empty text and skips the loop, so the count has to be checked too.
    EXPECT_GE(topics, 20);
    for (const char* used :
         {"Übersicht", "Nachtragen", "Net-Update", "Häufigkeit", "Rückstand", "Kleinste Zahl",
          "Größte Zahl", "Grenz-Paare", "GU-Verteilung", "TH-Verteilung"})
        EXPECT_NE(list.find(used), std::string::npos) << used;
}

}  // namespace
}  // namespace zw
