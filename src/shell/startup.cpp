/*
 * Takes the program from launch to the idle main window, draws that window and switches between
 * games. startUp claims the working folder, opens the window, fills the tables and calls
 * selectGame; runEventLoop then passes events on until the window is gone. gameCommand also ends
 * in selectGame, after putting id, highest number and number word into app.game, where selectGame
 * expects them. The drawing functions share app.frameDrawn and two saved images: the first
 * drawMainFrame creates them, later calls and restoreWorkArea paste them back.
 */
#include "shell/startup.h"

#include <algorithm>
#include <cstdio>

#include "draws/calendar.h"
#include "draws/draw_check.h"
#include "import/import_command.h"
#include "platform/files.h"
#include "platform/font_table.h"
#include "platform/text.h"
#include "present/ask_box.h"
#include "present/draw.h"
#include "present/palette.h"
#include "present/status_box.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/help.h"
#include "shell/menus.h"
#include "shell/work_folder.h"
#include "tickets/print_setup.h"

namespace zw {

namespace {

// Top of the text in the bottom line, 10 pixels below the upper edge of the bevel box that
// surrounds it.
constexpr int kBottomY = 452;
constexpr int kBottomTop = 442, kBottomBottom = 481;
constexpr int kTitleX = 145;
constexpr const char* kHelpHint = "F1=HILFE";
// The day the player was last asked at start whether to fetch missing draws.
constexpr const char* kAskedFile = "Ziehwart.Nachfrage";
constexpr int kNetImportCommand = 25;  // "Ziehungen aus dem Netz…"
// The sum is 15832 bytes, the least that readSelectionSystems accepts.
constexpr std::size_t kSelectionFileSize = 38 + 104 + 15652 + 38;

std::string todayText(App& app) {
    const Date d = app.platform().today();
    char buf[16];
    // The remainders hold the fields to two, two and four digits, so the text takes 10 characters
    // and its terminator in the 16 bytes. Day 5 of month 3 starts as "05.03.".
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
    return buf;
}

// The table is emptied first, so after a missing, unreadable or short file it is empty and holds
// no remains of an earlier load. A missing file passes silently; the other two cases are reported.
void readSelectionSystems(App& app) {
    app.selectionSystemFile.clear();
    const std::int64_t size = fileSize("Ziehwart.Asw");
    if (size < 0) return;  // no file: the selection systems stay empty, silently
    auto data = readFile("Ziehwart.Asw", kSelectionFileSize);
    if (!data || data->size() < kSelectionFileSize) {
        app.platform().messageBox(
            "Die Datei Ziehwart.Asw ist unvollständig und wird nicht verwendet.\n"
            "Die Auswahl-Systeme stehen daher nicht zur Verfügung.");
        return;
    }
    app.selectionSystemFile = std::move(*data);
}

// Loaded and Created need no message. The other results are reported and nothing is returned, so
// selectGame carries on with the game even when its draw file could not be used.
void reportLoad(App& app, DrawLoadResult r) {
    const std::string name = app.draws.fileName;
    switch (r) {
        case DrawLoadResult::Loaded:
        case DrawLoadResult::Created:
            return;
        case DrawLoadResult::Missing:
            app.platform().messageBox("Die Ziehungsdatei " + name +
                                      " fehlt und kann nicht angelegt werden.\n" +
                                      app.draws.createProblem);
            return;
        case DrawLoadResult::Unreadable:
            app.platform().messageBox("Die Ziehungsdatei " + name +
                                      " kann nicht gelesen werden.\n"
                                      "Neue Ziehungen werden nicht gespeichert.");
            return;
        case DrawLoadResult::TooLarge:
            app.platform().messageBox(
                "Die Ziehungsdatei " + name + " enthält mehr als " +
                std::to_string(app.draws.capacity()) +
                " Ziehungen und wird nicht geladen.\n"
                "Die Datei bleibt unverändert; neue Ziehungen werden nicht gespeichert.");
            return;
    }
}

// The start picture of the work area: the program's name and a few drawn lottery balls.
void drawStartPicture(Canvas& c) {
    // The dark copy goes first, 3 pixels to the right and down, so that the white text on top
    // leaves it visible as a shadow. The subtitle does the same with 1 pixel.
    c.drawText(67, 43, font::Logo, pal(colour::Dark), "Ziehwart");
    c.drawText(64, 40, font::Logo, pal(colour::White), "Ziehwart");
    const char* subtitle = "Lotto-Statistik · Reihen · Systeme · Gewinne · Scheindruck";
    c.drawText(71, 123, font::Large, pal(colour::Dark), subtitle);
    c.drawText(70, 122, font::Large, pal(colour::White), subtitle);
    const int numbers[] = {7, 13, 22, 31, 38, 45};
    const int ballColours[] = {9, 3, 10, 14, 13, 1};
    for (int i = 0; i < 6; ++i) {
        // Centres run from 104 to 494 in steps of 78. The order of the ellipses matters: shadow,
        // coloured ball, then the white disc that carries the number.
        const int cx = 104 + 78 * i, cy = 222;
        c.fillEllipse(cx + 4, cy + 5, 30, 30, pal(colour::Dark));
        c.fillEllipse(cx, cy, 30, 30, pal(ballColours[i]));
        c.fillEllipse(cx, cy, 19, 19, pal(colour::White));
        const std::string label = std::to_string(numbers[i]);
        // Half the text width is taken off the centre, so one-digit and two-digit numbers both sit
        // in the middle.
        c.drawText(cx - c.textWidth(font::Large, label) / 2, cy - 11, font::Large,
                   pal(colour::Black), label);
    }
    DrawBevelBox(c, false, 2, 60, 300, 560, 398);
    DrawBevelBox(c, true, 1, 68, 308, 552, 390, colour::White);
    const char* hints[] = {
        "Spiel wählen ............ Menü \"Ziehwart\"",
        "Ziehungen nachtragen .... Menü \"Daten\"",
        "Häufigkeiten, Rückstände  Menü \"Statistik\"",
        "Tipps, Systeme, Schein .. Menüs \"Reihen\", \"Systeme\"",
        "Anleitung ............... Taste F1",
    };
    for (int i = 0; i < 5; ++i)
        c.drawText(80, 314 + 15 * i, font::Terminal, pal(colour::Black), hints[i]);
}

}  // namespace

void drawHelpHint(App& app) {
    Canvas& c = app.ui.mainCanvas();
    // The hint has 8 characters at 8 pixels, so x is 977 - 64 = 913. blankHelpHint repeats this
    // sum and drawBottomTitle stops short of it; the three must be changed together.
    const int x = 977 - 8 * int(std::string(kHelpHint).size());
    c.drawText(x, kBottomY, font::Bottom, pal(colour::Black), kHelpHint, pal(colour::Grey));
}

void blankHelpHint(App& app) {
    // Blanks are narrower than the hint's letters in the bottom line's font: clear the box the
    // hint covers instead of writing blanks over it.
    Canvas& c = app.ui.mainCanvas();
    const int x = 977 - 8 * int(std::string(kHelpHint).size());
    // Takes the wider of the planned and the measured extent. A hint measured at 70 pixels ends at
    // 983, so the box is cleared up to 984 and not just to 978.
    const int right = std::max(977, x + c.textWidth(font::Bottom, kHelpHint)) + 1;
    const int bottom = kBottomY + std::max(17, c.textHeight(font::Bottom));
    c.fillRect(x - 2, kBottomY, right, bottom, pal(colour::Grey));
}

void drawBottomTitle(App& app) {
    Canvas& c = app.ui.mainCanvas();
    // Opaque, so that the title's trailing blanks wipe out the rest of a longer old one; the
    // titles without trailing blanks get the same from clearing up to the help hint.
    c.fillRect(kTitleX, kBottomY, 977 - 8 * 8 - 8, kBottomY + 17, pal(colour::Grey));
    // The cleared strip ends at 977 - 64 - 8 = 905, which is 8 pixels before the help hint, so a
    // new title can be drawn without drawing the hint again.
    c.drawText(kTitleX, kBottomY, font::Bottom, pal(colour::Black), app.game.title,
               pal(colour::Grey));
}

// The first call paints the background and saves it; later calls paste the saved pieces. The
// program name, title and hint are drawn afterwards in both cases, so they follow the current
// game.
void drawMainFrame(App& app) {
    Canvas& c = app.ui.mainCanvas();
    if (!app.frameDrawn) {
        c.fillRect(0, 0, kMainWidth - 1, kMainHeight - 1, pal(colour::Blue));
        drawStartPicture(c);
        DrawBevelBox(c, false, 2, 0, kBottomTop, kMainWidth - 1, kBottomBottom);
        // Both copies must be taken before any text goes into the bottom line. Otherwise the old
        // title would come back with each paste.
        app.savedWorkArea = c.copyArea(0, 0, kChartWidth, kChartHeight);
        app.savedBottomLine = c.copyArea(0, kBottomTop, kMainWidth, kBottomBottom - kBottomTop + 1);
        app.frameDrawn = true;
    } else {
        c.pasteImage(app.savedWorkArea, 0, 0);
        c.pasteImage(app.savedBottomLine, 0, kBottomTop);
    }
    c.drawText(10, kBottomY, font::Bottom, pal(colour::Black), std::string(kProgramName) + ": ");
    drawBottomTitle(app);
    drawHelpHint(app);
}

void restoreWorkArea(App& app) {
    // Before the first drawMainFrame there is no saved picture to paste.
    if (app.frameDrawn) app.ui.mainCanvas().pasteImage(app.savedWorkArea, 0, 0);
}

int missingDraws(App& app) {
    const Date d = app.platform().today();
    // Draws held up to today by the calendar, less those in the file: 5000 held and 4998 stored
    // give 2. A file that is ahead of the calendar gives 0 and not a negative count.
    return std::max(
        0, drawsHeldBy(app.game.id, dayNumber(d.day, d.month, d.year)) - app.draws.drawCount);
}

std::string missingDrawsText(int missing) {
    if (missing == 0) return "aktuell";
    if (missing == 1) return "1 Ziehung fehlt";
    const std::string n = std::to_string(missing);
    // From 100 on the noun is dropped to shorten the line: 99 gives "99 Ziehungen fehlen", 100
    // gives "100 fehlen".
    return missing < 100 ? n + " Ziehungen fehlen" : n + " fehlen";
}

void drawStatusBox(App& app) {
    // Draw numbers start at 1. With an empty file the box gets an empty date, while rangeEndDate
    // below still takes the date of draw 1.
    const int last = std::max(app.draws.drawCount, 1);
    Canvas& c = app.ui.mainCanvas();
    DrawStatusBox(c, app.statusBox, todayText(app),
                  app.draws.drawCount > 0 ? drawDate(app.game.id, last).longDate() : "");
    app.rangeEndDate = drawDate(app.game.id, std::max(app.draws.drawCount, 1)).longDate();
    // Below the box: how many draws the calendar knows up to today that the file lacks.
    const int missing = missingDraws(app);
    DrawBevelBox(c, true, 2, kStatusFrameX1, kStatusFrameY2 + 5, kStatusFrameX2,
                 kStatusFrameY2 + 27, colour::White);
    const std::string text = missingDrawsText(missing);
    // Centres the text between the two frame edges, using its measured width.
    c.drawText((kStatusFrameX1 + kStatusFrameX2 + 1 - c.textWidth(font::Terminal, text)) / 2,
               kStatusFrameY2 + 9, font::Terminal, pal(missing ? 1 : colour::Black),  // dark red
               text);
}

// The checks run before anything is asked or written: the setting, an open window, a writable draw
// file, an archive address for this game and year, and at least one missing draw. A start that
// fails one of them does not use up the question for the day.
void offerUpdateAtStart(App& app) {
    if (app.settings.get("AskForUpdate") == "0") return;
    if (!app.platform().window(kMainWindow) || !app.draws.writable) return;
    if (archiveUrls(app.settings, app.game.id, app.platform().today().year).empty()) return;
    const int missing = missingDraws(app);
    if (missing == 0) return;
    // Once a day at most: the day of the last question is kept in the working folder.
    const std::string today = todayText(app);
    // A file that is missing or cannot be read counts as an empty text, which differs from today's
    // date, so the question is asked.
    if (readFile(kAskedFile, 64).value_or("") == today) return;
    // Written before the box opens, so the question counts as asked whatever the answer is.
    writeFileAtomic(kAskedFile, today);
    const std::string count =
        missing == 1 ? "fehlt 1 Ziehung" : "fehlen " + std::to_string(missing) + " Ziehungen";
    const std::string since =
        app.draws.drawCount > 0
            ? "Seit dem " + drawDate(app.game.id, app.draws.drawCount).longDate() + " " + count
            : "Es " + count;
    const int answer = AskBox(app.ui, app.ui.mainWindow(), 300, 150,
                              since + ".|Jetzt aus dem Netz laden?", "_JA|_NEIN", 1);
    // The window is drawn afresh before the import starts. Answer 1 then takes the same route as
    // choosing menu command 25.
    redrawMainWindow(app);
    if (answer == 1) Win_0_MenuEvent(app, kNetImportCommand);
}

void redrawMainWindow(App& app) {
    if (!app.platform().window(kMainWindow)) return;
    drawMainFrame(app);
    drawStatusBox(app);
}

// Rebuilds the state that depends on the game, in an order that matters: the derived game values
// come before the draw file, because the range check compares the loaded draws with them, and
// before the menu bar, whose variant depends on them. Unsaved rows are dropped without a question,
// so callers have to ask first, as gameCommand does.
void selectGame(App& app) {
    const GameId id = app.game.id;
    const GameSpec& spec = gameSpec(id);
    // 1. Reset; every switch discards the rows in memory.
    app.rows.rowCount = 0;
    app.rowFileName.clear();
    app.tickets.options.systemRows = false;
    app.ticketVariant = gameIndex(id);
    app.draws.ticketOption = true;
    // 2./3. The game table's values and the derived flags.
    const int highest = app.game.highestNumber;
    const std::string word = app.game.numberWord;
    // deriveGame replaces the whole of app.game, so the highest number and number word set by the
    // caller are kept aside and put back afterwards.
    app.game = deriveGame(id);
    app.game.highestNumber = highest;
    app.game.numberWord = word;
    // These two games use ticket variant 0 instead of their own index set above.
    if (id == GameId::Lotto || id == GameId::EuroJackpot) app.ticketVariant = 0;
    tickets::resetDrawDaysForGame(app.tickets, id);
    // The game's own quota file; without one, its shipped defaults (never the last game's).
    if (gameQuotaCount(id) > 0) {
        const QuotaLoad q = LoadGameQuotas(app.quotas, id, app.dataDir);
        if (!q.message.empty()) app.platform().messageBox(q.message);
    }
    // 4. The draw file.
    const std::string name = gameIndex(id) < int(app.drawFileNames.size())
                                 ? app.drawFileNames[std::size_t(gameIndex(id))]
                                 : drawFileName(id);
    reportLoad(app, loadDrawFile(app.draws, name, spec.recordSize));
    // Draws outside the game's range are reported, but they stay loaded and the switch goes on.
    if (const std::string damaged = drawsOutOfRangeMessage(app.draws, app.game); !damaged.empty())
        app.platform().messageBox(damaged);
    // 5. The theoretical distribution.
    for (int k = 0; k < 7; ++k) app.classShare[k] = spec.classShare[k];
    // 6. The new title over the old one.
    if (app.frameDrawn) drawBottomTitle(app);
    // 7. The game's menu bar.
    buildMenuBar(app);
}

void gameCommand(App& app, int commandId) {
    struct GameCommand {
        int command;
        GameId game;
        int highest;
        const char* word;
    };
    static const GameCommand table[] = {
        {7, GameId::LottoSaturday, 49, "zahlen "},  {8, GameId::Lotto, 49, "zahlen "},
        {9, GameId::LottoWednesday, 49, "zahlen "}, {10, GameId::Toto, 45, "spiele "},
        {11, GameId::AustrianLotto, 45, "zahlen "}, {12, GameId::SwissLotto, 42, "zahlen "},
        {13, GameId::EuroMillionen, 50, "zahlen "}, {14, GameId::EuroJackpot, 50, "zahlen "},
    };
    // An unknown command id matches no entry and changes nothing. Choosing the current game
    // returns before the question about unsaved rows.
    for (const GameCommand& g : table) {
        if (g.command != commandId) continue;
        if (app.game.id == g.game) return;
        // Asked before anything is changed, so a refusal leaves the old game and its rows as they
        // were.
        if (!confirmUnsavedRows(app)) return;
        if (commandId == 13) app.rows.clearAll();
        if (commandId == 14) app.rows.clearBytes();
        // selectGame reads these three fields, so they must be set before the call.
        app.game.id = g.game;
        app.game.highestNumber = g.highest;
        app.game.numberWord = g.word;
        selectGame(app);
        return;
    }
}

void startUp(App& app) {
    Platform& p = app.platform();
    if (!claimWorkFolder(app)) return;  // no main window: the event loop ends at once
    // 1. The main window, centred and 64 pixels above the middle.
    const int x = (p.screenWidth() - kMainWidth) / 2;
    const int y = (p.screenHeight() - kMainHeight) / 2 - 64;
    p.openWindow(kMainWindow, kProgramName, x, y, kMainWidth, kMainHeight);
    app.rows.clearAll();
    // 2./3. Palette (built in), capacity, the start game, code pages.
    app.drawCapacity = 8000;
    // The first menu bar is chosen from the flags in app.game, so the game has to be derived
    // before buildMenuBar runs.
    app.game = deriveGame(GameId::Lotto);
    app.codePages.build();
    // 4. A first menu bar.
    buildMenuBar(app);
    // 5./6. The default wheel system and an identity ranking.
    app.system = SystemChoice{};
    app.stats.resetRanking();
    // 8. The selection-system table.
    readSelectionSystems(app);
    // 9. Draw file names and delivered backups.
    app.drawFileNames.clear();
    // selectGame looks names up in this list by game index, and restoreBackups works through the
    // same list. Both steps come before selectGame, so that restored files are in place when it
    // loads the draws.
    for (GameId g : kAllGames) app.drawFileNames.push_back(drawFileName(g));
    restoreBackups(app.drawFileNames);
    // 10. The start game.
    selectGame(app);
    // 11. Quotas, stakes and ticket charges.
    if (const QuotaLoad q = LoadQuotaSettings(app.quotas, app.dataDir); !q.message.empty())
        p.messageBox(q.message);
    // 12. The screen.
    drawMainFrame(app);
    // The frame has just been drawn and saved, so this call pastes it and adds the status box,
    // which drawMainFrame leaves out.
    redrawMainWindow(app);
    updateMenuState(app);
    // Both callbacks hold a reference to app, so app must stay alive and in place for as long as
    // they can be called.
    app.ui.showHelp = [&app](const std::string& topic) { showHelpTopic(app, topic); };
    app.ui.confirmReplaceRows = [&app] { return confirmUnsavedRows(app); };
}

void runEventLoop(App& app) {
    app.running = true;
    // The window is looked up again on each round, so a handler that closes it ends the loop
    // without a flag of its own.
    while (app.platform().window(kMainWindow)) {
        const Event e = app.ui.nextEvent();
        switch (e.type) {
            case EventType::Menu:
                Win_0_MenuEvent(app, e.command);
                break;
            case EventType::Close:
                if (e.window == kMainWindow) Win_0_Close(app);
                break;
            case EventType::MouseDown:
                if (e.window == kMainWindow) Win_0_Click(app, e.button);
                break;
            default:
                break;
        }
        // Key events pass through the default branch above; F1 is handled here and opens the
        // overview topic.
        if (e.type == EventType::KeyDown && e.key == vk::F1 && app.platform().window(kMainWindow))
            showHelpTopic(app, "Übersicht");
    }
    app.running = false;
}

// While a command runs, the window is left open and just the two requests are set, because the
// command is still working with it. When idle, the program goes straight to quit.
void Win_0_Close(App& app) {
    if (app.ui.commandRunning) {
        app.ui.stopRequested = true;
        app.ui.closeRequested = true;
        return;
    }
    quit(app);
}

void Win_0_Click(App& app, int button) {
    // Button 2 asks a running command to stop; in other cases a click on the main window has no
    // effect.
    if (button == 2 && app.ui.commandRunning) app.ui.stopRequested = true;
}

void quit(App& app) {
    if (!app.draws.drawFileLoaded) return;
    if (!confirmUnsavedRows(app)) return;  // the program stays open with its rows
    // Nothing is saved here: draws are written when they change, rows on the user's command.
    if (Window* w = app.platform().window(kMainWindow)) w->close();
    app.savedWorkArea = Image();
    app.savedBottomLine = Image();
    app.platform().quitApplication();
}

}  // namespace zw
