/*
 * Runs the system window from opening to closing on a fake platform and checks what remains: the
 * player's rows, the marks, the analysis files, the messages and the texts drawn. A test first
 * queues its clicks, keys and dialog answers and then opens a system; the window works through the
 * queue until an event ends it, so a script has to finish with one that expands the system or
 * leaves. The context is built over the fixture's own objects, which is how tests prepare and
 * inspect them. Marks outlive the window, so several tests reset them between cases.
 */
#include "systems/system_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <optional>

#include "draws/draw_lines.h"
#include "platform/files.h"
#include "rows/row_file.h"
#include "support/draw_history.h"
#include "support/fake_platform.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"
#include "support/write_fault.h"
#include "systems/analysis.h"
#include "systems/system_commands.h"

namespace zw {
namespace {

using Kind = GridCell::Kind;

// Everything a system command works on, kept as plain members so that a test can change it before
// a run and read it afterwards. GoogleTest builds a new fixture for each test, so nothing carries
// over except between runs within one test.
class SystemWindowTest : public ::testing::Test {
public:  // the tables of cases drive the fixture through lambdas
    void SetUp() override {
        // The analysis writes its files under bare names, so the working directory has to be the
        // temporary one before any command runs.
        ASSERT_TRUE(cwd_.emplace(dir.path()).entered());
        ui.commandRunning = true;
        setGame(GameId::Lotto);
    }
    // Leaves the temporary directory before dir itself goes away with the other members.
    void TearDown() override { cwd_.reset(); }

    // Assigns to the existing game object, so the context built over it follows along. Rows, marks
    // and queued input stay as they are; a test that changes games resets those itself.
    void setGame(GameId id) {
        game = deriveGame(id);
        fillTable(draws, id, randomDraws(id, 40, 5));
    }
    void useShippedSelectionFile() {
        selection = readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Asw").value_or("");
        // An unreadable file arrives here as empty text and fails the size check. A failed ASSERT
        // leaves only this helper, and the test goes on.
        ASSERT_EQ(selection.size(), systems::kSelectionFileSize);
    }
    // Looks up the cell in the grid of the current game and queues a click a little inside its
    // upper left corner. The coordinates are fixed at this moment, so setGame has to come first.
    // In SwissLotto the Glückszahl cells carry the values after 42: 43 is G1 and 46 is G4.
    void click(Kind kind, int v, int button = 1) {
        const auto b = systemWindowGrid(game.id).cellBox({kind, v});
        ASSERT_TRUE(b) << v;
        fake.pushClick(b->x1 + 7, b->y1 + 9, 0, button);
    }
    void clickNumbers(std::initializer_list<int> values) {
        for (int v : values) click(Kind::Number, v);
    }
    void clickRange(int first, int last) {
        for (int v = first; v <= last; ++v) click(Kind::Number, v);
    }
    // Digits only collect; Return is what enters them as a number.
    void typeNumber(int v) {
        fake.pushText(std::to_string(v));
        fake.pushKey(vk::Return);
    }
    // Opens a menu command's system and runs the script; the script must end the window.
    void run(int command) { OpenSystemCommand(ctx, command); }
    // Row r counted from 1, with the extra numbers or the Glückszahl after the main numbers.
    std::vector<int> row(int r) const {
        std::vector<int> v;
        for (int p = 0; p < rowColumns(game); ++p) v.push_back(rows.value(r, p));
        return v;
    }
    // The marked numbers in ascending order. A SwissLotto Glückszahl is among them under its value
    // above 42, while the extra numbers of the Euro games are kept apart in marks.extras.
    std::vector<int> marked() const {
        std::vector<int> v;
        for (int i = 1; i < 64; ++i)
            if (marks.numbers.test(std::size_t(i))) v.push_back(i);
        return v;
    }
    // Rows 10..15 and 20..25 stand for the player's own work, so a test can tell whether a command
    // has overwritten them.
    void putPlayerRows() {
        rows.clearAll();
        rows.rowCount = 2;
        for (int p = 0; p < 6; ++p) {
            rows.setValue(1, p, std::uint8_t(10 + p));
            rows.setValue(2, p, std::uint8_t(20 + p));
        }
    }
    // One drawn text per line, so a search string that ends in a line break also pins the end of
    // that text. The recording keeps growing over several openings until a test clears it.
    std::string screenText() {
        std::string all;
        for (const auto& t : fake.fakeWindow(0)->recording().texts) all += t.text + "\n";
        return all;
    }

