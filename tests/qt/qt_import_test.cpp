// The two import commands of the "Daten" menu on the real platform: archives come from a web
// server on 127.0.0.1 that the test starts (good, cut off, with a wrong draw, slow, missing,
// too large) and from a real file dialog. ZW_SHOT_DIR keeps the pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <optional>

#include "draws/calendar.h"
#include "draws/draw_lines.h"
#include "import/import_command.h"
#include "platform/files.h"
#include "platform/qt/qt_platform.h"
#include "present/list_window.h"
#include "present/report_text.h"
#include "qt_wait.h"
#include "shell/app.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "shell/working_dir.h"
#include "support/http_server.h"
#include "support/scoped_working_dir.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

// Four weekly draws in archive form. The first equals the one record that SetUp stores, so an
// import of all four adds three.
const char* kRows[] = {"2004-02-13,16,29,32,36,41,7,9", "2004-02-20,7,13,39,47,50,2,5",
                       "2004-02-27,14,18,19,31,37,4,5", "2004-03-05,4,7,33,37,39,1,5"};

// Puts the header line in front and ends every row with a line break; a test that needs a cut line
// appends it without one.
std::string archive(std::vector<std::string> rows) {
    std::string s = "date,n1,n2,n3,n4,n5,s1,s2\n";
    for (const auto& r : rows) s += r + "\n";
    return s;
}

class QtImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd_.emplace(dir.path()).entered());
        p.setMessageSink(&messages);
        draws.recordSize = 7;
        draws.fileName = dir.file("Euro.DAT");
        ASSERT_TRUE(writeFileAtomic(
            draws.fileName,
            std::string("\x7E\x7E\0\0", 4) + std::string("\x10\x1d\x20\x24\x29\x07\x09", 7)));
        ASSERT_EQ(loadDrawFile(draws, draws.fileName, 7), DrawLoadResult::Loaded);
        settings.set("ArchiveUrlEuro1", server.base() + "/em.csv");
        settings.set("ArchiveTimeoutSeconds", "1");
        settings.set("ArchiveMaxMiB", "1");
    }
    void TearDown() override { cwd_.reset(); }
    std::string shot(const std::string& name) {
        const char* keep = std::getenv("ZW_SHOT_DIR");
        return keep ? std::string(keep) + "/" + name : dir.file(name);
    }
    std::string onDisk() { return readFile(draws.fileName).value_or(""); }
    // Closes the report when it shows (keeping its picture), then answers the question box.
    void closeReportThenAnswer(const std::string& picture, char32_t answer = 0) {
        when([this] { return p.window(kTextWindow) && p.window(kTextWindow)->isOpen(); },
             [this, picture, answer] {
                 p.saveWindowPng(kTextWindow, shot(picture));
                 p.post(Event::keyDown(vk::Escape, kTextWindow));
                 if (answer) p.post(Event::character(answer, 0));
             });
    }

    TempDir dir;
    QtPlatform p;
    Ui ui{p};
    std::vector<std::string> messages;
    LocalHttpServer server;
    Settings settings;
    CurrentGame game = deriveGame(GameId::EuroMillionen);
    DrawTable draws;
    DrawsContext ctx{ui, settings, game, draws, [] {}};

private:
    std::optional<ScopedWorkingDir> cwd_;
};

TEST_F(QtImportTest, AGoodArchiveFromTheServerIsWritten) {
    server.serve("/em.csv", archive({kRows[0], kRows[1], kRows[2], kRows[3]}));
    closeReportThenAnswer("import_netz_bericht.png");
    importDrawsFromNetCommand(ctx);
    // The streamed text is evaluated only when the check fails, so `front()` is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(draws.drawCount, 4);
    // The 4-byte header and four records of seven bytes, 32 in all: the draw already stored is not
    // written twice.
    EXPECT_EQ(onDisk().size(), 4u + 4 * 7);
}

