/*
 * Runs the window in which the user adds, corrects, fetches or deletes draws. The list shows
 * fifteen draws, and the entry line below it holds the draw that follows the last listed one, so
 * scrolling also chooses the draw to edit. Typed digits become values in a buffer, each checked as
 * it is completed; a full buffer leads to a question, and a yes puts the bytes in storage form and
 * saves them. Fetched numbers pass the same check and question. After a save or a delete the list
 * and the entry line are rebuilt from the table.
 */
#include "draws/draw_entry.h"

#include <algorithm>
#include <optional>

#include "draws/calendar.h"
#include "draws/draw_lines.h"
#include "draws/draw_list.h"
#include "platform/files.h"
#include "present/list_window.h"

namespace zw {

// The order of the tests matters, because the special positions return before the search for
// duplicates. A Glückszahl or Superzahl may therefore equal a main number, while the second extra
// number of a five-number game must differ from the first. The other values must be new among
// those before them. p must stay below 7 when it reaches that loop, as values has seven elements.
bool drawValueValid(const CurrentGame& g, int n, int p, int v,
                    const std::array<std::uint8_t, 7>& values) {
    if (g.isSwiss && p >= 6 && n >= 3074) return v >= 1 && v <= 6;  // the Glückszahl
    if (g.isFiveNumberGame && p >= 5) return v >= 1 && v <= 12 && (p == 5 || v != values[5]);
    if (g.isGermanLotto && n >= g.superzahlFromDraw && p == 6) return v >= 0 && v <= 9;
    for (int i = 0; i < p; ++i)
        if (values[i] == v) return false;
    return v >= 1 && v <= g.highestNumber;
}

namespace {

// Draws visible at once; the entry line takes the number just after them.
constexpr int kListed = 15;
constexpr int kSwissPlusFirst = 2685, kSwissPlusLast = 3073;

// Holds the state of one open window. entryDraw_ equals top_ + kListed whenever the list is drawn,
// and whoever changes one must change the other.
class DrawEntry {
public:
    explicit DrawEntry(DrawsContext& ctx) : ctx_(ctx), g_(ctx.game), t_(ctx.draws) {}
    void run();

private:
    // Depends on the draw in the entry line, not on the game alone, so the count of values needed
    // can change while scrolling.
    bool hasEighth() const {
        return g_.isSwiss && entryDraw_ >= kSwissPlusFirst && entryDraw_ <= kSwissPlusLast;
    }
    int fullPos() const { return hasEighth() ? 8 : 7; }
    // With fewer than fifteen draws this goes below 1, so that the newest draw still stands on the
    // last line: 5 draws give -9, and the lines for -9 to 0 come out blank.
    int lowTop() const { return std::min(1, t_.drawCount - (kListed - 1)); }
    // With 100 draws the top is 86, the list shows 86 to 100 and the entry line is at 101, the
    // next new draw.
    int highTop() const { return t_.drawCount - (kListed - 1); }

    void showList();
    void loadEntry();
    void showEntry();
    void refreshButtons();
    void moveTop(int top);
    void typeDigit(int d);
    bool refuseUnknown();
    void enter();
    void backspace();
    void accept(int v);
    void confirmTyped();
    void webUpdate();
    void deleteLast();
    bool store(const std::uint8_t* bytes, int count);
    void help() { ctx_.ui.help("Nachtragen"); }
    bool updateDue() const;