    TempDir dir;
    FakePlatform fake;
    Ui ui{fake};
    CurrentGame game = deriveGame(GameId::Lotto);
    RowStore rows;
    std::string rowFileName;
    DrawTable draws;
    StatState stats;
    SystemMarks marks;
    // The raw bytes of the selection file. They stay empty unless a test loads them, which is the
    // state of a missing file.
    std::string selection;
    // Counts how often a command has passed on to the row editor, which happens after an expansion
    // and not after leaving.
    int editorShown = 0;
    // Built from the members above, so it has to stay below them in the declaration order.
    SystemContext ctx{
        ui, game, rows, rowFileName, draws, stats, marks, selection, [this] { ++editorShown; }, {}};

private:
    // Optional, because the directory is entered in SetUp, where an assertion can report a
    // failure, and left in TearDown.
    std::optional<ScopedWorkingDir> cwd_;
};

TEST_F(SystemWindowTest, FullSystemExpandsInGenerationOrder) {
    // Entered out of order on purpose. Position i stands for the i-th smallest mark of 5 9 13 22
    // 31 40 47, so the first row lacks 47 and the last one lacks 5.
    for (int v : {47, 5, 31, 9, 22, 13, 40}) typeNumber(v);
    fake.pushText("b");
    run(107);
    ASSERT_EQ(rows.rowCount, 7);
    EXPECT_EQ(row(1), (std::vector<int>{5, 9, 13, 22, 31, 40}));
    EXPECT_EQ(row(7), (std::vector<int>{9, 13, 22, 31, 40, 47}));
    EXPECT_EQ(editorShown, 1);
    // An empty script shows that the whole input was read and the window did not close early.
    EXPECT_TRUE(fake.script.empty());
}

TEST_F(SystemWindowTest, ExtraNumbersAndGlueckszahlFillTheLastPositions) {
    struct Case {
        GameId game;
        int command;
        int rows;
        std::vector<int> tail;  // positions after the main numbers in every row
    } cases[] = {
        {GameId::EuroMillionen, 107, 21, {3, 11}},  // EuroMillionen full 007, stars 3 and 11
        {GameId::EuroJackpot, 107, 21, {11, 12}},   // EuroJackpot
        {GameId::EuroJackpot, 331, 5, {11, 12}},    // EuroJackpot 2er guarantee, 9 numbers
        {GameId::SwissLotto, 107, 7, {4}},          // SwissLotto with G4
    };
    for (const Case& c : cases) {
        setGame(c.game);
        marks = {};
        fake.script.clear();
        // Command 331 needs nine numbers, 107 needs seven; with fewer marks the expansion would
        // not start.
        const int n = c.command == 331 ? 9 : 7;
        clickRange(1, n);
        if (c.game == GameId::SwissLotto) {
            fake.pushText("b");  // no Glückszahl yet: nothing happens
            click(Kind::Lucky, 46);
        } else {
            click(Kind::Extra, c.tail[1]);  // order of clicking does not matter
            click(Kind::Extra, c.tail[0]);
        }
        fake.pushText("B");
        // Cleared so that the count below can come only from this case.
        rows.clearAll();
        run(c.command);
        ASSERT_EQ(rows.rowCount, c.rows) << c.game << "/" << c.command;
        for (int r = 1; r <= rows.rowCount; ++r) {
            const auto v = row(r);
            // Compares the end of the row, where the extras stand in ascending order although the
            // higher one was clicked first. For SwissLotto the stored value is the Glückszahl
            // itself: cell 46 gives 4.
            EXPECT_EQ(std::vector<int>(v.end() - int(c.tail.size()), v.end()), c.tail) << r;
        }
    }
}

TEST_F(SystemWindowTest, GuaranteeRowsAreSortedAsStored) {
    // With the marks 1..14 each position equals its number, so the letters of a row can be read
    // off directly.
    clickRange(1, 14);
    fake.pushText("B");
    run(231);
    ASSERT_EQ(rows.rowCount, 25);
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    bool found = false;
    for (int r = 1; r <= 25; ++r)
        found |= row(r) == std::vector<int>{1, 2, 3, 9, 11, 13};  // ABCIKM
    EXPECT_TRUE(found);

    // 244: "FGHIAC" keeps its order inside the row, and the sort compares stored positions.
    fake.script.clear();
    // Clears the 14 marks that the first run has left behind.
    fake.pushText("L");
    // The marks are the even numbers, so position p becomes 2p and F G H I A C turns into 12 14 16
    // 18 2 6.
    for (int v : {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26}) typeNumber(v);
    fake.pushText("B");
    run(244);
    const std::vector<int> fghiac{12, 14, 16, 18, 2, 6};
    int at = 0;
    for (int r = 1; r <= rows.rowCount; ++r)
        if (row(r) == fghiac) at = r;
    // The row must be present exactly as written; a row sorted inside would start with 2 and not
    // be found.
    ASSERT_GT(at, 0);
    // Strictly ascending by the first stored position, then the next, so the row that begins with
    // 12 sorts by that 12 and not by its smallest number 2.
    for (int r = 2; r <= rows.rowCount; ++r) ASSERT_LT(row(r - 1), row(r)) << r;
}

TEST_F(SystemWindowTest, SelectionSystemsKeepTheirRowOrder) {
    useShippedSelectionFile();
    // Position p becomes 10 + p, which the comparison below undoes.
    clickRange(11, 19);
    fake.pushText("b");
    run(201);  // VEW 609 = selection system 09/12
    ASSERT_EQ(rows.rowCount, 12);
    const auto file = systems::parseSelectionFile(
        std::span(reinterpret_cast<const std::uint8_t*>(selection.data()), selection.size()));
    const auto expected = systems::SelectionRows(&*file, 0, 9);
    // Stored rows count from 1, the file's from 0. Each row is compared at its own index, so
    // sorting the rows after the expansion would fail.
    for (int r = 1; r <= 12; ++r)
        for (int p = 0; p < 6; ++p) EXPECT_EQ(row(r)[p], 10 + expected[r - 1][p]) << r;
}

// Each case supplies just its input; the loop adds the Escape that ends the window and then reads
// the marks that remain. Command 107 is the system of seven numbers.
TEST_F(SystemWindowTest, MarkingRules) {
    struct Case {
        const char* what;
        std::function<void(SystemWindowTest&)> input;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"an eighth number is refused", [](auto& t) { t.clickRange(1, 8); }, {1, 2, 3, 4, 5, 6, 7}},
        {"a marked number is unmarked",
         [](auto& t) {
             t.clickNumbers({3, 4, 3});
         },
         {4}},
        {"typed values outside 1..N are ignored",
         [](auto& t) {
             t.typeNumber(0);
             t.typeNumber(50);
             t.typeNumber(12);
         },
         {12}},
        {"a fourth digit empties the typed digits",
         [](auto& t) {
             // The fourth digit discards all four, so the first Return enters nothing and the 7
             // starts afresh.
             t.fake.pushText("1234");
             t.fake.pushKey(vk::Return);
             t.fake.pushText("7");
             t.fake.pushKey(vk::Return);
         },
         {7}},
        {"a click drops the typed digits and acts on its cell",
         [](auto& t) {
             // The result is 7 and not 17, and the pending 1 is not entered by the later Return
             // either.
             t.fake.pushText("1");
             t.click(Kind::Number, 7);
             t.fake.pushKey(vk::Return);  // nothing typed any more
         },
         {7}},
        {"L clears",
         [](auto& t) {
             t.clickNumbers({5, 6});
             t.fake.pushText("l");
             t.clickNumbers({9});
         },
         {9}},
    };
    for (const Case& c : cases) {
        // Marks survive a run, and a script that was not read to its end would run on into the
        // next case.
        marks = {};
        fake.script.clear();
        c.input(*this);
        fake.pushKey(vk::Escape);
        run(107);
        EXPECT_EQ(marked(), c.marked) << c.what;
    }
}

// A SwissLotto ticket has one Glückszahl, so a second click replaces the first. The Euro games
// allow two extras and refuse a third until one is unmarked.
TEST_F(SystemWindowTest, GlueckszahlAndExtraNumberCells) {
    setGame(GameId::SwissLotto);
    click(Kind::Lucky, 44);
    click(Kind::Lucky, 47);  // replaces G2
    fake.pushKey(vk::Escape);
    run(107);
    EXPECT_EQ(marked(), (std::vector<int>{47}));
    fake.script.clear();
    // The marks were not reset, so 47 is still set from the run before and entering it again takes
    // it away.
    typeNumber(47);  // typed: unmarks it
    fake.pushKey(vk::Escape);
    run(107);
    EXPECT_TRUE(marked().empty());

    setGame(GameId::EuroJackpot);
    marks = {};
    fake.script.clear();
    for (int v : {1, 5, 9}) click(Kind::Extra, v);  // a third is refused
    click(Kind::Extra, 1);                          // unmarks
    click(Kind::Extra, 12);
    fake.pushKey(vk::Escape);
    run(107);
    // Of 1, 5 and 9 the last is refused, 1 is then unmarked and 12 takes the free place. Bit v
    // stands for extra number v.
    EXPECT_EQ(marks.extras, ExtraMarks((1 << 5) | (1 << 12)));
}

// Works on SystemMarking directly, without a window. The first count is padded to two places,
// hence the double blank before a single digit.
TEST_F(SystemWindowTest, MessageCountsWhatIsMissing) {
    struct Case {
        GameId game;
        const char* before;
        const char* after;  // after one number (and in the five-number games one extra)
    } cases[] = {
        {GameId::Lotto, "Bitte noch  7 Zahlen auswählen!", "Bitte noch  6 Zahlen auswählen!"},
        {GameId::EuroMillionen, "Bitte noch  7+2 Zahlen auswählen!",
         "Bitte noch  6+1 Zahlen auswählen!"},
        {GameId::SwissLotto, "Bitte noch  7+1 Zahlen auswählen!",
         "Bitte noch  6+0 Zahlen auswählen!"},
    };
    for (const Case& c : cases) {
        setGame(c.game);
        marks = {};
        SystemMarking m(game, marks, 7);
        EXPECT_EQ(m.message(), c.before);
        m.enter(1);
        if (c.game == GameId::EuroMillionen) m.toggleExtra(2);
        // 43 is G1: it lowers the count after the plus sign and leaves the main numbers at six.
        if (c.game == GameId::SwissLotto) m.enter(43);
        EXPECT_EQ(m.message(), c.after);
    }
    // One number left is one number; none left asks for nothing.
    setGame(GameId::Lotto);
    marks = {};
    SystemMarking m(game, marks, 7);
    for (int v = 1; v <= 6; ++v) m.enter(v);
    EXPECT_EQ(m.message(), "Bitte noch  1 Zahl auswählen!");
    m.enter(7);
    EXPECT_EQ(m.message(), "");
}

TEST_F(SystemWindowTest, OpeningClearsTooManyMarksAndRandomMarksAreExact) {
    // Ten marks are too many for seven places. They are all dropped and not cut down to the first
    // seven.
    for (int v = 1; v <= 10; ++v) marks.numbers.set(std::size_t(v));
    fake.pushKey(vk::Escape);
    run(107);
    EXPECT_TRUE(marked().empty());

    for (int v = 1; v <= 5; ++v) marks.numbers.set(std::size_t(v));
    fake.script.clear();
    // Five marks are already set, and the random choice must end at exactly twelve, the size of
    // system 112, and not add twelve more.
    fake.pushText("q");
    fake.pushKey(vk::Escape);
    run(112);
    EXPECT_EQ(marked().size(), 12u);
    EXPECT_LE(marked().back(), 49);

    setGame(GameId::EuroMillionen);
    marks = {};
    // Surplus extras are treated differently from surplus numbers: the two lowest, 2 and 4, stay.
    for (int v : {2, 4, 6, 8}) marks.extras.set(std::size_t(v));
    fake.script.clear();
    fake.pushKey(vk::Escape);
    run(107);
    EXPECT_EQ(marks.extras, ExtraMarks((1 << 2) | (1 << 4)));
}

// The four ways out are the Escape key, the letter a, a click with button 2 and the character 27.
// None of them may change the rows or open the editor.
TEST_F(SystemWindowTest, LeavingNeverTouchesThePlayersRows) {
    const std::vector<std::function<void(SystemWindowTest&)>> leaves = {
        [](auto& t) { t.fake.pushKey(vk::Escape); },
        [](auto& t) { t.fake.pushText("a"); },
        [](auto& t) { t.fake.pushClick(500, 200, 0, 2); },
        [](auto& t) { t.fake.push(Event::character(27)); },
    };
    for (const auto& leave : leaves) {
        putPlayerRows();
        fake.script.clear();
        clickRange(1, 14);
        fake.pushText("s");  // the analysis writes files, not rows
        leave(*this);
        run(231);
        EXPECT_EQ(rows.rowCount, 2);
        EXPECT_EQ(row(2), (std::vector<int>{20, 21, 22, 23, 24, 25}));
        EXPECT_EQ(editorShown, 0);
        EXPECT_TRUE(fake.script.empty());
        // The flag lives in the shared Ui, so it is put back before the next way out is tried.
        ui.stopRequested = false;
    }
}

TEST_F(SystemWindowTest, SelectionSystemWithoutItsFileOpensNoWindow) {
    putPlayerRows();
    for (int command : {201, 210, 228}) {
        // Emptied in each round, so the count of one belongs to this command alone.
        fake.messages.clear();
        run(command);  // no script: a window would fail the test
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.messages[0].find("Ziehwart.Asw"), std::string::npos);
    }
    // A damaged entry: the system has no rows either.
    useShippedSelectionFile();
    selection[142] = char(0xFF);  // a mask of system 0 with eight positions or more
    fake.messages.clear();
    // The file loads but system 0 is unusable, so the player gets a message and no window, and the
    // rows from the start of the test remain.
    run(210);
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(rows.rowCount, 2);
    EXPECT_EQ(editorShown, 0);
}

