// The system window ("Systemgenerator"): the number grid in the main window's drawing area,
// the last draw, the TOP lists of the most frequent and the longest-missing numbers, and the
// commands Berechne (expand into the row store), Q, L, H, S (analysis) and Abbruch. The window
// works on its own copy of the system; the row store changes only when Berechne expands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draws/draw_table.h"
#include "draws/game.h"
#include "present/number_grid.h"
#include "present/ui.h"
#include "rows/row_store.h"
#include "stats/stat_state.h"
#include "systems/analysis.h"
#include "systems/expansion.h"
#include "systems/system_table.h"

namespace zw {

// The marks of the system window, kept while the program runs.
struct SystemMarks {
    NumberMarks numbers;  // 1..N; SwissLotto's Glückszahl cells 43..48
    ExtraMarks extras;    // five-number games: 1..12
};

struct AnalysisAppendix {
    systems::ThesisSink onThesis;
    std::function<std::string()> text;  // CR LF lines, asked for once the analysis is done
};

struct SystemContext {
    Ui& ui;
    const CurrentGame& game;
    RowStore& rows;
    std::string& rowFileName;
    const DrawTable& draws;
    StatState& stats;
    SystemMarks& marks;
    const std::string& selectionFile;  // "Ziehwart.Asw" as read; empty when absent
    std::function<void()> showRows;    // the row editor on the row store
    // What the analysis file ends with (the money the system is worth), fed thesis by thesis
    // as the analysis counts; none when not set.
    std::function<AnalysisAppendix(const systems::SystemTable&)> analysisAppendix;
};

enum class GeneratorMode { Normal, Guarantee, Loaded };

// The marking rules on their own, without drawing.
class SystemMarking {
public:
    SystemMarking(const CurrentGame& g, SystemMarks& marks, int required);

    int required() const { return required_; }
    int markedCount() const;  // marked numbers among 1..N
    int extraCount() const;   // marked extra numbers, or Glückszahl cells in SwissLotto
    int lucky() const;        // SwissLotto: the marked Glückszahl 1..6, 0 when none
    std::vector<int> chosenList() const;
    ChosenNumbers chosen() const;
    // Numbers, extras and (SwissLotto) the Glückszahl are complete for Berechne.
    bool complete() const;

    // Opening: too many marks clear all numbers (and Glückszahl cells); extra marks beyond the
    // second, and Glückszahl marks beyond the first, go.
    void open();
    // The value typed or clicked: 1..N toggles a number (marking only below `required`);
    // SwissLotto 43..48 selects or unselects the Glückszahl. Others are ignored.
    void enter(int v);
    void toggleExtra(int v);
    void clearAll();
    // Unmarks 1..N, then marks uniformly random numbers up to `required`.
    void randomMarks(Platform& p);
    void markAll();  // every number 1..N

    // "Bitte noch ..." with the counts still missing.
    std::string message() const;

private:
    const CurrentGame& game_;
    SystemMarks& marks_;
    int required_;
};

// The number grid as the window places it in the drawing area.
NumberGrid systemWindowGrid(GameId game);

// Draws the window, runs its loop until it is left, and expands on a complete Berechne.
// Returns true when the rows were expanded into the store.
bool RunSystemWindow(SystemContext& ctx, const systems::SystemTable& system, GeneratorMode mode);

// Runs the analysis with a progress window that can cancel it, writes "Analyse_n_R.txt" and
// "Ablage.txt" and shows the analysis file. False when cancelled or a file could not be written.
bool RunSystemAnalysis(Ui& ui, const systems::SystemTable& system,
                       const AnalysisAppendix& appendix = {});

}  // namespace zw
