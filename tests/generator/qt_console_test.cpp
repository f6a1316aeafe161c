// The generator console on the real platform: marks clicked in, the picture checked and, with
// ZW_KEEP_PNG set to a directory, kept there for a look by eye.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "generator/console.h"
#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "present/palette.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "support/draw_history.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

// Aims at the middle of the cell. The box is dereferenced unchecked, so the cell must exist in
// that grid, including its kind. The event is only built here; the caller posts it.
Event clickOn(const NumberGrid& grid, GridCell cell) {
    const GridBox b = *grid.cellBox(cell);
    return Event::mouse(1, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, kMainWindow);
}

// SwissLotto's Glückszahlen are listed with the main numbers, from 43 on, as in the mark sets.
struct Shot {
    int gameCommand;
    GameId game;
    std::vector<int> bank, tips;
    std::vector<int> bankExtras, tipExtras;
    const char* file;
};

// All input is posted before the console starts. The console then works through the clicks and
// ends at Escape, after which the marks, the row count and the pixels are checked.
TEST(QtGeneratorConsole, ConsoleOfEveryKindOfGame) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.path());
    ASSERT_TRUE(cwd.entered());
    {
        QtPlatform p;
        App app(p);
        // The data directory is named from the source tree because the working directory is now a
        // temporary one, and it has to be set before startUp.
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        startUp(app);
        const Shot shots[] = {
            {8, GameId::Lotto, {3, 17}, {1, 2, 5, 8, 13, 21, 34, 44, 49}, {}, {}, "lotto.png"},
            {10, GameId::Toto, {}, {1, 2, 3, 43, 44, 45}, {}, {}, "toto.png"},
            {12, GameId::SwissLotto, {1, 43}, {2, 3, 4, 5, 6, 7}, {}, {}, "swiss.png"},
            {13,
             GameId::EuroMillionen,
             {50},
             {1, 2, 3, 4, 5, 6},
             {4},
             {1, 9, 12},
             "euromillionen.png"},
        };
        for (const Shot& s : shots) {
            Win_0_MenuEvent(app, s.gameCommand);
            // ASSERT, since the grids and clicks below are laid out for s.game and would mean
            // nothing in another game.
            ASSERT_EQ(app.game.id, s.game);
            if (s.game == GameId::Lotto) {
                auto history = publishedDraws(GameId::Lotto);
                // Without published draws a seeded random history stands in, so the Lotto console
                // has draws in either case.
                if (history.empty()) history = randomDraws(GameId::Lotto, 2500, 7);
                fillTable(app.draws, GameId::Lotto, history);
            }
            // Marks of the previous shot would otherwise carry over, and a second click on the
            // same cell would unmark it.
            app.generator = GeneratorState{};
            const NumberGrid bank = consoleBankGrid(s.game), tip = consoleTipGrid(s.game);
            // 43 needs a different cell kind by game: a Glückszahl in SwissLotto, a plain number
            // in Toto.
            auto kind = [&](int v) {
                return app.game.isSwiss && v > 42 ? GridCell::Kind::Lucky : GridCell::Kind::Number;
            };
            for (int v : s.bank) p.post(clickOn(bank, {kind(v), v}));
            for (int v : s.tips) p.post(clickOn(tip, {kind(v), v}));
            for (int v : s.bankExtras) p.post(clickOn(bank, {GridCell::Kind::Extra, v}));
            for (int v : s.tipExtras) p.post(clickOn(tip, {GridCell::Kind::Extra, v}));
            // Escape must come last: it lets the console return once the clicks before it are
            // handled.
            p.post(Event::keyDown(vk::Escape, kMainWindow));
            GeneratorContext ctx{
                app.ui,   app.game,        app.draws,     app.stats,
                app.rows, app.rowFileName, app.generator, [&app] { redrawMainWindow(app); }};
            // The console is called directly here, so the test holds this flag itself for the
            // length of the run and drops it before the next menu command.
            app.ui.commandRunning = true;
            RunGeneratorConsole(ctx);
            app.ui.commandRunning = false;

            Canvas& c = p.window(0)->canvas();
            // Marked cells are filled in the mark colour, unmarked ones white.
            for (int v : s.tips) {
                const GridBox b = *tip.cellBox({kind(v), v});
                // The sample lies just inside the corner of the cell, away from its middle, so
                // that it meets the fill.
                EXPECT_EQ(c.pixel(b.x1 + 3, b.y1 + 3), pal(9)) << s.file << " " << v;
            }
            // Number 10 is in no bank list of the shots, so this cell must be unmarked for each
            // game.
            const GridBox free = *bank.cellBox({GridCell::Kind::Number, 10});
            EXPECT_EQ(c.pixel(free.x1 + 3, free.y1 + 3), pal(15)) << s.file;
            // The count kept by the console has to match a fresh one for the final marks; a count
            // left from before the last click would differ.
            EXPECT_EQ(app.generator.possibleRows, CountPossibleRows(app.game, app.generator));
            EXPECT_GT(app.generator.possibleRows, 0) << s.file;
            EXPECT_TRUE(p.saveWindowPng(0, dir.file(s.file)));
            if (const char* keep = std::getenv("ZW_KEEP_PNG"))
                copyFile(dir.file(s.file), std::string(keep) + "/" + s.file);
        }
    }
}