    DrawsContext& ctx_;
    const CurrentGame& g_;
    DrawTable& t_;
    // Optional because the window is created in run(), not together with this object.
    std::optional<ListWindow> win_;
    int entryDraw_ = 1;
    int top_ = 1;
    DrawEntryBuffer buffer_;
    // Number of values accepted so far, and so the position now being typed; 7 or 8 means the
    // entry is full.
    int pos_ = 0;
    // Digits of the value at pos_ that is not accepted yet.
    std::string typed_;
    int eighth_ = 0;
    std::string fetchedLine_;
};

bool DrawEntry::updateDue() const {
    return WebUpdateDue(g_, t_, entryDraw_, ctx_.ui.platform.today());
}

void DrawEntry::showList() {
    for (int k = 0; k < kListed; ++k) win_->drawListLine(k, drawScreenLine(t_, g_, top_ + k));
    win_->setScrollRange(highTop() - lowTop(), kListed - 1);
    win_->setScrollValue(top_ - lowTop());
}

// Refills the entry line from the table and drops whatever was typed. A number past the last draw
// leaves it empty.
void DrawEntry::loadEntry() {
    buffer_.values.fill(0);
    typed_.clear();
    eighth_ = 0;
    pos_ = 0;
    if (entryDraw_ <= t_.drawCount) {
        for (int i = 0; i < 7; ++i) buffer_.values[i] = t_.drawValue(entryDraw_, i);
        bool complete = true;
        for (int i = 0; i < 7; ++i) complete &= buffer_.values[i] != 0;
        // A stored draw counts as typed only if its seven values are known. With a 0 among them
        // pos_ stays 0, and the draw is typed again from the first number.
        if (complete) {
            pos_ = 7;
            if (hasEighth() && t_.drawValue(entryDraw_, 7) != 0) {
                eighth_ = t_.drawValue(entryDraw_, 7);
                pos_ = 8;
            }
        }
    }
}

void DrawEntry::showEntry() {
    const DrawDate d = drawDate(g_.id, entryDraw_);
    std::string line =
        (g_.id == GameId::LottoWednesday ? d.suffix : std::string()) + d.longDate() + ":";
    if (t_.isUnknown(entryDraw_)) {
        win_->drawLowerLine(0, "BITTE HIER DIE AKTUELLEN ZAHLEN EINGEBEN:");
        win_->drawLowerLine(1, line + "   " + kUnknownDraw + std::string(24, ' '));
        win_->drawLowerLine(2, fetchedLine_);
        return;
    }
    int cursor = -1;
    // Appends one value right-aligned in width characters and notes where the cursor belongs.
    // After an 11-character date, a field of width 4 puts its two digits at column 13; with one
    // digit typed the cursor stands at 14.
    auto field = [&](int p, int width) {
        const int start = int(line.size()) + width - 2;
        std::string text = "  ";
        if (p < pos_) {
            int v = buffer_.values[p];
            // Storage holds the Superzahl 0 as 10, but the user types and reads it as 0.
            if (p == 6 && g_.isGermanLotto && entryDraw_ >= g_.superzahlFromDraw && v == 10) v = 0;
            text = fieldW(v, 2);
        } else if (p == pos_) {
            text = typed_ + std::string(2 - typed_.size(), ' ');
            cursor = start + int(typed_.size());
        }
        line += std::string(std::size_t(width - 2), ' ') + text;
    };
    const int m = g_.mainCount();
    for (int p = 0; p < m; ++p) field(p, 4);
    if (g_.isFiveNumberGame) {
        line += " ";
        for (int p = 5; p <= 6; ++p) {
            line += g_.isEuroMillionen ? " *" : " E";
            field(p, 2);
            line += " ";
        }
    } else {
        line += "  (";
        field(6, 2);
        line += ")";
        if (hasEighth()) {
            line += " +";
            if (pos_ == 8)
                line += std::to_string(eighth_);
            else if (pos_ == 7)
                cursor = int(line.size());
        }
    }
    win_->drawLowerLine(0, "BITTE HIER DIE AKTUELLEN ZAHLEN EINGEBEN:");
    win_->drawLowerLine(1, line);
    if (cursor >= 0) win_->drawCursor(1, cursor);
    win_->drawLowerLine(2, fetchedLine_);
}

void DrawEntry::refreshButtons() {
    // Deleting needs the last stored draw in the entry line, which is one step up from the
    // position the window opens at.
    win_->enableButton(drawEntryControl::Delete, entryDraw_ == t_.drawCount && t_.drawCount > 0);
    win_->enableButton(drawEntryControl::Update, updateDue());
}

// Even a move that the clamp stops reloads the entry line, so half-typed numbers are lost on each
// scroll.
void DrawEntry::moveTop(int top) {
    top_ = std::clamp(top, lowTop(), highTop());
    entryDraw_ = top_ + kListed;
    showList();
    loadEntry();
    showEntry();
}

// Saves the entry and moves on to the following draw, also after a correction of an older one. On
// failure the position and the typed values stay, so the user can try again.
bool DrawEntry::store(const std::uint8_t* bytes, int count) {
    if (const Status stored = storeDraw(t_, entryDraw_, bytes, count); !stored) {
        ctx_.ui.platform.messageBox("Die Ziehung konnte nicht in " + t_.fileName +
                                    " gespeichert werden!" +
                                    (t_.writable ? "\n" + stored.why() : std::string()));
        return false;
    }
    ++entryDraw_;
    // Keeps the saved draw on the last list line: after saving 101 the entry is at 102 and the
    // list starts at 87.
    top_ = entryDraw_ - kListed;
    ctx_.drawsChanged();
    showList();
    loadEntry();
    showEntry();
    return true;
}

void DrawEntry::accept(int v) {
    const bool valid = drawValueValid(g_, entryDraw_, pos_, v, buffer_.values);
    typed_.clear();
    if (!valid) {
        // A refused value leaves pos_ where it is, so the same position is typed again.
        buffer_.values[pos_] = 0;
        ctx_.ui.platform.beep();
    } else {
        buffer_.values[pos_] = std::uint8_t(v);
        ++pos_;
    }
    showEntry();
    if (pos_ >= fullPos()) confirmTyped();  // the last value asks at once
}

// Any answer but yes leaves the buffer untouched, so values can still be taken back with
// backspace. A yes sorts the main numbers and, in five-number games, the two extra numbers, as
// they may be typed in the order drawn.
void DrawEntry::confirmTyped() {
    if (win_->ask("Alle Zahlen|korrekt?", "_JA|_NEIN") != 1) return;
    std::uint8_t bytes[8] = {};
    for (int i = 0; i < 7; ++i) bytes[i] = buffer_.values[i];
    std::sort(bytes, bytes + std::clamp(g_.mainCount(), 0, 6));  // five or six main numbers
    if (g_.isFiveNumberGame && bytes[5] > bytes[6]) std::swap(bytes[5], bytes[6]);
    // A stored 0 means an unknown value, so the Superzahl 0 has to be saved as 10.
    if (g_.isGermanLotto && entryDraw_ >= g_.superzahlFromDraw && bytes[6] == 0) bytes[6] = 10;
    if (g_.isSwiss) bytes[7] = std::uint8_t(hasEighth() ? eighth_ : 0);
    store(bytes, t_.recordSize);
}

// A stored unknown draw is not typed over: only an import gives it its numbers.
bool DrawEntry::refuseUnknown() {
    if (!t_.isUnknown(entryDraw_)) return false;
    ctx_.ui.platform.beep();
    return true;
}

// Two digits complete a value by themselves: 0 and 7 give 7 just as 7 and Enter do. On a full
// entry any digit only asks the question again.
void DrawEntry::typeDigit(int d) {
    if (refuseUnknown()) return;
    if (pos_ >= fullPos()) {
        confirmTyped();
        return;
    }
    if (pos_ == 7) {  // the eighth SwissLotto value: one key 1, 2 or 3
        if (d >= 1 && d <= 3) {
            eighth_ = d;
            pos_ = 8;
            showEntry();
            confirmTyped();
        } else {
            ctx_.ui.platform.beep();
        }
        return;
    }
    typed_ += char('0' + d);
    if (typed_.size() == 2)
        accept(std::stoi(typed_));
    else
        showEntry();
}

void DrawEntry::enter() {
    if (refuseUnknown()) return;
    if (pos_ >= fullPos()) {
        confirmTyped();
        return;
    }
    // Enter is needed just for a value typed as a single digit; with nothing typed it does
    // nothing.
    if (pos_ < 7 && typed_.size() == 1) accept(typed_[0] - '0');
}

void DrawEntry::backspace() {
    if (refuseUnknown()) return;
    if (!typed_.empty()) {
        typed_.pop_back();
    } else if (pos_ == 8) {
        eighth_ = 0;
        pos_ = 7;
    } else if (pos_ > 0) {
        // Goes back into the previous value as if only its last digit were erased: 37 becomes a
        // typed 3, and 7 becomes a typed 0. The value itself is cleared, as it is open again.
        --pos_;
        int v = buffer_.values[pos_];
        if (pos_ == 6 && g_.isGermanLotto && entryDraw_ >= g_.superzahlFromDraw && v == 10) v = 0;
        typed_ = std::string(1, char('0' + (v / 10) % 10));
        buffer_.values[pos_] = 0;
    }
    showEntry();
}

void DrawEntry::webUpdate() {
    // The U key gets here even when the button is disabled, so the condition is tested again.
    if (!updateDue() || refuseUnknown()) return;
    // Works on a copy, so a failed or refused fetch leaves the typed values in place.
    DrawEntryBuffer fetched = buffer_;
    const bool present = FetchDrawFromWeb(ctx_.ui.platform, ctx_.settings, g_, entryDraw_, fetched);
    fetchedLine_ = fetchedNumbersLine(g_, fetched);
    showEntry();
    if (!present) return;
    // The page's numbers must pass the same checks as typed ones.
    for (int p = 0; p < 7; ++p) {
        // The check accepts 0 to 9 for a Superzahl, so a 10 in storage form is turned back first.
        int v = fetched.values[p];
        if (p == 6 && g_.isGermanLotto && entryDraw_ >= g_.superzahlFromDraw && v == 10) v = 0;
        if (!drawValueValid(g_, entryDraw_, p, v, fetched.values)) {
            ctx_.ui.platform.messageBox(kNoNumbers);
            return;
        }
    }
    if (win_->ask("Alle Zahlen|korrekt?", "_JA|_NEIN") == 1) {
        std::uint8_t bytes[7];
        for (int i = 0; i < 7; ++i) bytes[i] = fetched.values[i];
        if (g_.isGermanLotto && entryDraw_ >= g_.superzahlFromDraw && bytes[6] == 0) bytes[6] = 10;
        fetchedLine_.clear();
        store(bytes, 7);  // SwissLotto's eighth byte is kept as it is
    } else {
        fetchedLine_.clear();
        loadEntry();
        showEntry();
    }
}

void DrawEntry::deleteLast() {
    // The same guard as for the button, needed because the L key does not pass through it.
    if (entryDraw_ != t_.drawCount || t_.drawCount < 1) return;
    if (const Status deleted = deleteLastDraw(t_); !deleted) {
        ctx_.ui.platform.messageBox("Die letzte Ziehung konnte nicht gelöscht werden!" +
                                    (t_.writable ? "\n" + deleted.why() : std::string()));
        return;
    }
    ctx_.drawsChanged();
    entryDraw_ = t_.drawCount + 1;
    top_ = entryDraw_ - kListed;
    showList();
    loadEntry();
    showEntry();
}

void DrawEntry::run() {
    ListWindowSpec spec = drawListWindowSpec(g_, "Aktuelle Ziehungen nachtragen",
                                             "Datum           Gewinn" + g_.numberWord, kListed, 3,
                                             {{drawEntryControl::Ok, "&OK", 0},
                                              {drawEntryControl::Update, "&Update", 0},
                                              {drawEntryControl::Delete, "&Löschen", 0},
                                              {drawEntryControl::Help, "&Hilfe", 0}});
    spec.barName = "dlg4";
    win_.emplace(ctx_.ui, spec);
    ctx_.ui.stopRequested = false;
    entryDraw_ = t_.drawCount + 1;
    top_ = entryDraw_ - kListed;
    showList();
    loadEntry();
    showEntry();
    refreshButtons();

    // Each round handles one input. A break inside the key switch leaves just the switch, while
    // the one for the O key ends the loop.
    for (;;) {
        const ListInput in = win_->next();
        using K = ListInput::Kind;
        if (in.kind == K::Close || in.kind == K::Cancel) break;
        if (in.kind == K::Key) {
            switch (in.key) {
                case vk::Up:
                    moveTop(top_ - 1);
                    break;
                case vk::Down:
                    moveTop(top_ + 1);
                    break;
                case vk::PageUp:
                    moveTop(top_ - (kListed - 1));
                    break;
                case vk::PageDown:
                    moveTop(top_ + (kListed - 1));
                    break;
                case vk::Home:
                    moveTop(lowTop());
                    break;
                case vk::End:
                    moveTop(highTop());
                    break;
                case vk::Return:
                    enter();
                    break;
                case vk::Back:
                    backspace();
                    break;
                case vk::F1:
                    help();
                    break;
                default:
                    break;
            }
        } else if (in.kind == K::Wheel) {
            moveTop(in.delta < 0 ? top_ + 1 : top_ - 1);
        } else if (in.kind == K::Scroll) {
            // The bar counts from 0 at lowTop(), which may be negative.
            moveTop(lowTop() + in.value);
        } else if (in.kind == K::Char) {
            const char32_t c = in.ch;
            if (c >= U'0' && c <= U'9')
                typeDigit(int(c - U'0'));
            else if (c == U'o' || c == U'O')
                break;
            else if (c == U'h' || c == U'H')
                help();
            else if (c == U'u' || c == U'U')
                webUpdate();
            else if (c == U'l')
                deleteLast();
        } else if (in.kind == K::Button) {
            if (in.button == drawEntryControl::Ok) break;
            if (in.button == drawEntryControl::Help) help();
            if (in.button == drawEntryControl::Update) webUpdate();
            if (in.button == drawEntryControl::Delete) deleteLast();
        }
        if (ctx_.ui.cancelled()) break;
        // Scrolling, saving and deleting all change which draw is in the entry line, so the
        // buttons are set after each input.
        refreshButtons();
    }
    win_.reset();
    ctx_.ui.flushEvents();
}

}  // namespace

void openDrawEntry(DrawsContext& ctx) {
    DrawEntry entry(ctx);
    entry.run();
}

}  // namespace zw
