/*
 * Maps menu command ids to handlers and runs them one at a time between a common reset and a
 * common redraw. Win_0_MenuEvent looks the id up in a static table of id ranges; the handler then
 * builds a small context of references into App and passes it to the subsystem's command. Handlers
 * that replace the stored rows also maintain tickets.options.systemRows, which tells whether the
 * rows on the tickets come from a system. Loading and importing rows first go through
 * confirmUnsavedRows, so that unsaved rows are not overwritten unasked.
 */
#include "shell/dispatch.h"

#include <memory>
#include <vector>

#include "draws/draw_entry.h"
#include "draws/draw_list.h"
#include "draws/net_update.h"
#include "generator/console.h"
#include "import/import_command.h"
#include "present/ask_box.h"
#include "rows/row_editor.h"
#include "rows/row_file.h"
#include "rows/row_import.h"
#include "rows/row_utils.h"
#include "shell/app.h"
#include "shell/help.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "stats/commands.h"
#include "systems/own_system.h"
#include "systems/system_commands.h"
#include "tickets/online_tip.h"
#include "tickets/ticket_window.h"
#include "winnings/comparison.h"
#include "winnings/expectation.h"
#include "winnings/quota_dialogs.h"
#include "winnings/winnings_report.h"

namespace zw {

namespace {

using Handler = void (*)(App&, int);

// Both ends of the range are included, and run receives the id itself, so one handler can serve a
// whole range and work out the chosen entry from it.
struct Command {
    int first, last;   // the range of CommandIds
    const char* name;  // what the user sees in "not available" messages
    Handler run;
};

// A command that needs only its part's context: made for the call and handed over.
template <auto makeContext, auto command>
void inContext(App& app, int) {
    // The context is a named local so that it can bind to a non-const reference parameter; it
    // lives until the command returns. The id is dropped, so commands that depend on it need a
    // handler of their own.
    auto ctx = makeContext(app);
    command(ctx);
}

// --- tickets

tickets::TicketContext ticketContext(App& app) {
    return {app.ui, app.settings, app.game, app.draws, app.rows, app.tickets, app.ticketPrinting};
}

// --- draws

DrawsContext drawsContext(App& app) {
    return {app.ui, app.settings, app.game, app.draws, [&app] { drawStatusBox(app); }};
}

// --- quotas, comparison and winnings

WinningsContext winningsContext(App& app) {
    // Tickets are counted with the fields of the chosen ticket layout, as the print set-up
    // counts them.
    WinningsContext ctx{app.ui,   app.game,   app.draws,
                        app.rows, app.quotas, layoutFieldsPerTicket(app.game, app.draws)};
    // The callback holds App by reference: true draws the help hint, false blanks it.
    ctx.statusHint = [&app](bool shown) { shown ? drawHelpHint(app) : blankHelpHint(app); };
    return ctx;
}

// --- statistics

StatsContext statsContext(App& app) {
    return {app.ui, app.game, app.draws, app.stats};
}

// Needs the stored rows besides the statistics context, so it cannot go through inContext, which
// passes the context alone.
void rowNumberFrequency(App& app, int) {
    StatsContext ctx = statsContext(app);
    ShowRowNumberFrequency(ctx, app.rows);
}

void aboutBox(App& app, int) {
    showAboutBox(app);
}
void selectGameCommand(App& app, int id) {
    gameCommand(app, id);
}
void nothing(App&, int) {}
void manual(App& app, int) {
    showHelpTopic(app, "Übersicht");
    app.ui.flushEvents();
}
void brokerPage(App& app, int) {
    openBrokerPage(app);
}
void endProgram(App& app, int) {
    quit(app);
}

// --- the player's rows
RowContext rowContext(App& app) {
    return RowContext{app.ui, app.game, app.rows, app.rowFileName};
}

// The row count is tested instead of the result of deleteAllRows, so the system mark also goes
// when the store was already empty and the player answered no. If rows remain, the mark stays.
void deleteAllRowsCommand(App& app, int) {
    RowContext ctx = rowContext(app);
    deleteAllRows(ctx);
    if (app.rows.rowCount == 0) app.tickets.options.systemRows = false;
}

// The question about unsaved rows has to come before loadRows, which replaces them. When loading
// does not succeed, the system mark is left alone and the editor stays closed.
void loadRowsCommand(App& app, int) {
    if (!confirmUnsavedRows(app)) return;
    RowContext ctx = rowContext(app);
    if (loadRows(ctx)) {
        app.tickets.options.systemRows = false;  // the rows on the tickets are plain rows now
        openRowEditor(ctx);
    }
}

void sortRowsCommand(App& app, int) {
    if (app.rows.rowCount == 0) return;  // nothing to sort: the editor stays closed
    // Sorting also removes duplicate rows, so rowCount can shrink: 5 rows with one repeated leave
    // 4.
    sortRows(app.game, app.rows);
    RowContext ctx = rowContext(app);
    openRowEditor(ctx);
}

void importRowsCommand(App& app, int) {
    if (!confirmUnsavedRows(app)) return;
    RowContext ctx = rowContext(app);
    // The callback runs inside importRows and only when rows were found, so capturing the local
    // ctx by reference is enough. Without valid rows neither the mark is touched nor the editor
    // opened.
    importRows(ctx, [&app, &ctx] {
        app.tickets.options.systemRows = false;
        openRowEditor(ctx);
    });
}

void rowGenerator(App& app, int) {
    GeneratorContext ctx{
        app.ui,   app.game,        app.draws,     app.stats,
        app.rows, app.rowFileName, app.generator, [&app] { redrawMainWindow(app); }};
    const int countBefore = app.rows.rowCount;
    // A full copy of the seven columns, 7 * 32002 bytes, taken because the console works on
    // app.rows directly. Comparing the contents afterwards also finds new rows when their count is
    // the same as before; leaving the console without a change keeps the system mark.
    const auto columnsBefore = app.rows.columns;
    RunGeneratorConsole(ctx);
    // Generated rows replace the store: they are no system's rows any more.
    if (app.rows.rowCount != countBefore || app.rows.columns != columnsBefore)
        app.tickets.options.systemRows = false;
}

// The money section of a system analysis: the system's rows on the tickets of the chosen
// layout, with the quotas of the current game.
AnalysisAppendix moneyOfSystem(App& app, const systems::SystemTable& s) {
    // The ticket count comes from the system's own row count, not from app.rows, so the system
    // need not be expanded into the store for it.
    const int tickets = ticketCount(s.systemRowCount(), layoutFieldsPerTicket(app.game, app.draws));
    // A system's extras are the marked ones, the same on every row.
    auto builder = std::make_shared<ExpectationBuilder>(
        app.game, app.quotas, s.numberCount, s.systemRowCount(), tickets,
        jointUnknownBecause(app.game, nullptr), true);
    // Both callbacks share one builder through the shared_ptr: the first feeds it one thesis per
    // call, the second finishes it and turns the result into the report section. The builder lives
    // as long as either callback, beyond the return of this function, and the table s is not
    // captured.
    return {
        [builder](int k, const std::vector<systems::HitPattern>& p) { builder->addThesis(k, p); },
        [builder] { return expectationSection(builder->finish()); }};
}

// The two callbacks capture only App by reference, since they are called after this function has
// returned. A reference to one of its locals would dangle by then.
SystemContext systemContext(App& app) {
    return SystemContext{app.ui,
                         app.game,
                         app.rows,
                         app.rowFileName,
                         app.draws,
                         app.stats,
                         app.systemMarks,
                         app.selectionSystemFile,
                         [&app] {
                             // Called once a system was expanded into the row store: the
                             // tickets of these rows carry the system mark.
                             app.tickets.options.systemRows = true;
                             // Made afresh on each call, because the callback has no row context
                             // of its own to refer to.
                             RowContext ctx = rowContext(app);
                             openRowEditor(ctx);
                         },
                         [&app](const systems::SystemTable& s) { return moneyOfSystem(app, s); }};
}

void runSystemDialog(App& app, int id) {
    SystemContext ctx = systemContext(app);
    OpenSystemCommand(ctx, id);
}

void fullSystem(App& app, int id) {
    // Pads the number to three digits by keeping the last three characters: id 107 gives "007",
    // and id 116 gives "0016" and then "016".
    const std::string number = "00" + std::to_string(id - 100);
    app.system = SystemChoice{SystemChoice::Kind::Full, number.substr(number.size() - 3), 0, false};
    runSystemDialog(app, id);
}

void vewSystem(App& app, int id) {
    static const char* vew[] = {"609", "710", "612", "610", "711", "622", "712", "616", "626"};
    static const char* shortNames[] = {"K12", "K15", "K22", "K30", "K66", "K77", "K132", "K112"};
    // Ids 201..209 become 0..8, the nine entries of vew. The same ids stand for the short systems
    // when the game is SwissLotto.
    const int index = id - 201;
    // There are only eight short systems, so index 8 (id 209) gets an empty name instead of a read
    // past the end of shortNames.
    if (app.game.isSwiss)
        app.system = {SystemChoice::Kind::Short, index < 8 ? shortNames[index] : "", index, false};
    else
        app.system = {SystemChoice::Kind::Vew, vew[index], index, false};
    runSystemDialog(app, id);
}

void selectionSystem(App& app, int id) {
    static const char* names[] = {"09/12",  "10/15",  "10/30",  "10/50",   "11/66",
                                  "11/101", "12/22",  "12/52",  "12/132",  "13/264",
                                  "14/87",  "14/460", "16/160", "17/1392", "18/252",
                                  "20/499", "22/77",  "26/130", "16/112"};
    // Ids 210..228 match the 19 names one to one: 210 is "09/12" and 228 is "16/112". No bounds
    // are checked here, so a wider id range in the command table needs more names as well.
    app.system = {SystemChoice::Kind::Selection, names[id - 210], id - 210, false};
    runSystemDialog(app, id);
}

// Here index holds the command id itself, not an offset: id 231 is stored as name "231" and index
// 231.
void guaranteeSystem(App& app, int id) {
    app.system = {SystemChoice::Kind::Guarantee, std::to_string(id), id, false};
    runSystemDialog(app, id);
}

void systemFromText(App& app, int) {
    // Only the kind and the text-file flag are set; the flag agrees with the true passed to
    // OpenLoadedSystem, and systemFromRowFile sets both to false.
    app.system.kind = SystemChoice::Kind::FromText;
    app.system.fromTextFile = true;
    SystemContext ctx = systemContext(app);
    OpenLoadedSystem(ctx, true);
}

void systemFromRowFile(App& app, int) {
    app.system.kind = SystemChoice::Kind::FromRowFile;
    app.system.fromTextFile = false;
    SystemContext ctx = systemContext(app);
    OpenLoadedSystem(ctx, false);
}

void ownGuaranteeSystem(App& app, int) {
    SystemContext ctx = systemContext(app);
    BuildOwnGuaranteeSystem(ctx, app.ownSystem);
}

// Built on the first call and kept for the rest of the run, so the pointers findCommand returns
// stay valid. The ranges do not overlap, which makes the order of the entries irrelevant. Ids in
// the gaps, such as 238, are unknown commands, whereas 24 is a known one that does nothing and has
// an empty name.
const std::vector<Command>& commandTable() {
    static const std::vector<Command> table = {
        {1, 1, "über Ziehwart", aboutBox},
        {7, 14, "Spiel wählen", selectGameCommand},
        {19, 19, "Ziehungen anzeigen", inContext<drawsContext, zw::showDrawList>},
        {21, 21, "Ziehungen nachtragen", inContext<drawsContext, openDrawEntry>},
        {22, 22, "Net-Update", inContext<drawsContext, NetUpdate>},
        {23, 23, "Ziehungen importieren", inContext<drawsContext, importDrawFilesCommand>},
        {25, 25, "Ziehungen aus dem Netz", inContext<drawsContext, importDrawsFromNetCommand>},
        {24, 24, "", nothing},
        {26, 26, "Häufigkeit", inContext<statsContext, ShowFrequency>},
        {27, 27, "Rückstand", inContext<statsContext, ShowGap>},
        {28, 28, "Überblick", inContext<statsContext, ShowOverview>},
        {29, 29, "Paare", inContext<statsContext, ShowPairs>},
        {40, 40, "Dreier", inContext<statsContext, ShowTriples>},
        {39, 39, "Zwillinge", inContext<statsContext, ShowTwins>},
        {49, 49, "Drillinge", inContext<statsContext, ShowTriplets>},
        {314, 314, "Kleinste Zahl", inContext<statsContext, ShowSmallest>},
        {315, 315, "Größte Zahl", inContext<statsContext, ShowLargest>},
        {316, 316, "Grenz-Paare", inContext<statsContext, ShowBorderPairs>},
        {310, 310, "G/U Verteilung", inContext<statsContext, ShowEvenOdd>},
        {311, 311, "T/H Verteilung", inContext<statsContext, ShowLowHigh>},
        {30, 30, "Reihen löschen", deleteAllRowsCommand},
        {31, 31, "Reihen laden", loadRowsCommand},
        {32, 32, "Reihen sichern", inContext<rowContext, saveRows>},
        {33, 33, "Reihen editieren", inContext<rowContext, openRowEditor>},
        {34, 34, "Reihen sortieren", sortRowsCommand},
        {35, 35, "Generator", rowGenerator},
        {36, 36, "Scheindruck", inContext<ticketContext, tickets::ticketPrintCommand>},
        {38, 38, "Online-Tipp", inContext<ticketContext, tickets::onlineTipCommand>},
        {37, 37, "Reihen importieren", importRowsCommand},
        {138, 138, "Zahlenhäufigkeit", rowNumberFrequency},
        {107, 116, "Voll-System", fullSystem},
        {201, 209, "VEW-System", vewSystem},
        {210, 228, "Auswahl-System", selectionSystem},
        {231, 237, "Garantie-System", guaranteeSystem},
        {241, 246, "Garantie-System", guaranteeSystem},
        {251, 255, "Garantie-System", guaranteeSystem},
        {331, 339, "Garantie-System", guaranteeSystem},
        {341, 346, "Garantie-System", guaranteeSystem},
        {351, 357, "Garantie-System", guaranteeSystem},
        {260, 260, "System aus Txt-Datei", systemFromText},
        {261, 261, "System aus Rhn-Datei", systemFromRowFile},
        {262, 262, "Eigenes Garantiesystem", ownGuaranteeSystem},
        {41, 41, "Einstellung", inContext<winningsContext, EditQuotas>},
        {42, 42, "Vergleich", inContext<winningsContext, CompareAllRows>},
        {43, 43, "Gewinnerwartung", inContext<winningsContext, ShowExpectedWinnings>},
        {60, 60, "Anleitung", manual},
        {88, 88, "Online-Makler", brokerPage},
        {99, 99, "Beenden", endProgram},
    };
    return table;
}

// Returns the first entry whose range holds the id, or null for an unknown id; both callers test
// for null.
const Command* findCommand(int id) {
    for (const Command& c : commandTable())
        if (id >= c.first && id <= c.last) return &c;
    return nullptr;
}

}  // namespace

// An empty store counts as unchanged, so the question appears only when there are rows whose
// content differs from the last load or save.
bool confirmUnsavedRows(App& app) {
    if (!app.rows.changedSinceSaved()) return true;
    const int answer = AskBox(app.ui, app.ui.mainWindow(), 300, 180,
                              "Die Reihen im Speicher sind noch nicht gesichert.|"
                              "Sollen sie vorher gesichert werden?",
                              "_Sichern|_Verwerfen|_Abbrechen", 1);
    // The answers follow the order of the buttons, starting at 1. Only 2 gives the rows up; 3 and
    // anything else but 1 stop the command, so a box left without a choice does not cost the
    // player the rows.
    if (answer == 2) return true;
    if (answer != 1) return false;
    RowContext ctx = rowContext(app);
    return saveRows(ctx);  // a cancelled or failed save keeps the rows and the command waits
}

std::string commandName(int commandId) {
    const Command* c = findCommand(commandId);
    return c ? c->name : "";
}

// These are the ids of the statistics handlers in the command table. A new command that draws over
// the whole screen has to be added here too, or only the work area and the status box are restored
// after it.
bool redrawsWholeScreen(int id) {
    return (id >= 26 && id <= 29) || id == 39 || id == 40 || id == 49 || id == 138 || id == 310 ||
           id == 311 || (id >= 314 && id <= 316);
}

void Win_0_MenuEvent(App& app, int commandId) {
    // 1. A clean start.
    app.ui.flushEvents();
    // These fields outlast a command, so they are reset before the next one starts: a stop request
    // left from an earlier command would otherwise still be set, and the online tip's mode would
    // carry over to the ticket forms.
    app.stats.statMode = 0;
    app.ui.stopRequested = false;
    app.ticketPrinting = false;
    app.lastCommand = commandId;
    app.ui.commandRunning = true;
    // 2. The command.
    if (const Command* c = findCommand(commandId)) c->run(app, commandId);
    // 3./4. Redraw and tidy up, unless the command ended the program.
    if (app.platform().window(kMainWindow)) {
        // An unknown id also arrives here: no handler runs, but the redraw and the menu update
        // still take place.
        if (redrawsWholeScreen(commandId)) {
            redrawMainWindow(app);
        } else {
            restoreWorkArea(app);
            drawStatusBox(app);
        }
        app.ui.flushEvents();
        updateMenuState(app);
        drawHelpHint(app);
    }
    // Reset outside the window test, so both flags are cleared even when the command ended the
    // program. A close request raised during the command ends with it and is not carried into the
    // next one.
    app.ui.commandRunning = false;
    app.ui.closeRequested = false;
}

}  // namespace zw