TEST_F(SystemWindowTest, AnalysisWritesBothFilesAndShowsTheAnalysis) {
    // No numbers are marked: the analysis looks at the system's positions and needs no choice from
    // the player.
    fake.pushText("S");
    fake.pushKey(vk::Escape);
    run(236);
    // The table's real row count names the file.
    const auto table = systems::GuaranteeSystemTable(236);
    const std::string name = "Analyse_19_" + std::to_string(table->systemRowCount()) + ".txt";
    ASSERT_TRUE(fileExists(name));
    // The expected text comes from the plain analysis of the same table, so the files are compared
    // in full and not just for their presence.
    const auto expected = systems::analyseSystemPlain(*table);
    EXPECT_EQ(readFile(name).value_or(""), expected.analysis);
    EXPECT_EQ(readFile("Ablage.txt").value_or(""), expected.summary);
    // Only the analysis is shown; the summary in Ablage.txt is written silently.
    EXPECT_EQ(fake.textFilesShown, std::vector<std::string>{name});

    // With an appendix (the money the system is worth): every thesis is handed over with all
    // its cases, and its text ends the analysis file; the summary stays as it is.
    std::vector<int> theses;
    // The patterns of one k split all choices of k numbers out of 19 among them, so the sum of
    // their cases has to come to C(19, k).
    std::uint64_t cases = 0;
    // The appendix is a pair of calls: the first receives the hit patterns of each thesis while
    // the analysis runs, the second supplies the text that goes at the end.
    ctx.analysisAppendix = [&](const systems::SystemTable&) {
        return AnalysisAppendix{[&](int k, const std::vector<systems::HitPattern>& p) {
                                    theses.push_back(k);
                                    for (const auto& pat : p) cases += pat.cases;
                                },
                                [] { return std::string("\r\nAnhang\r\n"); }};
    };
    fake.pushText("S");
    fake.pushKey(vk::Escape);
    run(236);
    EXPECT_EQ(theses, (std::vector<int>{6, 5, 4, 3, 2}));
    EXPECT_EQ(cases, 27132u + 11628 + 3876 + 969 + 171);  // C(19, k) for k = 6..2
    EXPECT_EQ(readFile(name).value_or(""), expected.analysis + "\r\nAnhang\r\n");
    EXPECT_EQ(readFile("Ablage.txt").value_or(""), expected.summary);
}

