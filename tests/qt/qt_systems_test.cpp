// The system window on the real platform: fonts, the grid and the lists drawn by Qt. The help
// key saves the picture, so it can be looked at (ZW_SHOT_DIR) and checked here.

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QImage>
#include <optional>

#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "present/palette.h"
#include "shell/app.h"
#include "support/draw_history.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"
#include "systems/system_commands.h"

namespace zw {
namespace {

QImage toQImage(const Image& img) {
    return QImage(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                  img.width * 4, QImage::Format_RGB32)
        .copy();
}

struct ShotCase {
    GameId game;
    int command;
    std::vector<int> clicks;  // cells by number, clicked in this order
    const char* file;
};

// Test listings name the case by its picture instead of its raw bytes.
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.file;
}

class QtSystemsTest : public ::testing::TestWithParam<ShotCase> {
protected:
    void SetUp() override {
        cwd_.emplace(dir.path());
        platform.setMessageSink(&messages);
    }
    void TearDown() override { cwd_.reset(); }

    TempDir dir;
    std::optional<ScopedWorkingDir> cwd_;
    QtPlatform platform;
    std::vector<std::string> messages;
};

TEST_P(QtSystemsTest, WindowIsDrawnWithItsMarks) {
    const ShotCase c = GetParam();
    App app(platform);
    app.game = deriveGame(c.game);
    fillTable(app.draws, c.game, randomDraws(c.game, 300, 7));
    app.selectionSystemFile =
        readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Asw").value_or("");
    app.ui.mainWindow();
    std::optional<QImage> shot;
    app.ui.showHelp = [&](const std::string&) { shot = toQImage(app.ui.mainCanvas().image()); };
    SystemContext ctx{app.ui,    app.game,  app.rows,        app.rowFileName,
                      app.draws, app.stats, app.systemMarks, app.selectionSystemFile,
                      {},        {}};
    const NumberGrid g = systemWindowGrid(c.game);
    for (int v : c.clicks) {
        const GridBox b = *g.cellBox({GridCell::Kind::Number, v});
        platform.post(Event::mouse(1, b.x1 + 5, b.y1 + 5, 0));
    }
    if (g.hasExtraBlock()) {
        for (int v : {3, 11}) {
            const GridBox b = *g.cellBox({GridCell::Kind::Extra, v});
            platform.post(Event::mouse(1, b.x1 + 5, b.y1 + 5, 0));
        }
    }
    platform.post(Event::character(U'h', 0));
    platform.post(Event::keyDown(vk::Escape, 0));
    OpenSystemCommand(ctx, c.command);
    ASSERT_TRUE(shot);
    if (const char* out = std::getenv("ZW_SHOT_DIR"))
        shot->save(QString::fromStdString(joinPath(out, c.file)));
    // A clicked cell is filled with the mark colour, an unclicked one is white.
    const GridBox marked = *g.cellBox({GridCell::Kind::Number, c.clicks.front()});
    EXPECT_EQ(shot->pixel(marked.x2 - 2, marked.y2 - 2) & 0xFFFFFF, pal(9) & 0xFFFFFF);
    int unclicked = 1;
    while (std::find(c.clicks.begin(), c.clicks.end(), unclicked) != c.clicks.end()) ++unclicked;
    const GridBox white = *g.cellBox({GridCell::Kind::Number, unclicked});
    EXPECT_EQ(shot->pixel(white.x2 - 2, white.y2 - 2) & 0xFFFFFF, 0xFFFFFFu);
    // The title is drawn in real letters: dark pixels in the title band.
    int ink = 0;
    for (int y = 16; y < 40; ++y)
        for (int x = 300; x < 700; ++x)
            ink += (shot->pixel(x, y) & 0xFFFFFF) == (pal(12) & 0xFFFFFF);
    EXPECT_GT(ink, 100);
    // Leaving restores the drawing area; the marks stay for the next opening.
    EXPECT_TRUE(app.systemMarks.numbers.test(std::size_t(c.clicks.front())));
    EXPECT_EQ(app.rows.rowCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, QtSystemsTest,
    ::testing::Values(ShotCase{GameId::Lotto, 231, {3, 8, 17, 25, 44}, "lotto_231.png"},
                      ShotCase{GameId::Toto, 109, {1, 45}, "toto_009.png"},
                      ShotCase{GameId::SwissLotto, 205, {7, 42}, "swiss_k66.png"},
                      ShotCase{GameId::EuroJackpot, 341, {2, 50}, "eurojackpot_341.png"}),
    [](const ::testing::TestParamInfo<ShotCase>& param) {
        std::string name = param.param.file;  // "lotto_231.png"
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
    // Without a display (as when the build lists the tests) the pictures are made off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
