/*
 * Runs the modal filter forms and the question for the number of rows, then fills a row store with
 * randomly chosen allowed rows. GenerateRows leads the whole path: count, ask, fill a separate
 * store under a progress window, and only then replace the rows in memory and open the row editor.
 * fillRows has no window of its own and reports through a callback, whose false ends the run. Rows
 * are addressed by index in the set of allowed rows, and distinct indexes keep a row from being
 * drawn twice. The forms write to the filters only on OK.
 */
#include "generator/generation.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/text.h"
#include "present/ask_box.h"
#include "present/form_events.h"
#include "rows/row_editor.h"

namespace zw {

namespace {

// Control names of one of the two filter forms. Six main numbers give seven classes, 0 to 6, hence
// the arrays of seven; loops over them must end at the game's main count.
struct FilterForm {
    const char* name;
    const char* frame;
    const char* labels[7];
    const char* boxes[7];
    const char* ok;
    const char* cancel;
    const char* range;  // where low ends, shown by the low/high form
};

constexpr FilterForm kSixForm{"filt",
                              "fr10",
                              {"lbl14", "lbl15", "lbl16", "lbl17", "lbl18", "lbl19", "lbl38"},
                              {"chk5", "chk6", "chk7", "chk8", "chk9", "chk10", "chk11"},
                              "cmd7",
                              "cmd8",
                              "lbl39"};
// Five main numbers give only the classes 0 to 5, so the seventh entries stay null and are never
// used.
constexpr FilterForm kFiveForm{"filt1",
                               "fr14",
                               {"lbl57", "lbl58", "lbl59", "lbl60", "lbl61", "lbl62", nullptr},
                               {"chk14", "chk15", "chk16", "chk17", "chk18", "chk19", nullptr},
                               "cmd24",
                               "cmd25",
                               "lbl63"};

// "k x T    (n-k) x H": four blanks between the halves.
std::string classLabel(int k, int mainCount, char first, char second) {
    // With k = 2 of 6 and the letters G and U this gives "2 x G    4 x U".
    return std::to_string(k) + " x " + first + "    " + std::to_string(mainCount - k) + " x " +
           second;
}

}  // namespace

std::string lowHighRangeText(const CurrentGame& g) {
    // lowLimit is the first high number, so the low range ends one before it: a limit of 25 in a
    // game up to 49 gives 1–24 and 25–49.
    const int low = g.spec().lowLimit;
    return "tief: 1–" + std::to_string(low - 1) + ", hoch: " + std::to_string(low) + "–" +
           std::to_string(g.highestNumber);
}

namespace {

// Runs the modal filter form over `set`; true when OK stored the boxes.
bool editFilter(GeneratorContext& ctx, ClassSet& set, bool lowHigh) {
    // Class c stands for rows with exactly c even (or low) main numbers, so k main numbers need k
    // + 1 boxes.
    const int k = ctx.game.mainCount();
    const FilterForm& f = ctx.game.isFiveNumberGame ? kFiveForm : kSixForm;
    Window& main = ctx.ui.mainWindow();
    const int lineH = 26;
    // Frame, window and buttons all grow with the number of classes: for k = 6 the frame is 28 + 7
    // * 26 = 210 high and the window 280, or 304 with the range line.
    const int frameH = 28 + (k + 1) * lineH;
    const int rangeH = lowHigh ? 24 : 0;  // the line that says where low ends
    auto form = ctx.platform().createForm(f.name, lowHigh ? "T/H-Filter" : "G/U-Filter", main.x(),
                                          main.y(), 250, frameH + rangeH + 70);
    form->add({ControlKind::Frame, f.frame, lowHigh ? "Tief/Hoch:" : "Gerade/Ungerade:", 10, 8, 230,
               frameH, "", true});
    for (int c = 0; c <= k; ++c) {
        const int y = 26 + c * lineH;
        form->add({ControlKind::CheckBox, f.boxes[c], "", 20, y, 24, 22, f.frame, true});
        const std::string text = lowHigh ? classLabel(c, k, 'T', 'H') : classLabel(c, k, 'G', 'U');
        form->add({ControlKind::Label, f.labels[c], text, 50, y + 2, 170, 20, f.frame, true});
        form->setValue(f.boxes[c], set[c] ? 1 : 0);
    }
    if (lowHigh)
        form->add({ControlKind::Label, f.range, lowHighRangeText(ctx.game), 20, frameH + 16, 210,
                   20, "", true});
    const int buttonY = frameH + rangeH + 22;
    form->add({ControlKind::Button, f.ok, "&OK", 20, buttonY, 100, 30, "", true});
    form->add({ControlKind::Button, f.cancel, "&Abbruch", 130, buttonY, 100, 30, "", true});
    form->show();

    bool stored = false;
    // Ends also on filt_Close, filt1_Close.
    while (const auto e = nextFormClick(ctx.ui, f.name)) {
        if (e->control == f.cancel) break;  // cmd8_Click, cmd25_Click
        if (e->control == f.ok) {           // cmd7_Click, cmd24_Click
            // The set is written here alone, so cancelling or closing the form leaves the filter
            // as it was.
            for (int c = 0; c <= k; ++c) set[c] = form->value(f.boxes[c]) != 0;
            stored = true;
            break;
        }
        for (int c = 0; c <= k; ++c)
            if (e->control == f.boxes[c]) form->setValue(f.boxes[c], e->value);
    }
    form->close();
    return stored;
}

// A whole number with an optional sign and blanks around it; a huge one is held at a bound.
std::optional<long long> parseCount(const std::string& text) {
    // Accepts " +12 " as 12 and "-5" as -5; an empty text, a lone sign or "1 2" gives no value.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // The index moves past either sign; only a minus sets the flag.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    std::size_t digits = 0;
    // The cap is applied at each digit, so v never exceeds 2^40 and the next v * 10 + 9 still fits
    // in 64 bits however many digits follow.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
        v = std::min(v * 10 + (text[i] - '0'), 1LL << 40);
    while (i < text.size() && text[i] == ' ') ++i;
    // Needs at least one digit, and nothing but blanks may follow the number.
    if (digits == 0 || i != text.size()) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace

void EditEvenOddFilter(GeneratorContext& ctx) {
    // The result is not needed, since the console recounts after either answer.
    editFilter(ctx, ctx.state.filters.evenClasses, false);
}

void EditLowHighFilter(GeneratorContext& ctx) {
    editFilter(ctx, ctx.state.filters.lowClasses, true);
}

void EditPopularityFilter(GeneratorContext& ctx) {
    Window& main = ctx.ui.mainWindow();
    RowFilters& f = ctx.state.filters;
    auto form = ctx.platform().createForm("beliebt", "Beliebte Reihen meiden", main.x() + 300,
                                          main.y() + 150, 420, 200);
    form->add(
        {ControlKind::CheckBox, "chk1", "Beliebte Reihen &meiden", 20, 14, 380, 24, "", true});
    form->add({ControlKind::Label, "lbl1",
               "Keine Reihe erzeugen, die mehr Mitspieler tippen als dieses Vielfache einer "
               "durchschnittlichen Reihe (1 = der Durchschnitt, 0,5 = halb so viele):",
               20, 44, 380, 54, "", true});
    form->add({ControlKind::Edit, "ed1", "", 20, 104, 100, 26, "", true});
    form->add({ControlKind::Label, "lbl2", "-mal so beliebt", 128, 108, 200, 22, "", true});
    form->add({ControlKind::Button, "cmd1", "&OK", 90, 150, 110, 30, "", true});
    form->add({ControlKind::Button, "cmd2", "&Abbruch", 220, 150, 110, 30, "", true});
    if (!ctx.game.isGermanLotto)
        form->setToolTip("ed1",
                         "Für dieses Spiel sind keine Tippzahlen veröffentlicht: beliebter "
                         "als der Durchschnitt sind hier nur Reihen, die ein Muster bilden.");
    form->setValue("chk1", f.avoidPopular ? 1 : 0);
    // Shows the limit in force for this game, in German notation with a decimal comma.
    form->setText("ed1", germanDecimal(popularityLimitOf(ctx.game, f), 2));
    form->show();
    while (const auto e = nextFormClick(ctx.ui, "beliebt")) {
        if (e->control == "cmd2") break;
        if (e->control != "cmd1") continue;
        // The comma becomes a point for parseDecimal, so "0,5" and "0.5" are both read as one
        // half.
        std::string typed = form->text("ed1");
        for (char& c : typed)
            if (c == ',') c = '.';
        const auto limit = parseDecimal(typed);
        // Written as a negated comparison, which would refuse a NaN as well as zero and negative
        // numbers. After the message the form stays open with the text as typed.
        if (!limit || !(*limit > 0) || *limit > 10000) {
            ctx.platform().messageBox("Bitte eine Zahl größer als 0 eingeben, etwa 1 oder 0,5.");
            form->setFocus("ed1");
            continue;
        }
        // Switch and limit are stored together, after the number has passed. A valid number is
        // therefore required even when the box is not ticked.
        f.avoidPopular = form->value("chk1") != 0;
        f.popularityLimit = *limit;
        break;
    }
    form->close();
}

// Returns true only when a count was confirmed; otherwise requested is not changed. A maxRows of 0
// is allowed and leaves 0 as the one possible answer.
bool AskRowCount(GeneratorContext& ctx, int maxRows, int& requested) {
    Window& main = ctx.ui.mainWindow();
    auto form = ctx.platform().createForm("anzhl", "Anzahl der Reihen", main.x() + 300,
                                          main.y() + 150, 400, 170);
    form->add({ControlKind::Label, "lbl1", "Wie viele Reihen sollen berechnet werden?", 20, 16, 360,
               22, "", true});
    form->add({ControlKind::ScrollBar, "scl1", "", 20, 48, 360, 20, "", true});
    form->add({ControlKind::Edit, "ed76", "", 20, 80, 120, 26, "", true});
    form->add({ControlKind::Label, "lbl10", "max. " + std::to_string(maxRows), 160, 84, 200, 22, "",
               true});
    form->add({ControlKind::Button, "cmd2", "&OK", 80, 122, 110, 30, "", true});
    form->add({ControlKind::Button, "cmd3", "&Abbruch", 210, 122, 110, 30, "", true});
    // Proposes as many rows as are in memory now, cut to what is possible: 500 rows with a maximum
    // of 120 propose 120.
    const int start = std::clamp(ctx.rows.rowCount, 0, maxRows);
    // The lower bound of 1 matters below 20 rows, where maxRows / 20 would be 0.
    form->setRange("scl1", 0, maxRows, 1, std::max(1, maxRows / 20));
    form->setValue("scl1", start);
    form->setText("ed76", std::to_string(start));
    form->show();
    form->setFocus("ed76");

    bool ok = false;
    while (const auto e = nextFormEvent(ctx.ui, "anzhl")) {  // ends also on anzhl_Close
        // The bar writes its value into the text field, because OK reads the text and not the bar.
        if (e->control == "scl1" && e->formEvent == FormEventKind::Change) {  // scl1_Change
            form->setValue("scl1", e->value);
            form->setText("ed76", std::to_string(e->value));
        } else if (e->control == "ed76" && e->formEvent == FormEventKind::KeyUp &&
                   e->value != vk::Return) {  // ed76_KeyUp
            // While the user types, the bar follows any readable number except 0; an empty or
            // unfinished text leaves it where it is.
            const auto v = parseCount(form->text("ed76"));
            if (v && *v != 0) form->setValue("scl1", int(std::clamp<long long>(*v, 0, maxRows)));
        } else if (e->formEvent == FormEventKind::Click && e->control == "cmd3") {
            break;  // cmd3_Click
        } else if ((e->formEvent == FormEventKind::Click && e->control == "cmd2") ||
                   (e->control == "ed76" && e->formEvent == FormEventKind::KeyUp &&
                    e->value == vk::Return)) {  // cmd2_Click
            // Return in the text field counts as OK. Numbers out of range are accepted and
            // clamped, so -5 becomes 0; only text that is no number brings the message.
            const auto v = parseCount(form->text("ed76"));
            if (!v) {
                ctx.platform().messageBox("Bitte eine Anzahl von 0 bis " + std::to_string(maxRows) +
                                          " eingeben!");
                form->setFocus("ed76");
                continue;
            }
            // The clamp works on long long and comes before the cast, since a value held at 2^40
            // would not fit in an int.
            requested = int(std::clamp<long long>(*v, 0, maxRows));
            ok = true;
            break;
        }
    }
    form->close();
    return ok;
}

namespace {

// fillRows under "Beliebte meiden": the allowed rows that pass it, drawn the same way (every
// passing row equally likely, none twice) by passing over the others.
int fillUnpopularRows(const CurrentGame& g, const GeneratorState& s, const AllowedRows& allowed,
                      RowStore& rows, int requested, const RandomBelow& random,
                      const std::function<bool(int)>& progress) {
    // The model gets the same history as the count below; the two must agree, because passing
    // decides how many rows the loops look for.
    const PopularityModel m(g, s.history);
    const std::int64_t passing = CountPopularityFiltered(g, s);
    requested = int(
        std::clamp<std::int64_t>(requested, 0, std::min<std::int64_t>(passing, RowStore::maxRows)));
    int placed = 0;
    // Every passing row is wanted, so they are taken in index order without chance. This also
    // covers passing == 0: requested is then clamped to 0 and the function returns before the
    // division by passing further down.
    if (requested == passing) {
        for (std::int64_t i = 0; i < allowed.size() && placed < requested; ++i) {
            const RowValues v = allowed.row(i);
            if (PassesPopularity(m, s.filters, v)) putRow(rows, ++placed, v);
        }
        rows.rowCount = placed;
        return placed;
    }
    // About this many draws of an index give the rows asked for.
    const std::int64_t draws = std::min<std::int64_t>(
        allowed.size(),
        std::int64_t(double(requested) * double(allowed.size()) / double(passing)) + 1);
    // Example: 100 rows wanted, 1,000,000 allowed and 250,000 passing give 100 * 4 + 1 = 401
    // expected draws. This is an estimate for the sampler; the loop itself ends when enough rows
    // are placed or no index is left.
    DistinctIndexSampler sampler(allowed.size(), draws, random);
    while (placed < requested && !sampler.exhausted()) {
        const RowValues v = allowed.row(sampler.next());
        if (!PassesPopularity(m, s.filters, v)) continue;
        // Row slots count from 1, so slot placed + 1 is the next free one. The row is already in
        // the store and counted when progress is asked.
        putRow(rows, placed + 1, v);
        rows.rowCount = placed + 1;
        if (progress && !progress(placed)) {
            // On a stop the newest row is blanked and uncounted, leaving only the rows finished
            // before it.
            putRow(rows, placed + 1, RowValues{});
            rows.rowCount = placed;
            return placed;
        }
        ++placed;
    }
    rows.rowCount = placed;
    return placed;
}

}  // namespace

// Returns the number of rows placed, which can be below the number asked for when few rows are
// allowed or progress returns false. The store is emptied first, so a result of 0 leaves it empty.
int fillRows(const CurrentGame& g, const GeneratorState& s, RowStore& rows, int requested,
             const RandomBelow& random, const std::function<bool(int)>& progress) {
    rows.clearAll();
    const AllowedRows allowed(g, s);
    // The allowed rows do not yet take popularity into account, so with that filter on, their
    // number is not the number of usable rows and the other routine takes over.
    if (s.filters.avoidPopular)
        return fillUnpopularRows(g, s, allowed, rows, requested, random, progress);
    // Clamped in 64 bits before the cast, because the number of allowed rows need not fit in an
    // int.
    requested = int(std::clamp<std::int64_t>(
        requested, 0, std::min<std::int64_t>(allowed.size(), RowStore::maxRows)));
    rows.rowCount = requested;
    // When all allowed rows are wanted there is nothing to choose: they are listed in index order,
    // and neither the random source nor progress is called.
    if (requested == allowed.size()) {
        for (int r = 0; r < requested; ++r) putRow(rows, r + 1, allowed.row(r));
        return requested;
    }
    // Drawing distinct indexes makes each row appear once at most, without comparing rows.
    DistinctIndexSampler sampler(allowed.size(), requested, random);
    for (int r = 0; r < requested; ++r) {
        if (sampler.exhausted()) {
            rows.rowCount = r;
            break;
        }
        putRow(rows, r + 1, allowed.row(sampler.next()));
        // progress receives the number of rows completed before this one. A stop at r = 4 blanks
        // row 5 and leaves a count of 4.
        if (progress && !progress(r)) {
            putRow(rows, r + 1, RowValues{});  // the row being completed is dropped
            rows.rowCount = r;
            break;
        }
    }
    return rows.rowCount;
}

// Generates rows from question to editor. The rows in memory are replaced only after a run that
// yielded at least one row; each earlier return leaves them as they were.
void GenerateRows(GeneratorContext& ctx) {
    if (ctx.redrawMain) ctx.redrawMain();
    // Set again here so that count and generation use the current draws whatever the state held
    // before.
    ctx.state.history = &ctx.draws;
    ctx.state.possibleRows = CountPossibleRows(ctx.game, ctx.state);
    // The smaller value is taken in 64 bits, so the cast to int cannot overflow.
    const int maxRows = int(std::min<std::int64_t>(ctx.state.possibleRows, RowStore::maxRows));
    int requested = 0;
    if (!AskRowCount(ctx, maxRows, requested)) return;
    ctx.ui.stopRequested = false;  // a stray right click during the dialog is no cancel
    Window& main = ctx.ui.mainWindow();
    // Tested after the question, so the message appears only when the user has confirmed with OK.
    if (ctx.state.possibleRows == 0) {  // the filters removed every row
        AskBox(ctx.ui, main, 380, 180, kNoRowsLeft, "_Schade");
        return;
    }
    // No rows asked for: nothing is generated and the rows in memory stay.
    if (requested == 0 || !ctx.ui.mayReplaceRows()) return;

    auto bar = ctx.platform().createForm("probar", "Reihen werden berechnet", main.x() + 300,
                                         main.y() + 150, 400, 130);
    bar->add({ControlKind::Label, "lbl12", "Bisher berechnete Reihen:", 20, 16, 200, 22, "", true});
    bar->add({ControlKind::Label, "lbl13", std::to_string(requested), 230, 16, 150, 22, "", true});
    bar->add({ControlKind::ProgressBar, "pro1", "", 20, 46, 360, 22, "", true});
    bar->add({ControlKind::Button, "cmd6", "&Abbrechen", 145, 82, 110, 30, "", true});
    bar->setRange("pro1", 0, std::max(requested, 1));
    bar->setValue("pro1", 0);
    bar->show();

    // Remembers that the user ended the run, which tells a cancelled empty result from one with no
    // rows to give.
    bool stopped = false;
    // Called by fillRows for each drawn row. It moves the bar and works through all waiting
    // events, so the cancel button can take effect during the calculation; returning false ends
    // the run.
    auto progress = [&](int r) {
        bar->setValue("pro1", r);
        while (auto e = ctx.ui.pollEvent()) {
            if (isFormEvent(*e, "probar") &&
                (e->formEvent == FormEventKind::Close ||                           // probar_Close
                 (e->formEvent == FormEventKind::Click && e->control == "cmd6")))  // cmd6_Click
                return !(stopped = true);
        }
        // Asked after the queue is empty, so that a cancel among the events just handled can count
        // for this row already.
        stopped = ctx.ui.cancelled();
        return !stopped;
    };
    // Generated apart, so that a run that yields nothing leaves the rows in memory alone.
    RowStore generated;
    fillRows(ctx.game, ctx.state, generated, requested, ctx.random(), progress);
    bar->close();

    if (generated.rowCount == 0) {
        // After a cancel the user needs no message; it is for runs that ended by themselves
        // without a row.
        if (!stopped) AskBox(ctx.ui, main, 380, 180, kNoRowsLeft, "_Schade");
        return;
    }
    // A stopped run that had finished some rows also gets here, and those rows are kept.
    ctx.rows = generated;
    // Drawn after the copy, which would otherwise overwrite it. One Superzahl from 0 to 9 serves
    // the whole set of rows.
    if (ctx.game.isGermanLotto) ctx.rows.rowsSuperzahl = int(ctx.platform().randomBelow(10));
    if (ctx.redrawMain) ctx.redrawMain();
    RowContext rowCtx{ctx.ui, ctx.game, ctx.rows, ctx.rowFileName};
    openRowEditor(rowCtx);
}

}  // namespace zw