// A full or broken disk at any step of either file: both files of the analysis stay old, and
// the message gives the reason.
TEST_F(SystemWindowTest, AFullOrBrokenDiskKeepsBothAnalysisFiles) {
    const std::string name = "Analyse_19_" +
                             std::to_string(systems::GuaranteeSystemTable(236)->systemRowCount()) +
                             ".txt";
    // Both files exist beforehand with recognisable content, so a replaced or emptied file can be
    // told from an untouched one.
    ASSERT_TRUE(writeFileAtomic(name, "alte Analyse"));
    ASSERT_TRUE(writeFileAtomic("Ablage.txt", "alte Ablage"));
    for (const DiskFault& f : diskFaults())
        for (int nth : {1, 2}) {
            SCOPED_TRACE(std::string(f.what) + ", file " + std::to_string(nth));
            fake.messages.clear();
            fake.pushText("S");
            fake.pushKey(vk::Escape);
            {
                // The block ends the fault before the checks, which read files themselves.
                ScopedWriteFault fault(f.step, nth, f.error);
                run(236);
            }
            ASSERT_EQ(fake.messages.size(), 1u);
            EXPECT_NE(fake.messages[0].find(f.reason), std::string::npos) << fake.messages[0];
            EXPECT_EQ(readFile(name).value_or(""), "alte Analyse");
            EXPECT_EQ(readFile("Ablage.txt").value_or(""), "alte Ablage");
            // The temporary files of an aborted write must be gone as well.
            EXPECT_TRUE(temporariesIn("").empty());
        }
}

