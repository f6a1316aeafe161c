// The online tip: links built from the ticket, the warning, and the command as the menu runs
// it. Links are decoded and compared value by value.

#include "tickets/online_tip.h"

#include <algorithm>
#include <map>

#include "ticket_ui_fixture.h"

namespace zw {
namespace {

constexpr int kOnlineTip = 38;

// Undoes percent escapes only: "3%7C11" becomes "3|11". A plus sign stays a plus, so a blank has
// to arrive as %20. A '%' with fewer than two characters after it is copied as it stands, and
// std::stoi throws if the two do not start a hex number.
std::string decode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own increment steps over the '%'.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Keeps the parameters in a list rather than a map, so that their order and any repeated key
// remain visible to the tests.
struct Link {
    std::string base;  // up to '?'
    std::vector<std::pair<std::string, std::string>> query;
    std::string get(const std::string& key) const {
        for (const auto& [k, v] : query)
            if (k == key) return v;
        return "<none>";
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& kv : query) out.push_back(kv.first);
        return out;
    }
};

// Splits at '&' and '=' before decoding, so an escaped separator stays inside its value:
// "partnerId=zw%261" gives the one pair partnerId and "zw&1". An empty url, as a refused link has,
// gives an empty base and no parameters.
Link parse(const std::string& url) {
    Link l;
    const auto q = url.find('?');
    l.base = url.substr(0, q);
    std::size_t at = q + 1;
    // Without a '?' q is npos and at wraps to 0, so the first condition is what keeps the address
    // from being read as parameters. After the last part at is size + 1, which ends the loop.
    while (q != std::string::npos && at <= url.size()) {
        std::size_t amp = url.find('&', at);
        if (amp == std::string::npos) amp = url.size();
        const std::string part = url.substr(at, amp - at);
        const auto eq = part.find('=');
        // In a part without '=' eq + 1 wraps to 0, so the whole part serves as both key and value.
        l.query.push_back({decode(part.substr(0, eq)), decode(part.substr(eq + 1))});
        at = amp + 1;
    }
    return l;
}

// Fills the fields from the first one on and leaves each place not given at 0. An empty list still
// uses up its field, which is how a gap is made. The lists must fit into TicketRows, as the
// indices are not checked here.
tickets::TicketRows rowsOf(std::initializer_list<std::vector<int>> fields) {
    tickets::TicketRows rows{};
    std::size_t f = 0;
    for (const auto& v : fields) {
        for (std::size_t p = 0; p < v.size(); ++p) rows[f][p] = std::uint16_t(v[p]);
        ++f;
    }
    return rows;
}

TEST(OnlineTipLink, LottoTicket) {
    Settings s;
    s.set("BrokerShopAddress", "https://shop.example/");
    s.set("BrokerPartnerId", "zw&1");
    s.set("BrokerAffiliateId", "a b");
    tickets::TicketOptions o;
    o.super6 = true;
    o.drawDays = 1;
    o.duration = 0;
    // Field 3 is empty: the blocks end after field 2; field 4 is not transmitted.
    const auto rows =
        rowsOf({{3, 11, 19, 27, 35, 49}, {1, 2, 3, 4, 5, 6}, {}, {7, 8, 9, 10, 11, 12}});
    // The game is the Saturday one, yet the link is expected to say "wednesday": the draw cycle
    // follows o.drawDays, not the game.
    const auto link = tickets::brokerLink(s, GameId::LottoSaturday, o, rows);
    ASSERT_EQ(link.error, "");
    const Link l = parse(link.url);
    EXPECT_EQ(l.base, "https://shop.example/webshop/quicktipp.htm");
    // Compares the whole list, so an extra, missing or moved parameter fails. There is no
    // lotto_block3 or lotto_block4, although field 4 is filled.
    EXPECT_EQ(l.keys(),
              (std::vector<std::string>{
                  "target", "lotto_numberOfBlocks", "lotto_numberOfTickets", "lotto_super6",
                  "lotto_spiel77", "lotto_subscription", "lotto_jackpotHunter", "lotto_duration",
                  "lotto_drawCycle", "lotto_block1", "lotto_block2", "partnerId", "affiliateId"}));
    EXPECT_EQ(l.get("target"), "basket");
    EXPECT_EQ(l.get("lotto_numberOfBlocks"), "2");
    EXPECT_EQ(l.get("lotto_super6"), "true");
    EXPECT_EQ(l.get("lotto_spiel77"), "false");
    EXPECT_EQ(l.get("lotto_duration"), "1");
    EXPECT_EQ(l.get("lotto_drawCycle"), "wednesday");
    EXPECT_EQ(l.get("lotto_block1"), "3|11|19|27|35|49");
    EXPECT_EQ(l.get("lotto_block2"), "1|2|3|4|5|6");
    // The ids are encoded: they cannot add parameters of their own.
    EXPECT_EQ(l.get("partnerId"), "zw&1");
    EXPECT_EQ(l.get("affiliateId"), "a b");
    // Looks at the raw link, because after decoding an escaped and a bare '|' would look the same.
    EXPECT_NE(link.url.find("3%7C11%7C19"), std::string::npos);
}

TEST(OnlineTipLink, DurationsAndDrawCycles) {
    Settings s;
    const auto rows = rowsOf({{1, 2, 3, 4, 5, 6}});
    struct Case {
        int duration, days;
        const char *wantDuration, *wantCycle;
    };
    // The duration option counts from 0 and the link from 1: 0 gives "1", 2 gives "3", 3 gives
    // "4". An option beyond that, such as 19, still gives "4". Draw days 0, 1 and 2 name a cycle
    // of their own, while 5 falls back to "next".
    for (const Case& c : {Case{0, 0, "1", "saturday"}, Case{2, 2, "3", "both"},
                          Case{3, 1, "4", "wednesday"}, Case{19, 5, "4", "next"}}) {
        tickets::TicketOptions o;
        o.duration = c.duration;
        o.drawDays = c.days;
        const Link l = parse(tickets::brokerLink(s, GameId::Lotto, o, rows).url);
        EXPECT_EQ(l.get("lotto_duration"), c.wantDuration);
        EXPECT_EQ(l.get("lotto_drawCycle"), c.wantCycle);
    }
    // The default shop: https and the broker host.
    EXPECT_EQ(parse(tickets::brokerLink(s, GameId::Lotto, {}, rows).url).base,
              "https://www.lotto24.de/webshop/quicktipp.htm");
}

TEST(OnlineTipLink, EuroJackpotTicket) {
    Settings s;
    s.set("brokerShopAddress", "https://shop.example");  // keys in any case
    tickets::TicketOptions o;
    o.duration = 1;
    // The last two numbers of a field are the Euro numbers. The second field holds 1 both as a
    // number and as a Euro number, which is no duplicate, since the two groups are checked apart.
    const auto rows = rowsOf({{5, 12, 23, 34, 45, 2, 9}, {1, 2, 3, 4, 5, 1, 12}});
    const auto link = tickets::brokerLink(s, GameId::EuroJackpot, o, rows);
    ASSERT_EQ(link.error, "");
    const Link l = parse(link.url);
    EXPECT_EQ(l.base, "https://shop.example/webshop/quicktipp.htm");
    EXPECT_EQ(l.get("target"), "ticket");
    EXPECT_EQ(l.get("ejp_numberOfBlocks"), "2");
    EXPECT_EQ(l.get("ejp_duration"), "2");
    EXPECT_EQ(l.get("ejp_drawCycle"), "next");
    EXPECT_EQ(l.get("ejp_block1"), "5|12|23|34|45|2|9");
    EXPECT_EQ(l.get("ejp_block2"), "1|2|3|4|5|1|12");
    // No partner id was set, so this is the built-in default.
    EXPECT_EQ(l.get("partnerId"), "ziehwart");
}

// Covers addresses that are not https or bring their own query, numbers out of range or repeated,
// and a ticket without fields. A 0 counts by its place: {1, 2, 0, 4, 5, 6} is a field with a wrong
// number, while {0, 2, 3, 4, 5, 6} is taken as an empty field, which leaves nothing to send.
TEST(OnlineTipLink, RefusedLinks) {
    struct Case {
        const char* shop;
        GameId game;
        std::vector<int> field;
        const char* error;
    };
    const Case cases[] = {
        {"http://shop.example",
         GameId::LottoSaturday,
         {1, 2, 3, 4, 5, 6},
         "Die Adresse des Online-Maklers"},
        {"ftp://shop.example",
         GameId::LottoSaturday,
         {1, 2, 3, 4, 5, 6},
         "Die Adresse des Online-Maklers"},
        {"https://shop.example/x?y=1",
         GameId::LottoSaturday,
         {1, 2, 3, 4, 5, 6},
         "Die Adresse des Online-Maklers"},
        {"https://shop.example",
         GameId::LottoSaturday,
         {1, 2, 50, 4, 5, 6},
         "Die Zahl 50 in Feld 1"},
        {"https://shop.example", GameId::LottoSaturday, {1, 2, 0, 4, 5, 6}, "Die Zahl 0 in Feld 1"},
        {"https://shop.example",
         GameId::LottoWednesday,
         {1, 2, 2, 4, 5, 6},
         "Die Zahl 2 in Feld 1 steht doppelt!"},
        {"https://shop.example",
         GameId::EuroJackpot,
         {1, 2, 3, 4, 5, 6, 13},
         "Die Eurozahl 13 in Feld 1"},
        {"https://shop.example",
         GameId::EuroJackpot,
         {1, 2, 3, 4, 51, 6, 7},
         "Die Zahl 51 in Feld 1"},
        {"https://shop.example",
         GameId::Lotto,
         {0, 2, 3, 4, 5, 6},
         "Auf diesem Schein steht keine"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.set("BrokerShopAddress", c.shop);
        tickets::TicketRows rows{};
        for (std::size_t p = 0; p < c.field.size(); ++p) rows[0][p] = std::uint16_t(c.field[p]);
        const auto link = tickets::brokerLink(s, c.game, {}, rows);
        EXPECT_EQ(link.url, "") << c.error;
        // rfind from position 0 can match only at the start, so the table needs just the beginning
        // of each message.
        EXPECT_EQ(link.error.rfind(c.error, 0), 0u) << link.error;
    }
}

class OnlineTipTest : public TicketUiTest {};

TEST_F(OnlineTipTest, NoRowsNoTip) {
    // Answers the message; the set-up window must not come up at all.
    key(vk::Return);
    Win_0_MenuEvent(app, kOnlineTip);
    EXPECT_TRUE(screen().hasText("Es sind noch keine Reihen zum ONLINE-Tippen vorhanden!"));
    EXPECT_FALSE(fake.forms.count("scheindruck"));
}

TEST_F(OnlineTipTest, SingleTipAfterTheWarning) {
    // 14 rows make two tickets, 12 fields on the first and 2 on the second, hence "von 2" below.
    addRows(14);  // 12 fields a ticket online, whatever the layout
    app.draws.ticketStateIndex = 0;
    look("scheindruck", [this] {
        FakeForm& f = form("scheindruck");
        EXPECT_EQ(f.text("cmd18"), "&ONLINE-Tipp...");
        for (const char* c : {"cb1", "cmd1", "chk12", "chk13", "chk20", "chk21"})
            EXPECT_FALSE(f.controls[c].enabled) << c;
    });
    tick("scheindruck", "chk1", true);
    click("scheindruck", "cmd18");
    look("schein", [this] {
        FakeForm& f = form("schein");
        EXPECT_EQ(f.title, "ONLINE-Tipp: Bitte Schein auswählen");
        EXPECT_EQ(shown("schein", "cmd38"), "&EinzelTipp");
        EXPECT_EQ(shown("schein", "cmd39"), "&MultiTipp");
        EXPECT_EQ(f.text("lbl4"), "von 2");
        EXPECT_FALSE(fake.forms.count("Bitte"));
    });
    click("schein", "cmd38");
    click("warn", "cmd43");  // declined: nothing opens
    click("schein", "cmd38");
    click("warn", "lbl35");  // the health information, the warning stays
    click("warn", "cmd42");
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kOnlineTip);
    EXPECT_TRUE(fake.script.empty());
    // The declined warning left no entry: the first address comes from the health information and
    // the second from the accepted warning.
    ASSERT_EQ(fake.urls.size(), 2u);
    EXPECT_EQ(fake.urls[0], "https://www.check-dein-spiel.de");
    const Link l = parse(fake.urls[1]);
    // 12 blocks show that the first ticket went out; the second would have only 2.
    EXPECT_EQ(l.get("lotto_numberOfBlocks"), "12");
    EXPECT_EQ(l.get("lotto_spiel77"), "true");
    EXPECT_EQ(l.get("lotto_block12"), "12|13|14|15|16|20");
}

TEST_F(OnlineTipTest, ALinkNoBrowserTakesIsShownToCopy) {
    addRows(2);
    fake.browserFails = true;
    click("scheindruck", "cmd18");
    click("schein", "cmd38");
    click("warn", "cmd42");
    std::string address;
    // Runs while the command is at work, so the text is copied out to be compared after the window
    // has gone.
    look("adresse", [&] { address = form("adresse").text("ed1"); });
    click("adresse", "cmd1");
    click("adresse", "cmd2");
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kOnlineTip);
    EXPECT_TRUE(fake.script.empty());
    // The fake records the address even when the browser refuses it, which gives the window text
    // and the clipboard something to be compared with.
    ASSERT_EQ(fake.urls.size(), 1u);
    EXPECT_EQ(address, fake.urls[0]);
    EXPECT_EQ(fake.clipboard, fake.urls[0]);
    EXPECT_EQ(parse(address).get("lotto_numberOfBlocks"), "2");
}

