// The generator console driven as a player would: clicks, keys, the Quicktipp window and the
// run behind "Berechne".

#include "generator/console.h"

#include "console_fixture.h"
#include "draws/draw_lines.h"
#include "generator/marks.h"
#include "generator/reference_methods.h"
#include "stats/counting.h"
#include "support/draw_history.h"

namespace zw {
namespace {

using Kind = GridCell::Kind;

// Each case marks cells by clicking, then leaves with Escape; the count fields must show the
// worked values.
TEST_F(ConsoleTest, CountFieldsShowTheWorkedValues) {
    // The default kind keeps plain number clicks short; lucky cells and stars name their kind
    // explicitly.
    struct Click {
        MarkGrid grid;
        int value;
        Kind kind = Kind::Number;
    };
    using B = MarkGrid;
    // Both expected texts include their padding: the row count is right-aligned in eight places,
    // so "35" follows six spaces. A change to the field width breaks these cases although the
    // numbers stay right.
    struct Case {
        const char* what;
        GameId game;
        std::vector<Click> clicks;
        const char* chosen;
        const char* possible;
    };
    // Builds tip-grid clicks on number cells, both ends included: tips(10, 16) gives seven clicks.
    auto tips = [](int from, int to) {
        std::vector<Click> c;
        for (int v = from; v <= to; ++v) c.push_back({B::Tip, v});
        return c;
    };
    // Takes its first list by value so that it can append to it. The order is kept, and it matters
    // for the refused bank numbers, where the surplus click has to come after the accepted ones.
    auto join = [](std::vector<Click> a, const std::vector<Click>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The counts follow from combinations of the open places. Three bank numbers leave three
    // places for seven tips, C(7, 3) = 35. SwissLotto has C(10, 6) = 210 times two Glückszahlen,
    // 420. EuroMillionen has C(7, 5) = 21 times the three stars that can join the bank star, 63;
    // with the bank star alone the second star is lacking and the count is 0. With the surplus
    // bank number refused, the last two cases have one open place and two tips, so 2.
    const Case cases[] = {
        {"3 bank + 7 tips", GameId::Lotto,
         join({{B::Bank, 1}, {B::Bank, 2}, {B::Bank, 3}}, tips(10, 16)), "Gewählte Zahlen:10",
         "Mögliche Reihen:      35"},
        {"6 tips", GameId::Lotto, tips(1, 6), "Gewählte Zahlen: 6", "Mögliche Reihen:       1"},
        {"5 tips", GameId::Lotto, tips(1, 5), "Gewählte Zahlen: 5", "Mögliche Reihen:       0"},
        {"SwissLotto", GameId::SwissLotto,
         join(tips(1, 10), {{B::Tip, 44, Kind::Lucky}, {B::Tip, 47, Kind::Lucky}}),
         "Gewählte Zahlen:10/2", "Mögliche Reihen:     420"},
        {"EuroMillionen", GameId::EuroMillionen,
         join(tips(1, 7), {{B::Bank, 4, Kind::Extra},
                           {B::Tip, 1, Kind::Extra},
                           {B::Tip, 2, Kind::Extra},
                           {B::Tip, 9, Kind::Extra}}),
         "Gewählte Zahlen: 7/4", "Mögliche Reihen:      63"},
        {"EuroMillionen one star", GameId::EuroMillionen,
         join(tips(1, 7), {{B::Bank, 4, Kind::Extra}}), "Gewählte Zahlen: 7/1",
         "Mögliche Reihen:       0"},
        {"sixth bank number refused", GameId::Lotto,
         join({{B::Bank, 1}, {B::Bank, 2}, {B::Bank, 3}, {B::Bank, 4}, {B::Bank, 5}, {B::Bank, 6}},
              tips(10, 11)),
         "Gewählte Zahlen: 7", "Mögliche Reihen:       2"},
        {"fifth bank number refused", GameId::EuroJackpot,
         join({{B::Bank, 1}, {B::Bank, 2}, {B::Bank, 3}, {B::Bank, 4}, {B::Bank, 5}},
              join(tips(10, 11), {{B::Bank, 1, Kind::Extra}, {B::Bank, 2, Kind::Extra}})),
         "Gewählte Zahlen: 6/2", "Mögliche Reihen:       2"},
    };
    // The cases share one fixture, so the game, the marks and the recorded texts are set afresh in
    // each round; a mark left over from the case before would change both counts.
    for (const Case& c : cases) {
        setGame(c.game);
        state = GeneratorState{};
        for (const Click& k : c.clicks) {
            if (k.grid == B::Bank)
                clickBank(k.value, k.kind);
            else
                clickTip(k.value, k.kind);
        }
        // The clicks are queued and take effect in run(). Escape has to be queued last, as it ends
        // the loop that would otherwise wait for further input.
        pushKey(vk::Escape);
        // Without clearing, hasText() could find a text drawn for an earlier case and hide a wrong
        // count.
        canvas().texts.clear();
        run();
        // Looking at the last text pins the final count, not one drawn on the way while the clicks
        // were still arriving. It also relies on the possible rows being the last text drawn.
        EXPECT_EQ(canvas().texts.back().text, c.possible) << c.what;
        EXPECT_TRUE(canvas().hasText(c.chosen)) << c.what;
        EXPECT_TRUE(canvas().hasText(c.possible)) << c.what;
    }
}

// Three runs on the same state: the marks of one run are still there in the next, so the expected
// sets depend on what the runs before them left behind.
TEST_F(ConsoleTest, TypedNumbersActOnTheGridLastClicked) {
    type("12");
    pushKey(vk::Return);  // no click yet: the bank grid
    // This click does two things: it marks 1 as a tip and makes the tip grid the target of the 7
    // typed next.
    clickTip(1);
    type("7");
    pushKey(vk::Return);
    type("1234");  // the fourth digit empties the collection
    pushKey(vk::Return);
    type("50");  // beyond the game's numbers
    pushKey(vk::Return);
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(state.bankNumbers, numbers({12}));
    EXPECT_EQ(state.tipNumbers, numbers({1, 7}));

    // A click on a button is a click outside the tip grid: the typed number goes to the bank.
    // A typed command is no click and keeps the tip grid as the target.
    clickTip(2);
    // Löschen also clears the marks so far, which is why 12, 1, 7 and the 2 just clicked are
    // missing from the sets expected below.
    clickButton(U'L');
    type("9");
    pushKey(vk::Return);
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(state.bankNumbers, numbers({9}));
    EXPECT_EQ(state.tipNumbers, numbers({}));

    clickTip(3);
    // The typed command clears the 3 and the bank's 9, but the 4 typed after it still lands among
    // the tips. That is the difference from the button click above.
    type("l");
    type("4");
    pushKey(vk::Return);
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(state.bankNumbers, numbers({}));
    EXPECT_EQ(state.tipNumbers, numbers({4}));
}

// SwissLotto's numbers end at 42 and the Glückszahlen follow them in the count, so a typed 45
// means Glückszahl 45 - 42 = 3. The bank click before it makes the bank the target.
TEST_F(ConsoleTest, TypedGlueckszahlInSwissLotto) {
    setGame(GameId::SwissLotto);
    clickBank(1);
    type("45");
    pushKey(vk::Return);
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(state.bankNumbers, numbers({1, luckyCell(3)}));
}

TEST_F(ConsoleTest, ButtonsAndKeys) {
    // Inverter by click, then Löschen by key; each press is shown for 200 ms.
    state.bankNumbers = numbers({1, 2});
    // Inverting 3..10 must give 11..49 and not 1, 2, 11..49, because a number already in the bank
    // cannot be a tip as well.
    state.tipNumbers = range(3, 10);
    clickButton(U'I');
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(state.tipNumbers, range(11, 49));
    // The clock is the fake one, so the 200 ms pass without real waiting; a lower value would mean
    // that the pressed button was not held on show.
    EXPECT_GE(fake.clock, 200);

    type("l");
    pushKey(vk::Escape);
    run();
    EXPECT_TRUE(state.bankNumbers.none() && state.tipNumbers.none());

    // Quicktipp with the count 15 and four bank numbers.
    state.bankNumbers = numbers({1, 2, 3, 4});
    // The count is not set here, so the 15 comes from the state's initial value. The four bank
    // numbers are there to show that the drawn tips keep clear of them.
    type("q");
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(tipMainCount(game, state), 15);
    EXPECT_TRUE((state.tipNumbers & state.bankNumbers).none());

    type("V");
    type("h");
    pushKey(vk::Escape);
    // Taken after the keys are queued yet still the old set, since nothing is handled before
    // run(). The V must then yield a different set of the same size, and the h must open the help
    // on the generator's topic.
    const NumberSet before = state.tipNumbers;
    run();
    EXPECT_EQ(tipMainCount(game, state), 15);
    EXPECT_NE(state.tipNumbers, before);
    EXPECT_EQ(helpTopics, std::vector<std::string>{"Reihengenerator"});
}

// Each way out is tried with marks that would allow rows, so a way that generated some on leaving
// would be noticed in the row count.
TEST_F(ConsoleTest, WaysToLeave) {
    struct Case {
        const char* what;
        // The events are wrapped in functions because they must be queued one case at a time;
        // queued together, the first would end the loop and the rest would stay in the script.
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Escape", [&] { pushKey(vk::Escape); }},
        {"A", [&] { type("a"); }},
        {"Abbruch button", [&] { clickButton(U'A'); }},
        {"right click", [&] { fake.pushClick(500, 200, kMainWindow, 2); }},
        {"closing the main window", [&] { fake.push(Event::close(kMainWindow)); }},
    };
    for (const Case& c : cases) {
        // Both flags are put back for every case, so that what one way of leaving does to them
        // cannot decide the next.
        ui.commandRunning = true;
        ui.closeRequested = false;
        state.tipNumbers = range(1, 10);
        c.leave();
        run();  // an unending loop would exhaust the script and throw
        // An empty script shows that the leaving event was consumed. The pair of checks then asks
        // for no open Quicktipp window, whether its form is gone or merely closed.
        EXPECT_TRUE(fake.script.empty()) << c.what;
        EXPECT_FALSE(form("quick") && form("quick")->open) << c.what;
        EXPECT_EQ(rows.rowCount, 0) << c.what;
    }
}

// The window has two controls for one value: the scroll bar scl6 and the edit field ed226. The
// steps change one of them and check that the other and the stored count follow.
TEST_F(ConsoleTest, QuickTippWindow) {
    setGame(GameId::AustrianLotto);
    state.quickCount = 49;  // from a Lotto game: held within 1..45 on opening
    // The hook runs before the console handles the event, so at the first step, the one scl6 event
    // with value 0, it still sees the window as it was opened, with 49 already lowered to 45.
    onFormEvent = [&](const Event& e) {
        if (e.control == "scl6" && e.value == 0) {
            EXPECT_EQ(shown("quick", "fr17"), "Einstellung des QuickTipps:");
            EXPECT_EQ(form("quick")->text("ed226"), "45");
            EXPECT_EQ(form("quick")->value("scl6"), 45);
        }
    };
    // A null typed text means that the bar is moved to value; otherwise the text is entered and
    // value is unused. An empty string is a real entry, not the same as null.
    struct Step {
        const char* control;
        int value;
        const char* typed;
        int quickCount;
        const char* shown;
    } steps[] = {
        {"scl6", 0, nullptr, 1, "1"},  // 0 is raised to 1
        {"scl6", 12, nullptr, 12, "12"},
        {"ed226", 0, "999", 45, "45"},  // held at the highest number, not wrapped
        {"ed226", 0, "7", 7, "7"},
        {"ed226", 0, "x", 7, "x"},  // not a count: the last one stays
        {"ed226", 0, "", 7, ""},
    };
    // Queues the steps in table order. The order carries meaning: the last two expect 7 because
    // the step before them set it.
    for (const Step& s : steps) {
        if (s.typed)
            pushTyped("quick", s.control, s.typed, FormEventKind::Change);
        else
            fake.push(Event::formEvt("quick", s.control, FormEventKind::Change, s.value));
    }
    int step = 0;
    // A copy of the first hook is needed because the assignment below replaces it; calling
    // onFormEvent from inside the new hook would call itself without end.
    auto check = onFormEvent;
    onFormEvent = [&](const Event& e) {
        check(e);
        // As the hook runs ahead of the handling, the event of step n shows the result of step n -
        // 1. At the first event there is nothing to compare yet.
        if (step > 0) {
            const Step& s = steps[step - 1];
            EXPECT_EQ(state.quickCount, s.quickCount) << s.control << " " << step;
            EXPECT_EQ(form("quick")->text("ed226"), s.shown) << step;
            EXPECT_EQ(form("quick")->value("scl6"), s.quickCount) << step;
        }
        ++step;
    };
    // A click on a label changes nothing; it is there because the sixth step needs one more event
    // after it before its result can be seen.
    fake.push(Event::formEvt("quick", "lbl88", FormEventKind::Click));  // checks the last step
    pushKey(vk::Escape);
    run();
    // Six steps and the closing label click make seven calls. Without this check a hook that was
    // not called would let its expectations pass unseen.
    EXPECT_EQ(step, 7);
    EXPECT_EQ(state.quickCount, 7);
}

// Five tips are one short of a Lotto row, so nothing is possible and the row count dialog "anzhl"
// must not even be created.
TEST_F(ConsoleTest, BerechneWithoutRowsDoesNothing) {
    state.tipNumbers = range(1, 5);
    clickButton(U'B');
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(std::count(fake.formsCreated.begin(), fake.formsCreated.end(), "anzhl"), 0);
}

TEST_F(ConsoleTest, CancelledRowCountLeavesTheRowsAlone) {
    rows.rowCount = 1;
    // A value of 9 in an otherwise empty row is enough of a marker: clearing or rewriting the row
    // would lose it.
    rows.setValue(1, 0, 9);
    // Eight tips allow C(8, 6) = 28 rows, so the dialog does open and it is the cancel button that
    // prevents the run.
    state.tipNumbers = range(1, 8);
    onFormEvent = [&](const Event& e) {
        if (e.form == "anzhl") {
            EXPECT_FALSE(form("quick"));  // closed before the run
        }
    };
    clickButton(U'B');
    fake.pushFormClick("anzhl", "cmd3");
    // No Escape is queued: cancelling the count still ends the console, and a loop that went on
    // would run out of script.
    run();  // the console is left after the run, so nothing more is needed
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_EQ(rows.value(1, 0), 9);
}

// Filters set in their dialogs, then every row generated and shown in the row editor.
TEST_F(ConsoleTest, FilteredCompleteRunThroughTheDialogs) {
    state.tipNumbers = range(1, 8);
    type("g");
    // The seven boxes chk5 to chk11 stand for 0 to 6 even numbers, so class c has box 5 + c.
    // Unticking all but c = 3 leaves chk8, three even and three odd.
    for (int c = 0; c <= 6; ++c)
        if (c != 3)
            fake.push(
                Event::formEvt("filt", "chk" + std::to_string(5 + c), FormEventKind::Click, 0));
    fake.pushFormClick("filt", "cmd7");
    // Dialog texts can be read only while the form exists, so they are checked at the moment its
    // OK button is pressed, before the console acts on the press.
    onFormEvent = [&](const Event& e) {
        if (e.form == "filt" && e.control == "cmd7") {
            FakeForm* f = form("filt");
            EXPECT_EQ(f->title, "G/U-Filter");
            EXPECT_EQ(shown("filt", "fr10"), "Gerade/Ungerade:");
            EXPECT_EQ(shown("filt", "lbl17"), "3 x G    3 x U");
        }
        // 1..8 holds four even and four odd numbers, so three of each give C(4, 3) * C(4, 3) = 4 *
        // 4 = 16 rows.
        if (e.form == "anzhl" && e.control == "cmd2") {
            EXPECT_EQ(shown("anzhl", "lbl10"), "max. 16");
        }
    };
    type("b");
    // Asking for exactly the maximum selects complete generation, which is why the first row can
    // be expected to be 1 to 6 further down. With 15 the rows would be random.
    pushTyped("anzhl", "ed76", "16");
    fake.pushFormClick("anzhl", "cmd2");
    fake.pushKey(vk::Escape, 1);  // closes the row editor
    run();
    EXPECT_EQ(state.filters.evenClasses, classes({3}));
    ASSERT_EQ(rows.rowCount, 16);
    for (int r = 1; r <= 16; ++r) {
        int even = 0;
        // The comparison yields 0 or 1, so the sum is the number of even values in the row.
        for (int p = 0; p < 6; ++p) even += rows.value(r, p) % 2 == 0;
        EXPECT_EQ(even, 3);
    }
    EXPECT_EQ(rowAt(rows, 1), (RowValues{1, 2, 3, 4, 5, 6, 0}));
    // The Superzahl is drawn at random for the rows together, so just its range 0..9 can be
    // checked.
    EXPECT_GE(rows.rowsSuperzahl, 0);
    EXPECT_LE(rows.rowsSuperzahl, 9);
    EXPECT_TRUE(fake.lastWindow(1) != nullptr);
    EXPECT_GE(mainRedraws, 1);
}

// Games with six numbers use the form "filt" with seven classes, those with five numbers "filt1"
// with six, hence the different control names. The low range ends at half the highest number,
// rounded down: 49 gives 24, 42 gives 21 and 50 gives 25. The even/odd dialog has no such border
// to show.
TEST_F(ConsoleTest, FilterDialogTextsAndCancel) {
    struct Case {
        GameId game;
        char key;
        const char* form;
        const char* frame;
        const char* frameText;
        const char* firstLabel;
        const char* firstText;
        const char* lastLabel;
        const char* lastText;
        const char* firstBox;
        const char* cancel;
        const char* rangeLabel;
        const char* rangeText;  // where low ends
    } cases[] = {
        {GameId::Lotto, 't', "filt", "fr10", "Tief/Hoch:", "lbl14", "0 x T    6 x H", "lbl38",
         "6 x T    0 x H", "chk5", "cmd8", "lbl39", "tief: 1–24, hoch: 25–49"},
        {GameId::SwissLotto, 't', "filt", "fr10", "Tief/Hoch:", "lbl14", "0 x T    6 x H", "lbl38",
         "6 x T    0 x H", "chk5", "cmd8", "lbl39", "tief: 1–21, hoch: 22–42"},
        {GameId::EuroJackpot, 't', "filt1", "fr14", "Tief/Hoch:", "lbl57", "0 x T    5 x H",
         "lbl62", "5 x T    0 x H", "chk14", "cmd25", "lbl63", "tief: 1–25, hoch: 26–50"},
        {GameId::EuroMillionen, 'g', "filt1", "fr14", "Gerade/Ungerade:", "lbl57", "0 x G    5 x U",
         "lbl62", "5 x G    0 x U", "chk14", "cmd25", "lbl63", "<none>"},
    };
    for (const Case& c : cases) {
        setGame(c.game);
        state = GeneratorState{};
        // Proves that the hook reached its expectations; they sit behind an early return and would
        // otherwise be skipped silently.
        bool checked = false;
        onFormEvent = [&](const Event& e) {
            if (e.form != c.form || e.control != c.cancel) return;
            FakeForm* f = form(c.form);
            EXPECT_EQ(shown(c.form, c.frame), c.frameText);
            EXPECT_EQ(shown(c.form, c.firstLabel), c.firstText);
            EXPECT_EQ(shown(c.form, c.lastLabel), c.lastText);
            // The box is unticked by the time cancel is pressed, so there really is a change to
            // discard. Without it the filter sets below would be full in any case.
            EXPECT_EQ(f->value(c.firstBox), 0);
            EXPECT_EQ(shown(c.form, c.rangeLabel), c.rangeText);
            checked = true;
        };
        type(std::string(1, c.key));
        fake.push(Event::formEvt(c.form, c.firstBox, FormEventKind::Click, 0));
        fake.pushFormClick(c.form, c.cancel);
        // Closing the form keeps the set as well.
        type(std::string(1, c.key));
        fake.push(Event::formEvt(c.form, c.firstBox, FormEventKind::Click, 0));
        fake.push(Event::formEvt(c.form, "", FormEventKind::Close));
        pushKey(vk::Escape);
        run();
        EXPECT_TRUE(checked) << c.form;
        // Full sets mean that no class is excluded, which is the state before the dialogs were
        // opened.
        EXPECT_EQ(state.filters.evenClasses, ClassSet().set());
        EXPECT_EQ(state.filters.lowClasses, ClassSet().set());
    }
}

// With three even numbers out of 1..8 there are 16 rows, the upper limit for the entry. 40000 is
// lowered to 16, -5 counts as 0, and the blanks around the 9 are ignored.
TEST_F(ConsoleTest, RowCountDialogLimitsTheCountAndZeroKeepsTheRows) {
    const RowValues old = {1, 2, 3, 4, 5, 6, 0};
    struct Case {
        const char* typed;
        int rows;  // 2: the two rows from before are still there
    } cases[] = {{"40000", 16}, {"-5", 2}, {"0", 2}, {" 9 ", 9}};
    for (const Case& c : cases) {
        // The two old rows are put back for every case, as the runs that do generate replace them.
        rows.clearAll();
        putRow(rows, 1, old);
        putRow(rows, 2, old);
        rows.rowCount = 2;
        state = GeneratorState{};
        state.tipNumbers = range(1, 8);
        state.filters.evenClasses = classes({3});
        canvas().texts.clear();
        type("b");
        pushTyped("anzhl", "ed76", c.typed);
        fake.pushFormClick("anzhl", "cmd2");
        // The row editor opens only after rows were generated. An Escape queued for it in the
        // other cases would stay in the script and fail the last check.
        if (c.rows != 2) fake.pushKey(vk::Escape, 1);  // closes the row editor
        run();
        EXPECT_EQ(rows.rowCount, c.rows) << c.typed;
        if (c.rows == 2) {
            EXPECT_EQ(rowAt(rows, 2), old) << c.typed;
        }
        // No filter removed every row, so no word of it.
        EXPECT_FALSE(canvas().hasText(kNoRowsLeft)) << c.typed;
        EXPECT_TRUE(fake.script.empty()) << c.typed;
    }
}

// The player's answer to the question about unsaved rows decides whether generated rows
// replace them.
TEST_F(ConsoleTest, GeneratingAsksBeforeReplacingUnsavedRows) {
    const RowValues old = {1, 2, 3, 4, 5, 6, 0};
    // The same run with both answers: refused, the old row must stay as it is; granted, three of
    // the 28 possible rows take its place.
    for (bool mayReplace : {false, true}) {
        rows.clearAll();
        putRow(rows, 1, old);
        rows.rowCount = 1;
        int asked = 0;
        // Stands in for the question to the player and counts how often it is put; it must come
        // exactly once per run.
        ui.confirmReplaceRows = [&asked, mayReplace] {
            ++asked;
            return mayReplace;
        };
        state = GeneratorState{};
        state.tipNumbers = range(1, 8);
        type("b");
        pushTyped("anzhl", "ed76", "3");
        fake.pushFormClick("anzhl", "cmd2");
        // After a refusal no row editor opens, so no key is queued for its window.
        if (mayReplace) fake.pushKey(vk::Escape, 1);  // the row editor
        run();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(rows.rowCount, mayReplace ? 3 : 1);
        EXPECT_EQ(rowAt(rows, 1) == old, !mayReplace);
        // True after either answer: the old row is still unsaved, and the new ones have not been
        // saved either.
        EXPECT_EQ(rows.changedSinceSaved(), true);
    }
    // The function refers to a counter that lives inside the loop, so it must not stay installed
    // after the loop has ended.
    ui.confirmReplaceRows = nullptr;
}

TEST_F(ConsoleTest, RowCountDialogControls) {
    state.tipNumbers = range(1, 8);
    state.filters.evenClasses = classes({3});
    rows.rowCount = 20;  // above the maximum: the bar starts at its end
    std::vector<std::pair<std::string, int>> seen;
    // Records the edit text and the bar position before the event is handled. Each entry is
    // therefore the result of the event before it, and the first is the dialog as opened, with 20
    // lowered to 16.
    onFormEvent = [&](const Event& e) {
        if (e.form == "anzhl")
            seen.push_back({form("anzhl")->text("ed76"), form("anzhl")->value("scl1")});
    };
    type("b");
    fake.push(Event::formEvt("anzhl", "scl1", FormEventKind::Change, 5));
    pushTyped("anzhl", "ed76", "12");
    pushTyped("anzhl", "ed76", "0");    // 0 does not move the bar
    pushTyped("anzhl", "ed76", "abc");  // no number: a message, the dialog stays
    fake.pushFormClick("anzhl", "cmd2");
    // Moving the bar overwrites the unreadable text with 3, which makes the second OK acceptable.
    fake.push(Event::formEvt("anzhl", "scl1", FormEventKind::Change, 3));
    fake.pushFormClick("anzhl", "cmd2");
    fake.pushKey(vk::Escape, 1);
    run();
    // Seven events, seven entries. "0" and "abc" leave the bar at 12, and "abc" appears twice
    // because the refused OK changes neither the text nor the bar.
    const std::vector<std::pair<std::string, int>> expected = {
        {"16", 16}, {"5", 5}, {"12", 12}, {"0", 12}, {"abc", 12}, {"abc", 12}, {"3", 3}};
    EXPECT_EQ(seen, expected);
    // One message for two presses of OK: the first was refused, the second accepted. Its upper
    // limit is the number of possible rows, not the store's capacity.
    EXPECT_EQ(fake.messages, std::vector<std::string>{"Bitte eine Anzahl von 0 bis 16 eingeben!"});
    EXPECT_EQ(rows.rowCount, 3);
}

TEST_F(ConsoleTest, ProgressCancelledBeforeTheFirstRowKeepsTheOldRows) {
    const RowValues old = {7, 8, 9, 10, 11, 12, 0};
    putRow(rows, 1, old);
    rows.rowCount = 1;
    // Thirty tips allow C(30, 6) = 593775 rows, far more than the 1000 wanted, so the run is long
    // enough to be interrupted.
    state.tipNumbers = range(1, 30);
    type("b");
    pushTyped("anzhl", "ed76", "1000");
    fake.pushFormClick("anzhl", "cmd2");
    fake.pushFormClick("probar", "cmd6");  // seen by the first poll, after row 0
    // Polling the script is switched on when the count is confirmed, so that the cancel click
    // queued for "probar" reaches the progress poll.
    onFormEvent = [&](const Event& e) {
        if (e.form == "anzhl" && e.control == "cmd2") fake.scriptFeedsPolls = true;
    };
    run();
    // A run that wrote nothing must not empty the store either: the old count and the old row both
    // stay.
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_EQ(rowAt(rows, 1), old);
    EXPECT_FALSE(canvas().hasText(kNoRowsLeft));  // no filter removed anything
}

TEST(LastDrawText, UnknownDrawsAndValuesAreNotShownAsZeros) {
    const CurrentGame g = deriveGame(GameId::Lotto);
    DrawTable t;
    // Seven values per draw: six numbers and the one shown in brackets.
    t.recordSize = 7;
    fillTable(t, GameId::Lotto,
              {{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 0}, {0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(lastDrawText(g, t), " 8  9 10 11 12 13 (  )");  // the last known, its 0 unknown
    // Ending the range at the first draw makes that draw the last one looked at, although later
    // ones are in the table.
    t.rangeLast = 1;
    EXPECT_EQ(lastDrawText(g, t), " 1  2  3  4  5  6 ( 7)");
    // A table whose only draw is unknown has no last known draw to fall back on, so a word is
    // shown and not a row of blanks.
    fillTable(t, GameId::Lotto, {{0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(lastDrawText(g, t), "unbekannt");
}

TEST_F(ConsoleTest, LastDrawAndRankedLists) {
    // Enough draws to reach the Superzahl, whose 0 is stored as 10.
    constexpr int kDraws = 2000;
    fillTable(draws, GameId::Lotto, randomDraws(GameId::Lotto, kDraws, 11));
    // Draws are counted from 1 but stored from 0, so the last one starts at 7 * (kDraws - 1), and
    // offset 6 is its seventh value, the Superzahl. Setting it to 10 makes sure that the case
    // shown as "( 0)" occurs.
    draws.records[std::size_t(7) * (kDraws - 1) + 6] = 10;
    pushKey(vk::Escape);
    run();
    std::string expected;
    for (int i = 0; i < 6; ++i) expected += fieldW(draws.drawValue(kDraws, i), 2) + " ";
    expected += "( 0)";
    EXPECT_TRUE(canvas().hasText("Letzte Ziehung:"));
    EXPECT_TRUE(canvas().hasText(expected));

    // The most frequent number and the one longest absent, counted here by hand.
    std::array<int, 50> freq{}, gap{};
    // A number that was not drawn at all keeps the full length of the history as its gap.
    gap.fill(kDraws);
    // Going from the oldest draw to the newest lets the later assignment win, so gap ends as the
    // number of draws since the last appearance, 0 for a number in the last draw.
    for (int d = 1; d <= kDraws; ++d)
        for (int i = 0; i < 6; ++i) {
            ++freq[draws.drawValue(d, i)];
            gap[draws.drawValue(d, i)] = kDraws - d;
        }
    // The strict comparison keeps the smaller number on a tie, so the expected first places rest
    // on the ranking deciding ties the same way.
    int most = 1, longest = 1;
    for (int v = 2; v <= 49; ++v) {
        if (freq[v] > freq[most]) most = v;
        if (gap[v] > gap[longest]) longest = v;
    }
    EXPECT_TRUE(canvas().hasText(" 1: " + fieldW(most, 2)));
    EXPECT_TRUE(canvas().hasText(" 1: " + fieldW(longest, 2)));
    EXPECT_TRUE(canvas().hasText("TOP 14"));
    EXPECT_TRUE(canvas().hasText("HAUF"));
    EXPECT_TRUE(canvas().hasText("RUCK"));
    // The ranking is read from its upper end: rank r stands at index 49 + 1 - r, so rank 14 is at
    // 36 and rank 15 at 35. The list must stop after 14.
    EXPECT_TRUE(canvas().hasText("14: " + fieldW(stats.rankIndex[36], 2)));
    EXPECT_FALSE(canvas().hasText("15: " + fieldW(stats.rankIndex[35], 2)));
    EXPECT_TRUE(canvas().hasText("Bitte insgesamt mehr als 7 Zahlen auswählen!"));
}

// The last draw needs both draws and a game that shows it: Lotto lacks the draws here, and
// EuroMillionen does not show it even with 20.
TEST_F(ConsoleTest, NoLastDrawWithoutDraws) {
    struct Case {
        GameId game;
        int draws;
        bool lastDraw;
        const char* top;
    } cases[] = {{GameId::Lotto, 0, false, "TOP 14"},
                 {GameId::SwissLotto, 20, true, "TOP 14"},
                 {GameId::EuroMillionen, 20, false, "TOP 16"}};
    for (const Case& c : cases) {
        setGame(c.game);
        draws = DrawTable{};
        // The table has just been replaced by an empty one, so its record size must be set again
        // to suit the game before draws are filled in.
        draws.recordSize = game.recordSize();
        if (c.draws) fillTable(draws, c.game, randomDraws(c.game, c.draws, 3));
        canvas().texts.clear();
        pushKey(vk::Escape);
        run();
        EXPECT_EQ(canvas().hasText("Letzte Ziehung:"), c.lastDraw) << c.game;
        EXPECT_TRUE(canvas().hasText(c.top)) << c.game;
        // Rank 16 stands at index highest number - 15, for EuroMillionen 50 - 15 = 35. It may
        // appear in five-number games alone, as the other lists end at 14.
        EXPECT_EQ(canvas().hasText(
                      "16: " + fieldW(stats.rankIndex[std::size_t(game.highestNumber - 15)], 2)),
                  game.isFiveNumberGame)
            << c.game;
    }
}

// Cells 43 and 44 are ordinary numbers in Lotto but Glückszahl 1 and 2 in SwissLotto. The marks
// are kept over the change of game, and as the bank then holds the one Glückszahl a row can have,
// the 44 among the tips has to go.
TEST_F(ConsoleTest, MarksFromLottoAreMadeConsistentInSwissLotto) {
    clickBank(1);
    clickBank(43);
    clickTip(44);
    clickTip(2);
    pushKey(vk::Escape);
    run();
    setGame(GameId::SwissLotto);
    for (int v = 3; v <= 8; ++v) clickTip(v);
    clickTip(luckyCell(4), Kind::Lucky);  // refused beside the bank Glückszahl
    pushKey(vk::Escape);
    run();
    EXPECT_EQ(state.bankNumbers, numbers({1, luckyCell(1)}));
    EXPECT_EQ(state.tipNumbers, range(2, 8));
    EXPECT_EQ(state.possibleRows, 21);  // C(7, 5), with the one Glückszahl
    EXPECT_TRUE(canvas().hasText("Gewählte Zahlen: 8/1"));
}

// C(50, 5) * C(12, 2) = 2118760 * 66 = 139838160. Nine digits are one more than the field's eight
// places, so the number follows the colon directly and must not be cut off.
TEST_F(ConsoleTest, LargeCountsAreShownWhole) {
    setGame(GameId::EuroMillionen);
    state.tipNumbers = range(1, 50);
    state.tipExtras = extras({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    pushKey(vk::Escape);
    run();
    EXPECT_TRUE(canvas().hasText("Mögliche Reihen:139838160"));
    EXPECT_EQ(possibleRowsText(5), "Mögliche Reihen:       5");
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// "Beliebte meiden": a limit that is no number is refused with a message and the dialog stays;
// OK then stores the filter, and the count of possible rows honours it at once.
TEST_F(ConsoleTest, PopularityDialogRefusesBadInputAndTheCountFollows) {
    state.tipNumbers = range(1, 12);
    type("m");
    bool defaultShown = false;
    onFormEvent = [&](const Event& e) {
        if (e.form != "beliebt") return;
        // Looked at once, on the first typing event, when the field still holds the default; on
        // the second it would hold "abc".
        if (e.control == "ed1" && !defaultShown) defaultShown = shown("beliebt", "ed1") == "0,45";
        // The second OK: the user has ticked the box meanwhile.
        if (e.control == "cmd1" && !fake.messages.empty()) form("beliebt")->setValue("chk1", 1);
    };
    // Two attempts in one dialog: "abc" is refused and leaves it open, then "0,8" is read with its
    // decimal comma as 0.8.
    pushTyped("beliebt", "ed1", "abc");
    fake.pushFormClick("beliebt", "cmd1");
    pushTyped("beliebt", "ed1", "0,8");
    fake.pushFormClick("beliebt", "cmd1");
    pushKey(vk::Escape);
    canvas().texts.clear();
    run();
    EXPECT_EQ(fake.messages,
              std::vector<std::string>{"Bitte eine Zahl größer als 0 eingeben, etwa 1 oder 0,5."});
    EXPECT_TRUE(defaultShown);  // Lotto's default before the typing
    EXPECT_TRUE(state.filters.avoidPopular);
    EXPECT_DOUBLE_EQ(state.filters.popularityLimit, 0.8);
    // The expected count comes from trying the rows one by one, independently of the console's own
    // counting, and its text must be on the canvas after the dialog.
    const std::int64_t kept = countPossibleRowsByEnumeration(game, state);
    EXPECT_LT(kept, 924);  // C(12, 6): some are refused
    EXPECT_TRUE(canvas().hasText(possibleRowsText(kept)));
}

}  // namespace
}  // namespace zw
