/*
 * Paints the row generator's console into the main canvas and runs its event loop until the user
 * leaves. Free helpers build the button table and the text lines; the class in the unnamed
 * namespace turns clicks and keys into changes of the caller's GeneratorState. During the loop a
 * change of marks or filters is followed by recount(), which renews the stored number of possible
 * rows and repaints grids and count fields. run() has to rank the lists and count the rows before
 * the first full paint, because painting only reads those results.
 */
#include "generator/console.h"

#include <algorithm>
#include <memory>

#include "draws/draw_lines.h"
#include "generator/marks.h"
#include "platform/font_table.h"
#include "platform/text.h"
#include "present/draw.h"
#include "present/palette.h"
#include "stats/counting.h"

namespace zw {

namespace {

// Layout in pixels of the main canvas. Painting and hit testing both start from these values, so
// moving a grid here moves its clickable cells too.
constexpr int kAreaW = 1003, kAreaH = 434;
constexpr int kGridTop = 74;
constexpr int kBankGridX = 150, kTipGridX = 620;
constexpr int kLeftListX = 40, kRightListX = 900;
constexpr int kMiddleX = 372;
constexpr int kLastDrawY = 90, kChosenY = 150, kPossibleY = 170;
constexpr int kHintY = 306;
constexpr int kLine = 13;
constexpr int kPressMs = 200;

// Fixed-font text is 8 pixels a character.
int textPixels(const std::string& s) {
    // Characters are counted, not bytes: "Gewählte" is 9 bytes in UTF-8 but 8 characters, so 64
    // pixels.
    return 8 * int(utf8Length(s));
}

std::string twoDigits(int v) {
    return fieldW(v, 2);
}

ExtraMarks extraMarks(const ExtraSet& s) {
    ExtraMarks m;
    // Extra cells are numbered from 1, so index 0 is left out of the copy.
    for (int x = 1; x <= kExtraCells; ++x) m[std::size_t(x)] = s[std::size_t(x)];
    return m;
}

int listEntries(const CurrentGame& g) {
    return g.isFiveNumberGame ? 16 : 14;
}

}  // namespace

NumberGrid consoleBankGrid(GameId game) {
    return NumberGrid(game, kBankGridX, kGridTop);
}

NumberGrid consoleTipGrid(GameId game) {
    return NumberGrid(game, kTipGridX, kGridTop);
}

const std::vector<ConsoleButton>& consoleButtons() {
    // Built on the first call and kept for the rest of the program, so references and pointers to
    // its entries stay valid for callers.
    static const std::vector<ConsoleButton> buttons = [] {
        struct Row {
            std::vector<std::pair<const char*, char32_t>> labels;
            int y;
        };
        const Row rows[] = {
            {{{" _Berechne ", U'B'},
              {" _Inverter ", U'I'},
              {" _Quicktipp ", U'Q'},
              {"  _Hilfe  ", U'H'},
              {" _Abbruch ", U'A'}},
             336},
            {{{"_G/U-Filter", U'G'}, {"_T/H-Filter", U'T'}, {"Beliebte_meiden", U'M'}}, 368},
            {{{" _Löschen ", U'L'}}, 400}};
        constexpr int kGap = 12;
        std::vector<ConsoleButton> out;
        for (const Row& row : rows) {
            // Starting at minus one gap makes n buttons count n - 1 gaps. Three buttons of 100
            // pixels give -12 + 3 * 112 = 324, and the row then starts at (1003 - 324) / 2 = 339.
            int width = -kGap;
            for (const auto& [label, key] : row.labels) width += buttonWidth(label) + kGap;
            int x = (kAreaW - width) / 2;
            for (const auto& [label, key] : row.labels) {
                out.push_back({label, key, x, row.y});
                x += buttonWidth(label) + kGap;
            }
        }
        return out;
    }();
    return buttons;
}

// The right and lower edges are exclusive, and a point in the gap between two buttons yields null.
const ConsoleButton* consoleButtonAt(int x, int y) {
    for (const ConsoleButton& b : consoleButtons())
        if (x >= b.x && x < b.x + buttonWidth(b.label) && y >= b.y && y < b.y + kButtonHeight)
            return &b;
    return nullptr;
}

std::string chosenNumbersText(const CurrentGame& g, const GeneratorState& s) {
    std::string t = "Gewählte Zahlen:" + twoDigits(bankMainCount(g, s) + tipMainCount(g, s));
    if (g.isSwiss) t += "/" + std::to_string(markedLuckyCells(s));
    if (g.isFiveNumberGame) t += "/" + std::to_string(markedExtras(s));
    return t;
}

std::string possibleRowsText(std::int64_t possible) {
    std::string digits = std::to_string(possible);
    // Pads on the left to eight characters: 1234 gets four blanks, 13983816 none, and a nine-digit
    // count is kept whole. The size test also keeps the unsigned subtraction from wrapping.
    if (digits.size() < 8) digits.insert(0, 8 - digits.size(), ' ');
    return "Mögliche Reihen:" + digits;
}

std::string lastDrawText(const CurrentGame& g, const DrawTable& draws) {
    if (g.isFiveNumberGame || draws.rangeLast < 1 || draws.rangeLast > draws.drawCount) return "";
    // Unknown draws have no numbers to show: the last known one stands for them.
    const int n = draws.lastKnownDraw(draws.rangeLast);
    // Draw numbers start at 1, so 0 means that no draw up to rangeLast has known numbers.
    if (n == 0) return "unbekannt";
    std::string t;
    for (int i = 0; i < 6; ++i) t += twoDigits(draws.drawValue(n, i)) + " ";
    // A draw's values 0 to 5 are its main numbers; index 6 holds the extra number.
    int extra = draws.drawValue(n, 6);
    // A stored 0 is an extra number nobody knows (the Superzahl 0 is stored as 10).
    if (extra == 0) return t + "(  )";
    // Only German Lotto draws from superzahlFromDraw on turn a stored 10 back into 0. In earlier
    // draws, and in other games, 10 is shown as it is.
    if (g.isGermanLotto && n >= g.superzahlFromDraw && extra == 10) extra = 0;
    return t + "(" + twoDigits(extra) + ")";
}

std::vector<std::string> rankedListLines(const CurrentGame& g, const StatState& st,
                                         const char* heading) {
    const int entries = listEntries(g);
    // The leading "1" is fixed text, so the title is right only for 10 to 19 entries: 14 gives "1"
    // + "4", 16 gives "1" + "6".
    std::vector<std::string> lines = {"TOP 1" + std::to_string(entries - 10), heading};
    const int n = g.highestNumber;
    for (int k = 1; k <= entries && k <= n; ++k)
        lines.push_back(twoDigits(k) + ": " + twoDigits(st.rankIndex[std::size_t(n + 1 - k)]));
    return lines;
}

namespace {

// One run of the console. It keeps references into the context, which must outlive it, and edits
// the caller's state in place, so leaving undoes nothing.
class GeneratorConsole {
public:
    explicit GeneratorConsole(GeneratorContext& ctx)
        : ctx_(ctx),
          g_(ctx.game),
          s_(ctx.state),
          bank_(consoleBankGrid(g_.id)),
          tip_(consoleTipGrid(g_.id)) {
        // Has to be set before the first count in run(), which receives this state.
        s_.history = &ctx.draws;  // earlier winning rows count as popular
    }

