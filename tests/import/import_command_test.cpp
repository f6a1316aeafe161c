// The two import commands of the "Daten" menu on the scripted platform: what is written, what
// the report says, when the player is asked, and that nothing changes on a cancel or a
// failed download.

#include "import/import_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "platform/files.h"
#include "platform/text.h"
#include "present/report_text.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

// EuroMillionen: the Fridays 13.02. to 05.03.2004.
const char* kRows[] = {"2004-02-13,16,29,32,36,41,7,9", "2004-02-20,7,13,39,47,50,2,5",
                       "2004-02-27,14,18,19,31,37,4,5", "2004-03-05,4,7,33,37,39,1,5"};
// Eight fields: the date, five main numbers and two stars.
const std::string kHeader = "date,n1,n2,n3,n4,n5,s1,s2\n";
// The draw of kRows[0] as it stands in the draw file: one byte for each number, in the order of
// the row. The date is not stored; the tests below rely on a draw's place in the file standing for
// it.
const std::string kDraw1("\x10\x1d\x20\x24\x29\x07\x09", 7);
const std::string kDraw2("\x07\x0d\x27\x2f\x32\x02\x05", 7);
const std::string kFileHeader("\x83\x90\x05\x80", 4);  // print settings travel with the file

std::string archive(std::vector<std::string> rows) {
    std::string s = kHeader;
    for (const auto& r : rows) s += r + "\n";
    return s;
}

