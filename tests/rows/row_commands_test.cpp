// The row commands as the menu runs them.

#include "present/list_window.h"
#include "rows/row_file.h"
#include "shell/dispatch.h"
#include "shell/shell_fixture.h"

namespace zw {
namespace {

// A menu command runs to its end inside Win_0_MenuEvent, so each test first queues the keys and
// file names it will ask for. The checks then look at the rows and at what the fake platform
// recorded.
class RowCommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
    }
    // Rows count from 1 and places within a row from 0. Only the given values are written, so a
    // row needs as many as the game has numbers.
    void addRow(std::initializer_list<int> values) {
        const int r = ++app.rows.rowCount;
        int p = 0;
        for (int v : values) app.rows.setValue(r, p++, std::uint8_t(v));
    }
    // lastWindow still finds a window that has been closed, whereas window() finds only an open
    // one.
    bool editorWasOpened() { return fake.lastWindow(kListWindow) != nullptr; }
    // Only queues the key, so it has to come after any other keys for the editor and before the
    // menu command.
    void closeEditor() { fake.pushText("o", kListWindow); }
};

TEST_F(RowCommandsTest, EditOpensTheEditorOnTheRows) {
    addRow({1, 2, 3, 4, 5, 6});
    // The editor starts on the new row 2. Twelve digits make the six numbers 7 to 12, and the last
    // one stores the row without Return.
    fake.pushText("070809101112", kListWindow);
    closeEditor();
    Win_0_MenuEvent(app, 33);
    EXPECT_EQ(app.rows.rowCount, 2);
    EXPECT_FALSE(fake.window(kListWindow));
    EXPECT_TRUE(fake.script.empty());
}

TEST_F(RowCommandsTest, LoadOpensTheEditorOnlyAfterALoadedFile) {
    addRow({1, 2, 3, 4, 5, 6});
    // No file name stands for a cancelled dialog. Although dropping the row was agreed to, it must
    // still be there, so the rows may go only once a file has been loaded.
    fake.fileAnswers = {std::nullopt};
    fake.pushText("v");  // the unsaved row may go
    Win_0_MenuEvent(app, 31);
    EXPECT_FALSE(editorWasOpened());
    EXPECT_EQ(app.rows.rowCount, 1);

    fake.fileAnswers = {dir.file("reihen")};
    Win_0_MenuEvent(app, 32);  // "Sichern"
    EXPECT_EQ(app.rowFileName, dir.file("reihen.RHN"));
    // Emptied so that the one row counted afterwards can only come from the file. No "v" is queued
    // this time, as nothing unsaved is left.
    app.rows.clearAll();
    fake.fileAnswers = {dir.file("reihen.RHN")};
    closeEditor();
    Win_0_MenuEvent(app, 31);
    EXPECT_TRUE(editorWasOpened());
    EXPECT_EQ(app.rows.rowCount, 1);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(RowCommandsTest, SortSortsAndOpensTheEditor) {
    // The third row repeats this one and is dropped by the sorting: three rows become two, with
    // the one starting at 1 in front.
    addRow({3, 4, 5, 6, 7, 8});
    addRow({1, 2, 3, 4, 5, 6});
    addRow({3, 4, 5, 6, 7, 8});
    closeEditor();
    Win_0_MenuEvent(app, 34);
    EXPECT_TRUE(editorWasOpened());
    EXPECT_EQ(app.rows.rowCount, 2);
    EXPECT_EQ(app.rows.value(1, 0), 1);
}

TEST_F(RowCommandsTest, ImportOpensTheEditorBesideTheSource) {
    ASSERT_TRUE(writeFileAtomic(dir.file("tipps.csv"), "1;2;3;4;5;6\r\n"));
    fake.fileAnswers = {dir.file("tipps.csv")};
    closeEditor();
    Win_0_MenuEvent(app, 37);
    EXPECT_TRUE(editorWasOpened());
    EXPECT_EQ(app.rows.rowCount, 1);
    // The source file was shown once as text, and nothing started for it is left running.
    EXPECT_EQ(fake.textFilesShown.size(), 1u);
    EXPECT_TRUE(fake.running.empty());
}

TEST_F(RowCommandsTest, SystemFromTextFileImportsAndSortsTheRows) {
    // The three lines go into the system and not into the player's rows, so no editor opens and no
    // closing key is queued.
    ASSERT_TRUE(
        writeFileAtomic(dir.file("system.txt"), "7 8 9 10 11 12\n1 2 3 4 5 6\n7 8 9 10 11 12\n"));
    fake.fileAnswers = {dir.file("system.txt")};
    fake.pushKey(vk::Escape);  // leaves the system window without expanding
    Win_0_MenuEvent(app, 260);
    EXPECT_TRUE(app.system.fromTextFile);
    EXPECT_FALSE(editorWasOpened());
    // Sorted without the repeated row: 12 numbers in 2 rows; the player's rows stay as they were.
    EXPECT_TRUE(screen().hasText("Systemgenerator: 12 Zahlen in 2 Reihen"));
    EXPECT_EQ(app.rows.rowCount, 0);
    EXPECT_TRUE(fake.running.empty());
}

TEST_F(RowCommandsTest, AfterAGameSwitchAnEmptyStoreSavesAnEmptyFile) {
    addRow({1, 2, 3, 4, 5, 6});
    addRow({7, 8, 9, 10, 11, 12});
    fake.pushText("v");        // "Verwerfen" the unsaved rows
    Win_0_MenuEvent(app, 12);  // SwissLotto: the rows are gone
    ASSERT_TRUE(app.game.isSwiss);
    fake.fileAnswers = {dir.file("leer")};
    Win_0_MenuEvent(app, 32);
    // Nine zero bytes and nothing more: no value of the two dropped rows may reach the file.
    EXPECT_EQ(readFile(dir.file("leer.RHS")), std::string(9, '\0'));
}

}  // namespace
}  // namespace zw
