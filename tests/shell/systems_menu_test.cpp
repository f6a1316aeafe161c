// Every entry of every game's "Systeme" menu, chosen as a player would: the system window
// opens with the system the entry names, and leaving it keeps the rows.

#include <gtest/gtest.h>

#include "platform/text.h"
#include "present/report_text.h"
#include "shell/dispatch.h"
#include "shell/shell_fixture.h"
#include "systems/own_system.h"
#include "systems/system_table.h"

namespace zw {
namespace {

class SystemsMenuTest : public ShellTest {};

// The command items under a popup, with their captions.
void collect(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
    for (const MenuItem& m : items) {
        if (m.kind == MenuItem::Kind::Command) out.push_back(&m);
        collect(m.children, out);
    }
}

std::string expectedTitle(const systems::SystemTable& s) {
    return systems::systemWindowTitle(s);
}

TEST_F(SystemsMenuTest, EveryEntryOpensItsSystem) {
    ASSERT_TRUE(copyFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Asw", "Ziehwart.Asw"));
    start();
    const auto file = systems::parseSelectionFile(
        std::span(reinterpret_cast<const std::uint8_t*>(app.selectionSystemFile.data()),
                  app.selectionSystemFile.size()));
    ASSERT_TRUE(file);
    int opened = 0;
    for (int gameCmd = 7; gameCmd <= 14; ++gameCmd) {
        gameCommand(app, gameCmd);
        const MenuItem* systemsMenu = nullptr;
        for (const MenuItem& m : fake.menuBar)
            if (m.caption == "&Systeme") systemsMenu = &m;
        ASSERT_TRUE(systemsMenu) << gameCmd;
        std::vector<const MenuItem*> entries;
        collect(systemsMenu->children, entries);
        for (const MenuItem* entry : entries) {
            if (entry->id == 260 || entry->id == 261) continue;  // need a file dialog
            if (entry->id == 262) continue;                      // asks in a form first
            const systems::SystemGame g{app.game.isFiveNumberGame, app.game.isSwiss};
            const auto system = systems::SystemForCommand(entry->id, g, &*file);
            ASSERT_TRUE(system) << gameCmd << " " << entry->caption;
            fake.script.clear();
            fake.messages.clear();
            fake.fakeWindow(0)->recording().texts.clear();
            fake.pushKey(vk::Escape);
            Win_0_MenuEvent(app, entry->id);
            EXPECT_TRUE(fake.messages.empty()) << entry->caption;
            EXPECT_TRUE(fake.script.empty()) << entry->caption;
            EXPECT_TRUE(screen().hasText(expectedTitle(*system)))
                << gameCmd << " " << entry->caption << ": " << expectedTitle(*system);
            // The label names the count the system really needs.
            const std::string label = entry->caption;
            if (label.find("Zahlen") != std::string::npos) {
                const std::string n = std::to_string(system->numberCount) + " Zahlen";
                EXPECT_NE(label.find(n), std::string::npos) << label;
            }
            EXPECT_EQ(app.rows.rowCount, 0);
            ++opened;
        }
    }
    EXPECT_GT(opened, 0);
}

// Rows expanded from a system are printed with the system mark on the tickets; rows that
// come any other way, or a new game, clear it.
TEST_F(SystemsMenuTest, ExpandedRowsCarryTheSystemMarkForTheTickets) {
    start();
    for (int v : {47, 5, 31, 9, 22, 13, 40}) {
        fake.pushText(std::to_string(v));
        fake.pushKey(vk::Return);
    }
    fake.pushText("b");
    fake.pushKey(vk::Escape);  // leaves the row editor that shows the expanded rows
    Win_0_MenuEvent(app, 107);
    ASSERT_EQ(app.rows.rowCount, 7);
    EXPECT_TRUE(app.tickets.options.systemRows);

    fake.pushKey(vk::Escape);  // a system window left without expanding changes nothing
    Win_0_MenuEvent(app, 107);
    EXPECT_TRUE(app.tickets.options.systemRows);

    fake.pushText("v");  // the expanded rows were never saved
    gameCommand(app, 7);
    EXPECT_FALSE(app.tickets.options.systemRows);
}

// --- Eigenes Garantiesystem

class OwnSystemTest : public SystemsMenuTest {
protected:
    // The fields typed into the form before each click on "Bauen", in order.
    void typeOnBuild(std::vector<OwnSystemFields> inputs) {
        typed_ = std::move(inputs);
        fake.onEvent = [this](const Event& e) {
            if (e.type != EventType::Form || e.form != "eigsys" || e.control != "cmd1") return;
            ASSERT_FALSE(typed_.empty());
            FakeForm* f = fake.forms.at("eigsys");
            const OwnSystemFields& in = typed_.front();
            f->setText("ed1", in.n);
            f->setText("ed2", in.t);
            f->setText("ed3", in.m);
            f->setText("ed4", in.maxRows);
            f->setText("ed5", in.seconds);
            typed_.erase(typed_.begin());
        };
    }
    std::vector<OwnSystemFields> typed_;
};

TEST_F(OwnSystemTest, RefusesImpossibleInputThenBuildsSavesAndOpensTheSystem) {
    start();
    typeOnBuild({{"7", "4", "3", "", "5"}, {"7", "2", "2", "", "60"}});
    fake.pushFormClick("eigsys", "cmd1");
    fake.pushFormClick("eigsys", "cmd1");
    fake.pushText("s");  // "Sichern und weiter"
    fake.fileAnswers.push_back(dir.path() + "/eigen.rhn");
    fake.pushKey(vk::Escape);  // leaves the system window
    Win_0_MenuEvent(app, 262);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("nicht mehr sein als die gezogenen Zahlen"), std::string::npos)
        << fake.messages[0];
    EXPECT_TRUE(fake.script.empty());
    // C(7, 6, 2) is the bound's 3 rows; the box says the system was proven.
    EXPECT_TRUE(
        screen().hasText("3 Reihen, geprüft: jeder 2er-Satz trifft eine Reihe in 2 Zahlen."));
    EXPECT_TRUE(screen().hasText("Systemgenerator: 7 Zahlen in 3 Reihen"));
    EXPECT_EQ(app.rows.rowCount, 0);  // not expanded
    EXPECT_EQ(app.ownSystem.n, 7);    // asked for again next time

    // The saved file opens as a loaded system of the same shape.
    fake.fileAnswers.push_back(dir.path() + "/eigen.rhn");
    fake.pushKey(vk::Escape);
    screen().texts.clear();
    Win_0_MenuEvent(app, 261);
    EXPECT_TRUE(screen().hasText("Systemgenerator: 7 Zahlen in 3 Reihen"));
}

TEST_F(OwnSystemTest, ARowLimitTooSmallShowsTheHolesAndMayBeDiscarded) {
    start();
    typeOnBuild({{"10", "3", "3", "5", "1"}});
    fake.pushFormClick("eigsys", "cmd1");
    fake.pushText("l");                     // "Lücken zeigen"
    fake.pushKey(vk::Escape, kTextWindow);  // closes the report
    fake.pushText("v");                     // "Verwerfen"
    std::vector<std::string> report;
    fake.onEvent = [&, type = fake.onEvent](const Event& e) {
        type(e);
        if (e.type == EventType::KeyDown && e.window == kTextWindow)
            for (const auto& t : fake.lastWindow(kTextWindow)->recording().texts)
                report.push_back(t.text.substr(0, t.text.find_last_not_of(' ') + 1));
    };
    Win_0_MenuEvent(app, 262);
    EXPECT_TRUE(fake.script.empty());
    EXPECT_TRUE(screen().hasText("Mit höchstens 5 Reihen ist das System nicht vollständig:"));
    ASSERT_NE(fake.lastWindow(kTextWindow), nullptr);
    EXPECT_EQ(fake.lastWindow(kTextWindow)->title, "Lücken des Systems");
    bool counted = false;
    for (const auto& l : report)
        counted = counted || l.find(" von 120 3er-Sätze (") != std::string::npos;
    EXPECT_TRUE(counted) << ::testing::PrintToString(report);
    EXPECT_FALSE(screen().hasText("Systemgenerator: 10 Zahlen in 5 Reihen"));
}

TEST(OwnSystemForm, RefusesWhatNoSystemCanBe) {
    struct Case {
        OwnSystemFields in;
        int rowLength;
        const char* field;  // empty: accepted
    };
    const Case cases[] = {
        {{"12", "3", "4", "", "20"}, 6, ""},
        {{" 36 ", "3", "6", "  ", "20"}, 6, ""},
        {{"6", "2", "2", "", "20"}, 6, "ed1"},  // n too small for rows of six
        {{"6", "2", "2", "", "20"}, 5, ""},     // but not for rows of five
        {{"31", "2", "2", "", "20"}, 5, "ed1"},
        {{"37", "2", "2", "", "20"}, 6, "ed1"},
        {{"zwölf", "2", "2", "", "20"}, 6, "ed1"},
        {{"12", "4", "3", "", "20"}, 6, "ed2"},  // t > m
        {{"12", "1", "3", "", "20"}, 6, "ed2"},
        {{"12", "3", "6", "", "20"}, 5, "ed3"},  // five are drawn
        {{"12", "3", "x", "", "20"}, 6, "ed3"},
        {{"12", "3", "4", "0", "20"}, 6, "ed4"},
        {{"12", "3", "4", "32001", "20"}, 6, "ed4"},
        {{"12", "3", "4", "", "0"}, 6, "ed5"},
        {{"36", "5", "5", "", "20"}, 6, "ed1"},  // at least 74 000 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.n + " " + c.in.t + " if " + c.in.m + " rows " + c.in.maxRows);
        const auto r = checkOwnSystemFields(c.in, c.rowLength);
        EXPECT_EQ(r.field, c.field) << r.why;
        EXPECT_EQ(r.request.has_value(), std::string(c.field).empty());
        if (!r.request) {
            EXPECT_FALSE(r.why.empty());
        }
    }
    EXPECT_EQ(checkOwnSystemFields({"36", "3", "6", "", "20"}, 6).request->n, 36);
}

TEST(OwnSystemForm, TheHolesReportListsEveryOpenSet) {
    const systems::DesignSpec d{9, 6, 3, 4};
    const std::vector<systems::DesignMask> rows = {0b000111111, 0b111111000};
    const auto holes = systems::designHoles(rows, d);
    ASSERT_EQ(holes.size(), systems::designHoleCountPlain(rows, d));
    const auto lines = ownSystemHoleLines(d, holes.size(), holes);
    std::string listed;
    for (std::size_t i = 4; i < lines.size(); ++i) listed += lines[i] + "  ";
    std::string expected;
    for (auto h : holes) expected += systems::designLetters(h) + "  ";
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(lines[0], std::to_string(holes.size()) + " von 126 4er-Sätze (" +
                            germanDecimal(100.0 * double(holes.size()) / 126, 2) + " %)");
    for (const std::string& l : lines) EXPECT_LE(utf8Length(l), 59u) << l;
}

}  // namespace
}  // namespace zw
