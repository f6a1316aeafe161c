/*
 * Lets the player mark as many numbers as a system needs, then expands the system over them into
 * the row store or analyses it. SystemMarking applies the marking rules to marks that belong to
 * the context and so outlive the window. SystemWindow draws the grid, the lists and the buttons,
 * and turns clicks and keys into the same command letters, which one loop carries out. Leftover
 * marks are trimmed and the TOP lists ranked before the first drawing. RunSystemAnalysis needs no
 * open system window: it shows its own progress, writes two result files and opens one of them.
 */
#include "systems/system_window.h"

#include <algorithm>
#include <thread>

#include "draws/draw_lines.h"
#include "platform/files.h"
#include "platform/font_table.h"
#include "platform/text.h"
#include "present/draw.h"
#include "present/palette.h"
#include "present/progress_window.h"
#include "stats/counting.h"
#include "systems/analysis.h"

namespace zw {

using systems::SystemKind;
using systems::SystemTable;

// --- marking -----------------------------------------------------------------------------------

SystemMarking::SystemMarking(const CurrentGame& g, SystemMarks& marks, int required)
    : game_(g), marks_(marks), required_(required) {}

// Counts up to the game's highest number only. SwissLotto's Glückszahl cells lie in the same set
// above that limit and must not count towards the required numbers.
int SystemMarking::markedCount() const {
    int c = 0;
    for (int v = 1; v <= game_.highestNumber; ++v) c += marks_.numbers.test(std::size_t(v));
    return c;
}

int SystemMarking::extraCount() const {
    int c = 0;
    if (game_.isFiveNumberGame)
        for (int v = 1; v <= kExtraNumbers; ++v) c += marks_.extras.test(std::size_t(v));
    if (game_.isSwiss)
        for (int v = kLuckyFirst; v <= kLuckyLast; ++v) c += marks_.numbers.test(std::size_t(v));
    return c;
}

// Turns the cell into the number played: 43 gives 1 and 48 gives 6.
int SystemMarking::lucky() const {
    if (!game_.isSwiss) return 0;
    for (int v = kLuckyFirst; v <= kLuckyLast; ++v)
        if (marks_.numbers.test(std::size_t(v))) return v - 42;
    return 0;
}

// Ascending, as the system's positions need: position p means the p-th smallest chosen number.
std::vector<int> SystemMarking::chosenList() const {
    std::vector<int> list;
    for (int v = 1; v <= game_.highestNumber; ++v)
        if (marks_.numbers.test(std::size_t(v))) list.push_back(v);
    return list;
}

// The extras are visited upwards, so the first one found becomes extraLow and the next extraHigh.
// A third would overwrite extraHigh; open() and toggleExtra() keep the marks at two.
ChosenNumbers SystemMarking::chosen() const {
    ChosenNumbers c;
    c.chosen = chosenList();
    if (game_.isFiveNumberGame)
        for (int v = 1; v <= kExtraNumbers; ++v)
            if (marks_.extras.test(std::size_t(v))) (c.extraLow ? c.extraHigh : c.extraLow) = v;
    c.lucky = lucky();
    return c;
}

// Asks for exact counts, so too many marks are as incomplete as too few.
bool SystemMarking::complete() const {
    if (markedCount() != required_) return false;
    if (game_.isFiveNumberGame) return extraCount() == 2;
    if (game_.isSwiss) return extraCount() == 1;
    return true;
}

void SystemMarking::open() {
    // The marks may come from a system that needed more numbers. Twelve marks are all cleared for
    // a system of nine, since nothing tells which nine to keep; five marks stay and can be added
    // to.
    if (markedCount() > required_) {
        for (int v = 1; v <= game_.highestNumber; ++v) marks_.numbers.reset(std::size_t(v));
        if (game_.isSwiss)
            for (int v = kLuckyFirst; v <= kLuckyLast; ++v) marks_.numbers.reset(std::size_t(v));
    }
    if (game_.isFiveNumberGame) {
        // The count rises on marked cells only, so the two lowest extras survive.
        int kept = 0;
        for (int v = 1; v <= kExtraNumbers; ++v)
            if (marks_.extras.test(std::size_t(v)) && ++kept > 2)
                marks_.extras.reset(std::size_t(v));
    }
    if (game_.isSwiss) {
        // Marks left on 43..48 by another game: only one of them can be the Glückszahl.
        int kept = 0;
        for (int v = kLuckyFirst; v <= kLuckyLast; ++v)
            if (marks_.numbers.test(std::size_t(v)) && ++kept > 1)
                marks_.numbers.reset(std::size_t(v));
    }
}

void SystemMarking::enter(int v) {
    if (v >= 1 && v <= game_.highestNumber) {
        // Unmarking works even when the count is full, while a new mark is then ignored. To swap a
        // number, the old one has to go first.
        if (marks_.numbers.test(std::size_t(v)))
            marks_.numbers.reset(std::size_t(v));
        else if (markedCount() < required_)
            marks_.numbers.set(std::size_t(v));
    } else if (game_.isSwiss && v >= kLuckyFirst && v <= kLuckyLast) {
        // The state is read before the cells are cleared; otherwise the marked cell could not be
        // switched off. With 43 marked, entering 45 moves the mark, and entering 45 again leaves
        // none.
        const bool was = marks_.numbers.test(std::size_t(v));
        for (int g = kLuckyFirst; g <= kLuckyLast; ++g) marks_.numbers.reset(std::size_t(g));
        if (!was) marks_.numbers.set(std::size_t(v));
    }
}

void SystemMarking::toggleExtra(int v) {
    // A third extra is ignored until one of the two is taken away.
    if (!game_.isFiveNumberGame || v < 1 || v > kExtraNumbers) return;
    if (marks_.extras.test(std::size_t(v)))
        marks_.extras.reset(std::size_t(v));
    else if (extraCount() < 2)
        marks_.extras.set(std::size_t(v));
}

// Unlike randomMarks(), this also removes the extras and the Glückszahl.
void SystemMarking::clearAll() {
    for (int v = 1; v <= game_.highestNumber; ++v) marks_.numbers.reset(std::size_t(v));
    if (game_.isSwiss)
        for (int v = kLuckyFirst; v <= kLuckyLast; ++v) marks_.numbers.reset(std::size_t(v));
    marks_.extras.reset();
}

// Extras and the Glückszahl stay as they are, so the window may still ask for them afterwards.
void SystemMarking::randomMarks(Platform& p) {
    const int n = game_.highestNumber;
    for (int v = 1; v <= n; ++v) marks_.numbers.reset(std::size_t(v));
    // Drawing more different numbers than the game has would never end, so this case marks them
    // all at once.
    if (required_ >= n) {
        markAll();
        return;
    }
    // A number drawn twice is skipped without being counted, so the loop ends with exactly the
    // required count of different numbers.
    for (int marked = 0; marked < required_;) {
        const int v = 1 + int(p.randomBelow(std::uint32_t(n)));
        if (marks_.numbers.test(std::size_t(v))) continue;
        marks_.numbers.set(std::size_t(v));
        ++marked;
    }
}

void SystemMarking::markAll() {
    for (int v = 1; v <= game_.highestNumber; ++v) marks_.numbers.set(std::size_t(v));
}

std::string SystemMarking::message() const {
    // With nine required, seven marked and no Glückszahl yet, main is 2 and extra is 1, and the
    // text asks for 2+1 Zahlen. The singular is used when both together make one, as in 0+1.
    const int main = required_ - markedCount();
    const int extra = game_.isFiveNumberGame ? 2 - extraCount()
                      : game_.isSwiss        ? 1 - extraCount()
                                             : 0;
    // Nothing missing: nothing to ask for. One missing: one number.
    if (main <= 0 && extra <= 0) return {};
    std::string s = "Bitte noch" + fieldW(main, 3);
    if (game_.isFiveNumberGame || game_.isSwiss) s += "+" + std::to_string(extra);
    return s + (main + extra == 1 ? " Zahl auswählen!" : " Zahlen auswählen!");
}

// --- the window --------------------------------------------------------------------------------

namespace {

// run() saves and restores exactly this rectangle, so whatever the window draws has to stay inside
// it.
constexpr int kAreaWidth = 1003, kAreaHeight = 434;
constexpr int kGridTop = 78;
constexpr int kButtonTop = 392;
constexpr int kListTop = 78;
constexpr int kListStep = 14;

struct DrawnButton {
    std::string label;
    char letter;
    int x = 0, y = 0;
    // The right and lower edges are excluded. The width comes from the same function as the button
    // layout, so the click area follows the label.
    bool contains(int px, int py) const {
        return px >= x && px < x + buttonWidth(label) && py >= y && py < y + kButtonHeight;
    }
};

int centred(Canvas& c, int fontCode, const std::string& text) {
    return (kAreaWidth - c.textWidth(fontCode, text)) / 2;
}

}  // namespace

NumberGrid systemWindowGrid(GameId game) {
    // The probe's place does not matter: it is only asked for its columns and its extra block,
    // from which the width to be centred is worked out.
    const NumberGrid probe(game, 0, 0);
    const int extraWidth = probe.hasExtraBlock() ? 3 * kGridPitch : 0;
    const int gridWidth = probe.columns() * kGridPitch + extraWidth;
    return NumberGrid(game, (kAreaWidth - gridWidth) / 2, kGridTop);
}

namespace {

class SystemWindow {
public:
    SystemWindow(SystemContext& ctx, const SystemTable& s, GeneratorMode mode)
        : ctx_(ctx),
          system_(s),
          mode_(mode),
          marking_(ctx.game, ctx.marks, s.numberCount),
          grid_(systemWindowGrid(ctx.game.id)) {
        // The last draw, the message and the key hint are placed below this edge, so they move
        // down with a taller grid.
        gridBottom_ = grid_.box().y2;
        buttons_ = {{" _Berechne ", 'B'}, {"  _Hilfe  ", 'H'}, {" _Abbruch ", 'A'}};
        // The analysis button has no room beside the taller six-column grids; S still works.
        if (mode_ != GeneratorMode::Normal && (ctx.game.isFiveNumberGame || grid_.columns() == 7))
            buttons_.push_back({" _System-Analyse ", 'S'});
        // Each button brings a gap of 20 and the last gap is taken off again. Three buttons of
        // width 100 make 360, so the row is 340 wide and starts at x = 331.
        int total = 0;
        for (const auto& b : buttons_) total += buttonWidth(b.label) + 20;
        int x = (kAreaWidth - (total - 20)) / 2;
        for (auto& b : buttons_) {
            b.x = x;
            b.y = kButtonTop;
            x += buttonWidth(b.label) + 20;
        }
    }

