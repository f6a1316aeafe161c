/*
 * Runs the window in which rows are typed, changed, deleted, saved and printed. The cursor row is
 * edited in two forms side by side: editLine_ holds the digits on screen, buffer_ the values
 * accepted so far. run() takes one input at a time, a handler changes this state, and draw() shows
 * it anew. Typed digits pass through acceptValue() into the buffer, and storeRow() writes a valid
 * buffer straight to the row store, with no later step that could undo it. A change of cursorRow_
 * must be followed by loadCursorRow(), which refills both forms.
 */
#include "rows/row_editor.h"

#include <algorithm>
#include <optional>

#include "present/list_window.h"
#include "rows/row_file.h"
#include "rows/row_text.h"

namespace zw {

namespace {

constexpr int kPageLines = 18;

class RowEditor {
public:
    explicit RowEditor(RowContext& ctx)
        : ctx_(ctx), g_(ctx.game), s_(ctx.rows), columns_(rowColumns(ctx.game)) {}

    void run();

private:
    // --- state
    int mainCount() const { return g_.mainCount(); }
    // SwissLotto's last value is 1 to 6, so one key completes it and its second character stays
    // blank.
    bool oneKeyValue(int p) const { return g_.isSwiss && p == 6; }
    int lastPlace() const {
        // With 7 values the last place is 13, or 12 in SwissLotto, whose last value has no second
        // place.
        return oneKeyValue(columns_ - 1) ? 2 * columns_ - 2 : 2 * columns_ - 1;
    }
    void loadCursorRow();
    void syncPager();

    // --- checks
    bool valueAcceptable(int p, int v) const;
    bool rowComplete() const;

    // --- actions
    void typeDigit(int d);
    void enter();
    void backspace();
    void acceptValue(int p, int v);
    bool storeRow();
    void commitTyped();
    void navigate(int key);
    void wheel(int delta);
    void scrollTo(int position);
    void deleteRow();
    bool takeSuperzahl(bool quiet);
    bool handleChar(char32_t c);
    bool handleButton(int id);

    // --- drawing
    std::string editingLine(std::vector<int>* fieldColumns) const;
    void draw();