TEST_F(OnlineTipTest, StartsAtItsFirstTicketAndShowsNoLayout) {
    // The three values set below are leftovers that the command must neither start from nor, for
    // the ticket and the layout, change.
    addRows(60);                       // 5 online tickets
    app.draws.ticketStateIndex = 12;   // left by the Austrian set-up
    app.tickets.currentTicket = 3;     // left by the last print
    app.tickets.options.duration = 5;  // ABO, which the link cannot carry
    look("scheindruck", [this] {
        FakeForm& f = form("scheindruck");
        EXPECT_EQ(f.value("cb1"), -1);  // the greyed list names no layout
        EXPECT_FALSE(f.controls["cb1"].enabled);
        // Lotto carries Spiel 77, Super 6, the draw days and up to four weeks in the link.
        for (const char* c :
             {"chk1", "chk2", "chk3", "chk4", "opt1", "opt2", "opt3", "opt31", "opt34"})
            EXPECT_TRUE(f.controls[c].enabled) << c;
        for (const char* c : {"opt35", "opt36", "opt37", "opt38"}) {
            EXPECT_FALSE(f.controls[c].enabled) << c;
            EXPECT_EQ(f.value(c), 0) << c;
        }
        EXPECT_EQ(f.value("opt34"), 1);  // what goes out: four weeks
    });
    click("scheindruck", "cmd18");
    look("schein", [this] {
        EXPECT_EQ(form("schein").text("schein"), "1");
        EXPECT_EQ(form("schein").text("lbl4"), "von 5");
    });
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kOnlineTip);
    EXPECT_TRUE(fake.script.empty());
    EXPECT_EQ(app.tickets.currentTicket, 3);  // printing goes on where it was
    EXPECT_EQ(app.draws.ticketStateIndex, 12);

    // EuroJackpot: the link carries no additional games and no draw days.
    fake.pushText("v");  // the unsaved rows may go
    // The answer has to be queued before this call, because the change of game is what asks for
    // it.
    selectGameId(GameId::EuroJackpot);
    addRows(3);
    look("scheindruck", [this] {
        FakeForm& f = form("scheindruck");
        for (const char* c :
             {"fr3", "chk1", "chk2", "fr4", "chk3", "chk4", "fr11", "opt1", "opt2", "opt3"})
            EXPECT_FALSE(f.controls[c].enabled) << c;
        EXPECT_TRUE(f.controls["opt31"].enabled);
    });
    // Leaves the set-up without going on, so no step for the ticket window is queued.
    click("scheindruck", "cmd20");
    Win_0_MenuEvent(app, kOnlineTip);
    EXPECT_TRUE(fake.script.empty());
}

