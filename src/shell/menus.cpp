/*
 * Describes the menu bar as a flat list of strings and turns that list into a tree of MenuItem for
 * the platform. The helpers return pieces of the list, menuDefinition joins them for a variant,
 * and parseMenuDefinition walks the result with one index that it shares with the recursive
 * readMenu. buildMenuBar runs this chain, installs the bar and then calls updateMenuState, which
 * addresses the items by command id. An id changed in a list therefore has to be checked against
 * the ranges and the switch in updateMenuState.
 */
#include "shell/menus.h"

#include <cstdlib>

#include "shell/app.h"

namespace zw {

namespace {

using Items = std::vector<std::string>;

void append(Items& to, const Items& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The first item has no colon and so becomes the caption of the pull-down. The doubled ampersand
// in item 8 follows the Windows menu convention for a literal one; a single ampersand marks the
// access key.
Items gameMenu() {
    return {"&Ziehwart",        "8:&Lotto Sa && Mi",
            "10:&AuswahlWette", "11:ÖsterreichLotto",
            "12:SwissLotto",    "13:&EuroMillionen",
            "14:EuroJackpot",   "-",
            "99:&Beenden",      ""};
}

Items dataMenu() {
    return {"&Daten",
            "19:&anzeigen",
            "21:&nachtragen",
            "-",
            "22:&Net-Update",
            "-",
            "23:Ziehungen &importieren…",
            "25:&Ziehungen aus dem Netz…",
            ""};
}

// The empty item after 316 closes just the MiniMax sub-menu, so 310 and 311 belong to the
// pull-down again until the last empty item.
Items statisticsMenu() {
    return {"&Statistik",
            "26:&Häufigkeit",
            "27:&Rückstand",
            "28:Ü&berblick",
            "-",
            "29:&Paare",
            "40:&Dreier",
            "-",
            "39:&Zwillinge",
            "49:Dr&illinge",
            "-",
            ">&MiniMax",
            "314:&Kleinste Zahl",
            "315:&Größte Zahl",
            "316:&Grenz-Paare",
            "",
            "-",
            "310:&G/U Verteilung",
            "311:&T/H Verteilung",
            ""};
}

Items rowsMenu(bool onlineTip) {
    Items m{"&Reihen",     "31:&Laden", "32:&Sichern",   "-", "33:&Editieren",  "34:&Sortieren",
            "30:&Löschen", "-",         "35:&Generator", "-", "36:&Scheindruck"};
    // Either branch leaves one separator in front of "Importieren". Without onlineTip command 38
    // is missing from the bar altogether, not merely greyed.
    if (onlineTip)
        append(m, {"38:&Online-Tipp", "-"});
    else
        m.push_back("-");
    append(m, {"37:&Importieren", "-", "138:&Zahlenhäufigkeit", ""});
    return m;
}

// The captions cover ids 107 to 116, so last must not exceed 116 or names would be read past its
// end. A last of 112 gives six entries, 116 gives ten.
Items fullSystems(int last) {
    Items m{">&Voll"};
    const char* names[] = {"00&7", "00&8", "00&9", "&010", "0&11",
                           "01&2", "01&3", "01&4", "01&5", "01&6"};
    // The id minus 107 is the index of the caption: 110 takes names[3] and becomes "110:&010".
    for (int id = 107; id <= last; ++id) m.push_back(std::to_string(id) + ":" + names[id - 107]);
    m.push_back("");
    return m;
}

// Three finished sub-menus in a row; since each closes itself, the piece can go into an open
// pull-down without changing its level. The entries are sorted by how many numbers they play, not
// by id, which is why 255 stands between 252 and 253.
Items sixNumberGuarantees() {
    return {">&3er Garantie",
            "231:14 Zahlen in 25 Reihen",
            "232:15 Zahlen in 31 Reihen",
            "233:16 Zahlen in 38 Reihen",
            "234:17 Zahlen in 44 Reihen",
            "235:18 Zahlen in 48 Reihen",
            "236:19 Zahlen in 60 Reihen",
            "237:20 Zahlen in 71 Reihen",
            "",
            ">&4er Garantie",
            "241:10 Zahlen in 20 Reihen",
            "242:11 Zahlen in 32 Reihen",
            "243:12 Zahlen in 41 Reihen",
            "244:13 Zahlen in 66 Reihen",
            "245:14 Zahlen in 80 Reihen",
            "246:18 Zahlen in 236 Reihen",
            "",
            ">&5er Garantie",
            "251:  9 Zahlen in 30 Reihen",
            "252:10 Zahlen in 50 Reihen",
            "255:11 Zahlen in 100 Reihen",
            "253:12 Zahlen in 132 Reihen",
            "254:18 Zahlen in 1543 Reihen",
            ""};
}

// The system the player builds for a guarantee of their own, then the loaded systems.
Items ownAndLoadedSystems(bool load) {
    // This piece leaves the surrounding pull-down open; the caller adds the empty item that closes
    // it.
    Items m{"-", "262:Eigenes &Garantiesystem…"};
    if (load) append(m, {">&System laden", "260:aus &Txt-Datei", "261:aus &Rhn-Datei", ""});
    return m;
}

Items systemsMenuA() {
    Items m{"&Systeme"};
    append(m, fullSystems(116));
    append(m, {">V&EW", "201:&1: 609", "202:&2: 710", "203:&3: 612", "204:&4: 610", "205:&5: 711",
               "206:&6: 622", "207:&7: 712", "208:&8: 616", "209:&9: 626", ""});
    append(m, {">&Auswahl",
               "210:  9 Zahlen/12 Reihen",
               "211:10 Zahlen/15 Reihen",
               "212:10 Zahlen/30 Reihen",
               "213:10 Zahlen/50 Reihen",
               "214:11 Zahlen/66 Reihen",
               "215:11 Zahlen/101 Reihen",
               "216:12 Zahlen/22 Reihen",
               "217:12 Zahlen/52 Reihen",
               "218:12 Zahlen/132 Reihen",
               "219:13 Zahlen/264 Reihen",
               "220:14 Zahlen/87 Reihen",
               "221:14 Zahlen/460 Reihen",
               "222:16 Zahlen/160 Reihen",
               "223:17 Zahlen/1392 Reihen",
               "224:18 Zahlen/252 Reihen",
               "225:20 Zahlen/499 Reihen",
               "226:22 Zahlen/77 Reihen",
               "227:26 Zahlen/130 Reihen",
               "228:16 Zahlen/112 Reihen",
               ""});
    append(m, sixNumberGuarantees());
    append(m, ownAndLoadedSystems(true));
    // Closes the pull-down itself, after the sub-menus have closed themselves. Without it
    // "&Analyse" from the next piece would be read as a command inside this menu.
    m.push_back("");
    return m;
}

Items systemsMenuB() {
    Items m{"&Systeme"};
    append(m, fullSystems(112));
    // K112 in seventh place has id 208 and K132 in eighth place has 207, so an id cannot be worked
    // out from the position.
    append(m, {">&Kurz", "201:&1: K12", "202:&2: K15", "203:&3: K22", "204:&4: K30", "205:&5: K66",
               "206:&6: K77", "208:&7: K112", "207:&8: K132", ""});
    append(m, sixNumberGuarantees());
    append(m, ownAndLoadedSystems(false));
    m.push_back("");
    return m;
}

Items systemsMenuC() {
    Items m{"&Systeme"};
    append(m, fullSystems(116));
    // The ids 331 to 357 lie outside the ranges that updateMenuState switches, so these systems
    // are not greyed there.
    append(m, {">&2er Garantie",
               "331:9 Zahlen in 5 Reihen",
               "332:10 Zahlen in 6 Reihen",
               "333:11 Zahlen in 7 Reihen",
               "334:12 Zahlen in 9 Reihen",
               "335:13 Zahlen in 10 Reihen",
               "336:14 Zahlen in 12 Reihen",
               "337:15 Zahlen in 13 Reihen",
               "338:16 Zahlen in 15 Reihen",
               "339:21 Zahlen in 21 Reihen",
               "",
               ">&3er Garantie",
               "341:7 Zahlen in 5 Reihen",
               "342:8 Zahlen in 8 Reihen",
               "343:9 Zahlen in 12 Reihen",
               "344:10 Zahlen in 17 Reihen",
               "345:11 Zahlen in 20 Reihen",
               "346:17 Zahlen in 68 Reihen",
               "",
               ">&4er Garantie",
               "351:7 Zahlen in 9 Reihen",
               "352:8 Zahlen in 20 Reihen",
               "353:9 Zahlen in 30 Reihen",
               "354:10 Zahlen in 51 Reihen",
               "355:11 Zahlen in 66 Reihen",
               "356:12 Zahlen in 113 Reihen",
               "357:13 Zahlen in 157 Reihen",
               ""});
    append(m, ownAndLoadedSystems(true));
    m.push_back("");
    return m;
}

Items analysisMenu() {
    return {"&Analyse", "41:&Einstellung", "42:&Vergleich", "43:&Gewinnerwartung", ""};
}

}  // namespace

// The order of the pieces is the order on the bar. It works because each piece ends with the empty
// item of its own pull-down, so that the next one starts at the top level again. brokerText is
// used for variants A and C; B has neither the broker item nor "Online-Tipp".
std::vector<std::string> menuDefinition(MenuVariant variant, const std::string& brokerText) {
    Items m = gameMenu();
    append(m, dataMenu());
    append(m, statisticsMenu());
    append(m, rowsMenu(variant != MenuVariant::B));
    append(m, variant == MenuVariant::A   ? systemsMenuA()
              : variant == MenuVariant::B ? systemsMenuB()
                                          : systemsMenuC());
    append(m, analysisMenu());
    if (variant == MenuVariant::B)
        append(m, {"&Hilfe", "60:&Anleitung", "-", "1:über &Ziehwart...", ""});
    else
        append(m, {"&Hilfe", "60:&Anleitung", "-", "1:über &Ziehwart...", "-", "88:" + brokerText,
                   ""});
    m.push_back("");
    return m;
}

namespace {

// Splits at the first colon, so later ones stay in the caption: "201:&1: 609" gives id 201 and
// caption "&1: 609". Without a colon, find returns npos and npos + 1 wraps to 0; the whole text
// becomes the caption, and atoi gives id 0 for text that does not start with a number.
MenuItem commandItem(const std::string& item) {
    MenuItem m;
    m.kind = MenuItem::Kind::Command;
    const std::size_t colon = item.find(':');
    m.id = std::atoi(item.substr(0, colon).c_str());
    m.caption = item.substr(colon + 1);
    return m;
}

// Reads the items of one menu up to its closing empty item.
std::vector<MenuItem> readMenu(const std::vector<std::string>& items, std::size_t& i) {
    std::vector<MenuItem> out;
    // The index belongs to the caller and is left just behind the closing empty item, where the
    // caller reads on. A list that runs out without such an item ends the menu too.
    while (i < items.size()) {
        const std::string& s = items[i++];
        // Has to come before the look at s[0], which needs a character to test.
        if (s.empty()) break;
        if (s == "-") {
            out.push_back({MenuItem::Kind::Separator, "", 0, {}});
        } else if (s[0] == '>') {
            MenuItem sub{MenuItem::Kind::Popup, s.substr(1), 0, {}};
            // The nested call also consumes the empty item of the sub-menu, so the next item read
            // here is on this level again.
            sub.children = readMenu(items, i);
            out.push_back(std::move(sub));
        } else {
            out.push_back(commandItem(s));
        }
    }
    return out;
}

}  // namespace

std::vector<MenuItem> parseMenuDefinition(const std::vector<std::string>& items) {
    std::vector<MenuItem> bar;
    std::size_t i = 0;
    while (i < items.size()) {
        const std::string& s = items[i++];
        if (s.empty()) break;
        // A top-level item with a colon becomes a command directly on the bar. The captions from
        // menuDefinition have none, so they all open pull-downs.
        if (s.find(':') != std::string::npos) {
            bar.push_back(commandItem(s));
        } else {
            MenuItem popup{MenuItem::Kind::Popup, s, 0, {}};
            popup.children = readMenu(items, i);
            bar.push_back(std::move(popup));
        }
    }
    return bar;
}

void buildMenuBar(App& app) {
    // The five-number test comes first and wins if both flags are set.
    const MenuVariant v = app.game.isFiveNumberGame ? MenuVariant::C
                          : app.game.isSwiss        ? MenuVariant::B
                                                    : MenuVariant::A;
    app.platform().setMenuBar(
        parseMenuDefinition(menuDefinition(v, app.settings.get("BrokerHost"))));
    // Has to follow setMenuBar, because the check marks and greyed items are set on the bar now
    // installed.
    updateMenuState(app);
}

// Puts the items back to a common state first, then applies what differs for the current game.
// That way nothing of the previous game remains, and the function may be called again at will.
void updateMenuState(App& app) {
    Platform& p = app.platform();
    for (int id = 7; id <= 14; ++id) p.setMenuChecked(id, false);
    auto systemItems = [&](bool enabled) {
        for (int id = 201; id <= 227; ++id) p.setMenuEnabled(id, enabled);
        for (int id = 231; id <= 237; ++id) p.setMenuEnabled(id, enabled);
        for (int id = 241; id <= 246; ++id) p.setMenuEnabled(id, enabled);
        for (int id = 251; id <= 255; ++id) p.setMenuEnabled(id, enabled);
    };
    systemItems(true);
    p.setMenuEnabled(38, true);
    // "Online-Tipp" is greyed for Toto, AustrianLotto and EuroMillionen but stays enabled for
    // EuroJackpot. SwissLotto needs no line for it, as menu B does not contain 38.
    switch (app.game.id) {
        case GameId::LottoSaturday:
            p.setMenuChecked(7, true);
            break;
        case GameId::Lotto:
            p.setMenuChecked(8, true);
            break;
        case GameId::LottoWednesday:
            p.setMenuChecked(9, true);
            break;
        case GameId::Toto:
            p.setMenuChecked(10, true);
            p.setMenuEnabled(38, false);
            break;
        case GameId::AustrianLotto:
            p.setMenuChecked(11, true);
            p.setMenuEnabled(38, false);
            break;
        case GameId::SwissLotto:
            p.setMenuChecked(12, true);
            break;
        case GameId::EuroMillionen:
            p.setMenuChecked(13, true);
            p.setMenuEnabled(38, false);
            systemItems(false);
            break;
        case GameId::EuroJackpot:
            p.setMenuChecked(14, true);
            systemItems(false);
            break;
    }
}

}  // namespace zw
