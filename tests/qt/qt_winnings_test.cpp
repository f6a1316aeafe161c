// The quota dialog and the comparison screen on the real platform: typed amounts, the Return
// key in a field, the buttons, and the drawn screen. ZW_SHOT_DIR keeps the pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "present/palette.h"
#include "qt_wait.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "support/draw_history.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

// The index counts the line edits in the order findChildren returns them. An index past the last
// one gives nullptr instead of reading outside the list.
QLineEdit* field(QDialog* d, int index) {
    const auto edits = d->findChildren<QLineEdit*>();
    return index < edits.size() ? edits[index] : nullptr;
}

// sendEvent delivers each event before it returns and does not take ownership, so both can live on
// the stack.
void pressReturn(QWidget* w) {
    w->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w, &down);
    QApplication::sendEvent(w, &up);
}

// The comparison screen's white panel covers the start picture's blue.
bool comparisonShown(QtPlatform& p) {
    // The timer in when() may ask before window 0 exists, so the window is tested before its
    // canvas is read.
    return p.window(0) && p.window(0)->canvas().pixel(35, 60) == pal(colour::White);
}

// Runs the started program on the Qt platform inside a temporary directory; the tests drive it
// through Win_0_MenuEvent. app holds on to p and so is declared after it, which also destroys it
// first.
class QtWinningsTest : public ::testing::Test {
protected:
    // The data directory and the message sink are set before startUp, so that they are in place
    // while it runs.
    void SetUp() override {
        ASSERT_TRUE(cwd_.emplace(dir.path()).entered());
        app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
        p.setMessageSink(&messages);
        startUp(app);
    }
    // Gives the working directory back while dir still exists.
    void TearDown() override { cwd_.reset(); }
    std::string shot(const std::string& name) {
        const char* keep = std::getenv("ZW_SHOT_DIR");
        return keep ? std::string(keep) + "/" + name : dir.file(name);
    }

    TempDir dir;
    QtPlatform p;
    App app{p};
    std::vector<std::string> messages;

private:
    std::optional<ScopedWorkingDir> cwd_;
};

// Pixels of the bottom line's right end, where "F1=HILFE" stands, that are not background
// (left of the frame's edge).
int hintInk(QtPlatform& p) {
    // Each comparison adds 0 or 1, so the sum counts differing pixels in a strip of 110 by 18.
    const Canvas& c = p.window(0)->canvas();
    int ink = 0;
    for (int y = 452; y < 470; ++y)
        for (int x = 880; x < 990; ++x) ink += c.pixel(x, y) != pal(colour::Grey);
    return ink;
}

TEST_F(QtWinningsTest, QuotaDialogNormalisesOnReturnAndTakesOnOk) {
    std::string normalised, stake;
    bool found = false;
    // The -1 cannot come from hintInk, so a later 0 proves that the count was really taken while
    // the dialog was open.
    int inkBefore = hintInk(p), inkWhileOpen = -1;
    whenShown("Einstellung: Quoten & Gebühren", [&](QDialog* d) {
        found = true;
        inkWhileOpen = hintInk(p);  // the status text is blanked whole, no rest of a letter
        field(d, 0)->setText("1.234,56");
        pressReturn(field(d, 0));
        // The program shows the field anew once its loop has taken the key.
        when([d] { return field(d, 0)->text() != "1.234,56"; },
             [&, d] {
                 normalised = field(d, 0)->text().toStdString();
                 field(d, 8)->setText("1,2");
                 d->grab().save(QString::fromStdString(shot("quoten.png")));
                 click(d, "&OK");
             });
    });
    // This call runs the dialog's own loop and returns after the OK click, so the steps above have
    // to be set up first.
    Win_0_MenuEvent(app, 41);
    ASSERT_TRUE(found);
    EXPECT_GT(inkBefore, 20);
    EXPECT_EQ(inkWhileOpen, 0);
    EXPECT_EQ(hintInk(p), inkBefore);
    // The amount is rounded to one decimal and padded to eleven characters: 1.234,56 becomes
    // 1234.60. The store holds it in tenths, 12346, while the stake typed as 1,2 is held in
    // hundredths, 120.
    EXPECT_EQ(normalised, "    1234.60");
    EXPECT_EQ(app.quotas.quota[0][4], 12346);
    EXPECT_EQ(app.quotas.stakePerRow[4], 120);
    EXPECT_EQ(app.quotas.quota[8][4], 60);
    EXPECT_TRUE(messages.empty());
}

