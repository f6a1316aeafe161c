#pragma once
// The generation run behind the console's "Berechne": the filter dialogs, the row-count dialog
// `anzhl`, the progress window `probar`, and the writing of the rows into the row store.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "draws/draw_table.h"
#include "generator/generator_state.h"
#include "generator/row_pool.h"
#include "present/ui.h"
#include "rows/row_store.h"
#include "stats/stat_state.h"

namespace zw {

inline constexpr const char* kNoRowsLeft = "Nach der Filterung blieben keine Reihen übrig!";

// What the generator works on. The shell builds one from its App.
struct GeneratorContext {
    Ui& ui;
    const CurrentGame& game;
    DrawTable& draws;
    StatState& stats;
    RowStore& rows;
    std::string& rowFileName;
    GeneratorState& state;
    std::function<void()> redrawMain;  // the main window without the console
    Platform& platform() { return ui.platform; }
    RandomBelow random() {
        return [this](std::uint32_t n) { return ui.platform.randomBelow(n); };
    }
};

// The dialogs behind "_G/U-Filter" and "_T/H-Filter" (form filt, or filt1 in the five-number
// games). OK stores the check boxes; cancel and the close box leave the set as it was.
void EditEvenOddFilter(GeneratorContext& ctx);
void EditLowHighFilter(GeneratorContext& ctx);
// The dialog behind "Beliebte _meiden" (form "beliebt"): on or off, and the limit as a multiple
// of an average row's popularity. OK stores both (a limit refused with a German message keeps
// the dialog open); cancel and the close box change nothing.
void EditPopularityFilter(GeneratorContext& ctx);
// The line of the low/high form that says where low ends: "tief: 1–24, hoch: 25–49".
std::string lowHighRangeText(const CurrentGame& g);

// The row-count dialog: false when cancelled; else `requested` holds a count 0..maxRows.
bool AskRowCount(GeneratorContext& ctx, int maxRows, int& requested);

// Fills the row store with `requested` of the allowed rows: all of them in generation order
// when `requested` is their number, else distinct random rows. progress(r) is called after
// each random row r (0-based) is placed; when it returns false the run stops and keeps the
// rows before r. Returns the row count written.
int fillRows(const CurrentGame& g, const GeneratorState& s, RowStore& rows, int requested,
             const RandomBelow& random, const std::function<bool(int)>& progress);

// The whole run: row count, generation with progress and cancel, the Superzahl of the German
// Lotto games, and the row editor (or the message that no rows are left).
void GenerateRows(GeneratorContext& ctx);

}  // namespace zw
