// Every entry of every game's "Systeme" menu, chosen as a player would: the system window
// opens with the system the entry names, and leaving it keeps the rows.

#include <gtest/gtest.h>

#include "shell/dispatch.h"
#include "shell/shell_fixture.h"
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
            const systems::SystemGame g{app.game.isFiveNumberGame != 0, app.game.isSwiss};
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

}  // namespace
}  // namespace zw