// The real archives of EuroJackpot, served as the public repositories serve them: the second
// source (a file per year) ends in May, five months before the first. The draws after it come
// from the first source alone, and the result is the shipped history.
TEST_F(QtImportTest, TheRealEuroJackpotArchivesAreCombinedPastTheSlowerSource) {
    const std::string sources = std::string(ZW_SOURCE_DIR) + "/data/draws/sources/";
    const auto shipped = readFile(std::string(ZW_SOURCE_DIR) + "/data/draws/Jack.DAT");
    ASSERT_TRUE(shipped && shipped->size() > 4 + 940 * 7);
    server.serve("/eurojackpot/results.csv",
                 readFile(sources + "eurojackpot_dev-baris.csv").value_or(""));
    for (int year = 2022; year <= 2026; ++year)
        server.serve("/data/history_" + std::to_string(year) + ".csv",
                     readFile(sources + "eurojackpot_murry24_" + std::to_string(year) + ".csv")
                         .value_or(""));
    game = deriveGame(GameId::EuroJackpot);
    draws.fileName = dir.file("Jack.DAT");
    ASSERT_TRUE(writeFileAtomic(draws.fileName, shipped->substr(0, 4 + 940 * 7)));
    ASSERT_EQ(loadDrawFile(draws, draws.fileName, 7), DrawLoadResult::Loaded);
    settings.set("ArchiveUrlJack1", server.base() + "/eurojackpot/results.csv");
    settings.set("ArchiveUrlJack2", server.base() + "/data/history_{JAHR}.csv");
    settings.set("ArchiveTimeoutSeconds", "30");
    settings.set("ArchiveMaxMiB", "64");
    closeReportThenAnswer("import_netz_eine_quelle.png");
    importDrawsFromNetCommand(ctx);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(draws.drawCount, 1002);
    EXPECT_TRUE(onDisk() == *shipped);
}

TEST_F(QtImportTest, FailedDownloadsChangeNothing) {
    const std::string before = onDisk();
    // The filler alone is 1048586 bytes, ten more than 1 MiB, so the size limit is passed whatever
    // the rows take up.
    const std::string big = archive({kRows[0]}) + std::string((1 << 20) + 10, '#');
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* says;
    };
    // The order matters: the 404 case needs a server that has no page yet, and each later case
    // replaces the page of the one before. No report is awaited, since a failed download must end
    // with its message alone.
    const Case cases[] = {
        {"404", [] {}, "gibt es keine Datei (Fehler 404)"},
        {"too large", [&] { server.serve("/em.csv", big); }, "größer als 1 MiB"},
        {"cut off",
         [&] {
             // The body is only 85 bytes long, far short of the 4000 given here, so the download
             // must count as incomplete.
             server.serve("/em.csv", archive({kRows[0], kRows[1]}), 0, 4000);
         },
         "kam nur unvollständig an"},
        {"slow",
         [&] {
             // The delay of 2500 outlasts the timeout of one second set in SetUp.
             server.serve("/em.csv", archive({kRows[0], kRows[1]}), 2500);
         },
         "1 Sekunden lang nichts geliefert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sink keeps collecting, so it is emptied to let each case expect exactly one message.
        messages.clear();
        c.setUp();
        importDrawsFromNetCommand(ctx);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.says), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("Es wurde nichts geändert."), std::string::npos);
        EXPECT_EQ(onDisk(), before);
        EXPECT_EQ(draws.drawCount, 1);
    }
    // No server at all: the address cannot be reached.
    messages.clear();
    settings.set("ArchiveUrlEuro1", "http://127.0.0.1:1/em.csv");
    importDrawsFromNetCommand(ctx);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Keine Verbindung zu http://127.0.0.1:1/em.csv"), std::string::npos)
        << messages[0];
    EXPECT_EQ(onDisk(), before);
}

TEST_F(QtImportTest, TheProgressWindowCancelsASlowDownload) {
    // Raised from one second, or the timeout would end the download before the button does.
    settings.set("ArchiveTimeoutSeconds", "20");
    server.serve("/em.csv", archive({kRows[0], kRows[1]}), 3000);
    bool seen = false;
    when([] { return visibleTitled("Ziehungen aus dem Netz") != nullptr; },
         [&] {
             seen = true;
             QWidget* w = visibleTitled("Ziehungen aus dem Netz");
             w->grab().save(QString::fromStdString(shot("import_netz_laden.png")));
             for (QPushButton* b : w->findChildren<QPushButton*>())
                 if (b->text() == "&Abbrechen") b->click();
         });
    const std::int64_t start = p.milliseconds();
    importDrawsFromNetCommand(ctx);
    EXPECT_TRUE(seen);
    // The server holds its answer back for 3000, so returning within 2500 ms shows that the click
    // ended the wait and not the arrival of the data.
    EXPECT_LT(p.milliseconds() - start, 2500);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Das Laden wurde abgebrochen. Es wurde nichts geändert.");
    EXPECT_EQ(draws.drawCount, 1);
}

