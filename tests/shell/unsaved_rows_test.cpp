// Rows that were never saved are not replaced without a question: game switch, loading,
// importing and quitting ask "Sichern / Verwerfen / Abbrechen" first.

#include "rows/row_file.h"
#include "shell/dispatch.h"
#include "shell_fixture.h"

namespace zw {
namespace {

constexpr const char* kQuestion = "Die Reihen im Speicher sind noch nicht gesichert.";

class UnsavedRowsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
    }
    void tipRows() {
        app.rows.clearAll();
        putRow(app.rows, 1, {1, 2, 3, 4, 5, 6, 0});
        putRow(app.rows, 2, {7, 8, 9, 10, 11, 12, 0});
        app.rows.rowCount = 2;
    }
    bool asked() {
        const bool seen = screen().hasText(kQuestion);
        screen().texts.clear();
        return seen;
    }
};

TEST_F(UnsavedRowsTest, TheStoreKnowsWhetherItChangedSinceLoadOrSave) {
    RowStore s;
    EXPECT_FALSE(s.changedSinceSaved());  // nothing to lose
    putRow(s, 1, {1, 2, 3, 4, 5, 6, 0});
    s.rowCount = 1;
    EXPECT_TRUE(s.changedSinceSaved());
    s.markSaved();
    EXPECT_FALSE(s.changedSinceSaved());
    s.setValue(1, 5, 7);  // any edit counts
    EXPECT_TRUE(s.changedSinceSaved());
    s.setValue(1, 5, 6);  // back as saved
    EXPECT_FALSE(s.changedSinceSaved());
    s.rowsSuperzahl = 4;
    EXPECT_TRUE(s.changedSinceSaved());
    s.markSaved();
    s.rowCount = 0;
    EXPECT_FALSE(s.changedSinceSaved());
}

TEST_F(UnsavedRowsTest, GameSwitchAsksAndTheAnswerDecides) {
    struct Case {
        const char* answer;  // typed into the question box; "" for Escape
        bool switched;
    } cases[] = {{"a", false}, {"", false}, {"v", true}};
    for (const Case& c : cases) {
        gameCommand(app, 8);  // back to Lotto Samstag & Mittwoch (no rows: no question)
        tipRows();
        if (*c.answer)
            fake.pushText(c.answer);
        else
            fake.pushKey(vk::Escape);
        Win_0_MenuEvent(app, 12);
        EXPECT_TRUE(asked()) << c.answer;
        EXPECT_EQ(app.game.id == GameId::SwissLotto, c.switched) << c.answer;
        EXPECT_EQ(app.rows.rowCount, c.switched ? 0 : 2) << c.answer;
    }
}

TEST_F(UnsavedRowsTest, SichernSavesFirstAndACancelledSaveKeepsEverything) {
    tipRows();
    fake.pushText("s");
    fake.fileAnswers.push_back(std::nullopt);  // the save dialog is cancelled
    Win_0_MenuEvent(app, 12);
    EXPECT_EQ(app.game.id, GameId::Lotto);
    EXPECT_EQ(app.rows.rowCount, 2);

    fake.pushText("s");
    fake.fileAnswers.push_back(dir.file("meine"));
    Win_0_MenuEvent(app, 12);
    EXPECT_EQ(app.game.id, GameId::SwissLotto);
    ASSERT_TRUE(fileExists(dir.file("meine.RHN")));
    EXPECT_EQ(fileSize(dir.file("meine.RHN")), 2 + 6 * 3 + 1);  // the two rows and the Superzahl
}

TEST_F(UnsavedRowsTest, SavedOrLoadedRowsGoWithoutAQuestion) {
    tipRows();
    fake.fileAnswers.push_back(dir.file("a.RHN"));
    Win_0_MenuEvent(app, 32);  // Reihen sichern
    ASSERT_TRUE(fileExists(dir.file("a.RHN")));
    EXPECT_FALSE(app.rows.changedSinceSaved());

    // Loading replaces saved rows at once; the loaded ones count as saved.
    fake.fileAnswers.push_back(dir.file("a.RHN"));
    fake.pushKey(vk::Escape, 1);  // the row editor opened on the loaded rows
    Win_0_MenuEvent(app, 31);
    EXPECT_FALSE(asked());
    EXPECT_EQ(app.rows.rowCount, 2);
    EXPECT_FALSE(app.rows.changedSinceSaved());

    Win_0_MenuEvent(app, 12);  // no script needed: no question
    EXPECT_EQ(app.game.id, GameId::SwissLotto);
}

// A file whose first row does not carry the Superzahl copy (written elsewhere, or before
// the copy): looking at it in the row editor changes nothing the player would save.
TEST_F(UnsavedRowsTest, RowsJustLoadedStaySavedThroughTheRowEditor) {
    tipRows();
    app.rows.rowsSuperzahl = 7;  // the copy in the first row's seventh column stays 0
    ASSERT_TRUE(writeFileAtomic(dir.file("b.RHN"), encodeRowFile(app.game, app.rows)));
    app.rows.markSaved();
    fake.fileAnswers.push_back(dir.file("b.RHN"));
    fake.pushKey(vk::Escape, 1);
    Win_0_MenuEvent(app, 31);
    ASSERT_EQ(app.rows.rowCount, 2);
    EXPECT_FALSE(app.rows.changedSinceSaved());
    EXPECT_EQ(app.rows.rowsSuperzahl, 7);
}

TEST_F(UnsavedRowsTest, LoadingAndImportingAskBeforeTheFileDialog) {
    for (int command : {31, 37}) {
        tipRows();
        fake.dialogs.clear();
        fake.pushText("a");
        Win_0_MenuEvent(app, command);
        EXPECT_TRUE(asked()) << command;
        EXPECT_TRUE(fake.dialogs.empty()) << command;  // cancelled before choosing a file
        EXPECT_EQ(app.rows.rowCount, 2) << command;
    }
}

TEST_F(UnsavedRowsTest, QuittingAsks) {
    tipRows();
    fake.pushText("a");
    Win_0_MenuEvent(app, 99);
    EXPECT_TRUE(fake.window(0));  // still open, rows and all
    EXPECT_EQ(app.rows.rowCount, 2);

    fake.push(Event::close(0));
    fake.pushText("v");
    runScript();
    EXPECT_FALSE(fake.window(0));
    EXPECT_TRUE(fake.quit);
}

}  // namespace
}  // namespace zw