// Grabs the screen (with ZW_KEEP_PNG) and lists the visible top-level windows.
std::vector<std::string> visibleWindows(const char* file) {
    if (const char* keep = std::getenv("ZW_KEEP_PNG"))
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QString::fromStdString(std::string(keep) + "/" + file));
    std::vector<std::string> titles;
    // No window of the application may be active, and then there is no such entry. An active
    // window that is visible is listed twice, with the prefix and without.
    if (QWidget* active = QApplication::activeWindow())
        titles.push_back("active: " + active->windowTitle().toStdString());
    // Qt lists hidden top-level widgets too, so visibility is tested for each.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) titles.push_back(w->windowTitle().toStdString());
    return titles;
}

// Whole entries are compared, so a plain title does not match the entry with the "active: "
// prefix.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The forms beside the console, seen while they are open: the Quicktipp window with the
// console, then the filter dialog and the row-count dialog.
TEST(QtGeneratorConsole, FormsAreShownBesideTheConsole) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.path());
    ASSERT_TRUE(cwd.entered());
    {
        QtPlatform p;
        App app(p);
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        startUp(app);
        // The tips are set directly, as the clicking is not what is tested here; eight of them
        // leave rows to count.
        for (int v = 1; v <= 8; ++v) app.generator.tipNumbers.set(std::size_t(v));
        std::vector<std::vector<std::string>> seen;
        auto up = [](const char* title) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == title) return true;
            return false;
        };
        // Only the offscreen platform is relied on for window activation; elsewhere the focus
        // checks are left out.
        const bool focusReliable = QGuiApplication::platformName() == "offscreen";
        // Each step waits until the screen shows what it expects, looks at it, then acts as
        // the user.
        struct Step {
            const char* file;
            std::function<bool()> ready;
            Event act;
        };
        // The walk: T opens the filter dialog, its cmd8 closes it again, B opens the row-count
        // dialog, and its cmd3 leaves without any rows made.
        std::vector<Step> steps = {
            {"console.png",
             [&] {
                 const QWidget* active = QApplication::activeWindow();
                 return up("QuickTipp") &&
                        (!focusReliable || (active && active->windowTitle() == "Ziehwart V13.2"));
             },
             Event::character(U't', kMainWindow)},
            {"filter.png", [&] { return up("T/H-Filter"); },
             Event::formEvt("filt", "cmd8", FormEventKind::Click)},
            {"console2.png", [&] { return !up("T/H-Filter") && up("QuickTipp"); },
             Event::character(U'b', kMainWindow)},
            {"count.png", [&] { return up("Anzahl der Reihen"); },
             Event::formEvt("anzhl", "cmd3", FormEventKind::Click)},
        };
        std::size_t next = 0;
        QTimer poll;  // on the stack: it ends with the test, whatever the command did
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // A step that is not ready is tried again at the next tick, so none is skipped. The
            // index is tested first because the timer may still fire after the last step.
            if (next >= steps.size() || !steps[next].ready()) return;
            // The windows are noted before the action is posted, because the action changes what
            // is shown.
            seen.push_back(visibleWindows(steps[next].file));
            p.post(steps[next].act);
            ++next;
        });
        // The timer has to run before the command starts, since the command returns only after the
        // dialogs have been worked through from inside it.
        poll.start(20);
        Win_0_MenuEvent(app, 35);
        // ASSERT guards the indexing below: a step that never became ready would leave seen too
        // short.
        ASSERT_EQ(seen.size(), steps.size());
        EXPECT_TRUE(contains(seen[0], "QuickTipp"));
        // The console keeps the keyboard (a bare X server without window manager may not
        // hand the focus back, so this is checked where activation is reliable).
        if (focusReliable) {
            EXPECT_TRUE(contains(seen[0], "active: Ziehwart V13.2"));
        }
        EXPECT_TRUE(contains(seen[1], "T/H-Filter"));
        EXPECT_TRUE(contains(seen[3], "Anzahl der Reihen"));
        // The Quicktipp window belongs to the console and must be gone once the row count is asked
        // for.
        EXPECT_FALSE(contains(seen[3], "QuickTipp"));
        EXPECT_EQ(app.rows.rowCount, 0);
    }
}

}  // namespace
}  // namespace zw