TEST_F(QtWinningsTest, GameQuotaDialogOfSwissLotto) {
    Win_0_MenuEvent(app, 12);
    int edits = 0;
    whenShown("QUOTEN", [&](QDialog* d) {
        edits = int(d->findChildren<QLineEdit*>().size());
        d->grab().save(QString::fromStdString(shot("quoten_swiss.png")));
        // Cancelling closes the dialog; without it the menu call below would go on waiting.
        click(d, "&Abbruch");
    });
    Win_0_MenuEvent(app, 41);
    EXPECT_EQ(edits, 8);
}

TEST_F(QtWinningsTest, ComparisonScreen) {
    auto draws = publishedDraws(GameId::Lotto);
    if (draws.empty()) draws = randomDraws(GameId::Lotto, 3000, 3);
    fillTable(app.draws, GameId::Lotto, draws);
    const std::uint8_t* last = app.draws.draw(app.draws.drawCount);
    // Rows around the last draw: some win.
    for (int r = 1; r <= 40; ++r) {
        // The first r % 6 values are copied from the last draw, the others computed within 1 to
        // 49. Row 8 copies two, and its third value is 1 + (56 + 10) % 49 = 18. A computed value
        // may match the draw by chance.
        RowValues v{};
        for (int i = 0; i < 6; ++i)
            v[i] = std::uint8_t(i < r % 6 ? last[i] : 1 + (7 * r + 5 * i) % 49);
        putRow(app.rows, r, v);
    }
    app.rows.rowCount = 40;
    // A Superzahl of 0 stands in the draw as 10 and has to be turned back for the rows.
    app.rows.rowsSuperzahl = last[6] == 10 ? 0 : last[6];
    bool drawn = false;
    int inked = 0;
    when([&] { return comparisonShown(p); },
         [&] {
             drawn = p.saveWindowPng(0, shot("vergleich.png"));
             // The winnings line is written into the white panel with real glyphs.
             const Canvas& c = p.window(0)->canvas();
             for (int y = 293; y < 305; ++y)
                 for (int x = 118; x < 318; ++x) inked += c.pixel(x, y) != pal(colour::White);
             // Both keys are posted from the timer, while the command is waiting for events;
             // Escape lets the menu call below return.
             p.post(Event::character(U'-'));
             p.post(Event::keyDown(vk::Escape));
         });
    Win_0_MenuEvent(app, 42);
    EXPECT_TRUE(drawn);
    EXPECT_GT(inked, 100);
    EXPECT_TRUE(messages.empty());
}

TEST_F(QtWinningsTest, ComparisonScreenOfEuroJackpot) {
    Win_0_MenuEvent(app, 14);
    auto draws = publishedDraws(GameId::EuroJackpot);
    if (draws.empty()) draws = randomDraws(GameId::EuroJackpot, 800, 3);
    fillTable(app.draws, GameId::EuroJackpot, draws);
    const std::uint8_t* last = app.draws.draw(app.draws.drawCount);
    for (int r = 1; r <= 25; ++r) {
        // Here r % 5 main numbers are copied, none to four. The first Euro number always matches,
        // and the second runs through 1 to 12.
        RowValues v{};
        for (int i = 0; i < 5; ++i)
            v[i] = std::uint8_t(i < r % 5 ? last[i] : 1 + (7 * r + 5 * i) % 50);
        v[5] = last[5];
        v[6] = std::uint8_t(1 + r % 12);
        putRow(app.rows, r, v);
    }
    app.rows.rowCount = 25;
    when([&] { return comparisonShown(p); },
         [&] {
             p.saveWindowPng(0, shot("vergleich_ej.png"));
             p.post(Event::keyDown(vk::Escape));
         });
    Win_0_MenuEvent(app, 42);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace zw