    // True when the rows were expanded.
    bool run() {
        Canvas& c = ctx_.ui.mainCanvas();
        // Has to be taken before anything is drawn, as it is what the user gets back at the end.
        const Image saved = c.copyArea(0, 0, kAreaWidth, kAreaHeight);
        // Trims the marks before the first drawing, so the grid and the message already show a
        // valid state.
        marking_.open();
        // A loaded system that uses every number of the game leaves no choice, so all are marked.
        // Extras or a Glückszahl may still be missing.
        if (mode_ == GeneratorMode::Loaded && system_.numberCount == ctx_.game.highestNumber)
            marking_.markAll();
        rankLists();
        drawAll(c);
        const bool expanded = loop(c);
        // The old picture is put back and the events are flushed before the row editor is called,
        // so that it does not start on top of this window.
        c.pasteImage(saved, 0, 0);
        ctx_.ui.flushEvents();
        if (expanded && ctx_.showRows) ctx_.showRows();
        return expanded;
    }

private:
    // Works in the shared StatState and overwrites the counts, gaps and ranking found there. Both
    // counts must be complete before top() ranks them.
    void rankLists() {
        const int n = ctx_.game.highestNumber;
        const int shown = ctx_.game.isFiveNumberGame ? 18 : 12;
        StatInput in{ctx_.draws, ctx_.game};
        StatState& st = ctx_.stats;
        st.statMode = 0;
        CountFrequencies(in, st);
        ScanGaps(in, st);
        auto top = [&](std::array<int, kStatSlots>& values) {
            std::vector<int> list;
            // Each call refills the one shared rankIndex, so the list is copied out before the
            // next ranking. Reading starts at n, the top end of the ranking, and goes down.
            RankNumbers(in, st, values);
            for (int p = n; p >= 1 && int(list.size()) < shown; --p)
                list.push_back(st.rankIndex[p]);
            return list;
        };
        // Only 1..N are ranked; SwissLotto's Glückszahl slots above 42 stay out.
        frequent_ = top(st.mainFreq);
        missing_ = top(st.mainGap);
    }