TEST_F(OnlineTipTest, MultiTipOpensOneLinkPerTicketAfterOneWarning) {
    selectGameId(GameId::EuroJackpot);
    // 20 rows fill tickets of 8, 8 and 4 fields. Row 20 is therefore block 4 of the third link,
    // with 20 to 24 and the Euro numbers 1 and 2.
    for (int i = 0; i < 20; ++i) addRow({1 + i, 2 + i, 3 + i, 4 + i, 5 + i, 1, 2});
    click("scheindruck", "cmd18");
    click("schein", "cmd39");
    look("frm2", [this] { EXPECT_EQ(shown("frm2", "cmd36"), "&Tipps abgeben"); });
    click("frm2", "cmd36");
    click("warn", "cmd42");
    click("schein", "cmd13");
    Win_0_MenuEvent(app, kOnlineTip);
    ASSERT_EQ(fake.urls.size(), 3u);  // 8 fields a EuroJackpot ticket
    EXPECT_EQ(parse(fake.urls[0]).get("ejp_block1"), "1|2|3|4|5|1|2");
    EXPECT_EQ(parse(fake.urls[2]).get("ejp_numberOfBlocks"), "4");
    EXPECT_EQ(parse(fake.urls[2]).get("ejp_block4"), "20|21|22|23|24|1|2");
    // Counts each creation of the window, so a warning repeated for every ticket would show up as
    // 3.
    EXPECT_EQ(std::count(fake.formsCreated.begin(), fake.formsCreated.end(), "warn"), 1);
}