// The two files of an analysis belong together: when either cannot be replaced, neither is,
// and the message gives the reason.
TEST_F(SystemWindowTest, AnalysisPairIsReplacedTogetherOrNotAtAll) {
    const std::string name = "Analyse_19_" +
                             std::to_string(systems::GuaranteeSystemTable(236)->systemRowCount()) +
                             ".txt";
    for (const std::string& locked : {name, std::string("Ablage.txt")}) {
        // One file is locked and its partner absent, so a partner that exists afterwards would
        // mean that half the pair was written.
        const std::string other = locked == name ? "Ablage.txt" : name;
        ASSERT_TRUE(writeFileAtomic(locked, "alt"));
        ::chmod(locked.c_str(), 0444);
        removeFile(other);
        fake.messages.clear();
        fake.pushText("S");
        fake.pushKey(vk::Escape);
        run(236);
        EXPECT_EQ(readFile(locked).value_or(""), "alt") << locked;
        EXPECT_FALSE(fileExists(other)) << locked;
        ASSERT_EQ(fake.messages.size(), 1u) << locked;
        // The message has to name the file that was locked, not just the first of the pair.
        EXPECT_NE(fake.messages[0].find(locked + ": Die Datei ist schreibgeschützt"),
                  std::string::npos)
            << fake.messages[0];
        ::chmod(locked.c_str(), 0644);
        // Writable again and removed, so that the second round starts with neither file present.
        removeFile(locked);
    }
}