// Starts each test with a draw file of two draws on disk, loaded into the table. The commands get
// everything through ctx, while the scripted platform supplies the dialogs, keys, web answers and
// windows. Answers are queued before a command is called, and its results are read afterwards from
// the table, the file and the recorded window or messages.
class ImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        draws.recordSize = 7;
        draws.fileName = dir.file("Euro.DAT");
        store(kFileHeader + kDraw1 + kDraw2);
    }
    // Writes an image and loads it at once, so the table and the file agree. Tests call it again
    // to go back to a known state.
    void store(const std::string& image) {
        ASSERT_TRUE(writeFileAtomic(draws.fileName, image));
        ASSERT_EQ(loadDrawFile(draws, draws.fileName, 7), DrawLoadResult::Loaded);
    }
    // Reads the file anew each time, independent of the table. A file that cannot be read counts
    // as empty and so fails the comparisons.
    std::string onDisk() { return readFile(draws.fileName).value_or(""); }
    // Whether the report window showed a line holding the text.
    bool reported(const std::string& text) {
        // Looks at the drawn texts one by one, so a phrase that the report wraps onto two lines is
        // not found.
        FakeWindow* w = fake.lastWindow(kTextWindow);
        if (!w) return false;
        for (const auto& t : w->recording().texts)
            if (t.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Queues the Escape for the report. It has to be called before the command, because the report
    // is shown while the command runs.
    void closeReport() { fake.pushKey(vk::Escape, kTextWindow); }

    TempDir dir;
    FakePlatform fake;
    Ui ui{fake};
    Settings settings;
    CurrentGame game = deriveGame(GameId::EuroMillionen);
    DrawTable draws;
    int changed = 0;
    // Declared last because it is built from the members above, and members are set up in the
    // order of declaration. The callback counts how often a command announces changed draws.
    DrawsContext ctx{ui, settings, game, draws, [this] { ++changed; }};
};

TEST_F(ImportCommandTest, FilesAreImportedWrittenAtOnceAndReported) {
    // The first file brings draws 1 to 3, the second 3 and 4, so each overlaps with what the table
    // knows by then.
    const std::string a = dir.file("em.csv"), b = dir.file("em2.csv");
    ASSERT_TRUE(writeFileAtomic(a, archive({kRows[0], kRows[1], kRows[2]})));
    ASSERT_TRUE(writeFileAtomic(b, archive({kRows[2], kRows[3]})));
    fake.fileAnswers.push_back(a);  // the scripted dialog hands over one file per call
    closeReport();
    importDrawFilesCommand(ctx);
    // Draws 1 and 2 were known and are not added again, and the end of the range moves with the
    // new draw.
    EXPECT_EQ(draws.drawCount, 3);
    EXPECT_EQ(draws.rangeLast, 3);
    EXPECT_EQ(changed, 1);
    // Four header bytes and three records of seven: 25 bytes. The first 18 are the old file,
    // header included, unchanged.
    EXPECT_EQ(onDisk().size(), 4u + 3 * 7);
    EXPECT_EQ(onDisk().substr(0, 18), kFileHeader + kDraw1 + kDraw2);
    EXPECT_TRUE(reported("Neue Ziehungen: 1 (27.02.2004 bis 27.02.2004)"));
    EXPECT_TRUE(reported("Die Ziehungsdatei wurde gespeichert."));
    EXPECT_TRUE(reported("Probleme: 0"));
    EXPECT_EQ(fake.dialogs.at(0).kind, "open");

    // The same file again: nothing new, nothing written.
    fake.fileAnswers.push_back(b);
    closeReport();
    importDrawFilesCommand(ctx);
    // The first reading of b still brings draw 4; it is the second reading below that finds
    // nothing new.
    EXPECT_EQ(draws.drawCount, 4);
    fake.fileAnswers.push_back(b);
    closeReport();
    // Taken after draw 4 was written, so it also serves for the cancelled dialog further down.
    const std::string before = onDisk();
    importDrawFilesCommand(ctx);
    EXPECT_TRUE(reported("Keine neuen Ziehungen"));
    EXPECT_EQ(onDisk(), before);

    // The dialog cancelled: nothing happens at all.
    fake.fileAnswers.push_back(std::nullopt);
    // No Escape is queued here, since a cancelled dialog leads to no report.
    importDrawFilesCommand(ctx);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(ImportCommandTest, ProblemsWriteNothingUnlessThePlayerKeepsTheDrawsBeforeThem) {
    const std::string a = dir.file("em.csv");
    ASSERT_TRUE(writeFileAtomic(
        a, archive({kRows[0], kRows[1], kRows[2], "2004-03-05,4,7,33,37,39,1,13"})));
    const std::string before = onDisk();
    // The refusal has to come first: it leaves the file as it was, so the second round starts from
    // the same two draws.
    for (const char* answer : {"n", "j"}) {
        SCOPED_TRACE(answer);
        fake.fileAnswers.push_back(a);
        closeReport();
        // Queued after the Escape: the report is closed first, then the question about keeping the
        // draws is answered.
        fake.pushText(answer);
        importDrawFilesCommand(ctx);
        EXPECT_TRUE(reported("Probleme: 1"));
        EXPECT_TRUE(reported("Fehler: em.csv, Zeile 5: 05.03.2004: Sternzahl 13 liegt"));
        // Expected in both rounds, because the report is shown before the player has decided.
        EXPECT_TRUE(reported("Wegen der Probleme wurde nichts gespeichert."));
    }
    // After "n" the file stayed; after "j" draw 3, which stands before the problem, is kept.
    EXPECT_EQ(draws.drawCount, 3);
    EXPECT_EQ(onDisk().substr(0, before.size()), before);
    // Exactly one record more, so the row with the problem has left nothing in the file.
    EXPECT_EQ(onDisk().size(), before.size() + 7);
    EXPECT_EQ(fake.messages.back(), "1 Ziehung wurde gespeichert.");
}

TEST_F(ImportCommandTest, AnUnknownDrawIsFilledAndAKnownOneNeverChanged) {
    // A record of seven zero bytes is a draw that is counted but not known, as the next line
    // confirms.
    store(kFileHeader + kDraw1 + std::string(7, '\0'));
    ASSERT_TRUE(draws.isUnknown(2));
    const std::string a = dir.file("em.csv");
    ASSERT_TRUE(writeFileAtomic(a, archive({kRows[0], kRows[1]})));
    fake.fileAnswers.push_back(a);
    closeReport();
    importDrawFilesCommand(ctx);
    EXPECT_FALSE(draws.isUnknown(2));
    // The second record is filled in its place, and the header and the first draw keep their
    // bytes. The file does not grow.
    EXPECT_EQ(onDisk(), kFileHeader + kDraw1 + kDraw2);
    EXPECT_TRUE(reported("Unbekannte Ziehungen gefüllt: 1"));
}

TEST_F(ImportCommandTest, CancelAndUnreadableFilesChangeNothing) {
    const std::string a = dir.file("em.csv");
    ASSERT_TRUE(writeFileAtomic(a, archive({kRows[0], kRows[1], kRows[2]})));
    const std::string before = onDisk();
    fake.fileAnswers.push_back(a);
    // The click on the import window's button is queued ahead, so the command meets it while it is
    // working.
    fake.pending.push_back(Event::formEvt("import", "cmd1", FormEventKind::Click));
    importDrawFilesCommand(ctx);
    EXPECT_EQ(fake.messages.back(), "Der Import wurde abgebrochen. Es wurde nichts geändert.");
    EXPECT_EQ(onDisk(), before);
    // The table in memory must be as untouched as the file.
    EXPECT_EQ(draws.drawCount, 2);
    EXPECT_FALSE(fake.forms.count("import"));  // the progress window is gone

    // Only a path is made here; no such file is created.
    fake.fileAnswers.push_back(dir.file("fehlt.csv"));
    importDrawFilesCommand(ctx);
    // The reason of the file system, not just that the file cannot be read.
    EXPECT_NE(fake.messages.back().find("fehlt.csv existiert nicht"), std::string::npos)
        << fake.messages.back();
    EXPECT_EQ(onDisk(), before);

    // Comes last in the test, as the table stays locked from here on.
    draws.writable = false;  // a file that was not loaded is never overwritten
    fake.fileAnswers.push_back(a);
    importDrawFilesCommand(ctx);
    EXPECT_NE(fake.messages.back().find("wird nicht überschrieben"), std::string::npos);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(ImportCommandTest, AFileThatCannotBeWrittenIsReportedWithTheReason) {
    const std::string a = dir.file("em.csv");
    ASSERT_TRUE(writeFileAtomic(a, archive({kRows[0], kRows[1], kRows[2]})));
    const std::string before = onDisk();
    const int count = draws.drawCount;
    // Takes away the write permission for the length of one command; it is given back right after,
    // before the checks.
    ASSERT_EQ(::chmod(draws.fileName.c_str(), 0444), 0);
    fake.fileAnswers.push_back(a);
    closeReport();
    importDrawFilesCommand(ctx);
    ::chmod(draws.fileName.c_str(), 0644);
    // The sentence is wrapped where the folder's name ends; its reason is in it.
    EXPECT_TRUE(reported("schreibgeschützt"));
    EXPECT_EQ(onDisk(), before);
    // The table must not keep a draw that could not be saved, or it would differ from the file.
    EXPECT_EQ(draws.drawCount, count);
}

// Spreadsheet programs save UTF-16 or old Mac line ends: read alike from a file and from an
// address, as ziehwart-import reads them.
TEST_F(ImportCommandTest, Utf16AndCrOnlyArchivesAreReadFromFilesAndFromTheNet) {
    // A byte-order mark and a zero byte after each character, which holds for ASCII only.
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    std::string crOnly = archive({kRows[0], kRows[1]});
    for (char& c : crOnly)
        if (c == '\n') c = '\r';
    const std::string file = dir.file("em16.csv");
    ASSERT_TRUE(writeFileAtomic(file, utf16(archive({kRows[0], kRows[1], kRows[2]}))));
    fake.fileAnswers.push_back(file);
    closeReport();
    importDrawFilesCommand(ctx);
    // On a failure the last message to the player is printed, as it usually names the cause; with
    // no messages there is no last one to take.
    EXPECT_EQ(draws.drawCount, 3) << (fake.messages.empty() ? "" : fake.messages.back());

    const std::string url = "https://archiv.test/em.csv";
    settings.set("ArchiveUrlEuro1", url);
    // The file import above left three draws, so this source adds just the fourth.
    fake.web[url] = utf16(archive({kRows[0], kRows[1], kRows[2], kRows[3]}));
    closeReport();
    importDrawsFromNetCommand(ctx);
    EXPECT_EQ(draws.drawCount, 4) << (fake.messages.empty() ? "" : fake.messages.back());

    // Bytes that are no text are refused with the reason, and nothing changes.
    const std::string before = onDisk();
    // The length is given because the bytes contain zeros; the literal has 14 of them.
    fake.web[url] = std::string("PK\3\4\0\0binary\0\0", 14);
    importDrawsFromNetCommand(ctx);
    EXPECT_NE(fake.messages.back().find("wird nicht gelesen"), std::string::npos)
        << fake.messages.back();
    EXPECT_EQ(onDisk(), before);
    // Both draws are known already, so the report without problems is the sign that the CR-only
    // text was understood.
    fake.web[url] = crOnly;  // nothing new, but read
    closeReport();
    importDrawsFromNetCommand(ctx);
    EXPECT_TRUE(reported("Probleme: 0"));
}

// The download is to end in the same import as a file, and a failed one must leave the draw file
// alone and say so.
TEST_F(ImportCommandTest, FromTheNetThroughTheSameImport) {
    const std::string url = "https://archiv.test/em.csv";
    settings.set("ArchiveUrlEuro1", url);
    // The smallest whole limit keeps the oversized answer small: one row and 2^20 + 1 filler bytes
    // are enough to pass it.
    settings.set("ArchiveMaxMiB", "1");
    const std::string before = onDisk();
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* says;
    };
    const Case failures[] = {
        {"no network", [&] { fake.offline = true; }, "Keine Verbindung zu "},
        {"404", [&] { fake.web.erase(url); }, "gibt es keine Datei (Fehler 404)"},
        {"too large",
         [&] { fake.web[url] = archive({kRows[0]}) + std::string((1 << 20) + 1, '#'); },
         "größer als 1 MiB"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        // Each round starts with a working network and a good archive, so the failure comes from
        // setUp alone.
        fake.offline = false;
        fake.web[url] = archive({kRows[0], kRows[1], kRows[2]});
        c.setUp();
        importDrawsFromNetCommand(ctx);
        EXPECT_NE(fake.messages.back().find(c.says), std::string::npos) << fake.messages.back();
        EXPECT_NE(fake.messages.back().find("Es wurde nichts geändert."), std::string::npos);
        EXPECT_EQ(onDisk(), before);
    }
    // The last round left the oversized answer in place. With a good one the same address now
    // works, which shows that the failures left nothing behind.
    fake.offline = false;
    fake.web[url] = archive({kRows[0], kRows[1], kRows[2]});
    closeReport();
    importDrawsFromNetCommand(ctx);
    EXPECT_EQ(draws.drawCount, 3);
    EXPECT_TRUE(reported("Quelle: " + url));

    // No address for the game: said so, with the setting's name.
    settings.set("ArchiveUrlToto1", "");
    CurrentGame toto = deriveGame(GameId::Toto);
    DrawsContext totoCtx{ui, settings, toto, draws, [] {}};
    importDrawsFromNetCommand(totoCtx);
    EXPECT_NE(fake.messages.back().find("ArchiveUrlToto1=https://"), std::string::npos);
}

// With ArchiveRequireAll set, a new draw is taken only up to where all sources have it.
TEST_F(ImportCommandTest, TheStrictRuleTakesADrawOnlyWhenEverySourceHasIt) {
    settings.set("ArchiveRequireAll", "1");
    const std::string one = "https://a.test/1.csv", two = "https://b.test/{JAHR}.csv";
    settings.set("ArchiveUrlEuro1", one);
    settings.set("ArchiveUrlEuro2", two);
    // {JAHR} is replaced by the year passed in; an address without it stays as it is.
    EXPECT_EQ(archiveUrls(settings, GameId::EuroMillionen, 2026),
              (std::vector<std::string>{one, "https://b.test/2026.csv"}));
    fake.web[one] = archive({kRows[0], kRows[1], kRows[2], kRows[3]});
    fake.web["https://b.test/2025.csv"] = archive({kRows[1]});
    fake.web["https://b.test/2026.csv"] = archive({kRows[1], kRows[2]});
    closeReport();
    importDrawsFromNetCommand(ctx);
    EXPECT_EQ(draws.drawCount, 3);  // draw 4 is in one source only
    EXPECT_TRUE(reported("Hinweis: Ziehungen nach dem 27.02.2004 stehen noch"));

    // A source with another draw 4: nothing is written unless the player says so.
    fake.web["https://b.test/2026.csv"] = archive({"2004-03-05,4,7,33,37,40,1,5"});
    const std::string before = onDisk();
    closeReport();
    // Declines to save, after the Escape has closed the report.
    fake.pushText("n");
    importDrawsFromNetCommand(ctx);
    EXPECT_TRUE(reported("Ziehung 4 vom 05.03.2004"));
    EXPECT_EQ(onDisk(), before);
}

// Public archives lag, vanish and start a new year's file: what one source has is taken, the
// report says what came from one source only, and a source that fails holds up nothing.
TEST_F(ImportCommandTest, SourcesAreCombinedAndAFailingOrLaggingOneHoldsUpNothing) {
    const std::string one = "https://a.test/1.csv";
    settings.set("ArchiveUrlEuro1", one);
    settings.set("ArchiveUrlEuro2", "https://b.test/{JAHR}.csv");
    const std::string all = archive({kRows[0], kRows[1], kRows[2], kRows[3]});
    // A round of the table: the day it is run on, the pages that exist, the draws expected
    // afterwards, and a phrase of the report. An unknownDraw of 0 stands for none.
    struct Case {
        const char* what;
        Date today;
        std::map<std::string, std::string> web;
        int drawCount, unknownDraw;
        const char* says;
    };
    // In the third case the sources differ in one number of draw 3, 37 against 38: the draw is
    // stored as unknown, and draw 4, on which they agree, is still taken. In the last case today
    // is in 2027 and only the file of 2026 exists, so the draws must come from the previous year's
    // file.
    const Case cases[] = {
        {"the second source behind",
         {15, 12, 2026},
         {{one, all},
          {"https://b.test/2025.csv", archive({kRows[1]})},
          {"https://b.test/2026.csv", archive({kRows[1], kRows[2]})}},
         4,
         0,
         "Ziehung 4 vom 05.03.2004 nur aus Quelle 1"},
        {"the second source gone", {15, 12, 2026}, {{one, all}}, 4, 0, "Quelle 2 fällt aus"},
        {"the sources disagree on draw 3",
         {15, 12, 2026},
         {{one, all},
          {"https://b.test/2025.csv", archive({kRows[1]})},
          {"https://b.test/2026.csv",
           archive({kRows[1], "2004-02-27,14,18,19,31,38,4,5", kRows[3]})}},
         4,
         3,
         "widersprechen sich; als unbekannte"},
        {"no file for the new year yet",
         {2, 1, 2027},
         {{"https://b.test/2026.csv", all}},
         4,
         0,
         "2027.csv gibt es noch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes back to two draws, since each round adds to the file.
        store(kFileHeader + kDraw1 + kDraw2);
        fake.todayValue = c.today;
        // Without this the pages of the round before would still answer, and a source meant to be
        // gone would not be.
        fake.web.clear();
        for (const auto& [url, text] : c.web) fake.web[url] = text;
        fake.messages.clear();
        closeReport();
        importDrawsFromNetCommand(ctx);
        EXPECT_EQ(draws.drawCount, c.drawCount);
        // Draws are numbered from 1, so an unknownDraw of 0 matches none and all of them have to
        // be known.
        for (int n = 1; n <= draws.drawCount; ++n)
            EXPECT_EQ(draws.isUnknown(n), n == c.unknownDraw);
        // The lambda after the check is called only when the check fails; it then prints the whole
        // report.
        EXPECT_TRUE(reported(c.says)) << [&] {
            std::string shown;
            for (const auto& t : fake.lastWindow(kTextWindow)->recording().texts)
                shown += t.text + "|";
            return shown;
        }();
        EXPECT_TRUE(reported("Die Ziehungsdatei wurde gespeichert."));
    }

    // Every source failing changes nothing, as a single failing source did.
    store(kFileHeader + kDraw1 + kDraw2);
    const std::string before = onDisk();
    fake.web.clear();
    fake.messages.clear();
    importDrawsFromNetCommand(ctx);
    // The list was cleared just before, so this proves a single message for the whole command, not
    // one for each source.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("Es wurde nichts geändert."), std::string::npos);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(ImportCommandTest, AnAddressLongerThanTheReportLineIsWrappedNotCut) {
    // 20 + 70 + 7 = 97 characters, more than one line of 60 can hold.
    const std::string url = "https://archiv.test/" + std::string(70, 'a') + "/em.csv";
    settings.set("ArchiveUrlEuro1", url);
    fake.web[url] = archive({kRows[0], kRows[1], kRows[2]});
    closeReport();
    importDrawsFromNetCommand(ctx);
    std::string joined;
    // Puts the wrapped lines together again without padding and indentation, so a lost or doubled
    // character of the address would show.
    for (const auto& t : fake.lastWindow(kTextWindow)->recording().texts) {
        std::string line = t.text;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        EXPECT_LE(utf8Length(line), 60u) << line;  // the window shows 60 characters a line
        // For an empty line the search returns npos, and substr would throw on that; the smaller
        // of the two values takes an empty rest instead.
        joined += line.substr(std::min(line.find_first_not_of(' '), line.size()));
    }
    // No blank after the colon: the address begins on a new line, and the blank before the break
    // was stripped above.
    EXPECT_NE(joined.find("Quelle:" + url), std::string::npos) << joined;
}

TEST_F(ImportCommandTest, AValueTheFileDoesNotKnowIsFilledFromTheArchive) {
    // The first draw lacks only its last number, stored as 0. The length is needed to keep that
    // closing zero byte in the string.
    store(kFileHeader + std::string("\x10\x1d\x20\x24\x29\x07\x00", 7) + kDraw2);
    const std::string url = "https://a.test/1.csv";
    settings.set("ArchiveUrlEuro1", url);
    fake.web[url] = archive({kRows[0], kRows[1]});
    closeReport();
    importDrawsFromNetCommand(ctx);
    // Only the zero is replaced; the numbers that were known and the second draw stay as they
    // were.
    EXPECT_EQ(onDisk(), kFileHeader + kDraw1 + kDraw2);  // the second star number, 9
    EXPECT_TRUE(reported("Sternzahl nachgetragen: 13.02.2004"));
    EXPECT_TRUE(reported("Unbekannte Werte nachgetragen: 1"));
}

// Builds the lines straight from a result, without platform or files. The result set here has no
// dates: with 2 draws existing and 2 new, the new ones are draws 3 and 4, and the report derives
// 27.02.2004 and 05.03.2004 from that and the game.
TEST(ImportReport, LinesOfTheReport) {
    ImportResult r;
    r.existingDraws = 2;
    r.newDraws = 2;
    r.filledDraws = 1;
    // The fields are level, source, line and entry. An entry of 0 is left out of the text, while
    // 12 appears as "Eintrag 12". Only the error counts as a problem, the note does not, and the
    // report adds the full stop.
    r.messages.push_back({ImportMessage::Level::Error, "a.csv", 7, 0, "Zahl 51 liegt nicht"});
    r.messages.push_back({ImportMessage::Level::Note, "b.json", 1, 12, "Datum weicht ab"});
    EXPECT_EQ(importReportLines(GameId::EuroMillionen, r, {"a.csv", "b.json"}),
              (std::vector<std::string>{"Import der Ziehungen für EuroMillionen 5 aus 50", "",
                                        "Quelle: a.csv", "Quelle: b.json",
                                        "Neue Ziehungen: 2 (27.02.2004 bis 05.03.2004)",
                                        "Unbekannte Ziehungen gefüllt: 1", "Probleme: 1", "",
                                        "Fehler: a.csv, Zeile 7: Zahl 51 liegt nicht.",
                                        "Hinweis: b.json, Zeile 1, Eintrag 12: Datum weicht ab."}));
}

}  // namespace
}  // namespace zw
