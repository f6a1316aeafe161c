// Unknown draws and unknown values in the import: where they may be written, how they are
// reported, and the one change a stored draw may see (an unknown draw that gets its numbers).

#include <gtest/gtest.h>

#include <sstream>

#include "draw_records.h"
#include "draws/calendar.h"
#include "import/draw_import.h"
#include "import/draw_rules.h"
#include "import/import_cli.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace zw {
namespace {

// Runs one import wholly in memory: the text is parsed as a single archive named a.csv with the
// game's count of main numbers, then merged into the file image given as existing. The tests read
// the new image, the counters and the messages from the result.
ImportResult run(GameId game, const std::string& text, const std::string& existing,
                 ImportOptions options) {
    return importDraws(game, {parseArchive("a.csv", text, gameSpec(game).mainCount)}, existing,
                       options);
}

// Puts one message on each line, with "E " for errors and "N " for all other levels. The tests
// search for this prefix too, so they also check how serious a message is.
std::string report(const ImportResult& r) {
    std::string s;
    for (const auto& m : r.messages)
        s += (m.level == ImportMessage::Level::Error ? "E " : "N ") + m.text + "\n";
    return s;
}

// The Fridays 13.02. to 12.03.2004 of EuroMillionen.
const char* kRows[] = {"2004-02-13,16,29,32,36,41,7,9", "2004-02-20,7,13,39,47,50,2,5",
                       "2004-02-27,14,18,19,31,37,4,5", "2004-03-05,4,7,33,37,39,1,5",
                       "2004-03-12,1,2,3,4,5,6,8"};
// kRecords[i] is the stored form of kRows[i], so both arrays must keep the same order. A record
// holds no date: it is the seven values alone, and the date follows from the record's position in
// the file.
const char* kRecords[] = {"16 29 32 36 41 7 9", "7 13 39 47 50 2 5", "14 18 19 31 37 4 5",
                          "4 7 33 37 39 1 5", "1 2 3 4 5 6 8"};
// An unknown draw takes up a full record of seven zeros. Without it the later draws would move
// forward and get wrong dates.
const std::string kZero = "0 0 0 0 0 0 0";

// Builds a CSV from draw numbers counted from 1, so only 1 to 5 are valid. archive({1, 2, 4})
// writes kRows[0], kRows[1] and kRows[3] and leaves a gap on 27.02.2004. replaceFifth matters only
// if 5 is in the list.
std::string archive(std::initializer_list<int> draws, const char* replaceFifth = nullptr) {
    std::string s = "date,n1,n2,n3,n4,n5,s1,s2\n";
    for (int n : draws)
        s += std::string(n == 5 && replaceFifth ? replaceFifth : kRows[n - 1]) + "\n";
    return s;
}

TEST(UnknownDraws, GapsBecomeUnknownDrawsOnlyWhenAskedAndOnlyBeforeAKnownDraw) {
    struct Case {
        const char* what;
        std::string text;
        bool unknownGaps;
        std::vector<std::string> expect;
        int unknown;
        bool errors;
    };
    // In the last case draws 1 and 2 are fine, 3 and 4 are missing and row 5 has the star 13. As
    // that row is refused, no known draw follows the gap, so two records remain, no unknown draw
    // is counted and an error is reported.
    const Case cases[] = {
        {"not asked: the history stops before the gap",
         archive({1, 2, 4}),
         false,
         {kRecords[0], kRecords[1]},
         0,
         true},
        {"a single gap",
         archive({1, 2, 4}),
         true,
         {kRecords[0], kRecords[1], kZero, kRecords[3]},
         1,
         false},
        {"a gap of two and the first draw missing",
         archive({3, 5}),
         true,
         {kZero, kZero, kRecords[2], kZero, kRecords[4]},
         3,
         false},
        {"no known draw after the gap: nothing is made up",
         archive({1, 2}),
         true,
         {kRecords[0], kRecords[1]},
         0,
         false},
        {"a refused row is no gap: the import ends before it, unknown draws before it too",
         archive({1, 2, 5}, "2004-03-12,1,2,3,4,5,6,13"),
         true,
         {kRecords[0], kRecords[1]},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportOptions o;
        o.unknownGaps = c.unknownGaps;
        const ImportResult r = run(GameId::EuroMillionen, c.text, "", o);
        // The 7 is the record length of this game, five numbers and two stars. The report is shown
        // on failure because it names the row or gap that decided the result.
        EXPECT_EQ(records(r.fileImage, 7), c.expect) << report(r);
        EXPECT_EQ(r.unknownDraws, c.unknown);
        EXPECT_EQ(r.errors(), c.errors) << report(r);
    }
    // Each unknown draw is reported with its number and date.
    ImportOptions o;
    // With only draws 3 and 5 in the archive, 1, 2 and 4 must each be named. The date shows that
    // the number was counted from the first draw of the game, not from the first row.
    o.unknownGaps = true;
    const std::string said = report(run(GameId::EuroMillionen, archive({3, 5}), "", o));
    for (const char* line :
         {"N Ziehung 1 vom 13.02.2004 fehlt in den Archiven; als unbekannte "
          "Ziehung gespeichert",
          "N Ziehung 2 vom 20.02.2004 fehlt", "N Ziehung 4 vom 05.03.2004 fehlt"})
        EXPECT_NE(said.find(line), std::string::npos) << said;
}

TEST(UnknownDraws, AnImportFillsAnUnknownDrawButNeverChangesAKnownOne) {
    // A stored image is four header bytes followed by seven bytes per draw. This one holds draw 1,
    // an unknown draw 2 and draw 3.
    std::string old("\x83\x90\x05\x80", 4);
    for (const std::string& rec : {std::string(kRecords[0]), kZero, std::string(kRecords[2])}) {
        std::istringstream in(rec);
        // Each value of the text record becomes one byte. kZero therefore adds seven NUL bytes,
        // which is why the image is built as a std::string and not as a C string.
        for (int v; in >> v;) old += char(v);
    }
    const ImportResult r = run(GameId::EuroMillionen, archive({1, 2, 3, 4}), old, {});
    EXPECT_FALSE(r.errors()) << report(r);
    // The archive has draws 1 to 4 and the image 1 to 3, so draw 2 is filled and draw 4 is
    // appended. A filled draw does not count as new.
    EXPECT_EQ(r.filledDraws, 1);
    EXPECT_EQ(r.newDraws, 1);
    EXPECT_EQ(records(r.fileImage, 7),
              (std::vector<std::string>{kRecords[0], kRecords[1], kRecords[2], kRecords[3]}));
    // Filling and appending must leave the four header bytes as they were.
    EXPECT_EQ(r.fileImage.substr(0, 4), old.substr(0, 4));
    EXPECT_NE(report(r).find("Ziehung 2 vom 20.02.2004: die unbekannte Ziehung ist jetzt bekannt"),
              std::string::npos);

    // A known draw that the archive contradicts stays, even next to an unknown one.
    const ImportResult k = run(GameId::EuroMillionen, archive({1, 2, 3}, nullptr),
                               r.fileImage.substr(0, 4 + 7) + std::string(7, '\0') +
                                   std::string("\x01\x02\x03\x04\x05\x06\x07", 7),
                               {});
    // The image has draw 1, seven zeros for draw 2 and 1 to 7 as draw 3, where the archive says 14
    // 18 19 31 37 4 5. The contradiction is an error and draw 3 stays, yet draw 2 is still filled.
    EXPECT_TRUE(k.errors());
    EXPECT_EQ(records(k.fileImage, 7)[2], "1 2 3 4 5 6 7");
    EXPECT_EQ(records(k.fileImage, 7)[1], kRecords[1]);
}

// The shipped Lotto history knows no Superzahl after 22.08.2026: an archive that has it fills
// it in, and says so; the numbers and every known value stay.
TEST(UnknownDraws, AnUnknownSuperzahlIsFilledFromAnArchive) {
    const auto shipped = readFile(std::string(ZW_SOURCE_DIR) + "/data/draws/Lotto.DAT");
    ASSERT_TRUE(shipped);
    // Draw numbers start at 1, so the count of records is also the number of the last draw, and n
    // is five draws before it. The date check below fails when the shipped file grows; the 5 must
    // then be adapted.
    const int n = int((shipped->size() - 4) / 7) - 5;  // 29.08.2026
    ASSERT_EQ(drawDate(GameId::LottoSaturday, n).longDate(), "29.08.2026");
    // Draw n starts after the header and n - 1 records. The six numbers are at offsets 0 to 5, the
    // Superzahl at offset 6.
    const std::size_t at = 4 + std::size_t(7) * (n - 1);
    ASSERT_EQ((*shipped)[at + 6], '\0');  // unknown
    std::string row = "2026-08-29";
    // The row repeats the six stored numbers, so the Superzahl is the only difference the import
    // can find. The casts make to_string write a number from 0 to 255 even where char is signed.
    for (int i = 0; i < 6; ++i) row += "," + std::to_string(int(std::uint8_t((*shipped)[at + i])));
    const ImportResult r = run(GameId::LottoSaturday,
                               "date,n1,n2,n3,n4,n5,n6,superzahl\n" + row + ",0\n", *shipped, {});
    EXPECT_FALSE(r.errors()) << report(r);
    EXPECT_EQ(r.filledValues, 1);
    EXPECT_NE(report(r).find("Superzahl nachgetragen: 29.08.2026"), std::string::npos) << report(r);
    std::string expected = *shipped;
    // A zero byte already means unknown, so a drawn 0 needs a value of its own. This is the one
    // byte that may differ from the shipped file.
    expected[at + 6] = char(10);  // the Superzahl 0 is stored as 10
    EXPECT_TRUE(r.fileImage == expected);
    // Once known, a different Superzahl is a contradiction, and nothing changes.
    const ImportResult again =
        run(GameId::LottoSaturday, "date,n1,n2,n3,n4,n5,n6,superzahl\n" + row + ",4\n", r.fileImage,
            {});
    // The filled value is now as firm as any other: 4 against the stored 0 is an error, and the
    // image comes back byte for byte.
    EXPECT_TRUE(again.errors());
    EXPECT_TRUE(again.fileImage == r.fileImage);
}

TEST(UnknownDraws, DamagedValuesBecomeUnknownValues) {
    // Austrian Lotto draw 1 (07.09.1986): damaged rows as the public SwissLotto list has them.
    struct Case {
        std::vector<int> mains;
        int extra;
        const char* record;  // nullptr: refused even so
        const char* reason;
    };
    // Usable numbers are sorted and moved to the front, unknown ones become zeros behind them: 12
    // 18 2 0 25 35 gives 2 12 18 25 35 0. Of a number that comes twice, one is kept. A bad
    // Zusatzzahl becomes 0 in the seventh place. A row with no usable number or with a wrong count
    // of numbers is still refused.
    const Case cases[] = {
        {{12, 18, 2, 0, 25, 35}, 38, "2 12 18 25 35 0 38", "Zahl 0 liegt nicht zwischen 1 und 45"},
        {{1, 9, 1, 5, 16, 22}, 26, "1 5 9 16 22 0 26", "Zahl 1 kommt doppelt vor"},
        {{0, 1, 2, 0, 4, 24}, 36, "1 2 4 24 0 0 36", "Zahl 0 liegt nicht zwischen 1 und 45"},
        {{4, 11, 15, 25, 26, 36},
         103,
         "4 11 15 25 26 36 0",
         "Zusatzzahl 103 liegt nicht zwischen 1 und 45"},
        {{3, 4, 7, 9, 23, 38}, 3, "3 4 7 9 23 38 0", "Zusatzzahl 3 ist schon eine Gewinnzahl"},
        {{1, 2, 3, 4, 5, 16}, 2, "1 2 3 4 5 16 0", "Zusatzzahl 2 ist schon eine Gewinnzahl"},
        {{0, 0, 0, 0, 0, 0}, 5, nullptr, "keine der Zahlen ist brauchbar"},
        {{1, 2, 3}, 5, nullptr, "3 Gewinnzahlen statt 6"},
    };
    for (const Case& c : cases) {
        ArchiveRow row;
        row.day = 7, row.month = 9, row.year = 1986;
        row.mains = c.mains;
        row.extras = {{ExtraKind::Zusatzzahl, c.extra}};
        std::vector<std::uint8_t> out;
        std::vector<std::string> unknown;
        // Success leaves the reason empty; what was lost on the way is listed in unknown, while
        // out receives the record bytes.
        const std::string why =
            DrawRules(GameId::AustrianLotto).buildRecordKeepingUnknown(1, row, out, unknown).why();
        std::string got;
        for (std::size_t i = 0; i < out.size(); ++i) got += (i ? " " : "") + std::to_string(out[i]);
        if (c.record) {
            EXPECT_EQ(why, "");
            EXPECT_EQ(got, c.record);
            // This has to stop the test, since the next line reads the first entry. Only that
            // first reason is compared, though a row such as 0 1 2 0 4 24 has two bad numbers.
            ASSERT_FALSE(unknown.empty());
            EXPECT_EQ(unknown[0], c.reason);
        } else {
            EXPECT_EQ(why, c.reason);
        }
    }
    // Through the import: only when asked, and each row is reported.
    const std::string text =
        "date,n1,n2,n3,n4,n5,n6,zusatzzahl\n1986-09-07,12,18,2,0,25,35,38\n"
        "1986-09-14,1,2,3,4,5,6,7\n";
    // Without the option the damaged first row is refused and the history ends before it, so the
    // good second row is not stored either.
    EXPECT_EQ(run(GameId::AustrianLotto, text, "", {}).newDraws, 0);
    ImportOptions o;
    o.unknownValues = true;
    const ImportResult r = run(GameId::AustrianLotto, text, "", o);
    EXPECT_FALSE(r.errors()) << report(r);
    EXPECT_EQ(records(r.fileImage, 7),
              (std::vector<std::string>{"2 12 18 25 35 0 38", "1 2 3 4 5 6 7"}));
    EXPECT_NE(report(r).find("N 07.09.1986: als unbekannt gespeichert (Zahl 0 liegt nicht "
                             "zwischen 1 und 45)"),
              std::string::npos)
        << report(r);
}

TEST(UnknownDraws, CommandLineOptions) {
    TempDir dir;
    const std::string file = dir.file("em.csv");
    ASSERT_TRUE(writeFileAtomic(file, archive({1, 2, 4})));
    // Returns what the command printed and hands its exit code back through the reference.
    auto main = [&](std::vector<std::string> args, int& code) {
        std::ostringstream out;
        code = importMain(args, out);
        return out.str();
    };
    int code = 0;
    // The new draws are 1, 2 and 4; the gap at draw 3 is counted apart. The run without --check
    // below again finds 3 new draws, which shows that this one stored nothing.
    std::string out = main({"Euro", file, "--into", dir.path(), "--unknown-gaps", "--check"}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("3 würden angefügt, 1 unbekannte"), std::string::npos) << out;
    out = main({"Euro", file, "--into", dir.path(), "--unknown-gaps"}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("4 Ziehungen (13.02.2004 bis 05.03.2004), davon 3 neu, 1 unbekannte"),
              std::string::npos)
        << out;
    // Four records, the unknown one included: 4 + 4 * 7 = 32 bytes.
    EXPECT_EQ(fileSize(dir.file("Euro.DAT")), 4 + 4 * 7);
    // The missing draw turns up later: the unknown draw is filled.
    ASSERT_TRUE(writeFileAtomic(file, archive({1, 2, 3, 4})));
    // No --unknown-gaps here: filling a draw that is already stored as unknown does not need the
    // option.
    out = main({"Euro", file, "--into", dir.path()}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("davon 0 neu, 1 unbekannte gefüllt"), std::string::npos) << out;
    EXPECT_EQ(records(readFile(dir.file("Euro.DAT")).value(), 7)[2], kRecords[2]);
    out = main({"--help"}, code);
    EXPECT_NE(out.find("--unknown-gaps"), std::string::npos);
    EXPECT_NE(out.find("--unknown-values"), std::string::npos);
}

// Archives given as addresses: loaded through the fetcher, https only (http on this computer).
TEST(ImportAddresses, CommandLineReadsHttpsAddresses) {
    TempDir dir;
    std::vector<std::string> asked;
    // Stands in for the network: it notes each address asked for, fails for those with "fehlt" in
    // them and otherwise delivers draws 1 and 2.
    const ArchiveFetcher fetch = [&](const std::string& url) -> Result<std::string> {
        asked.push_back(url);
        if (url.find("fehlt") != std::string::npos) return failure("HTTP-Fehler 404");
        return archive({1, 2});
    };
    struct Case {
        std::string url;
        int code;
        const char* says;
        bool fetched;
    };
    // The cases share one folder, so their order counts: the first stores both draws, and the
    // last, which loads the same archive, therefore finds nothing new.
    const Case cases[] = {
        {"https://archiv.test/em.csv", 0, "2 Ziehungen (13.02.2004 bis 20.02.2004), davon 2 neu",
         true},
        {"https://archiv.test/fehlt.csv", 2,
         "Fehler: https://archiv.test/fehlt.csv kann nicht geladen werden (HTTP-Fehler 404)", true},
        {"http://archiv.test/em.csv", 2, "(nur https-Adressen werden geladen)", false},
        {"http://127.0.0.1:8080/em.csv", 0, "keine neuen Ziehungen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        asked.clear();
        std::ostringstream out;
        EXPECT_EQ(importMain({"Euro", c.url, "--into", dir.path()}, out, fetch), c.code);
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
        // A refused http address must not even reach the fetcher; the message alone would not show
        // that.
        EXPECT_EQ(asked.size(), c.fetched ? 1u : 0u);
    }
    std::ostringstream out;
    // Without a fetcher even a valid https address ends with code 2.
    EXPECT_EQ(importMain({"Euro", "https://archiv.test/em.csv", "--into", dir.path()}, out), 2);
    EXPECT_NE(out.str().find("ohne Netzzugang"), std::string::npos);
}

}  // namespace
}  // namespace zw