TEST_F(SystemWindowTest, CancelledAnalysisWritesNothing) {
    // Puts an Escape among the pending events at the moment the S arrives, so the analysis finds
    // it while it is working. The Escape in the script is a separate one and closes the window
    // afterwards.
    fake.onEvent = [this](const Event& e) {
        if (e.type == EventType::Char && e.ch == U'S')
            fake.pending.push_back(Event::keyDown(vk::Escape));
    };
    fake.pushText("S");
    fake.pushKey(vk::Escape);
    run(254);
    EXPECT_FALSE(fileExists("Ablage.txt"));
    EXPECT_FALSE(fileExists("Analyse_18_" +
                            std::to_string(systems::GuaranteeSystemTable(254)->systemRowCount()) +
                            ".txt"));
    EXPECT_TRUE(fake.textFilesShown.empty());
}

TEST_F(SystemWindowTest, TitleAndListsOnScreen) {
    useShippedSelectionFile();
    setGame(GameId::SwissLotto);
    fake.pushKey(vk::Escape);
    run(205);
    const std::string text = screenText();
    EXPECT_NE(text.find("Systemgenerator: Kurz-System K66\n"), std::string::npos);
    // K66 has 11 numbers, and SwissLotto adds one Glückszahl. Two digits fill the padded width, so
    // there is a single blank.
    EXPECT_NE(text.find("Bitte noch 11+1 Zahlen auswählen!"), std::string::npos);
    EXPECT_NE(text.find("TOP 12\nHAUF"), std::string::npos);
    EXPECT_NE(text.find("G6\n"), std::string::npos);
    // The analysis button (label drawn as "  System-Analyse ") only beside seven columns.
    for (GameId g : {GameId::SwissLotto, GameId::Lotto}) {
        setGame(g);
        // Without this the texts of the earlier openings would still be found by the search.
        fake.fakeWindow(0)->recording().texts.clear();
        fake.pushKey(vk::Escape);
        run(231);
        // An equality of two conditions, so the button must appear for Lotto and must be absent
        // for SwissLotto, whereas the key hint below is expected in both.
        EXPECT_EQ(screenText().find("  System-Analyse \n") != std::string::npos, g == GameId::Lotto)
            << g;
        EXPECT_NE(screenText().find(", S = System-Analyse"), std::string::npos);
    }
}