    std::string title() const { return systems::systemWindowTitle(system_); }

    void drawAll(Canvas& c) {
        // Comes first, because the box would cover anything drawn before it.
        DrawBevelBox(c, false, 2, 0, 0, kAreaWidth - 1, kAreaHeight - 1, colour::Grey);
        const std::string t = title();
        DrawShadowText(c, font::Large, colour::Blue, centred(c, font::Large, t), 36, t);
        const std::string counts = std::to_string(system_.numberCount) + " Zahlen in " +
                                   countOf(system_.systemRowCount(), "Reihe", "Reihen");
        c.drawText(centred(c, font::Terminal, counts), 46, font::Terminal, pal(colour::Dark),
                   counts);
        drawLists(c);
        drawLastDraw(c);
        drawMarks(c);
        // Depends on the mode alone, so S is also named where the constructor left out its button.
        const std::string hint = std::string("Tasten: Q = Zufallsauswahl, L = Löschen") +
                                 (mode_ != GeneratorMode::Normal ? ", S = System-Analyse" : "");
        c.drawText(centred(c, font::Terminal, hint), gridBottom_ + 56, font::Terminal,
                   pal(colour::Dark), hint);
        for (const auto& b : buttons_)
            DrawButton(c, ButtonState::Normal, b.x, b.y, b.label, ctx_.ui.largeFont);
    }