TEST_F(OnlineTipTest, ManyBrowserPagesAreAskedFor) {
    // 80 rows fill six tickets of 12 and a seventh of 8.
    addRows(80);  // 7 tickets
    for (int answer : {2, 1}) {
        // Both passes share one fake, so links of an earlier pass must not be counted in the next.
        fake.urls.clear();
        click("scheindruck", "cmd18");
        click("schein", "cmd39");
        choose("frm2", "opt4");
        click("frm2", "cmd36");
        click("warn", "cmd42");
        // Queued after the click that accepts the warning, because the question about the pages
        // follows it. With 'n' no page opens at all, and either answer leads back to the ticket
        // window, which cmd13 closes.
        push(Event::character(answer == 1 ? U'j' : U'n'));
        click("schein", "cmd13");
        Win_0_MenuEvent(app, kOnlineTip);
        EXPECT_TRUE(screen().hasText("Für 7 Scheine werden jetzt"));
        EXPECT_EQ(fake.urls.size(), answer == 1 ? 7u : 0u);
    }
}

TEST_F(OnlineTipTest, GamesWithoutOnlineTipEndAfterTheSetUp) {
    selectGameId(GameId::Toto);
    addRows(3);
    // The set-up still opens for this game and takes the click, as the empty script shows, but no
    // ticket window follows.
    click("scheindruck", "cmd18");
    Win_0_MenuEvent(app, kOnlineTip);
    EXPECT_TRUE(fake.script.empty());
    EXPECT_FALSE(fake.forms.count("schein"));
    EXPECT_TRUE(fake.urls.empty());
}

}  // namespace
}  // namespace zw