TEST_F(QtImportTest, AWrongDrawOrACutLineIsReportedAndWrittenOnlyWhenConfirmed) {
    const std::string before = onDisk();
    // Draw 1 differs from the stored one: the report names it, "n" keeps the file.
    server.serve("/em.csv", archive({"2004-02-13,16,29,32,36,42,7,9", kRows[1]}));
    closeReportThenAnswer("import_netz_fehler.png", U'n');
    importDrawsFromNetCommand(ctx);
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(draws.drawCount, 1);
    // The last line cut in the middle: "j" keeps the draws before it.
    server.serve("/em.csv", archive({kRows[0], kRows[1], kRows[2]}) + "2004-03-05,4,7,3");
    closeReportThenAnswer("import_netz_abgeschnitten.png", U'j');
    importDrawsFromNetCommand(ctx);
    // The stored draw and two new ones; the cut row has three numbers instead of seven and is left
    // out.
    EXPECT_EQ(draws.drawCount, 3);
    EXPECT_EQ(onDisk().size(), 4u + 3 * 7);
}

TEST_F(QtImportTest, FilesChosenInTheFileDialog) {
    const std::string a = dir.file("em1.csv"), b = dir.file("em2.csv");
    ASSERT_TRUE(writeFileAtomic(a, archive({kRows[0], kRows[1]})));
    ASSERT_TRUE(writeFileAtomic(b, archive({kRows[2], kRows[3]})));
    bool seen = false;
    // The names are given once the dialog shows the folder, and again until it takes them. A
    // warning that a name was not found is closed and the names given anew.
    const QString folder = QDir(QString::fromStdString(dir.path())).absolutePath();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != "Ziehungsarchive importieren:") continue;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->accept();
                return;
            }
        }
        auto* d = qobject_cast<QFileDialog*>(visibleTitled("Ziehungsarchive importieren:"));
        if (!d || QDir(d->directory()).absolutePath() != folder) return;
        if (!seen) d->grab().save(QString::fromStdString(shot("import_dateien.png")));
        seen = true;
        // Typed into the name field: selectFile() leaves the field alone once it has the
        // keyboard, and the dialog then takes no name at all.
        if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
            name->setText("\"em1.csv\" \"em2.csv\"");
        QMetaObject::invokeMethod(d, "accept");
    });
    poll.start(20);
    closeReportThenAnswer("import_dateien_bericht.png");
    importDrawFilesCommand(ctx);
    EXPECT_TRUE(seen);
    EXPECT_EQ(draws.drawCount, 4);
    EXPECT_EQ(onDisk().size(), 4u + 4 * 7);
}

// A new working folder gets the shipped history: ÖsterreichLotto to 2026 and SwissLotto to
// 2019, their unknown draws marked in the draw list.
TEST(QtShippedHistory, NewWorkingFolderShowsTheUnknownDraws) {
    TempDir dir;
    ScopedWorkingDir cwd(dir.path());
    ASSERT_TRUE(cwd.entered());
    QtPlatform p;
    std::vector<std::string> messages;
    p.setMessageSink(&messages);
    App app{p};
    app.dataDir = std::string(ZW_SOURCE_DIR) + "/data";
    EXPECT_TRUE(seedWorkingDirectory(app.dataDir, dir.path()).empty());
    startUp(app);
    struct Case {
        int command;
        int draws, unknown;
        const char* last;
        const char* picture;
    };
    for (const Case& c : {Case{11, 3594, 1577, "19.08.2026", "liste_oesterreich.png"},
                          Case{12, 3793, 1456, "04.12.2019", "liste_swiss.png"}}) {
        SCOPED_TRACE(c.picture);
        Win_0_MenuEvent(app, c.command);
        EXPECT_EQ(app.draws.drawCount, c.draws);
        EXPECT_TRUE(app.draws.isUnknown(c.unknown));
        EXPECT_FALSE(app.draws.isUnknown(c.unknown - 1));
        EXPECT_EQ(drawDate(app.game.id, app.draws.drawCount).longDate(), c.last);
        const std::string line = drawScreenLine(app.draws, app.game, c.unknown);
        EXPECT_NE(line.find("unbekannt"), std::string::npos) << line;
        // The list, scrolled so that the unknown draw stands in it.
        when([&p] { return p.window(kListWindow) != nullptr; },
             [&p, c] {
                 p.post(Event::scroll(c.unknown - 5, kListWindow));
                 QTimer::singleShot(200, [&p, c] {
                     const char* keep = std::getenv("ZW_SHOT_DIR");
                     if (keep) p.saveWindowPng(kListWindow, std::string(keep) + "/" + c.picture);
                     p.post(Event::keyDown(vk::Escape, kListWindow));
                 });
             });
        Win_0_MenuEvent(app, 19);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace zw
