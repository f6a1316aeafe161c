/*
 * Compares the menu definitions with the trees parsed from them, and the guarantee entries with
 * the tables and the help page behind them. The tests of the definitions work on plain data: bar
 * parses one variant, popup finds a menu in it, and ids and shape reduce that menu to values that
 * are easy to compare. The MenuStateTest cases need a running program, because check marks, greyed
 * items and the choice of variant follow from the selected game.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "shell_fixture.h"
#include "systems/guarantee_tables.h"

namespace zw {
namespace {

// The address passed in comes back as the caption of the link entry in the help menu.
std::vector<MenuItem> bar(MenuVariant v) {
    return parseMenuDefinition(menuDefinition(v, "www.broker.test"));
}

// Returns a pointer into the list it was given, so callers keep the parsed bar in a variable while
// they use it. The caption has to match exactly, "&" included; sub-menus are not searched.
const MenuItem* popup(const std::vector<MenuItem>& items, const std::string& caption) {
    for (const auto& m : items)
        if (m.kind == MenuItem::Kind::Popup && m.caption == caption) return &m;
    return nullptr;
}

// Takes the direct commands only; those of a sub-menu need a call with that sub-menu.
std::vector<int> ids(const MenuItem& menu) {
    std::vector<int> out;
    for (const auto& m : menu.children)
        if (m.kind == MenuItem::Kind::Command) out.push_back(m.id);
    return out;
}

std::string shape(const MenuItem& menu) {  // "c" command, "-" separator, ">" sub-menu
    std::string s;
    for (const auto& m : menu.children)
        s += m.kind == MenuItem::Kind::Command     ? 'c'
             : m.kind == MenuItem::Kind::Separator ? '-'
                                                   : '>';
    return s;
}

TEST(MenuGrammar, ReadsPopupsSubmenusSeparatorsAndCommands) {
    // The first "" closes the sub-menu opened by ">", so 3 belongs to "&Eins" again; the next one
    // closes "&Eins" and makes 4 a top-level command. The one after it stands where an item would
    // begin and ends everything, so "&Nie" is not read.
    const auto items = parseMenuDefinition(
        {"&Eins", "1:a&&b", "-", ">&Unter", "2:x:y", "", "3:z", "", "4:direkt", "", "&Nie"});
    ASSERT_EQ(items.size(), 2u);  // the empty item ends the definition
    EXPECT_EQ(items[0].caption, "&Eins");
    EXPECT_EQ(shape(items[0]), "c->c");
    EXPECT_EQ(items[0].children[0].caption, "a&&b");
    EXPECT_EQ(items[0].children[2].children[0].id, 2);
    EXPECT_EQ(items[0].children[2].children[0].caption, "x:y");  // text after the first ":"
    EXPECT_EQ(items[1].kind, MenuItem::Kind::Command);
    EXPECT_EQ(items[1].id, 4);
}

TEST(MenuDefinitions, TopLevelMenusOfEveryVariant) {
    for (MenuVariant v : {MenuVariant::A, MenuVariant::B, MenuVariant::C}) {
        std::vector<std::string> captions;
        for (const auto& m : bar(v)) captions.push_back(m.caption);
        EXPECT_EQ(captions,
                  (std::vector<std::string>{"&Ziehwart", "&Daten", "&Statistik", "&Reihen",
                                            "&Systeme", "&Analyse", "&Hilfe"}));
    }
    const auto a = bar(MenuVariant::A);
    EXPECT_EQ(ids(*popup(a, "&Ziehwart")), (std::vector<int>{8, 10, 11, 12, 13, 14, 99}));
    EXPECT_EQ(shape(*popup(a, "&Statistik")), "ccc-cc-cc->-cc");
    // Separators count as children: in "ccc-cc-cc->-cc" the ">" is at index 10, counted from 0.
    EXPECT_EQ(ids(popup(a, "&Statistik")->children[10]), (std::vector<int>{314, 315, 316}));
    EXPECT_EQ(popup(a, "&Statistik")->children[10].caption, "&MiniMax");
}

TEST(MenuDefinitions, VariantDifferences) {
    const auto a = bar(MenuVariant::A), b = bar(MenuVariant::B), c = bar(MenuVariant::C);
    EXPECT_EQ(shape(*popup(a, "&Reihen")), "cc-ccc-c-cc-c-c");
    EXPECT_EQ(shape(*popup(b, "&Reihen")), "cc-ccc-c-c-c-c");  // no Online-Tipp
    EXPECT_EQ(ids(*popup(b, "&Reihen")), (std::vector<int>{31, 32, 33, 34, 30, 35, 36, 37, 138}));

    // Lists sub-menus and separators and leaves out plain commands, so its positions need not be
    // those of the children.
    auto subs = [](const MenuItem& m) {
        std::vector<std::string> out;
        for (const auto& s : m.children)
            if (s.kind == MenuItem::Kind::Popup)
                out.push_back(s.caption);
            else if (s.kind == MenuItem::Kind::Separator)
                out.push_back("-");
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(subs(*popup(a, "&Systeme")),
              (V{"&Voll", "V&EW", "&Auswahl", "&3er Garantie", "&4er Garantie", "&5er Garantie",
                 "-", "&System laden"}));
    EXPECT_EQ(subs(*popup(b, "&Systeme")),
              (V{"&Voll", "&Kurz", "&3er Garantie", "&4er Garantie", "&5er Garantie", "-"}));
    EXPECT_EQ(subs(*popup(c, "&Systeme")), (V{"&Voll", "&2er Garantie", "&3er Garantie",
                                              "&4er Garantie", "-", "&System laden"}));

    const MenuItem& shortSystems = popup(b, "&Systeme")->children[1];
    // Menu order, not id order: 208 stands before 207, which puts K112 at index 6.
    EXPECT_EQ(ids(shortSystems), (std::vector<int>{201, 202, 203, 204, 205, 206, 208, 207}));
    EXPECT_EQ(shortSystems.children[6].caption, "&7: K112");
    EXPECT_EQ(ids(popup(b, "&Systeme")->children[0]).back(), 112);
    EXPECT_EQ(ids(popup(c, "&Systeme")->children[0]).back(), 116);
    EXPECT_EQ(ids(popup(a, "&Systeme")->children[2]).size(), 19u);
    EXPECT_EQ(popup(a, "&Systeme")->children[2].children[0].caption, "  9 Zahlen/12 Reihen");
    EXPECT_EQ(popup(a, "&Systeme")->children[5].children[0].caption, "  9 Zahlen in 30 Reihen");
    EXPECT_EQ(ids(popup(a, "&Systeme")->children[5]), (std::vector<int>{251, 252, 255, 253, 254}));
    EXPECT_EQ(ids(popup(c, "&Systeme")->children[1]).size(), 9u);

    EXPECT_EQ(ids(*popup(a, "&Hilfe")), (std::vector<int>{60, 1, 88}));
    EXPECT_EQ(popup(a, "&Hilfe")->children.back().caption, "www.broker.test");
    EXPECT_EQ(shape(*popup(b, "&Hilfe")), "c-c");
    EXPECT_EQ(ids(*popup(c, "&Hilfe")), (std::vector<int>{60, 1, 88}));
}

class MenuStateTest : public ShellTest {};

// Every guarantee entry of every menu and of the help page names the numbers and the rows
// that its table really expands to, so the player is never promised fewer rows.
TEST(MenuDefinitions, GuaranteeEntriesStateTheRowsOfTheirTables) {
    // Accepts the padding of captions such as "  9 Zahlen in 30 Reihen" and captures 9 and 30.
    const std::regex label(R"(^ *(\d+) Zahlen in (\d+) Reihen$)");
    std::set<int> seen;
    std::function<void(const MenuItem&)> walk = [&](const MenuItem& m) {
        for (const auto& c : m.children) walk(c);
        // Popups end here after their children were visited, and so do commands that are no
        // guarantee system.
        if (m.kind != MenuItem::Kind::Command || !systems::guaranteeInfo(m.id)) return;
        SCOPED_TRACE(m.id);
        std::smatch match;
        // A failed ASSERT leaves only this lambda, so the walk goes on with the other entries.
        ASSERT_TRUE(std::regex_match(m.caption, match, label)) << m.caption;
        const auto table = systems::guaranteeTable(m.id);
        ASSERT_TRUE(table);
        EXPECT_EQ(std::stoi(match[1]), table->info.numberCount);
        EXPECT_EQ(std::stoul(match[2]), table->rows.size());
        seen.insert(m.id);
    };
    for (MenuVariant v : {MenuVariant::A, MenuVariant::B, MenuVariant::C})
        for (const auto& m : bar(v)) walk(m);
    // An id found in several variants counts once, so equal sizes mean that each catalogued system
    // appears in a menu.
    EXPECT_EQ(seen.size(), systems::guaranteeCatalogue().size());

    // The help page lists them as "n in R" per sub-menu, six-number games first.
    std::ifstream in(std::string(ZW_SOURCE_DIR) + "/data/help/Garantiesysteme.htm");
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    std::vector<std::pair<int, std::size_t>> listed;
    // The lookahead wants a middle dot or the end of a table cell behind the row count, so that "n
    // in R" in running text is not taken for an entry.
    const std::regex pair(R"((\d+) in (\d+)(?= ·|</td>))");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), pair);
         it != std::sregex_iterator(); ++it)
        listed.emplace_back(std::stoi((*it)[1]), std::stoul((*it)[2]));
    std::vector<std::pair<int, std::size_t>> expected;
    for (const auto& info : systems::guaranteeCatalogue()) {
        const auto table = systems::guaranteeTable(info.commandId);
        // A missing table counts as 0 rows, which shows up as a difference in the comparison. The
        // order is compared too, so the page has to follow the catalogue.
        expected.emplace_back(info.numberCount, table ? table->rows.size() : 0);
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(MenuStateTest, CheckMarksAndGreyedItemsPerGame) {
    start();
    struct Case {
        int command;
        int checkedId;
        bool onlineTip;
        bool systems;
    };
    const Case cases[] = {{10, 10, false, true},  {11, 11, false, true}, {12, 12, true, true},
                          {13, 13, false, false}, {14, 14, true, false}, {8, 8, true, true}};
    // The same program goes through all cases, so each switch has to undo the one before: the last
    // case returns to Lotto after two games with greyed systems.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        gameCommand(app, c.command);
        for (int id = 7; id <= 14; ++id) EXPECT_EQ(fake.isChecked(id), id == c.checkedId) << id;
        // Not every menu variant has item 38, see EachGameGetsItsMenuVariant.
        if (fake.findMenuItem(38)) {
            EXPECT_EQ(fake.isEnabled(38), c.onlineTip);
        }
        for (int id : {201, 210, 227, 231, 246, 255})
            EXPECT_EQ(fake.isEnabled(id), c.systems) << id;
        EXPECT_TRUE(fake.isEnabled(107));
    }
}

TEST_F(MenuStateTest, EachGameGetsItsMenuVariant) {
    start();
    EXPECT_TRUE(fake.findMenuItem(38));
    EXPECT_TRUE(fake.findMenuItem(210));
    // A switch exchanges the whole menu, so entries of the old variant must be gone as well.
    gameCommand(app, 12);  // SwissLotto
    EXPECT_FALSE(fake.findMenuItem(38));
    EXPECT_FALSE(fake.findMenuItem(210));
    EXPECT_FALSE(fake.findMenuItem(260));
    EXPECT_FALSE(fake.findMenuItem(88));
    gameCommand(app, 14);  // EuroJackpot
    EXPECT_TRUE(fake.findMenuItem(331));
    EXPECT_FALSE(fake.findMenuItem(231));
    EXPECT_TRUE(fake.findMenuItem(260));
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

TEST(MenuDefinitions, DataMenuHoldsTheTwoImports) {
    for (MenuVariant v : {MenuVariant::A, MenuVariant::B, MenuVariant::C}) {
        const auto b = bar(v);
        EXPECT_EQ(ids(*popup(b, "&Daten")), (std::vector<int>{19, 21, 22, 23, 25}));
        EXPECT_EQ(shape(*popup(b, "&Daten")), "cc-c-cc");
        // In "cc-c-cc" the indexes 5 and 6 are the last two commands, 23 and 25.
        EXPECT_EQ(popup(b, "&Daten")->children[5].caption, "Ziehungen &importieren…");
        EXPECT_EQ(popup(b, "&Daten")->children[6].caption, "&Ziehungen aus dem Netz…");
    }
}

}  // namespace
}  // namespace zw