    void drawLists(Canvas& c) {
        const std::string heading = ctx_.game.isFiveNumberGame ? "TOP 18" : "TOP 12";
        // An entry such as "12: 34" is six characters of 8 pixels, which puts the right list at x
        // = 915 with the same margin of 40 as the left one.
        const int leftX = 40, rightX = kAreaWidth - 40 - 6 * 8;
        auto list = [&](int x, const char* word, const std::vector<int>& numbers) {
            c.drawText(x, kListTop, font::Terminal, pal(colour::Black), heading);
            c.drawText(x, kListTop + kListStep, font::Terminal, pal(colour::Black), word);
            // The entries begin two steps below the heading: the first at y = 110 and the
            // eighteenth at y = 348, still above the buttons at 392.
            for (std::size_t k = 0; k < numbers.size(); ++k)
                c.drawText(x, kListTop + int(k + 2) * kListStep + 4, font::Terminal,
                           pal(colour::Black),
                           fieldW(int(k) + 1, 2) + ": " + fieldW(numbers[k], 2));
        };
        list(leftX, "HAUF", frequent_);
        list(rightX, "RUCK", missing_);
    }

    void drawLastDraw(Canvas& c) {
        const DrawTable& t = ctx_.draws;
        if (t.rangeLast < 1) return;
        // Unknown draws have no numbers to show: the last known one stands for them.
        const int d = t.lastKnownDraw(t.rangeLast);
        const CurrentGame& g = ctx_.game;
        std::string s = "Letzte Ziehung:";
        // 0 means that no known draw was found, so there are no values to read.
        if (d == 0) {
            s += " unbekannt";
            c.drawText(centred(c, font::Terminal, s), gridBottom_ + 12, font::Terminal,
                       pal(colour::Black), s);
            return;
        }
        // Values 0 to mainCount() - 1 are the main numbers. Five-number games have their two
        // extras at 5 and 6; the other games have one extra number at 6.
        for (int i = 0; i < g.mainCount(); ++i) s += " " + fieldW(t.drawValue(d, i), 2);
        if (g.isEuroMillionen) {
            for (int i = 5; i <= 6; ++i) s += " *" + fieldW(t.drawValue(d, i), 2);
        } else if (g.isEuroJackpot) {
            for (int i = 5; i <= 6; ++i) s += " E" + fieldW(t.drawValue(d, i), 2);
        } else {
            // The output below tests the stored value again and not z. A stored 10 turns z into 0
            // and is shown as 0, while a stored 0 means unknown and is shown blank; testing z
            // would mix up the two.
            int z = t.drawValue(d, 6);
            if (g.isGermanLotto && d >= g.superzahlFromDraw && z == 10) z = 0;  // Superzahl 0
            // A stored 0 is an extra number nobody knows.
            s += t.drawValue(d, 6) == 0 ? " (  )" : " (" + fieldW(z, 2) + ")";
        }
        c.drawText(centred(c, font::Terminal, s), gridBottom_ + 12, font::Terminal,
                   pal(colour::Black), s);
    }