    void run();

private:
    Canvas& canvas() { return ctx_.ui.mainCanvas(); }
    void rankLists();
    void drawAll();
    void drawGrids();
    void drawCounts();
    void drawButton(const ConsoleButton& b, bool pressed);
    void pressFor(char32_t key, int ms);
    const ConsoleButton& button(char32_t key) const;
    void recount();

    void openQuickForm();
    void closeQuickForm();
    void quickEvent(const Event& e);

    // Returns false when the console is to be left.
    bool command(char32_t key);
    void enter();
    void clickCell(const GridCell& cell, MarkGrid grid);

    GeneratorContext& ctx_;
    const CurrentGame& g_;
    GeneratorState& s_;
    NumberGrid bank_, tip_;
    // Filled once by rankLists() and equally long, which lets drawAll() use one index for both.
    std::vector<std::string> frequent_, overdue_;
    // Null while the settings window is closed; the user can close it alone and go on using the
    // console.
    std::unique_ptr<Form> quick_;
    // At most three digits, waiting for Return.
    std::string typed_;
    // The grid in which enter() marks a typed number.
    MarkGrid lastGrid_ = MarkGrid::Bank;
};

// Both lists are read from the same st.rankIndex, so each must be turned into text right after its
// own RankNumbers call, before the next ranking replaces the order.
void GeneratorConsole::rankLists() {
    StatInput in{ctx_.draws, g_};
    StatState& st = ctx_.stats;
    CountFrequencies(in, st);
    RankNumbers(in, st, st.mainFreq);
    frequent_ = rankedListLines(g_, st, "HAUF");
    ScanGaps(in, st);
    RankNumbers(in, st, st.mainGap);
    overdue_ = rankedListLines(g_, st, "RUCK");
}

// Paints everything once at the start of a run; afterwards only grids, counts and single buttons
// are repainted. The lists and possibleRows must be ready by then.
void GeneratorConsole::drawAll() {
    Canvas& c = canvas();
    DrawBevelBox(c, false, 2, 0, 0, kAreaW - 1, kAreaH - 1);
    const std::string title = "Reihengenerator";
    // The large font is reckoned at 10 pixels a character. The title is plain ASCII, so its byte
    // count serves: 15 letters start at (1003 - 150) / 2 = 426.
    DrawShadowText(c, font::Large, colour::Bar, (kAreaW - 10 * int(title.size())) / 2, 36, title);
    const Rgb ink = pal(colour::Black);
    auto heading = [&](const NumberGrid& grid, const std::string& text) {
        const GridBox b = grid.box();
        // x1 and x2 both belong to the box, hence the + 1 when centring.
        c.drawText((b.x1 + b.x2 + 1 - textPixels(text)) / 2, kGridTop - 18, font::Terminal, ink,
                   text);
        if (grid.hasExtraBlock()) {
            const GridBox e = grid.extraBlockBox();
            const std::string h = grid.extraHeading();
            c.drawText((e.x1 + e.x2 + 1 - textPixels(h)) / 2, kGridTop - 18, font::Terminal, ink,
                       h);
        }
    };
    heading(bank_, "BANKZAHLEN");
    heading(tip_, "TIPPZAHLEN");
    for (std::size_t i = 0; i < frequent_.size(); ++i) {
        const int y = 56 + int(i) * kLine + (i >= 2 ? 6 : 0);
        c.drawText(kLeftListX, y, font::Terminal, ink, frequent_[i]);
        c.drawText(kRightListX, y, font::Terminal, ink, overdue_[i]);
    }
    const std::string last = lastDrawText(g_, ctx_.draws);
    // The caption is left out together with the text, as in five-number games.
    if (!last.empty()) {
        c.drawText(kMiddleX, kLastDrawY, font::Terminal, ink, "Letzte Ziehung:");
        c.drawText(kMiddleX, kLastDrawY + 16, font::Terminal, pal(colour::Bar), last);
    }
    if (!g_.isFiveNumberGame) {
        const std::string hint = "Bitte insgesamt mehr als 7 Zahlen auswählen!";
        c.drawText((kAreaW - textPixels(hint)) / 2, kHintY, font::Terminal, pal(1), hint);
    }
    for (const ConsoleButton& b : consoleButtons()) drawButton(b, false);
    drawGrids();
    drawCounts();
}

void GeneratorConsole::drawGrids() {
    Canvas& c = canvas();
    bank_.draw(c, s_.bankNumbers, extraMarks(s_.bankExtras));
    tip_.draw(c, s_.tipNumbers, extraMarks(s_.tipExtras));
}

// The field is cleared first, because a shorter text would otherwise leave the end of the old one
// standing. Its 27 characters hold the 16 of "Mögliche Reihen:" and up to 11 digits.
void GeneratorConsole::drawCounts() {
    Canvas& c = canvas();
    const Rgb ink = pal(colour::Black);
    // Wide enough for the longest count (nine digits in EuroMillionen).
    c.fillRect(kMiddleX, kChosenY, kMiddleX + 8 * 27, kPossibleY + 13, pal(colour::Grey));
    c.drawText(kMiddleX, kChosenY, font::Terminal, ink, chosenNumbersText(g_, s_));
    c.drawText(kMiddleX, kPossibleY, font::Terminal, ink, possibleRowsText(s_.possibleRows));
}

void GeneratorConsole::drawButton(const ConsoleButton& b, bool pressed) {
    DrawButton(canvas(), pressed ? ButtonState::Pressed : ButtonState::Normal, b.x, b.y, b.label,
               ctx_.ui.largeFont);
}

// Expects a key from the table; any other would give the first button. That is why the V command
// asks for the Q button.
const ConsoleButton& GeneratorConsole::button(char32_t key) const {
    for (const ConsoleButton& b : consoleButtons())
        if (b.key == key) return b;
    return consoleButtons().front();
}

// Blocks for the given time, so no event is handled while the button looks pressed.
void GeneratorConsole::pressFor(char32_t key, int ms) {
    drawButton(button(key), true);
    ctx_.platform().sleep(ms);
    drawButton(button(key), false);
}

// Call this after each change of marks or filters: possibleRows is a stored result, and both the
// display and the B command rely on it.
void GeneratorConsole::recount() {
    s_.possibleRows = CountPossibleRows(g_, s_);
    drawGrids();
    drawCounts();
}

void GeneratorConsole::openQuickForm() {
    // quick_init: the count within the game's numbers, shown in both controls.
    s_.quickCount = clampQuickCount(g_, s_.quickCount);
    Window& main = ctx_.ui.mainWindow();
    quick_ =
        ctx_.platform().createForm("quick", "QuickTipp", main.x() + 730, main.y() + 470, 250, 110);
    quick_->add(
        {ControlKind::Frame, "fr17", "Einstellung des QuickTipps:", 8, 6, 234, 96, "", true});
    quick_->add(
        {ControlKind::Label, "lbl88", "Anzahl der Tippzahlen:", 18, 30, 150, 22, "fr17", true});
    quick_->add({ControlKind::Edit, "ed226", "", 170, 28, 56, 24, "fr17", true, true});
    quick_->add({ControlKind::ScrollBar, "scl6", "", 18, 62, 208, 20, "fr17", true});
    quick_->setRange("scl6", 0, g_.highestNumber, 1, 5);
    quick_->setValue("scl6", s_.quickCount);
    quick_->setText("ed226", std::to_string(s_.quickCount));
    quick_->show();
    main.activate();  // typed keys belong to the console, not to the count field
}

// May be called with no window open: the B command closes it, and run() does so again at its end.
void GeneratorConsole::closeQuickForm() {
    if (quick_) quick_->close();
    quick_.reset();
}

// Keeps scroll bar, count field and quickCount in step, whichever control was changed. Late events
// that arrive after the window is gone are dropped.
void GeneratorConsole::quickEvent(const Event& e) {
    if (!quick_) return;
    if (e.formEvent == FormEventKind::Close) {
        closeQuickForm();
        return;
    }
    if (e.formEvent != FormEventKind::Change) return;
    if (e.control == "scl6") {  // scl6_Change
        // Clamping can alter the value, so it is written back to the bar that sent it as well.
        s_.quickCount = clampQuickCount(g_, e.value);
        quick_->setValue("scl6", s_.quickCount);
        quick_->setText("ed226", std::to_string(s_.quickCount));
    } else if (e.control == "ed226") {  // ed226_Change
        // Only one to six digits get through, so std::stoi can neither throw nor overflow.
        const std::string text = quick_->text("ed226");
        if (text.empty() || text.size() > 6 ||
            !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return;  // not a count (yet): the last one stays
        const int typed = std::stoi(text);
        s_.quickCount = clampQuickCount(g_, typed);
        quick_->setValue("scl6", s_.quickCount);
        // The text is replaced only when clamping changed the number. An entry such as "07" is
        // thus left as typed if 7 is a permitted count.
        if (typed != s_.quickCount) quick_->setText("ed226", std::to_string(s_.quickCount));
    }
}

void GeneratorConsole::clickCell(const GridCell& cell, MarkGrid grid) {
    lastGrid_ = grid;
    if (cell.kind == GridCell::Kind::Extra)
        clickExtra(s_, grid, cell.value);
    else
        clickNumber(g_, s_, grid, cell.value);
    recount();
}

void GeneratorConsole::enter() {
    // The digits are taken and cleared before any test, so a refused number does not linger in
    // front of the next one. Three digits at most keep std::stoi within range.
    const std::string digits = typed_;
    typed_.clear();
    if (digits.empty()) return;
    const int v = std::stoi(digits);
    // In the Swiss game the six values above kLuckyCellBase address the lucky cells, so they are
    // accepted although they are no main numbers.
    const bool lucky = g_.isSwiss && v > kLuckyCellBase && v <= kLuckyCellBase + 6;
    if ((v < 1 || v > g_.highestNumber) && !lucky) return;
    clickNumber(g_, s_, lastGrid_, v);
    recount();
}

// Carries out a command given by button or key. The B, Q, I, L and filter commands all recount, so
// the display matches the state when the loop goes on.
bool GeneratorConsole::command(char32_t key) {
    switch (key) {
        case U'B':
            recount();
            pressFor(U'B', kPressMs);
            // With no possible row the console stays open, so that marks or filters can be
            // changed. Otherwise it ends after GenerateRows, even if the user cancels there.
            if (s_.possibleRows == 0) return true;
            closeQuickForm();
            GenerateRows(ctx_);
            return false;
        case U'I':
            pressFor(U'I', kPressMs);
            invertTips(g_, s_);
            recount();
            return true;
        case U'Q':
        case U'V':
            pressFor(U'Q', kPressMs);
            quickTip(g_, s_, ctx_.random());
            // quickTip() may write to the state, so the controls are set again from quickCount.
            if (quick_) {
                quick_->setValue("scl6", s_.quickCount);
                quick_->setText("ed226", std::to_string(s_.quickCount));
            }
            recount();
            return true;
        case U'L':
            pressFor(U'L', kPressMs);
            clearMarks(s_);
            recount();
            return true;
        case U'G':
        case U'T':
        case U'M':
            // The button stays pressed while the modal filter form is open. The recount afterwards
            // is needed because the filters decide which rows are possible.
            drawButton(button(key), true);
            if (key == U'G')
                EditEvenOddFilter(ctx_);
            else if (key == U'T')
                EditLowHighFilter(ctx_);
            else
                EditPopularityFilter(ctx_);
            drawButton(button(key), false);
            recount();
            // A request to close the program made inside the filter form also ends the console.
            return !ctx_.ui.closeRequested;
        case U'H':
            drawButton(button(U'H'), true);
            ctx_.ui.help(kGeneratorHelpTopic);
            drawButton(button(U'H'), false);
            return true;
        case U'A':
            pressFor(U'A', kPressMs);
            return false;
        // Characters without a command are ignored and keep the console open.
        default:
            return true;
    }
}

void GeneratorConsole::run() {
    // Comes first, because the count and the painted grids are both taken from the marks.
    makeMarksConsistent(g_, s_);
    rankLists();
    s_.possibleRows = CountPossibleRows(g_, s_);
    drawAll();
    openQuickForm();

    for (;;) {
        const Event e = ctx_.ui.nextEvent();
        // Tested before the event is looked at, so nothing more is carried out once the program is
        // closing.
        if (ctx_.ui.closeRequested) break;
        if (e.type == EventType::Form) {
            if (e.form == "quick") quickEvent(e);
            continue;
        }
        // Keys are also accepted when they arrive from a form window, but clicks count only in the
        // main window, whose coordinates the grids and buttons use.
        const bool ours = e.window == kMainWindow || e.window == kFormWindow;
        if (!ours) continue;
        if (e.type == EventType::MouseDown && e.window == kMainWindow) {
            if (e.button == 2) break;
            if (e.button != 1) continue;
            // Typed numbers follow the last click; only a click in the tip grid aims them there.
            lastGrid_ = MarkGrid::Bank;
            // Buttons and empty space leave lastGrid_ at the bank grid; clickCell() sets it to the
            // grid that was hit.
            if (const ConsoleButton* b = consoleButtonAt(e.x, e.y)) {
                if (!command(b->key)) break;
            } else if (auto bankCell = bank_.hitTest(e.x, e.y)) {
                clickCell(*bankCell, MarkGrid::Bank);
            } else if (auto tipCell = tip_.hitTest(e.x, e.y)) {
                clickCell(*tipCell, MarkGrid::Tip);
            }
        } else if (e.type == EventType::KeyDown) {
            if (e.key == vk::Escape) break;
            if (e.key == vk::Return) enter();
            // The help command always returns true, so its result needs no test.
            if (e.key == vk::F1) command(U'H');
        } else if (e.type == EventType::Char) {
            char32_t ch = e.ch;
            // Raises ASCII letters only, 'b' (98) to 'B' (66); an umlaut passes unchanged and
            // matches no command.
            if (ch >= U'a' && ch <= U'z') ch -= 32;
            if (ch == 27) break;
            // Digits are collected here and never reach command(); they take effect with Return.
            if (ch >= U'0' && ch <= U'9') {
                if (typed_.size() >= 3)
                    typed_.clear();  // a fourth character starts over
                else
                    typed_ += char(ch);
            } else if (!command(ch)) {
                break;
            }
        }
    }
    // Every way out of the loop passes here, so the settings window does not outlive the console.
    closeQuickForm();
    ctx_.ui.flushEvents();
}

}  // namespace

void RunGeneratorConsole(GeneratorContext& ctx) {
    GeneratorConsole console(ctx);
    console.run();
}

}  // namespace zw