// The newest draws unknown: the last known one stands for them, never a row of zeros.
TEST_F(SystemWindowTest, TheLastDrawShownIsAKnownOne) {
    auto d = randomDraws(GameId::Lotto, 40, 5);
    // The newest two of the 40 draws become zeros, which leaves index 37 as the last known one.
    d[38] = d[39] = std::vector<std::uint8_t>(7, 0);
    fillTable(draws, GameId::Lotto, d);
    fake.pushKey(vk::Escape);
    run(231);
    std::string expected = "Letzte Ziehung:";
    // Six main numbers, each padded to width 2; the seventh value of the draw is not part of this
    // line.
    for (int i = 0; i < 6; ++i) expected += " " + fieldW(d[37][std::size_t(i)], 2);
    EXPECT_NE(screenText().find(expected), std::string::npos) << screenText();
    EXPECT_EQ(screenText().find(" 0  0  0  0  0  0"), std::string::npos);

    // With no known draw at all there is nothing to fall back on, and the line has to say so.
    fillTable(draws, GameId::Lotto,
              std::vector<std::vector<std::uint8_t>>(3, std::vector<std::uint8_t>(7, 0)));
    fake.fakeWindow(0)->recording().texts.clear();
    fake.pushKey(vk::Escape);
    run(231);
    EXPECT_NE(screenText().find("Letzte Ziehung: unbekannt"), std::string::npos);
}

// --- loaded systems ---

class LoadedSystemTest : public SystemWindowTest {
protected:
    // A row file of the game with these rows (main numbers, then the extras).
    std::string rowFile(const std::vector<std::vector<int>>& values) {
        RowStore s;
        // A RowStore counts its rows from 1, the vector from 0, hence the r + 1 below.
        s.rowCount = int(values.size());
        for (std::size_t r = 0; r < values.size(); ++r)
            for (std::size_t p = 0; p < values[r].size(); ++p)
                s.setValue(int(r) + 1, int(p), std::uint8_t(values[r][p]));
        // Extension and encoding both follow the current game, so setGame has to be called before
        // this helper.
        const std::string name = "system" + rowFileExtension(game);
        EXPECT_TRUE(writeFileAtomic(name, encodeRowFile(game, s)));
        // The next file dialog answers with this name, so each call serves one opening.
        fake.fileAnswers.push_back(name);
        return name;
    }
};

