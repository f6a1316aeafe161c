// The web update and the net update on the real platform: pages and the updater tool come from
// a web server on 127.0.0.1 that the test starts, and the tool is a real program.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <optional>

#include "draws/calendar.h"
#include "draws/net_update.h"
#include "draws/web_update.h"
#include "label_check.h"
#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "platform/sha256.h"
#include "support/http_server.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

class QtDrawsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_.emplace(dir.path());
        platform.setMessageSink(&messages);
        game = deriveGame(GameId::Lotto);
    }
    void TearDown() override { cwd_.reset(); }

    TempDir dir;
    std::optional<ScopedWorkingDir> cwd_;
    QtPlatform platform;
    std::vector<std::string> messages;
    LocalHttpServer server;
    Settings settings;
    CurrentGame game;
};

TEST_F(QtDrawsTest, FetchesTheNextDrawFromAResultsPage) {
    settings.set("ResultHostLotto", server.base());
    const std::string date = drawDate(GameId::Lotto, 5001).longDate();
    const std::string url = resultPageUrl(settings, GameId::Lotto, date);
    const std::string path = url.substr(server.base().size(), url.find('#') - server.base().size());
    server.serve(
        path,
        "<h2>Gewinnzahlen vom Samstag, " + date +
            "</h2><i class=\"col-xs-1\">4</i><i class=\"col-xs-1\">9</i><i "
            "class=\"col-xs-1\">16</i>"
            "<i class=\"col-xs-1\">25</i><i class=\"col-xs-1\">36</i><i class=\"col-xs-1\">49</i>"
            "<i class=\"col-xs-1\">7</i>");
    DrawEntryBuffer b;
    ASSERT_TRUE(FetchDrawFromWeb(platform, settings, game, 5001, b));
    EXPECT_EQ(b.values, (std::array<std::uint8_t, 7>{4, 9, 16, 25, 36, 49, 7}));
    EXPECT_EQ(b.date, date);
    EXPECT_FALSE(fileExists("ZahlenSumpf.txt"));
    EXPECT_TRUE(messages.empty());

    // A page that cannot be had names its address; a page of another draw's date has no
    // numbers. Nothing is read either way.
    EXPECT_FALSE(FetchDrawFromWeb(platform, settings, game, 5002, b));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(
                  "Keine Verbindung zu " + resultPageUrl(settings, GameId::Lotto,
                                                         drawDate(GameId::Lotto, 5002).longDate()),
                  0),
              0u)
        << messages[0];
    server.serve(path, "<h2>Gewinnzahlen vom Mittwoch, 01.01.2031</h2>");
    EXPECT_FALSE(FetchDrawFromWeb(platform, settings, game, 5001, b));
    EXPECT_EQ(b.values, (std::array<std::uint8_t, 7>{}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Keine Zahlen verfügbar!");
}

class QtNetUpdateTest : public QtDrawsTest {
protected:
    void SetUp() override {
        QtDrawsTest::SetUp();
        tool = readFile(ZW_TEST_UPDATER).value_or("");
        ASSERT_FALSE(tool.empty());
        server.serve("/zahlbote", tool);
        settings.set("UpdaterToolUrl", server.base() + "/zahlbote");
        settings.set("UpdaterToolSha256", sha256Hex(tool));
        for (GameId id : kAllGames)
            writeFileAtomic(drawFileName(id), std::string("\x81\x7E\x05\x00", 4) +
                                                  std::string(70, char(gameIndex(id) + 1)));
        loadDrawFile(table, drawFileName(GameId::Lotto), 7);
    }
    // Clicks the frm1 button with this caption as soon as it shows; notes the labels that do
    // not show their whole text.
    void clickWhenShown(const QString& caption) {
        auto* timer = new QTimer(&owner);
        QObject::connect(timer, &QTimer::timeout, timer, [this, caption, timer] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QDialog*>(w);
                if (!d || !d->isVisible()) continue;
                for (auto* b : d->findChildren<QAbstractButton*>())
                    if (b->text() == caption) {
                        timer->stop();
                        keepPicture(d, "netupdate" + caption.toStdString());
                        for (const std::string& t : clippedLabels(d)) clipped.push_back(t);
                        b->click();
                        return;
                    }
            }
        });
        timer->start(20);
    }
    std::vector<std::string> clipped;
    void run() {
        Ui ui(platform);
        ui.mainWindow();
        DrawsContext ctx{ui, settings, game, table, [this] { ++changed; }};
        NetUpdate(ctx);
    }
    std::string file(GameId id) { return readFile(drawFileName(id)).value_or(""); }

    std::string tool;
    DrawTable table;
    int changed = 0;
    QObject owner;
};

TEST_F(QtNetUpdateTest, TakesLongerFilesAndKeepsTheOthers) {
    writeFileAtomic("zahlbote-plan.txt",
                    "Toto.DAT 74\nMS_Lotto.DAT 88\nJack.DAT 10\nLotto.DAT 200\n");
    clickWhenShown("&OK");
    run();
    EXPECT_EQ(file(GameId::Lotto).size(), 88u);
    EXPECT_EQ(file(GameId::Lotto).substr(0, 4),
              std::string("\x81\x7E\x05\x00", 4));  // the user's header
    EXPECT_EQ(table.drawCount, 12);                 // reloaded
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(file(GameId::Toto)[4], char(3));            // equal length: the old Toto file
    EXPECT_EQ(file(GameId::EuroJackpot).size(), 74u);     // shorter: the old file
    EXPECT_EQ(file(GameId::LottoSaturday).size(), 200u);  // the tool's own business
    for (const auto& f : netUpdateFiles()) EXPECT_FALSE(fileExists(f + ".bot")) << f;
    EXPECT_FALSE(fileExists(kUpdaterFile));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(clipped, std::vector<std::string>{});
}

TEST_F(QtNetUpdateTest, ACancelLeavesEveryFileAsItWas) {
    writeFileAtomic("zahlbote-plan.txt", "sleep 3000\nMS_Lotto.DAT 10\n");
    clickWhenShown("&Abbrechen");
    run();
    EXPECT_EQ(clipped, std::vector<std::string>{});
    for (GameId id : kAllGames) EXPECT_EQ(file(id).size(), 74u) << id;
    for (const auto& f : netUpdateFiles()) EXPECT_FALSE(fileExists(f + ".bot")) << f;
    EXPECT_FALSE(fileExists(kUpdaterFile));
}

TEST_F(QtNetUpdateTest, AToolWithTheWrongDigestIsNotRun) {
    settings.set("UpdaterToolSha256", sha256Hex("not the tool"));
    writeFileAtomic("zahlbote-plan.txt", "MS_Lotto.DAT 500\n");
    run();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Prüfsumme"), std::string::npos);
    for (GameId id : kAllGames) EXPECT_EQ(file(id).size(), 74u) << id;
    EXPECT_FALSE(fileExists(kUpdaterFile));
}

}  // namespace
}  // namespace zw