    void drawMarks(Canvas& c) {
        if (grid_.hasExtraBlock()) {
            const std::string h = grid_.extraHeading();
            const GridBox e = grid_.extraBlockBox();
            // Centres the heading over two grid columns, counting 8 pixels for a character.
            c.drawText(e.x1 + (2 * kGridPitch - 8 * int(h.size())) / 2, e.y1 - 14, font::Terminal,
                       pal(colour::Black), h);
        }
        grid_.draw(c, ctx_.marks.numbers, ctx_.marks.extras);
        const std::string m = marking_.message();
        const int y = gridBottom_ + 32;
        // The line is wiped at full width because this method runs again after changes without
        // drawAll(); a shorter or empty message would leave parts of the old one.
        c.fillRect(100, y, kAreaWidth - 101, y + 11, pal(colour::Grey));
        c.drawText(centred(c, font::Terminal, m), y, font::Terminal, pal(9), m);
    }

    // A letter without a button draws nothing, so S can be handled the same way where its button
    // is missing.
    void press(Canvas& c, char letter, bool pressed) {
        for (const auto& b : buttons_)
            if (b.letter == letter)
                DrawButton(c, pressed ? ButtonState::Pressed : ButtonState::Normal, b.x, b.y,
                           b.label, ctx_.ui.largeFont);
    }

    void flash(Canvas& c, char letter) {
        // The pause makes a key press visible as a button press; no events are handled meanwhile.
        press(c, letter, true);
        ctx_.ui.platform.sleep(200);
        press(c, letter, false);
    }

    // The typed digits as a value, then emptied.
    void enterTyped(Canvas& c) {
        // An empty text would make stoi throw, hence the test. The loop keeps at most three
        // digits, so the value always fits, and enter() ignores numbers outside the game.
        if (!typed_.empty()) marking_.enter(std::stoi(typed_));
        typed_.clear();
        drawMarks(c);
    }

    bool loop(Canvas& c) {
        Ui& ui = ctx_.ui;
        while (true) {
            const Event e = ui.nextEvent();
            // Checked before the event is looked at, so a closing program leaves without acting on
            // it.
            if (ui.closeRequested) return false;
            // Buttons and typed characters both end up here, so each command has a single
            // implementation below. It stays 0 for events that are already dealt with.
            char32_t command = 0;
            switch (e.type) {
                case EventType::Close:
                    if (e.window == kMainWindow) return false;
                    break;
                case EventType::MouseDown:
                    if (e.window != kMainWindow) break;
                    if (e.button == 2) return false;
                    if (e.button != 1) break;
                    for (const auto& b : buttons_)
                        if (b.contains(e.x, e.y)) command = char32_t(b.letter);
                    // The grid is tried only when no button was hit.
                    if (!command) {
                        if (const auto cell = grid_.hitTest(e.x, e.y)) {
                            // A click acts on its cell alone; digits typed before are dropped.
                            typed_.clear();
                            if (cell->kind == GridCell::Kind::Extra)
                                marking_.toggleExtra(cell->value);
                            else
                                marking_.enter(cell->value);
                            drawMarks(c);
                        }
                    }
                    break;
                case EventType::KeyDown:
                    if (e.key == vk::Escape) return false;
                    // Return may also arrive as the character '\r'. The second call then finds no
                    // digits and only redraws, so the number is not toggled back.
                    if (e.key == vk::Return) enterTyped(c);
                    break;
                case EventType::Char:
                    command = e.ch;
                    break;
                default:
                    break;
            }
            if (!command) continue;
            if (command == 27) return false;
            if (command == '\r') {
                enterTyped(c);
                continue;
            }
            if (command >= '0' && command <= '9') {
                // A fourth digit empties the entry and is itself dropped: after 1, 2, 3, 4 nothing
                // is left and typing starts anew.
                if (typed_.size() >= 3)
                    typed_.clear();
                else
                    typed_ += char(command);
                continue;
            }
            // Makes small letters equal to the capitals used by the buttons and cases.
            if (command >= 'a' && command <= 'z') command -= 32;
            switch (command) {
                case 'A':
                    flash(c, 'A');
                    return false;
                case 'B':
                    press(c, 'B', true);
                    // An incomplete choice only makes the button spring back; the message line
                    // already says what is missing.
                    if (!marking_.complete()) {
                        ui.platform.sleep(200);
                        press(c, 'B', false);
                        break;
                    }
                    // Unsaved rows are not replaced unasked; cancelled, the window stays.
                    if (!ui.mayReplaceRows()) {
                        press(c, 'B', false);
                        break;
                    }
                    // The one place where the window changes the row store. It comes after both
                    // checks, so leaving in any other way keeps the old rows. The button is not
                    // released, as run() restores the whole area next.
                    Expand(system_, ctx_.game, marking_.chosen(), ctx_.rows);
                    return true;
                case 'H':
                    press(c, 'H', true);
                    ui.help(mode_ == GeneratorMode::Guarantee ? "Garantiesysteme"
                                                              : "Systemgenerator");
                    press(c, 'H', false);
                    break;
                case 'S':
                    // The key arrives in every mode, so the mode has to be tested here and not
                    // just when the button is created.
                    if (mode_ == GeneratorMode::Normal) break;
                    press(c, 'S', true);
                    // The appendix is made afresh for each analysis. Without a factory an empty
                    // one is passed, whose missing text is simply not added.
                    RunSystemAnalysis(ui, system_,
                                      ctx_.analysisAppendix ? ctx_.analysisAppendix(system_)
                                                            : AnalysisAppendix{});
                    // Stopping the analysis must not count as a stop for later work. When the
                    // program is closing the flag stays, and the loop leaves after the next event.
                    if (!ui.closeRequested) ui.stopRequested = false;
                    press(c, 'S', false);
                    break;
                case 'Q':
                    marking_.randomMarks(ui.platform);
                    drawMarks(c);
                    break;
                case 'L':
                    marking_.clearAll();
                    drawMarks(c);
                    break;
                default:
                    break;
            }
        }
    }