TEST_F(LoadedSystemTest, RowFileSystemExpandsOverTheMarks) {
    putPlayerRows();
    // Seven different numbers in three rows, the last a repeat of the first. The window title
    // still counts three rows.
    rowFile({{3, 9, 17, 22, 30, 41}, {3, 9, 17, 22, 30, 45}, {3, 9, 17, 22, 30, 41}});
    clickRange(1, 7);
    fake.pushText("b");
    // The second argument selects the kind of file: false opens a row file, true a text file.
    OpenLoadedSystem(ctx, false);
    // Positions 1..7 over the marks 1..7; sorted and without the repeated row.
    ASSERT_EQ(rows.rowCount, 2);
    EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(row(2), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(rowFileName, "");  // the player's file name stays
    EXPECT_NE(screenText().find("Systemgenerator: 7 Zahlen in 3 Reihen"), std::string::npos);
}

TEST_F(LoadedSystemTest, EuroNumbersOfTheMarksReplaceTheLoadedOnes) {
    setGame(GameId::EuroJackpot);
    // Each loaded row has its own extras, 1 2 and 3 4. Both rows end up with the marked 11 and 12,
    // while the main numbers 1..6 map onto 21..26.
    rowFile({{1, 2, 3, 4, 5, 1, 2}, {2, 3, 4, 5, 6, 3, 4}});
    clickRange(21, 26);
    click(Kind::Extra, 12);
    click(Kind::Extra, 11);
    fake.pushText("b");
    OpenLoadedSystem(ctx, false);
    ASSERT_EQ(rows.rowCount, 2);
    EXPECT_EQ(row(1), (std::vector<int>{21, 22, 23, 24, 25, 11, 12}));
    EXPECT_EQ(row(2), (std::vector<int>{22, 23, 24, 25, 26, 11, 12}));
}

TEST_F(LoadedSystemTest, LookingAtALoadedSystemKeepsThePlayersRows) {
    putPlayerRows();
    rowFile({{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}});
    fake.pushText("S");
    fake.pushKey(vk::Escape);
    OpenLoadedSystem(ctx, false);
    EXPECT_EQ(rows.rowCount, 2);
    EXPECT_EQ(row(1), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    // The name follows the loaded system: the numbers 1..9 are in use, in 2 rows.
    EXPECT_TRUE(fileExists("Analyse_9_2.txt"));
}

TEST_F(LoadedSystemTest, InvalidRowsAreRefusedWithAMessage) {
    putPlayerRows();
    // The second row has the 5 twice.
    rowFile({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 5}});
    OpenLoadedSystem(ctx, false);  // no script: a window would fail the test
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("Reihe 2"), std::string::npos);
    fake.messages.clear();
    fake.fileAnswers.push_back(std::nullopt);  // cancelled dialog: nothing at all
    OpenLoadedSystem(ctx, false);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(rows.rowCount, 2);
}

TEST_F(LoadedSystemTest, AllNumbersOfTheGridAreMarked) {
    setGame(GameId::AustrianLotto);  // Austrian Lotto: 45 numbers
    std::vector<std::vector<int>> values;
    for (int r = 0; r < 8; ++r) {
        std::vector<int> v;
        // The 48 places run through 1..45 and begin again at 1, so every number of the grid occurs
        // and the last row holds 43 44 45 1 2 3 before sorting.
        for (int i = 0; i < 6; ++i) v.push_back(1 + (r * 6 + i) % 45);
        std::sort(v.begin(), v.end());
        values.push_back(v);
    }
    rowFile(values);
    fake.pushKey(vk::Escape);
    OpenLoadedSystem(ctx, false);
    // The script marks nothing. A system that uses the entire grid leaves no choice, so opening it
    // sets all the marks.
    EXPECT_EQ(marked().size(), 45u);
}

TEST_F(LoadedSystemTest, TextFileSystemIsSortedFirst) {
    // The first row is not in ascending order and the last one is a repeat. The 3 occurs in both
    // different rows, which makes 6 + 6 - 1 = 11 numbers.
    ASSERT_TRUE(writeFileAtomic("rows.txt", "45 41 3 9 17 22\r\n1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n"));
    fake.fileAnswers.push_back("rows.txt");
    putPlayerRows();
    fake.pushKey(vk::Escape);
    OpenLoadedSystem(ctx, true);
    // Two rows, not three: a text file loses its repeated row already on loading, unlike the row
    // file above, whose title counts it.
    EXPECT_NE(screenText().find("Systemgenerator: 11 Zahlen in 2 Reihen"), std::string::npos);
    EXPECT_EQ(rows.rowCount, 2);
    EXPECT_EQ(row(1), (std::vector<int>{10, 11, 12, 13, 14, 15}));
}

}  // namespace
}  // namespace zw
