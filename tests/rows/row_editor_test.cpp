/*
 * Drives the row editor through scripted input on a fake platform and checks the stored rows, the
 * beeps and messages, and the text it drew. The helpers only queue keys, characters and button
 * clicks; run() adds the closing key and then lets openRowEditor work through the whole queue in
 * one call. Input must therefore be queued before run(), and anything to be seen while the editor
 * is open has to be caught in fake.onEvent. Afterwards the window is closed, so the drawn lines
 * are read from the recording of the last window. Rows, game and fake carry over between runs
 * within a test.
 */
#include "rows/row_editor.h"

#include <map>

#include "platform/text.h"
#include "present/list_window.h"
#include "present/palette.h"
#include "rows/row_text.h"
#include "rows_fixture.h"

namespace zw {
namespace {

// Adds to RowsTest the scripting of the editor's window and its dlg3 button bar, and the reading
// back of what was drawn.
class RowEditorTest : public RowsTest {
protected:
    // Queues one character event per key; nothing reaches the editor until it runs.
    void type(const std::string& keys) { fake.pushText(keys, kListWindow); }
    void key(int k, int times = 1) {
        for (int i = 0; i < times; ++i) fake.pushKey(k, kListWindow);
    }
    // The bar's buttons are named "cmd" plus the control number, so the rowEditorControl constants
    // can be passed directly.
    void button(int id) { fake.pushFormClick("dlg3", "cmd" + std::to_string(id)); }
    // Runs the editor over the scripted input, closed at the end with the key O.
    void run() {
        // The closing key goes in last. If an earlier input had ended the editor, this key would
        // be left in the script and the first check would fail.
        type("o");
        openRowEditor(ctx);
        EXPECT_TRUE(fake.script.empty()) << "the editor closed early";
        EXPECT_FALSE(fake.window(kListWindow));
        EXPECT_TRUE(fake.forms.empty());
    }
    // The lines of window 1 as last drawn, top to bottom: the 18 list lines and, last, the
    // editing line (the rule and the caption are left out).
    std::vector<std::string> screen() {
        // Keyed by the y position: a later text at the same height replaces the earlier one, which
        // leaves the final state, and the map's order gives top to bottom.
        std::map<int, std::string> byY;
        for (const TextCall& t : fake.lastWindow(kListWindow)->recording().texts)
            if (t.x == 8 && t.text.find('=') == std::string::npos) byY[t.y] = t.text;
        std::vector<std::string> out;
        for (auto& [y, text] : byY) out.push_back(text);
        return out;
    }
    std::string editingLine() { return screen().back(); }
    // The editing line is the lowest text that starts at x = 8, so the greatest y is its position.
    int editingY() {
        int y = 0;
        for (const TextCall& t : fake.lastWindow(kListWindow)->recording().texts)
            if (t.x == 8) y = std::max(y, t.y);
        return y;
    }
    // Slots count from 0 at the top; at() throws for a slot that was not drawn instead of reading
    // past the end.
    std::string listLine(int slot) { return screen().at(std::size_t(slot)); }
    // Six places for the number and seven characters of text make 13, the length the tests cut off
    // with substr(0, 13).
    std::string rowPrefix(int r) { return fixedWidth(r, 6) + ".Reihe:"; }
    // Row r holds six consecutive numbers from 1 + (r - 1) % 40, so none exceeds 45 and the rows
    // repeat after 40. The seventh value runs from 1 to 6: row 1 is 1 to 6 with 2, row 5 is 5 to
    // 10 with 6.
    void fillRows(int n) {
        for (int r = 1; r <= n; ++r) {
            const int a = 1 + (r - 1) % 40;
            rows.rowCount = r;
            const RowValues v{std::uint8_t(a),        std::uint8_t(a + 1), std::uint8_t(a + 2),
                              std::uint8_t(a + 3),    std::uint8_t(a + 4), std::uint8_t(a + 5),
                              std::uint8_t(1 + r % 6)};
            putRow(rows, r, v);
        }
    }
    // Types into the "SuperZahl:" field just before the given character reaches the editor.
    void fieldBefore(char32_t ch, std::string text) {
        // Replaces any handler set before and stays installed for later runs. The text is captured
        // by value because the handler outlives this call.
        fake.onEvent = [this, ch, text](const Event& e) {
            if (e.type == EventType::Char && e.ch == ch && fake.forms.count("dlg3"))
                fake.forms["dlg3"]->setText(rowEditorControl::SuperzahlField, text);
        };
    }
};

TEST_F(RowEditorTest, TypedRowIsStoredInNormalForm) {
    setGame(GameId::Lotto);
    // Two digits make a value: 12 05 33 07 41 19. The sixth one completes the row, which is stored
    // in ascending order, and the cursor moves on to row 2.
    type("120533074119");
    run();
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_EQ(row(1), (std::vector<int>{5, 7, 12, 19, 33, 41}));
    EXPECT_EQ(listLine(0), "     1.Reihe:   5   7  12  19  33  41");
    // Six empty values of four characters each make the 24 blanks.
    EXPECT_EQ(editingLine(), rowPrefix(2) + std::string(24, ' '));  // a new empty row
    EXPECT_EQ(fake.beeps, 0);
}

TEST_F(RowEditorTest, ValuesAreCheckedOneByOne) {
    struct Case {
        GameId game;
        std::vector<std::string> input;  // typed text, or "\r" for Enter
        std::vector<int> stored;         // empty: nothing stored
        int beeps;
    };
    // A refused value beeps and its place stays open for the next try. In the third case 77, 00
    // and 50 are refused, giving three beeps, and 49 becomes the first value. Main and Euro
    // numbers are checked separately: a 5 among the main numbers does not forbid a Euro 5, but a
    // second Euro 5 is refused.
    const Case cases[] = {
        {GameId::Lotto, {"1212", "1314151617"}, {12, 13, 14, 15, 16, 17}, 1},  // 12 twice
        {GameId::Lotto,
         {"7", "\r", "0809101112"},
         {7, 8, 9, 10, 11, 12},
         0},  // one digit and Enter
        {GameId::Lotto, {"77", "00", "50", "49", "0102030405"}, {1, 2, 3, 4, 5, 49}, 3},
        {GameId::Toto, {"46", "45", "0102030405"}, {1, 2, 3, 4, 5, 45}, 1},
        {GameId::EuroJackpot,
         {"0102030405", "0902"},
         {1, 2, 3, 4, 5, 2, 9},
         0},  // Euro numbers in order
        {GameId::EuroJackpot, {"0102030405", "13", "11", "11", "12"}, {1, 2, 3, 4, 5, 11, 12}, 2},
        {GameId::EuroMillionen, {"0102030405", "12", "03"}, {1, 2, 3, 4, 5, 3, 12}, 0},
        {GameId::EuroMillionen,
         {"0102030405", "5", "\r", "5", "\r", "7", "\r"},
         {1, 2, 3, 4, 5, 5, 7},
         1},
        {GameId::SwissLotto,
         {"010203040506", "7", "0", "4"},
         {1, 2, 3, 4, 5, 6, 4},
         2},                                            // one key, 1 to 6
        {GameId::SwissLotto, {"420102030405"}, {}, 0},  // the Glückszahl is still missing
        {GameId::Lotto, {"01020304", "\r"}, {}, 1},     // Enter with nothing typed on a new row
    };
    for (const Case& c : cases) {
        setGame(c.game);
        // The cases share one store and one beep counter, so both start afresh here.
        rows.clearAll();
        fake.beeps = 0;
        for (const std::string& s : c.input)
            if (s == "\r")
                key(vk::Return);
            else
                type(s);
        run();
        if (c.stored.empty()) {
            EXPECT_EQ(rows.rowCount, 0) << c.game << " " << c.input[0];
        } else {
            EXPECT_EQ(rows.rowCount, 1) << c.game << " " << c.input[0];
            EXPECT_EQ(row(1), c.stored) << c.game;
        }
        EXPECT_EQ(fake.beeps, c.beeps) << c.game << " " << c.input[0];
    }
}

TEST_F(RowEditorTest, EditingLineShowsTheTypedDigitsAndTheCursor) {
    setGame(GameId::EuroJackpot);
    type("0509");
    type("1");
    run();
    // The typed 1 stands in the tens place, character 23 counted from 0, with the units place
    // still blank behind it. The two missing Euro numbers show as E.
    EXPECT_EQ(editingLine(), "     1.Reihe:   5   9  1           E   E   ");
    // The cursor is under the second digit place of the third value: character 24.
    Canvas& c = fake.lastWindow(kListWindow)->canvas();
    // The bottom pixel row of the editing line, where the cursor bar is drawn.
    const int y = editingY() + kListLineHeight - 1;
    // Text starts at x = 8 and a character is 8 pixels wide, so character 24 begins at 200, and
    // 203 lies inside it. The pixel one character to the left must stay white.
    EXPECT_EQ(c.pixel(8 + 8 * 24 + 3, y), pal(colour::Bar));
    EXPECT_EQ(c.pixel(8 + 8 * 23 + 3, y), pal(colour::White));
}

TEST_F(RowEditorTest, TypingOverAValueShowsOnlyTheNewDigit) {
    setGame(GameId::Lotto);
    fillRows(1);  // 1 2 3 4 5 6
    key(vk::Up);
    type("2");  // the first digit of a new first value; closing now keeps the stored row
    run();
    // The new 2 stands in the tens place of the first value; the old 1 is gone from the screen
    // although it is still stored.
    EXPECT_EQ(editingLine(), "     1.Reihe:  2    2   3   4   5   6");
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RowEditorTest, BackspaceAndCursorKeys) {
    setGame(GameId::Lotto);
    type("1");
    key(vk::Back);  // the typed digit goes
    type("23");
    key(vk::Back);  // steps back to the first value and clears it
    type("05");
    type("12");
    key(vk::Left);  // onto the second digit of 12
    type("3");      // 13
    // With 5 and 13 already in place, these four values complete the row.
    type("14151617");
    run();
    EXPECT_EQ(row(1), (std::vector<int>{5, 13, 14, 15, 16, 17}));
    EXPECT_EQ(rows.rowCount, 1);
}

TEST_F(RowEditorTest, UpAndDownStoreAnEditedRowWhenItIsValid) {
    setGame(GameId::Lotto);
    fillRows(3);     // rows 1-6, 2-7, 3-8
    key(vk::Up, 3);  // onto row 1
    type("49");      // 49 2 3 4 5 6
    key(vk::Down);
    type("03");   // 3 3 4 5 6 7: each value is checked against the ones before it only ...
    key(vk::Up);  // ... so the row check refuses it here: row 2 stays
    type("09");   // 9 3 4 5 6 49, but Home does not store it
    key(vk::Home);
    run();
    // Down stored 49 2 3 4 5 6 sorted, so 2 came first when the cursor returned; the later 09
    // replaced it on the editing line only.
    EXPECT_EQ(row(1), (std::vector<int>{2, 3, 4, 5, 6, 49}));
    EXPECT_EQ(row(2), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(rows.rowCount, 3);
    EXPECT_EQ(fake.beeps, 1);
}

TEST_F(RowEditorTest, AnInvalidEditIsNotStored) {
    setGame(GameId::Lotto);
    fillRows(2);
    key(vk::Up);  // row 2: 2 3 4 5 6 7
    // Each value has two digit places, so four steps lead from the first value to the third.
    key(vk::Right, 4);
    type("02");   // value 2 at position 2 repeats position 0: refused, the field cleared
    key(vk::Up);  // the row is incomplete now: a warning, the stored row stays
    run();
    EXPECT_EQ(row(2), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // One beep for the repeated 2 and one for leaving the incomplete row.
    EXPECT_EQ(fake.beeps, 2);
}

TEST_F(RowEditorTest, TypingOverAnExistingRowMovesOnToTheNext) {
    setGame(GameId::SwissLotto);
    fillRows(3);
    key(vk::Up, 3);
    // Six values of two digits, 42 down to 37, then the Glückszahl 6 with a single key: 13
    // characters for the whole row.
    type("4241403938376");
    run();
    EXPECT_EQ(row(1), (std::vector<int>{37, 38, 39, 40, 41, 42, 6}));
    EXPECT_EQ(rows.rowCount, 3);
    EXPECT_EQ(editingLine().substr(0, 13), rowPrefix(2));
    // Row 2 is shown just as it is stored, since nothing has been typed there yet.
    EXPECT_EQ(editingLine(), rowScreenLine(game, 2, rowAt(rows, 2)));
}

TEST_F(RowEditorTest, NavigationMovesTheCursorRow) {
    struct Case {
        std::vector<int> keys;  // virtual keys; 1000 + v scrolls to v, 5000 +- 1 turns the wheel
        int cursor;
    };
    // The editor opens on the new row 101, behind the 100 stored ones. Scrolling to v puts row v
    // at the top of the list, with the cursor row 18 further down: 50 gives 68. Row 0 does not
    // exist, so 0 gives 1 + 18 = 19, and 500 is held at 101.
    const Case cases[] = {
        {{}, 101},
        {{vk::PageUp}, 85},
        {{vk::PageUp, vk::PageUp}, 68},
        {{vk::Home}, 1},
        {{vk::Home, vk::PageDown}, 36},
        {{vk::Home, vk::End}, 101},
        {{vk::Up}, 100},
        {{vk::Up, vk::Up}, 99},
        {{vk::Down}, 101},
        {{vk::Home, vk::Up}, 1},
        {{vk::PageDown}, 101},
        {{5001}, 100},
        {{5001, 5001, 4999}, 100},
        {{4999}, 101},
        {{1000}, 19},
        {{1050}, 68},
        {{1500}, 101},
    };
    for (const Case& c : cases) {
        setGame(GameId::Lotto);
        rows.clearAll();
        fillRows(100);
        for (int k : c.keys) {
            // The wheel codes are tested first because they also lie above 1000: 5001 turns by +1,
            // one row up, and 4999 by -1, one row down.
            if (k >= 4000)
                fake.push(Event::wheel(k - 5000, kListWindow));
            else if (k >= 1000)
                fake.push(Event::scroll(k - 1000, kListWindow));
            else
                key(k);
        }
        run();
        const std::string line = editingLine();
        EXPECT_EQ(line.substr(0, 13), rowPrefix(c.cursor)) << c.keys.size();
        // Row 101 is the empty new row, so there is no stored row to compare with.
        if (c.cursor <= 100) {
            EXPECT_EQ(line, rowScreenLine(game, c.cursor, rowAt(rows, c.cursor)));
        }
        // The list ends just above the cursor row.
        const int first = std::max(c.cursor - 18, 1);
        // With the cursor on row 1 no row lies above it. Otherwise the list begins up to 18 rows
        // higher: for cursor 85 it starts with row 67.
        if (c.cursor > 1) {
            EXPECT_EQ(listLine(0).substr(0, 13), rowPrefix(first));
        }
        // The scroll bar counts from 0, the rows from 1.
        EXPECT_EQ(fake.lastWindow(kListWindow)->scrollValue, c.cursor - 1);
        // The maximum lies 16 above the number of rows: 116 for 100 rows here, 17 for one row in
        // the next test.
        EXPECT_EQ(fake.lastWindow(kListWindow)->scrollMax, 116);
        EXPECT_EQ(rows.rowCount, 100);
    }
}

TEST_F(RowEditorTest, HomeOnAnEmptyStoreStaysOnTheNewRow) {
    setGame(GameId::LottoSaturday);
    // With nothing stored, row 1 is itself the new row, so none of these keys may move the cursor
    // away from it.
    key(vk::Home);
    key(vk::PageUp);
    key(vk::End);
    key(vk::Home);
    type("010203040506");
    run();
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fake.lastWindow(kListWindow)->scrollMax, 17);
}

TEST_F(RowEditorTest, DeletingARowAsksAndMovesTheRestUp) {
    setGame(GameId::SwissLotto);
    fillRows(5);  // Glückszahlen 2 3 4 5 6
    // Copied before the deletion, because the rows behind the deleted one change their numbers.
    const std::vector<int> row4 = row(4), row5 = row(5);
    // From the new row 6, three steps up lead to row 3. The first question is answered with n and
    // must leave the row alone, the second with j.
    key(vk::Up, 3);
    button(rowEditorControl::DeleteRow);
    type("n");
    button(rowEditorControl::DeleteRow);
    type("j");
    run();
    EXPECT_TRUE(fake.lastWindow(kListWindow)->recording().hasText("Reihe Nr. 3 löschen?"));
    EXPECT_EQ(rows.rowCount, 4);
    EXPECT_EQ(row(3), row4);  // with its own Glückszahl
    EXPECT_EQ(row(4), row5);
    // The old place of the last row is cleared too, in its first value and in its seventh.
    EXPECT_EQ(rows.value(5, 0), 0);
    EXPECT_EQ(rows.value(5, 6), 0);
    EXPECT_EQ(editingLine(), rowScreenLine(game, 3, rowAt(rows, 3)));
}

TEST_F(RowEditorTest, DeleteIsOnlyForExistingRows) {
    setGame(GameId::Lotto);
    fillRows(2);
    button(rowEditorControl::DeleteRow);  // on the new row: nothing to ask
    key(vk::Up);
    button(rowEditorControl::DeleteRow);
    type("j");
    button(rowEditorControl::DeleteRow);  // the cursor is on the new row again
    run();
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Row 3 was the new row at the first click, so a question with this number would mean that an
    // empty row had been offered for deletion.
    EXPECT_FALSE(fake.lastWindow(kListWindow)->recording().hasText("Reihe Nr. 3 löschen?"));
}

TEST_F(RowEditorTest, RowLimit) {
    setGame(GameId::Lotto);
    // One row short of the limit, so that the next typed row is the last that fits.
    fillRows(31999);
    type("010203040506");  // the 32 000th row
    type("1");             // one too many
    run();
    EXPECT_EQ(rows.rowCount, 32000);
    EXPECT_EQ(row(32000), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fake.messages, std::vector<std::string>{kRowLimitMessage});
    EXPECT_EQ(editingLine().substr(0, 13), rowPrefix(32001));
    // The refused digit left nothing behind the last row.
    EXPECT_EQ(rows.value(32001, 0), 0);

    // A full store from the start: every digit on the new row is refused with the message.
    fake.messages.clear();
    // Two digits give two messages: the refusal comes with each key, not with the finished value.
    type("12");
    run();
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(rows.rowCount, 32000);
}

TEST_F(RowEditorTest, StaleBytesBehindTheRowsAreNotRows) {
    setGame(GameId::Lotto);
    fillRows(3);
    // Rows 2 and 3 keep their old values in memory, but the new row is now number 2 and must start
    // empty.
    rows.rowCount = 1;  // as after a game switch or a shorter file
    type("101112131415");
    run();
    EXPECT_EQ(rows.rowCount, 2);
    EXPECT_EQ(row(2), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    // Old row 3 began with 3; the 0 shows that it was cleared when the cursor moved on to it as
    // the new row.
    EXPECT_EQ(rows.value(3, 0), 0);
}

TEST_F(RowEditorTest, SuperzahlField) {
    setGame(GameId::Lotto);
    rows.rowsSuperzahl = 3;
    // The field is filled just before the closing key, whose handling takes the value over.
    fieldBefore(U'o', "7");
    run();
    EXPECT_EQ(rows.rowsSuperzahl, 7);
    // The Superzahl is also kept in slot 0 of the seventh column, ahead of row 1.
    EXPECT_EQ(rows.columns[6][0], 7);

    // Not a number from 0 to 9: said, and the editor stays open until it is corrected.
    fake.messages.clear();
    // Counts the closing keys seen: the first finds "12" in the field and is refused, the second
    // finds a blank, which counts as 0. That is why one o is queued in addition to the one from
    // run().
    int os = 0;
    fake.onEvent = [this, &os](const Event& e) {
        if (e.type == EventType::Char && e.ch == U'o' && fake.forms.count("dlg3"))
            fake.forms["dlg3"]->setText(rowEditorControl::SuperzahlField, os++ == 0 ? "12" : " ");
    };
    type("o");
    run();
    EXPECT_EQ(fake.messages, std::vector<std::string>{kBadSuperzahl});
    EXPECT_EQ(rows.rowsSuperzahl, 0);
}

TEST_F(RowEditorTest, SuperzahlFieldLiesInsideItsFrameAndTheBar) {
    setGame(GameId::Lotto);
    FakeForm::Control frame, field;
    int barH = 0;
    // The bar is gone once run() returns, so the controls are copied while an event is being
    // handled. The closing key alone is enough to trigger this.
    fake.onEvent = [&](const Event&) {
        FakeForm& bar = *fake.forms.at("dlg3");
        frame = bar.controls.at(rowEditorControl::SuperzahlFrame);
        field = bar.controls.at(rowEditorControl::SuperzahlField);
        barH = bar.h;
    };
    run();
    EXPECT_EQ(frame.spec.caption, "SuperZahl:");
    // The frame is the field's parent, so the field's position below is measured from the frame's
    // corner.
    EXPECT_EQ(field.spec.parent, rowEditorControl::SuperzahlFrame);
    // Below the caption line (about 16 pixels) and clear of the frame's edges.
    EXPECT_GE(field.spec.y, 16);
    EXPECT_GE(field.spec.x, 4);
    EXPECT_LE(field.spec.x + field.spec.w, frame.spec.w - 4);
    EXPECT_LE(field.spec.y + field.spec.h, frame.spec.h - 4);
    EXPECT_LE(frame.spec.y + frame.spec.h, barH);
}

TEST_F(RowEditorTest, SuperzahlFieldOnlyInGermanLotto) {
    for (GameId id : kAllGames) {
        setGame(id);
        rows.rowsSuperzahl = 5;
        bool hasField = false;
        std::string shown;
        fake.onEvent = [&](const Event&) {
            hasField = fake.forms["dlg3"]->has(rowEditorControl::SuperzahlField);
            if (hasField) shown = fake.forms["dlg3"]->text(rowEditorControl::SuperzahlField);
        };
        run();
        EXPECT_EQ(hasField, game.isGermanLotto) << id;
        if (game.isGermanLotto) {
            EXPECT_EQ(shown, "5");
        }
        // The value survives in the games without the field as well, so opening and closing the
        // editor there must not reset it.
        EXPECT_EQ(rows.rowsSuperzahl, 5);
    }
}

TEST_F(RowEditorTest, SaveTextAndPrintFromTheEditor) {
    setGame(GameId::LottoWednesday);
    type("010203040506");
    // The answers are used up in the order of the file dialogs: key s, button Save, key T, button
    // Text. They have no extension; the program appends .RHN or .txt.
    fake.fileAnswers = {dir.file("a"), dir.file("b"), dir.file("t1"), dir.file("t2")};
    fieldBefore(U's', "8");
    type("s");
    button(rowEditorControl::Save);
    type("T");
    button(rowEditorControl::Text);
    type("d");
    type("n");
    button(rowEditorControl::Print);
    type("j");
    type("hH");
    run();
    // Seven numbers of two bytes, low byte first, and the Superzahl 8 in one byte make 15. The
    // length is given because the literal contains zero bytes, at which a plain string would end.
    EXPECT_EQ(bytesOf("a.RHN"), std::string("\1\0\1\0\2\0\3\0\4\0\5\0\6\0\x08", 15));
    EXPECT_EQ(bytesOf("b.RHN"), bytesOf("a.RHN"));
    EXPECT_EQ(bytesOf("t1.txt"), "  1  2  3  4  5  6\r\n");
    ASSERT_EQ(fake.dialogs.size(), 4u);
    EXPECT_EQ(fake.dialogs[2].title, "Reihen als Text abspeichern:");
    EXPECT_EQ(fake.dialogs[3].title, "Reihen als Text abspeichern");
    EXPECT_TRUE(fake.lastWindow(kListWindow)->recording().hasText("Reihen ausdrucken?"));
    std::vector<std::string> printed;
    // The fake records other printer calls too; only the text is compared. Two lines in all show
    // that the print request answered with n printed nothing.
    for (const auto& call : fake.printed)
        if (call.what == "text") printed.push_back(call.text);
    EXPECT_EQ(printed, (std::vector<std::string>{"    1. Reihe:   1  2  3  4  5  6",
                                                 "          SuperZahl = 8"}));
    // Neither h nor H opens a help text in this editor.
    EXPECT_TRUE(fake.helpShown.empty());
}

TEST_F(RowEditorTest, EveryWayOutClosesTheWindow) {
    const std::vector<Event> exits = {
        Event::close(kListWindow),
        Event::keyDown(vk::Escape, kListWindow),
        Event::mouse(2, 20, 20, kListWindow),
        Event::formEvt("dlg3", "", FormEventKind::Close),
        Event::formEvt("dlg3", "cmd200", FormEventKind::Click),
        Event::character(U'O', kListWindow),
    };
    setGame(GameId::EuroMillionen);
    // openRowEditor is called directly, because run() would add its own closing key and hide an
    // event that fails to close the window.
    for (const Event& e : exits) {
        fake.push(e);
        openRowEditor(ctx);
        EXPECT_TRUE(fake.script.empty());
        EXPECT_FALSE(fake.window(kListWindow));
        EXPECT_TRUE(fake.forms.empty());
    }
    // A right click on the main window while a command runs cancels it.
    ui.commandRunning = true;
    // Button 2 on the main window, not on the list: the click has to set stopRequested as well as
    // close the editor.
    fake.pushClick(5, 5, kMainWindow, 2);
    openRowEditor(ctx);
    EXPECT_TRUE(ui.stopRequested);
    EXPECT_FALSE(fake.window(kListWindow));
}

TEST_F(RowEditorTest, WindowLayout) {
    setGame(GameId::SwissLotto);
    run();
    FakeWindow& w = *fake.lastWindow(kListWindow);
    EXPECT_EQ(w.title, kRowEditorCaption);
    EXPECT_TRUE(w.recording().hasText(kRowEditorCaption));
    EXPECT_TRUE(w.recording().hasText(std::string(45, '=')));
    EXPECT_EQ(screen().size(), 19u);  // 18 list lines and the editing line
    EXPECT_EQ(listLine(0), std::string(42, ' '));
    // Under the editing line, inside the window: how to type a number.
    const TextCall* hint = nullptr;
    // The pointer refers into the recording, which no longer changes after the run.
    for (const TextCall& t : w.recording().texts)
        if (t.text == kRowEditorHint) hint = &t;
    ASSERT_TRUE(hint);
    EXPECT_GT(hint->y, editingY() + 13);
    EXPECT_LE(hint->y + 14, w.canvas().height());
    EXPECT_GE(hint->x, 4);
    // The width is counted in characters, not bytes, since a letter of several UTF-8 bytes still
    // takes one 8-pixel cell.
    EXPECT_LE(hint->x + 8 * int(utf8Length(kRowEditorHint)), w.canvas().width() - 4);
}

TEST_F(RowEditorTest, ScrollingAFullStoreDrawsOnlyThePage) {
    setGame(GameId::Lotto);
    fillRows(32000);
    for (int i = 0; i < 50; ++i) {
        key(vk::PageUp);
        key(vk::Up);
        fake.push(Event::wheel(-1, kListWindow));
    }
    key(vk::Home);
    key(vk::End);
    // Fifty rounds of three inputs, plus Home and End.
    const int inputs = 152;
    run();
    const std::size_t texts = fake.lastWindow(kListWindow)->recording().texts.size();
    // Allows 25 texts per redraw, for the 19 lines, the rule, the caption and a few more, with two
    // redraws to spare: 25 * 154 = 3850. Drawing all 32000 rows even once would exceed this.
    EXPECT_LT(texts, std::size_t(25 * (inputs + 2)));
    EXPECT_EQ(editingLine().substr(0, 13), rowPrefix(32001));
}

}  // namespace
}  // namespace zw