    SystemContext& ctx_;
    // A reference and not a copy: the caller's table has to live, unchanged, until run() returns.
    const SystemTable& system_;
    GeneratorMode mode_;
    SystemMarking marking_;
    NumberGrid grid_;
    int gridBottom_ = 0;
    std::vector<DrawnButton> buttons_;
    std::vector<int> frequent_, missing_;
    std::string typed_;
};

}  // namespace

bool RunSystemWindow(SystemContext& ctx, const SystemTable& system, GeneratorMode mode) {
    // The window object lasts for this call only; what the player marked stays in ctx.marks for
    // the next one.
    SystemWindow w(ctx, system, mode);
    return w.run();
}

// --- the analysis with its progress window ----------------------------------------------------

bool RunSystemAnalysis(Ui& ui, const SystemTable& system, const AnalysisAppendix& appendix) {
    Platform& p = ui.platform;
    ProgressWindow progress(ui, "probar", "System-Analyse",
                            "Die Fälle des Systems werden ausgewertet ...");
    // Every core: the workers share their patterns, so more of them need no more memory.
    const int threads = std::max(2, int(std::thread::hardware_concurrency()));
    // std::ref lets the analysis report to this very progress window instead of a copy. The thread
    // count is at least two, also when the library reports 0 for an unknown number of cores.
    auto texts = systems::analyseSystem(system, std::ref(progress), threads,
                                        systems::kMaxListedPatterns, appendix.onThesis);
    // Closed before the result is tested, so the progress window is gone on a cancel too and does
    // not stand beside a message box or the shown file.
    progress.close();
    if (!texts) return false;  // cancelled: no file is touched
    // Must follow the analysis: the appendix collects its figures through onThesis while the
    // analysis runs, and its text is complete only now.
    if (appendix.text) texts->analysis += appendix.text();
    const std::string name = systems::analysisFileName(system);
    // The pair belongs together: both are complete before either replaces its old file.
    if (const Status written =
            writeFilesAtomic({{name, texts->analysis}, {"Ablage.txt", texts->summary}});
        !written) {
        // The reason for the failure is added to the message. The analysis is not shown then, as
        // the file on disk would not hold this result.
        p.messageBox("Die Ergebnisse der System-Analyse konnten nicht gespeichert werden.\n" +
                     written.why());
        return false;
    }
    p.showTextFile(name);
    return true;
}

}  // namespace zw
