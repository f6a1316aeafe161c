#pragma once
// The whole state of a running program, made once at start-up and handed to every command.
// Each subsystem owns a plain struct for its part.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "draws/draw_table.h"
#include "draws/game.h"
#include "generator/generator_state.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "present/status_box.h"
#include "present/ui.h"
#include "rows/row_store.h"
#include "shell/code_pages.h"
#include "stats/stat_state.h"
#include "systems/own_system.h"
#include "systems/system_window.h"
#include "tickets/ticket_context.h"
#include "winnings/quotas.h"

namespace zw {

inline constexpr const char* kProgramName = "Ziehwart V13.2";
constexpr int kMainWidth = 1003, kMainHeight = 494;
constexpr int kChartWidth = 1003, kChartHeight = 434;

// The wheel system chosen in the "Systeme" menu.
struct SystemChoice {
    enum class Kind { Full, Vew, Short, Selection, Guarantee, FromText, FromRowFile };
    Kind kind = Kind::Full;
    std::string name = "007";
    int index = 0;  // VEW/short/selection index, or the guarantee CommandId
    bool fromTextFile = false;
};

struct App {
    explicit App(Platform& p) : ui(p) {}

    Ui ui;
    Platform& platform() { return ui.platform; }
    Settings settings;
    std::string dataDir;  // the program's shipped files (help pages, tables)

    // --- the current game
    CurrentGame game;
    std::vector<std::string> drawFileNames;
    DrawTable draws;
    int drawCapacity = 8000;
    std::string rowFileName;
    int ticketVariant = 0;
    std::array<int, 7> classShare{};

    // --- other subsystems' state
    RowStore rows;
    StatState stats;
    QuotaSettings quotas;  // loaded at start-up, the extra block at each game selection
    SystemChoice system;
    SystemMarks systemMarks;          // the marks of the system window, kept for the run
    OwnSystemRequest ownSystem;       // what "Eigenes Garantiesystem" was last asked for
    GeneratorState generator;         // marks, filters and Quicktipp count for the whole run
    std::string selectionSystemFile;  // "Ziehwart.Asw" as read (empty when absent)
    bool ticketPrinting = false;      // the online tip's mode of the ticket forms
    tickets::TicketState tickets;
    std::string rangeEndDate;  // long date of rangeLast, for the chart titles

    // --- built-in tables
    CodePageTables codePages;

    // --- the main window
    int lastCommand = 0;
    StatusBox statusBox;
    bool frameDrawn = false;
    Image savedWorkArea, savedBottomLine;
    bool running = false;                  // the event loop runs
    std::shared_ptr<void> workFolderLock;  // held while the program runs
};

}  // namespace zw