    RowContext& ctx_;
    const CurrentGame& g_;
    RowStore& s_;
    const int columns_;
    std::optional<ListWindow> win_;
    ListPager pager_;
    // Counted from 1; rowCount + 1 is the new row, not yet in the store.
    int cursorRow_ = 1;
    int place_ = 0;  // the digit place of the cursor: value place_ / 2, digit place_ % 2
    // Two characters for each value, without gaps: value p stands at 2 * p and 2 * p + 1.
    std::string editLine_;
    // 0 means that the value is not set.
    RowValues buffer_{};
};

void RowEditor::loadCursorRow() {
    // Starting blank drops unfinished typing; values of 0 stay blank below.
    buffer_ = {};
    editLine_.assign(std::size_t(2 * columns_), ' ');
    if (cursorRow_ <= s_.rowCount) {
        buffer_ = rowAt(s_, cursorRow_);
        for (int p = 0; p < columns_; ++p) {
            const std::string f = oneKeyValue(p) ? fixedWidth(buffer_[p] % 10, 1) + " "
                                                 : fixedWidth(buffer_[p] % 100, 2);
            if (buffer_[p] != 0) editLine_.replace(std::size_t(2 * p), 2, f);
        }
    }
    place_ = 0;
}

void RowEditor::syncPager() {
    // The new row counts as a line, so the list has one even when the store is empty.
    pager_.listLineCount = s_.rowCount + 1;
    pager_.topLine = std::clamp(pager_.topLine, 1, pager_.lastTop());
}

bool RowEditor::valueAcceptable(int p, int v) const {
    if (p < mainCount()) {
        if (v < 1 || v > g_.highestNumber) return false;
        // Compared with the values before p alone, so that a row can be retyped from the left. A
        // repeat of a later value passes here and is caught by rowComplete().
        for (int q = 0; q < p; ++q)
            if (buffer_[q] == v) return false;
        return true;
    }
    if (g_.isSwiss) return v >= 1 && v <= 6;
    if (v < 1 || v > 12) return false;
    return p != 6 || v != buffer_[5];
}

// The whole row: every main number in range and distinct; extra numbers set and different.
bool RowEditor::rowComplete() const {
    const int main = mainCount();
    for (int p = 0; p < main; ++p) {
        // An unset value is 0 and fails the range test, so a half-typed row is refused as well.
        if (buffer_[p] < 1 || buffer_[p] > g_.highestNumber) return false;
        for (int q = 0; q < p; ++q)
            if (buffer_[q] == buffer_[p]) return false;
    }
    if (g_.isFiveNumberGame)
        return buffer_[5] >= 1 && buffer_[5] <= 12 && buffer_[6] >= 1 && buffer_[6] <= 12 &&
               buffer_[5] != buffer_[6];
    if (g_.isSwiss) return buffer_[6] >= 1 && buffer_[6] <= 6;
    return true;
}

// Writes the edited row in normal form to the cursor row; false (and a warning) when the row
// is not valid, which leaves the store as it was.
bool RowEditor::storeRow() {
    if (!rowComplete()) {
        ctx_.platform().beep();
        return false;
    }
    // A copy is put in normal form, while buffer_ keeps the order that editLine_ and the cursor
    // refer to.
    RowValues v = buffer_;
    normaliseRow(g_, v);
    for (int p = 0; p < columns_; ++p) s_.setValue(cursorRow_, p, v[p]);
    s_.rowCount = std::max(s_.rowCount, cursorRow_);
    syncPager();
    return true;
}

// The last value of the row was typed: store it and go on to the next row. After the
// 32 000th row the cursor stands on the (refused) new row, so that further typing reports the
// limit instead of overwriting the last row.
void RowEditor::commitTyped() {
    // A refused row keeps its digits and the cursor, so that it can be corrected.
    if (!storeRow()) return;
    cursorRow_ = std::min(cursorRow_ + 1, s_.rowCount + 1);
    loadCursorRow();
}

void RowEditor::acceptValue(int p, int v) {
    if (!valueAcceptable(p, v)) {
        ctx_.platform().beep();
        // The refused value is wiped from both forms and the cursor returns to its first digit:
        // 50, where 49 is the highest number, leaves two blanks.
        buffer_[p] = 0;
        editLine_.replace(std::size_t(2 * p), 2, "  ");
        place_ = 2 * p;
        return;
    }
    buffer_[p] = std::uint8_t(v);
    editLine_.replace(std::size_t(2 * p), 2,
                      oneKeyValue(p) ? fixedWidth(v, 1) + " " : fixedWidth(v, 2));
    if (p == columns_ - 1)
        commitTyped();
    else
        place_ = 2 * (p + 1);
}

void RowEditor::typeDigit(int d) {
    if (cursorRow_ > RowStore::maxRows) {
        ctx_.platform().messageBox(kRowLimitMessage);
        return;
    }
    const int p = place_ / 2;
    if (oneKeyValue(p)) {
        if (d < 1 || d > 6) {
            ctx_.platform().beep();
            return;
        }
        acceptValue(p, d);
        return;
    }
    // This changes the screen form alone; buffer_ keeps the old value until acceptValue() is
    // reached.
    editLine_[std::size_t(place_)] = char('0' + d);
    if (place_ % 2 == 0) {
        // A new value begins: the old second digit goes, the cursor waits for the new one.
        editLine_[std::size_t(place_) + 1] = ' ';
        ++place_;
        return;
    }
    // The second digit: the value is the number of the two places (a blank first place is
    // no digit, as after moving the cursor onto the second place of an empty value).
    const char first = editLine_[std::size_t(2 * p)];
    // 2 and then 7 gives 27; with a blank first place, 7 gives 7.
    const int v = (first >= '0' && first <= '9' ? (first - '0') * 10 : 0) + d;
    acceptValue(p, v);
}

void RowEditor::enter() {
    if (cursorRow_ > RowStore::maxRows) return;
    const int p = place_ / 2;
    // After one digit Enter ends the value, so 7 and Enter give 7 without a leading zero.
    if (place_ % 2 == 1 && !oneKeyValue(p)) {
        const char first = editLine_[std::size_t(2 * p)];
        if (first >= '0' && first <= '9') {
            acceptValue(p, first - '0');
            return;
        }
    }
    // Enter on a complete row that was only looked at or changed in place stores it.
    if (place_ % 2 == 0 && cursorRow_ <= s_.rowCount) {
        commitTyped();
        return;
    }
    ctx_.platform().beep();
}

void RowEditor::backspace() {
    if (place_ % 2 == 1) {
        // In the middle of a value just its first digit is taken back.
        --place_;
        editLine_[std::size_t(place_)] = ' ';
        return;
    }
    if (place_ == 0) return;
    // Between values the whole previous value goes: from place 6, p is 2 and the cursor returns to
    // place 4.
    const int p = place_ / 2 - 1;
    place_ = 2 * p;
    buffer_[p] = 0;
    editLine_.replace(std::size_t(2 * p), 2, "  ");
}

void RowEditor::navigate(int key) {
    switch (key) {
        case vk::Up:
        case vk::Down:
            // Up and Down store an existing row before leaving it. If it is invalid, storeRow()
            // beeps and the reload at the end drops the changes; unfinished typing on the new row
            // is dropped too.
            if (cursorRow_ <= s_.rowCount) storeRow();
            if (key == vk::Up) {
                pager_.lineUp();
                cursorRow_ = std::max(cursorRow_ - 1, 1);
            } else {
                pager_.lineDown();
                cursorRow_ = std::min(cursorRow_ + 1, s_.rowCount + 1);
            }
            break;
        case vk::PageUp:
            pager_.pageUp();
            // The cursor goes just below a page of 18 rows: topLine 1 puts it on row 19, so that
            // draw() lists rows 1 to 18. The paging keys, Home and End reload without storing.
            cursorRow_ = std::min(pager_.topLine + kPageLines, s_.rowCount + 1);
            break;
        case vk::PageDown:
            pager_.pageDown();
            cursorRow_ = std::min(pager_.topLine + kPageLines, s_.rowCount + 1);
            break;
        case vk::End:
            pager_.end();
            cursorRow_ = s_.rowCount + 1;
            break;
        case vk::Home:
            // The first row, or the new row of an empty store.
            pager_.home();
            cursorRow_ = 1;
            break;
        case vk::Left:
            place_ = std::max(place_ - 1, 0);
            // Returns without loadCursorRow(), which would throw away the digits typed so far.
            return;
        case vk::Right:
            place_ = std::min(place_ + 1, lastPlace());
            return;
        default:
            return;
    }
    loadCursorRow();
}

// Moves like Up and Down but does not call storeRow(), so unstored changes to the row are dropped.
// A delta of 0 must not reload the row.
void RowEditor::wheel(int delta) {
    if (delta > 0) {
        pager_.lineUp();
        cursorRow_ = std::max(cursorRow_ - 1, 1);
    } else if (delta < 0) {
        pager_.lineDown();
        cursorRow_ = std::min(cursorRow_ + 1, s_.rowCount + 1);
    } else {
        return;
    }
    loadCursorRow();
}

void RowEditor::scrollTo(int position) {
    pager_.scrollTo(position);
    cursorRow_ = std::min(pager_.topLine + kPageLines, s_.rowCount + 1);
    loadCursorRow();
}

void RowEditor::deleteRow() {
    if (cursorRow_ > s_.rowCount) return;
    const std::string question = "Reihe Nr. " + std::to_string(cursorRow_) + " löschen?";
    if (win_->ask(question, "_JA|_NEIN") != 1) return;
    const int n = s_.rowCount;
    for (int p = 0; p < columns_; ++p) {
        auto& col = s_.columns[p];
        // Closes the gap column by column: deleting row 2 of 5 moves indices 2..4 to 1..3 and then
        // clears index 4, so that the new row starts empty. The ranges may overlap because the
        // target begins before the source.
        std::copy(col.begin() + cursorRow_, col.begin() + n, col.begin() + (cursorRow_ - 1));
        col[std::size_t(n - 1)] = 0;
    }
    s_.rowCount = n - 1;
    syncPager();
    // The same row number now holds the following row, or is the new row if the last one was
    // deleted.
    loadCursorRow();
}

// The German Lotto games: the number of the "SuperZahl:" field becomes rowsSuperzahl (and its
// copy in column 6). Anything but 0..9 is refused with a message unless `quiet`.
bool RowEditor::takeSuperzahl(bool quiet) {
    // The field is added to the bar for German Lotto alone, so in other games it must not be read.
    if (!g_.isGermanLotto) return true;
    std::string t = win_->bar().text(rowEditorControl::SuperzahlField);
    // For a text of blanks find_first_not_of gives npos and the whole text goes; the next line
    // then erases from npos + 1 = 0 on an empty string, which is valid.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    // -1 stands for refused. An empty field counts as 0, while 07 is refused because it has two
    // characters.
    int v = -1;
    if (t.empty())
        v = 0;
    else if (t.size() == 1 && t[0] >= '0' && t[0] <= '9')
        v = t[0] - '0';
    if (v < 0) {
        if (!quiet) ctx_.platform().messageBox(kBadSuperzahl);
        return false;
    }
    s_.rowsSuperzahl = v;
    s_.columns[6][0] = std::uint8_t(v);
    return true;
}

// False when the editor is to close.
bool RowEditor::handleButton(int id) {
    switch (id) {
        case rowEditorControl::Ok:
            // A bad number keeps the window open. Outside German Lotto takeSuperzahl() returns
            // true, so OK closes at once. Unstored changes to the cursor row are not written.
            return !takeSuperzahl(false);
        case rowEditorControl::Save:
            // saveRows() is given ctx_ alone, so the field's number must be in the store first.
            if (takeSuperzahl(false)) saveRows(ctx_);
            return true;
        case rowEditorControl::Text:
            if (takeSuperzahl(false)) rowsAsText(ctx_, kRowsAsTextTitle);
            return true;
        case rowEditorControl::Print:
            if (win_->ask("Reihen ausdrucken?", "_JA|_NEIN") == 1) printRows(ctx_);
            return true;
        case rowEditorControl::DeleteRow:
            deleteRow();
            return true;
        default:
            return true;
    }
}

bool RowEditor::handleChar(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        typeDigit(int(c - U'0'));
        return true;
    }
    switch (c) {
        case U'o':
        case U'O':
            return handleButton(rowEditorControl::Ok);
        case U's':
        case U'S':
            return handleButton(rowEditorControl::Save);
        case U't':
        case U'T':
            // Not sent through handleButton(), because the title passed here ends in a colon.
            if (takeSuperzahl(false)) rowsAsText(ctx_, std::string(kRowsAsTextTitle) + ":");
            return true;
        case U'd':
        case U'D':
            return handleButton(rowEditorControl::Print);
        default:
            return true;  // H and h, like every other key, do nothing here
    }
}

std::string RowEditor::editingLine(std::vector<int>* fieldColumns) const {
    std::string s = fixedWidth(cursorRow_, 6) + ".Reihe:";
    auto field = [&](int p, const std::string& before) {
        s += before;
        // Taken before the value is added, so it is the column of the value's first digit. The
        // byte count serves as a column because the line is plain ASCII.
        if (fieldColumns) (*fieldColumns)[std::size_t(p)] = int(s.size());
        s += oneKeyValue(p) ? editLine_.substr(std::size_t(2 * p), 1)
                            : editLine_.substr(std::size_t(2 * p), 2);
    };
    for (int p = 0; p < mainCount(); ++p) field(p, "  ");
    if (g_.isFiveNumberGame) {
        const std::string mark = g_.isEuroJackpot ? "E" : "*";
        field(5, "  " + mark);
        field(6, " " + mark);
        s += " ";
    } else if (g_.isSwiss) {
        field(6, "  G");
        s += " ";
    }
    return s;
}

void RowEditor::draw() {
    // Only the visible page: the rows that end just above the cursor.
    const int first = std::max(cursorRow_ - kPageLines, 1);
    for (int slot = 0; slot < kPageLines; ++slot) {
        const int r = first + slot;
        if (r < cursorRow_ && r <= s_.rowCount)
            win_->drawListLine(slot, rowScreenLine(g_, r, rowAt(s_, r)));
        else
            win_->drawListLine(slot, std::string(42, ' '));
    }
    std::vector<int> fieldColumns(7, 0);
    win_->drawLowerLine(0, editingLine(&fieldColumns));
    // Place 3 is the second digit of value 1, so one column is added to that field's start. Past
    // the row limit nothing can be typed and no cursor is drawn.
    if (cursorRow_ <= RowStore::maxRows)
        win_->drawCursor(0, fieldColumns[std::size_t(place_ / 2)] + place_ % 2);
    win_->setScrollRange(std::max(s_.rowCount + 16, 1), 17);
    win_->setScrollValue(cursorRow_ - 1);
    win_->enableButton(rowEditorControl::DeleteRow, cursorRow_ <= s_.rowCount);
}

void RowEditor::run() {
    ListWindowSpec spec;
    spec.caption = kRowEditorCaption;
    spec.ruleLength = g_.isSwiss ? 45 : 43;
    spec.textX = 8;
    spec.listLines = kPageLines;
    spec.lowerLines = 1;
    spec.barName = "dlg3";
    spec.hint = kRowEditorHint;
    spec.buttons = {{rowEditorControl::Ok, "&OK", 0},
                    {rowEditorControl::Save, "&Sichern", 0},
                    {rowEditorControl::Text, "&TXT-Datei", 0},
                    {rowEditorControl::Print, "&Drucken", 0},
                    {rowEditorControl::DeleteRow, "Reihe &löschen", 1}};

    // Rows beyond the count are no rows: clear what an earlier game or a shorter file left
    // there, so that the new row starts empty.
    s_.rowCount = std::clamp(s_.rowCount, 0, RowStore::maxRows);
    for (int p = 0; p < columns_; ++p)
        std::fill(s_.columns[p].begin() + s_.rowCount, s_.columns[p].end(), 0);

    win_.emplace(ctx_.ui, spec, [this](Form& bar) {
        if (!g_.isGermanLotto) return;
        // The frame's caption stands on its top edge: the field goes below it, wholly inside.
        const int x = ListWindow::barButtonX(1) + 10, y = ListWindow::barRowY(1) - 10;
        bar.add({ControlKind::Frame, rowEditorControl::SuperzahlFrame, "SuperZahl:", x, y, 120, 48,
                 "", true});
        bar.add({ControlKind::Edit, rowEditorControl::SuperzahlField, "", 10, 18, 40, 24,
                 rowEditorControl::SuperzahlFrame, true});
        bar.setFont(rowEditorControl::SuperzahlField, "Arial", 16);
        // Clamped so that the field starts with a single digit, which takeSuperzahl() accepts.
        s_.rowsSuperzahl = std::clamp(s_.rowsSuperzahl, 0, 9);
        bar.setText(rowEditorControl::SuperzahlField, std::to_string(s_.rowsSuperzahl));
        s_.columns[6][0] = std::uint8_t(s_.rowsSuperzahl);
    });

    // A stop request left from before must not cancel this window.
    ctx_.ui.stopRequested = false;
    cursorRow_ = s_.rowCount + 1;
    pager_.pageStep = 17;
    pager_.listLineCount = s_.rowCount + 1;
    pager_.topLine = pager_.lastTop();
    loadCursorRow();
    draw();

    for (bool open = true; open;) {
        const ListInput in = win_->next();
        switch (in.kind) {
            case ListInput::Kind::Cancel:
                open = false;
                break;
            case ListInput::Kind::Close:
                // Quiet, as the window closes either way: a bad number is dropped without a
                // message and the store keeps the earlier one.
                takeSuperzahl(true);
                open = false;
                break;
            case ListInput::Kind::Key:
                if (in.key == vk::Escape) {
                    takeSuperzahl(true);
                    open = false;
                } else if (in.key == vk::Return) {
                    enter();
                } else if (in.key == vk::Back) {
                    backspace();
                } else {
                    navigate(in.key);
                }
                break;
            case ListInput::Kind::Char:
                open = handleChar(in.ch);
                break;
            case ListInput::Kind::Wheel:
                wheel(in.delta);
                break;
            case ListInput::Kind::Scroll:
                scrollTo(in.value);
                break;
            case ListInput::Kind::Button:
                open = handleButton(in.button);
                break;
            case ListInput::Kind::Control:
                break;
        }
        // The handlers change state without drawing, so the window is redrawn here after the
        // input.
        if (open) draw();
    }
    win_.reset();
}

}  // namespace

void openRowEditor(RowContext& ctx) {
    // The editor holds references to ctx and to its game and rows, so it must not outlive them.
    RowEditor editor(ctx);
    editor.run();
}

}  // namespace zw
