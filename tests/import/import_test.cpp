/*
 * Tests for the import of lottery archives into draw files, at three depths. Most cases go through
 * run(), which parses texts in memory and hands them to importDraws; the rules for single rows are
 * checked on DrawRules directly, and importMain is driven with real files in a temporary folder.
 * Results are judged by the messages, flattened by report(), and by the records cut out of the
 * file image. A record holds numbers but no date, so its position alone says which draw it is.
 * That is why so many cases expect the import to stop at the first missing draw.
 */
#include "import/draw_import.h"
#include "import/draw_rules.h"
#include "import/import_cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "draw_records.h"
#include "draws/calendar.h"
#include "platform/files.h"
#include "support/temp_dir.h"

#include <sys/stat.h>

#include <filesystem>

namespace zw {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Takes archives as name and text pairs, so no case needs a file on disk. The names come back in
// the messages, and the order of the pairs is the order in which importDraws sees the archives.
ImportResult run(GameId game, const Files& files, const std::string& existing = "",
                 ImportOptions options = {}) {
    std::vector<Archive> archives;
    // The parser is told how many main numbers the game has, for instance five for EuroMillions,
    // because a plain row lists main and extra numbers one after the other.
    for (const auto& [name, text] : files)
        archives.push_back(parseArchive(name, text, gameSpec(game).mainCount));
    return importDraws(game, archives, existing, options);
}

// Turns the messages into one text, a line each, such as "E em.csv:4: ..." for an error and "N
// ..." for any other level. Messages without a file name get no position. Several tests compare
// this text as a whole, so a change of the format here breaks them.
std::string report(const ImportResult& r) {
    std::string s;
    for (const auto& m : r.messages) {
        s += m.level == ImportMessage::Level::Error ? "E " : "N ";
        if (!m.file.empty()) s += m.file + ":" + std::to_string(m.line) + ": ";
        s += m.text + "\n";
    }
    return s;
}

const std::string kEmHeader = "date,n1,n2,n3,n4,n5,s1,s2\n";
// The first four EuroMillions draws: Fridays 13.02., 20.02., 27.02., 05.03.2004.
const std::vector<std::string> kEmRows = {
    "2004-02-13,16,29,32,36,41,7,9", "2004-02-20,7,13,39,47,50,2,5",
    "2004-02-27,14,18,19,31,37,4,5", "2004-03-05,4,7,33,37,39,1,5"};
// The same four draws as they must read back from the file image: five numbers, then two stars,
// without a date. Index i belongs to kEmRows[i], so the two lists have to be changed together.
const std::vector<std::string> kEmRecords = {"16 29 32 36 41 7 9", "7 13 39 47 50 2 5",
                                             "14 18 19 31 37 4 5", "4 7 33 37 39 1 5"};

// Puts the header in front of the rows and ends each with a newline. Row faults are built by
// changing the vector beforehand, which keeps the line numbers predictable.
std::string emFile(std::vector<std::string> rows) {
    std::string s = kEmHeader;
    for (const auto& r : rows) s += r + "\n";
    return s;
}

// The faults of public archives, each in the third row of an otherwise good file (line 4).
TEST(Import, FaultyRowsAreReportedAndTheHistoryStopsBeforeTheGap) {
    // One fault and its outcome. The texts in expect are searched for as parts of the report, so
    // further messages do not fail a case; an empty list means that no error may occur at all.
    struct Case {
        const char* what;
        const char* third;  // nullptr: the row is missing
        std::vector<const char*> expect;
        // Number of draws in front of the first one that could not be filled. A bad third row
        // gives 2, although the fourth row is good, because draw 4 stored in third place would be
        // taken for draw 3.
        int written;
    };
    // The second case gives only 1: its row carries the date of draw 2, so the conflict takes draw
    // 2 away as well and only draw 1 is left before the gap. The last case has the numbers out of
    // order and still yields all 4 draws.
    const Case cases[] = {
        {"wrong weekday",
         "2004-02-28,14,18,19,31,37,4,5",
         {"E em.csv:4: 28.02.2004 ist kein Ziehungstag von EuroMillionen 5 aus 50 (Ziehungen laut "
          "Kalender: 27.02.2004 und 05.03.2004)",
          "E Lücke: Ziehung 3 vom 27.02.2004 fehlt"},
         2},
        {"duplicate date with other numbers: that draw is refused",
         "2004-02-20,14,18,19,31,37,4,5",
         {"E em.csv:4: doppeltes Datum 20.02.2004 mit anderen Zahlen, schon in Zeile 3; die "
          "Ziehung wird nicht übernommen",
          "E keine gültige Zeile für Ziehung 2 vom 20.02.2004"},
         1},
        {"negative star",
         "2004-02-27,14,18,19,31,37,-4,5",
         {"E em.csv:4: 27.02.2004: Sternzahl -4 liegt nicht zwischen 1 und 9"},
         2},
        {"fourteen numbers",
         "2004-02-27,14,18,19,31,37,4,5,1,2,3,6,8,9,10",
         {"E em.csv:4: 27.02.2004: 14 Zahlen in der Zeile, höchstens 7"},
         2},
        {"gap",
         nullptr,
         {"E Lücke: Ziehung 3 vom 27.02.2004 fehlt", "der Import endet vor der Lücke"},
         2},
        {"star out of range for 2004",
         "2004-02-27,14,18,19,31,37,4,10",
         {"E em.csv:4: 27.02.2004: Sternzahl 10 liegt nicht zwischen 1 und 9",
          "E keine gültige Zeile für Ziehung 3 vom 27.02.2004"},
         2},
        {"truncated line",
         "2004-02-27,14,18",
         {"E em.csv:4: Zeile unvollständig: 3 von 8 Feldern"},
         2},
        {"same number twice",
         "2004-02-27,14,18,18,31,37,4,5",
         {"E em.csv:4: 27.02.2004: Zahl 18 kommt doppelt vor"},
         2},
        {"unsorted row (drawing order) is fine", "2004-02-27,37,14,31,19,18,5,4", {}, 4},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one fault does not leak into the next.
        std::vector<std::string> rows = kEmRows;
        if (c.third)
            rows[2] = c.third;
        else
            rows.erase(rows.begin() + 2);
        const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(rows)}});
        const std::string rep = report(r);
        for (const char* e : c.expect)
            EXPECT_NE(rep.find(e), std::string::npos) << c.what << "\n" << rep;
        // Ties the error state to the expectation in both directions: a fault must raise an error,
        // and the good case must not.
        EXPECT_EQ(r.errors(), !c.expect.empty()) << c.what << "\n" << rep;
        EXPECT_EQ(r.newDraws, c.written) << c.what;
        const auto recs = records(r.fileImage, 7);
        // Has to be an ASSERT, since the loop below indexes recs up to c.written. The 7 is the
        // record length of the game, five numbers and two stars.
        ASSERT_EQ(int(recs.size()), c.written) << c.what;
        // Comparing with the sorted records also proves the last case: 37,14,31,19,18,5,4 has to
        // come out as 14 18 19 31 37 4 5.
        for (int i = 0; i < c.written; ++i) EXPECT_EQ(recs[i], kEmRecords[i]) << c.what;
    }
}

// A conflict is a conflict whether the two rows stand in one file or in two.
TEST(Import, ConflictingRowsRefuseTheDrawInOneFileAsInTwo) {
    // Differs from the good row of 20.02.2004 in one number only, 1 instead of 7. Neither row can
    // be preferred, so draw 2 has to go.
    std::vector<std::string> other = {kEmRows[0], "2004-02-20,1,13,39,47,50,2,5"};
    const ImportResult inTwo =
        run(GameId::EuroMillionen,
            {{"em.csv", emFile({kEmRows[0], kEmRows[1]})}, {"b.csv", emFile(other)}});
    // Brings both versions of draw 2 into one file, directly after each other; the expectations
    // below are the same as for two files.
    other.insert(other.begin() + 1, kEmRows[1]);
    const ImportResult inOne = run(GameId::EuroMillionen, {{"em.csv", emFile(other)}});
    for (const ImportResult* r : {&inTwo, &inOne}) {
        EXPECT_TRUE(r->errors()) << report(*r);
        // Draw 1 must survive: the conflict costs the draw concerned and what follows it, not the
        // ones before.
        EXPECT_EQ(records(r->fileImage, 7), std::vector<std::string>{kEmRecords[0]}) << report(*r);
    }
    // The same row twice is harmless.
    std::vector<std::string> twice = kEmRows;
    twice.insert(twice.begin() + 2, kEmRows[1]);
    const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(twice)}});
    // The whole report is compared, so the repeated row may cause this one note and nothing else.
    EXPECT_EQ(report(r), "N em.csv:4: doppelte Zeile 20.02.2004, gleich Zeile 3\n");
    EXPECT_EQ(records(r.fileImage, 7), kEmRecords);
}

TEST(Import, RowsFromTheFutureAreRefusedWithTheirDate) {
    ImportOptions o;
    o.today = dayNumber(26, 2, 2004);
    const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(kEmRows)}}, "", o);
    EXPECT_NE(report(r).find("E em.csv:4: 27.02.2004 liegt in der Zukunft"), std::string::npos)
        << report(r);
    EXPECT_NE(report(r).find("E em.csv:5: 05.03.2004 liegt in der Zukunft"), std::string::npos);
    EXPECT_EQ(records(r.fileImage, 7), (std::vector<std::string>{kEmRecords[0], kEmRecords[1]}));
    // The limit is inclusive: with today set to the date of the last draw, its row still counts.
    o.today = dayNumber(5, 3, 2004);  // today's draw is in
    EXPECT_EQ(report(run(GameId::EuroMillionen, {{"em.csv", emFile(kEmRows)}}, "", o)), "");
}

TEST(Import, AnArchiveWithoutDrawsIsReported) {
    const ImportResult r =
        run(GameId::EuroMillionen, {{"em.csv", emFile(kEmRows)}, {"leer.csv", kEmHeader}});
    EXPECT_EQ(report(r), "E leer.csv:0: keine Ziehungen gefunden (keine Zeile mit einem Datum)\n");
    EXPECT_EQ(r.newDraws, 4);
}

TEST(Import, RowOrderDoesNotMatter) {
    // Newest draw first. The rows have to be placed by their date, not by their position in the
    // file.
    std::vector<std::string> rows(kEmRows.rbegin(), kEmRows.rend());
    const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(rows)}});
    EXPECT_EQ(report(r), "");
    EXPECT_EQ(records(r.fileImage, 7), kEmRecords);
    // The four bytes that start a newly made draw file. The length is passed explicitly because
    // the literal contains zero bytes, at which a plain C string would end.
    EXPECT_EQ(r.fileImage.substr(0, 4), std::string("\x7E\x7E\0\0", 4));
}

// Builds a draw file by hand: the header, then one byte per number with no separators. The numbers
// are written in the order given, so a test can also store a draw unsorted.
std::string image(const std::string& header, const std::vector<std::vector<int>>& draws) {
    std::string s = header;
    for (const auto& d : draws)
        for (int v : d) s += char(v);
    return s;
}

TEST(Import, ExistingFileIsExtendedNeverShortenedNorChanged) {
    // Deliberately not the header of a new file, so the prefix comparisons below would notice if
    // the import replaced it with the default one.
    const std::string header("\x83\x90\x05\x80", 4);  // print settings travel with the file
    {  // two draws stored (the second typed in drawing order): two appended
        const std::string old =
            image(header, {{16, 29, 32, 36, 41, 7, 9}, {50, 7, 13, 39, 47, 2, 5}});
        const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(kEmRows)}}, old);
        EXPECT_EQ(report(r), "");
        EXPECT_EQ(r.existingDraws, 2);
        EXPECT_EQ(r.newDraws, 2);
        // Byte for byte the old content, including the second draw in its drawing order. Sorting
        // stored records while appending would fail here.
        EXPECT_EQ(r.fileImage.substr(0, old.size()), old);
        EXPECT_EQ(records(r.fileImage, 7)[3], kEmRecords[3]);
    }
    {  // a stored draw that the archive contradicts stays; later draws are still added
        const std::string old = image(header, {{16, 29, 32, 36, 41, 7, 9}, {1, 2, 3, 4, 5, 6, 7}});
        const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(kEmRows)}}, old);
        EXPECT_NE(report(r).find("E em.csv:3: Ziehung 2 vom 20.02.2004 steht anders in der "
                                 "Ziehungsdatei; sie bleibt unverändert"),
                  std::string::npos)
            << report(r);
        EXPECT_EQ(r.fileImage.substr(0, old.size()), old);
        EXPECT_EQ(r.newDraws, 2);
    }
    {  // more draws stored than the archive has: nothing is cut
        // Stores the four known draws by reading the numbers back from their text form, one byte
        // each.
        std::string old = image(header, {});
        for (int i = 0; i < 4; ++i) {
            std::istringstream in(kEmRecords[i]);
            for (int v; in >> v;) old += char(v);
        }
        old += image("", {{1, 2, 3, 4, 5, 6, 7}});  // draw 5, not in the archive
        const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(kEmRows)}}, old);
        EXPECT_EQ(report(r), "");
        EXPECT_EQ(r.newDraws, 0);
        // Draw 5 is known only to the file. Building the image from the archive alone would lose
        // it.
        EXPECT_EQ(r.fileImage, old);
    }
}

TEST(Import, SecondArchiveFillsMissingValuesAndContradictionsAreReported) {
    // Austrian Lotto: draws 1 and 2 are the Sundays 07.09. and 14.09.1986.
    const std::string withExtra =
        "date,n1,n2,n3,n4,n5,n6,zusatzzahl\n"
        "1986-09-07,3,11,14,26,38,43,8\n1986-09-14,1,2,3,4,5,6,\n";
    // The same two draws in another notation: no header, semicolons, day first, and the numbers of
    // draw 1 in drawing order. The missing Zusatzzahl must not count as a contradiction to the
    // file that has one.
    const std::string withoutExtra = "07.09.1986;43;3;38;11;26;14\n14.09.1986;1;2;3;4;5;6\n";
    // Contradicts draw 1 in one number, 15 instead of 14.
    const std::string other = "07.09.1986;43;3;38;11;26;15\n";
    {
        const ImportResult r =
            run(GameId::AustrianLotto, {{"a.csv", withoutExtra}, {"b.csv", withExtra}});
        EXPECT_EQ(report(r), "");
        // The 8 comes from the second archive, although the first one already supplied the draw.
        // Draw 2 has no Zusatzzahl in either file, and an unknown value is stored as 0.
        EXPECT_EQ(records(r.fileImage, 7),
                  (std::vector<std::string>{"3 11 14 26 38 43 8", "1 2 3 4 5 6 0"}));
    }
    {
        const ImportResult r = run(GameId::AustrianLotto, {{"b.csv", withExtra}, {"c.csv", other}});
        EXPECT_NE(report(r).find("E c.csv:1: Ziehung 1 vom 07.09.1986 widerspricht b.csv Zeile 2"),
                  std::string::npos)
            << report(r);
        // Draw 2 is undisputed in b.csv but stands behind the refused draw 1, so nothing can be
        // written.
        EXPECT_EQ(r.newDraws, 0);
    }
}

TEST(Import, ShiftedHolidayDrawsOnlyWhenAsked) {
    // The second draw dated a day late (a Saturday): with permission it takes the free Friday.
    std::vector<std::string> rows = kEmRows;
    rows[1] = "2004-02-21,7,13,39,47,50,2,5";
    const std::string file = emFile(rows);
    {
        const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", file}});
        EXPECT_TRUE(r.errors());
        // Without permission the Saturday row is refused, which leaves draw 2 without a row; only
        // draw 1 comes before that gap.
        EXPECT_EQ(r.newDraws, 1);
    }
    {
        ImportOptions o;
        o.allowShifted = true;
        const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", file}}, "", o);
        EXPECT_EQ(report(r),
                  "N em.csv:3: Datum 21.02.2004 weicht vom Kalender ab; übernommen als Ziehung 2 "
                  "vom 20.02.2004\n");
        EXPECT_EQ(records(r.fileImage, 7), kEmRecords);
    }
    {  // next to a draw that has its own row: no place for it
        rows = kEmRows;
        rows.push_back("2004-02-21,7,13,39,47,50,2,5");
        ImportOptions o;
        o.allowShifted = true;
        const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", emFile(rows)}}, "", o);
        EXPECT_NE(report(r).find("E em.csv:6: 21.02.2004 ist kein Ziehungstag"), std::string::npos)
            << report(r);
        EXPECT_EQ(r.newDraws, 4);
    }
}

TEST(Import, TwoWednesdayDrawsAndOtherLottoDays) {
    // 1986-2000 the Wednesday lottery drew twice: the first row of the day is A, the second B.
    const std::string file =
        "04-06-1986,1,2,3,4,5,6\n04-06-1986,11,12,13,14,15,16\n07-06-1986,21,22,23,24,25,26\n"
        "04-06-1986,31,32,33,34,35,36\n";
    // The row of 07.06.1986 is a Saturday. Public lists mix the lotto days, so it only leads to a
    // note and is not reported as a wrong date.
    const ImportResult r = run(GameId::LottoWednesday, {{"w.csv", file}});
    // A third, different row for the day: which two are right cannot be told.
    EXPECT_NE(report(r).find("E w.csv:4: doppeltes Datum 04.06.1986 mit anderen Zahlen, schon in "
                             "Zeile 2; die Ziehung wird nicht übernommen\n"
                             "N w.csv:0: 1 Ziehungen an Spieltagen der anderen "
                             "Lotto-Ziehungsdateien übersprungen\n"),
              std::string::npos)
        << report(r);
    // Draws A and B of this day are the first two of the file. With both refused, nothing stands
    // before the gap and the image holds no records.
    EXPECT_EQ(records(r.fileImage, 7), std::vector<std::string>{});
    // Without it, the first row of the day is A, the second B.
    const ImportResult two =
        run(GameId::LottoWednesday, {{"w.csv", file.substr(0, file.rfind("04-06-1986"))}});
    EXPECT_FALSE(two.errors()) << report(two);
    // The trailing 0 is the extra number, which these rows do not have.
    EXPECT_EQ(records(two.fileImage, 7),
              (std::vector<std::string>{"1 2 3 4 5 6 0", "11 12 13 14 15 16 0"}));
}

TEST(Import, AustrianBonusDrawsAreSkippedWithANote) {
    // The second row is a Friday, on which the regular Austrian draw does not take place. It has
    // to be recognised as a bonus draw, counted in a note and left out without an error.
    const std::string file = "1986-09-07,3,11,14,26,38,43,8\n2020-03-13,1,2,3,4,5,6,7\n";
    const ImportResult r = run(GameId::AustrianLotto, {{"at.csv", file}});
    EXPECT_FALSE(r.errors()) << report(r);
    EXPECT_NE(report(r).find("1 Bonus-Ziehungen"), std::string::npos);
    EXPECT_EQ(r.newDraws, 1);
    // Any other game: a Friday in 2020 is no draw of the Saturday lottery.
    EXPECT_TRUE(run(GameId::LottoSaturday, {{"de.csv", "2020-03-13,1,2,3,4,5,6,7\n"}}).errors());
}

// Builds a parsed row directly, so that the rules can be tested without the text parser. An extra
// value of -1 stands for a field that was there but empty.
ArchiveRow row(int d, int m, int y, std::vector<int> mains, std::vector<ArchiveExtra> extras) {
    ArchiveRow r;
    r.day = d, r.month = m, r.year = y;
    r.mains = std::move(mains);
    r.extras = std::move(extras);
    return r;
}

// The rules per game and era, on single rows.
TEST(Import, RecordRulesPerGameAndEra) {
    using K = ExtraKind;
    struct Case {
        const char* what;
        GameId game;
        int n;
        ArchiveRow row;
        const char* result;  // the record, or the reason
    };
    // Both lists are out of order on purpose: every accepted case that uses them also checks that
    // the main numbers are stored in ascending order.
    const std::vector<int> six{5, 1, 9, 22, 31, 49};
    const std::vector<int> five{45, 3, 12, 30, 7};
    // Many cases come in pairs around a change of rules, to catch a limit that is off by one draw.
    // Star 11 is refused for draw 375 and accepted for 376; Euro number 12 is accepted for draw
    // 523, while 522 still ends at 10. A Superzahl of 0 is a real result, but a stored 0 means
    // unknown, hence the 10 in the record.
    const Case cases[] = {
        {"Superzahl 0 is stored as 10", GameId::LottoSaturday, 1887,
         row(7, 12, 1991, six, {{K::Superzahl, 0}}), "1 5 9 22 31 49 10"},
        {"empty Superzahl stays unknown", GameId::LottoSaturday, 1888,
         row(14, 12, 1991, six, {{K::Superzahl, -1}}), "1 5 9 22 31 49 0"},
        {"Superzahl 10", GameId::LottoSaturday, 1887, row(7, 12, 1991, six, {{K::Superzahl, 10}}),
         "Superzahl 10 liegt nicht zwischen 0 und 9"},
        {"no Superzahl before its first draw", GameId::LottoSaturday, 1886,
         row(30, 11, 1991, six, {{K::Superzahl, 4}}),
         "eine Superzahl gibt es erst ab Ziehung 1887"},
        {"unnamed extra before 1887 is the Zusatzzahl", GameId::LottoSaturday, 1886,
         row(30, 11, 1991, six, {{K::Unnamed, 4}}), "1 5 9 22 31 49 4"},
        {"Zusatzzahl among the numbers", GameId::LottoSaturday, 1886,
         row(30, 11, 1991, six, {{K::Zusatzzahl, 22}}), "Zusatzzahl 22 ist schon eine Gewinnzahl"},
        {"Austrian Zusatzzahl 46", GameId::AustrianLotto, 2,
         row(14, 9, 1986, {1, 2, 3, 4, 5, 6}, {{K::Unnamed, 46}}),
         "Zusatzzahl 46 liegt nicht zwischen 1 und 45"},
        {"Austrian 49", GameId::AustrianLotto, 2, row(14, 9, 1986, {1, 2, 3, 4, 5, 49}, {}),
         "Zahl 49 liegt nicht zwischen 1 und 45"},
        {"five numbers for a six-number game", GameId::AustrianLotto, 2,
         row(14, 9, 1986, {1, 2, 3, 4, 5}, {}), "5 Gewinnzahlen statt 6"},
        {"Swiss 6 aus 40 in 1975", GameId::SwissLotto, 250,
         row(1, 3, 1975, {1, 2, 3, 4, 5, 41}, {}), "Zahl 41 liegt nicht zwischen 1 und 40"},
        {"Swiss 6 aus 45 in 1990", GameId::SwissLotto, 1000,
         row(1, 3, 1990, {1, 2, 3, 4, 5, 45}, {{K::Zusatzzahl, 44}}), "1 2 3 4 5 45 44 0"},
        {"Swiss Glückszahl 7", GameId::SwissLotto, 3074,
         row(12, 1, 2013, {1, 2, 3, 4, 5, 6}, {{K::Glueckszahl, 7}}),
         "Glückszahl 7 liegt nicht zwischen 1 und 6"},
        {"Swiss Glückszahl", GameId::SwissLotto, 3074,
         row(12, 1, 2013, {1, 2, 3, 4, 5, 6}, {{K::Zusatzzahl, -1}, {K::Glueckszahl, 5}}),
         "1 2 3 4 5 6 5 0"},
        {"stars sorted", GameId::EuroMillionen, 1,
         row(13, 2, 2004, five, {{K::Unnamed, 9}, {K::Unnamed, 2}}), "3 7 12 30 45 2 9"},
        {"star 11 on 06.05.2011", GameId::EuroMillionen, 375,
         row(6, 5, 2011, five, {{K::Unnamed, 11}, {K::Unnamed, 2}}),
         "Sternzahl 11 liegt nicht zwischen 1 und 9"},
        {"star 11 on 10.05.2011", GameId::EuroMillionen, 376,
         row(10, 5, 2011, five, {{K::Unnamed, 11}, {K::Unnamed, 2}}), "3 7 12 30 45 2 11"},
        {"star 12 in 2016", GameId::EuroMillionen, 900,
         row(23, 9, 2016, five, {{K::Unnamed, 12}, {K::Unnamed, 2}}),
         "Sternzahl 12 liegt nicht zwischen 1 und 11"},
        {"star 12 in 2017", GameId::EuroMillionen, 1000,
         row(3, 1, 2017, five, {{K::Unnamed, 12}, {K::Unnamed, 2}}), "3 7 12 30 45 2 12"},
        {"one star", GameId::EuroMillionen, 1,
         row(13, 2, 2004, five, {{K::Unnamed, 2}, {K::Unnamed, -1}}), "Sternzahlen fehlen"},
        {"two equal stars", GameId::EuroMillionen, 1,
         row(13, 2, 2004, five, {{K::Unnamed, 2}, {K::Unnamed, 2}}),
         "Sternzahl 2 kommt doppelt vor"},
        {"Euro number 9 in 2014", GameId::EuroJackpot, 133,
         row(3, 10, 2014, five, {{K::Unnamed, 9}, {K::Unnamed, 1}}),
         "Eurozahl 9 liegt nicht zwischen 1 und 8"},
        {"Euro number 10 later in 2014", GameId::EuroJackpot, 134,
         row(10, 10, 2014, five, {{K::Unnamed, 10}, {K::Unnamed, 1}}), "3 7 12 30 45 1 10"},
        {"Euro number 11 before 25.03.2022", GameId::EuroJackpot, 522,
         row(18, 3, 2022, five, {{K::Unnamed, 11}, {K::Unnamed, 1}}),
         "Eurozahl 11 liegt nicht zwischen 1 und 10"},
        {"Euro number 12 since 25.03.2022", GameId::EuroJackpot, 523,
         row(25, 3, 2022, five, {{K::Unnamed, 12}, {K::Unnamed, 11}}), "3 7 12 30 45 11 12"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rec;
        // An empty reason means success. Only then is the record spelled out, so a single string
        // comparison covers both outcomes: either the numbers or the exact text of the refusal.
        std::string got = DrawRules(c.game).buildRecord(c.n, c.row, rec).why();
        if (got.empty())
            for (std::size_t b = 0; b < rec.size(); ++b)
                got += (b ? " " : "") + std::to_string(rec[b]);
        EXPECT_EQ(got, c.result) << c.what;
    }
}

// Runs the command line with a single stream, which then carries the error messages too, as the
// cases below show. The exit code comes back through the reference.
std::string runMain(std::vector<std::string> args, int& code) {
    std::ostringstream out;
    code = importMain(args, out);
    return out.str();
}

TEST(Import, CommandLine) {
    TempDir dir;
    const std::string archive = dir.file("em.csv");
    ASSERT_TRUE(writeFileAtomic(archive, emFile({kEmRows[0], kEmRows[1]})));
    const std::string target = dir.file("Euro.DAT");
    int code = 0;

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // Calls that fail before any import starts; all must end with code 2. Code 1 is kept for runs
    // whose archive has faults or whose file cannot be written.
    const Case refused[] = {
        {{}, 2, "kein Spiel angegeben"},
        {{"Lotto9", archive}, 2, "unbekanntes Spiel \"Lotto9\""},
        {{"Euro"}, 2, "keine Datei angegeben"},
        {{"Euro", dir.file("fehlt.csv")}, 2, "fehlt.csv existiert nicht"},
        {{"Euro", dir.path()}, 2, "ist ein Ordner, keine Datei"},
        {{"Euro", archive, "--into", dir.file("nirgends")}, 2, "nirgends existiert nicht"},
        {{"Euro", archive, "--into", archive}, 2, "em.csv ist kein Ordner"},
        {{"Euro", archive, "--until", "31.02.2026"},
         2,
         "--until 31.02.2026 ist kein gültiges Datum"},
        {{"Euro", archive, "--into"}, 2, "nach --into fehlt der Ordner"},
        {{"Euro", archive, "--bis"}, 2, "unbekannte Option --bis"},
        {{"Euro", archive, "--until", "gestern"}, 2, "nach --until fehlt ein Datum"},
    };
    for (const Case& c : refused) {
        const std::string out = runMain(c.args, code);
        EXPECT_EQ(code, c.code) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    EXPECT_FALSE(fileExists(target));

    // Checking writes nothing.
    std::string out = runMain({"6", archive, "--into", dir.path(), "--check"}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_FALSE(fileExists(target));

    out = runMain({"euro", archive, "--into", dir.path()}, code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("2 Ziehungen (13.02.2004 bis 20.02.2004), davon 2 neu"), std::string::npos)
        << out;
    // The file size shows what was written: 4 header bytes plus 7 per draw, here 18.
    EXPECT_EQ(fileSize(target), 4 + 2 * 7);

    // Later the archive has grown, with a fault after a gap: nothing is written unless asked
    // for; then what stands before the gap is added.
    ASSERT_TRUE(writeFileAtomic(
        archive, emFile({kEmRows[0], kEmRows[1], kEmRows[2], "2004-03-12,1,2,3,4,5,1,13"})));
    out = runMain({"Euro", archive, "--into", dir.path()}, code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("Fehler: " + archive + ", Zeile 5: 12.03.2004: Sternzahl 13"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("wegen dieser Fehler wird nichts geschrieben; " + target +
                       " bleibt unverändert. Mit --partial werden die 1 fehlerfreien"),
              std::string::npos)
        << out;
    EXPECT_EQ(fileSize(target), 4 + 2 * 7);
    out = runMain({"Euro", archive, "--into", dir.path(), "--partial"}, code);
    // The code stays 1 even though draw 3 is added, so a script can still tell that the archive
    // had faults. The file grows from 18 to 25 bytes.
    EXPECT_EQ(code, 1) << out;
    EXPECT_EQ(fileSize(target), 4 + 3 * 7);

    // Nothing new, nothing written; --until leaves out the newer rows.
    out = runMain({"Euro", archive, "--into", dir.path(), "--until", "2004-03-05"}, code);
    // With the limit at 05.03.2004 the faulty row of 12.03. is left out and its error with it. The
    // three draws that remain are already stored, and that counts as success.
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("keine neuen Ziehungen"), std::string::npos) << out;
    EXPECT_EQ(fileSize(target), 4 + 3 * 7);
}

// Variant with a separate error stream, for tests that need to know which of the two streams a
// message went to.
std::string runMain(std::vector<std::string> args, int& code, std::string& errors) {
    std::ostringstream out, err;
    code = importMain(args, out, err);
    errors = err.str();
    return out.str();
}

// A wrong archive as a whole (the 6-aus-49 list as Toto): errors, and nothing written.
TEST(Import, ErrorsGoToTheErrorStreamAndStopTheWrite) {
    TempDir dir;
    const std::string archive = dir.file("lotto.csv");
    ASSERT_TRUE(writeFileAtomic(archive,
                                "04.01.1975;1;2;3;4;5;49;7\n11.01.1975;1;2;3;4;5;6;7\n"
                                "18.01.1975;1;2;3;4;5;6;7\n"));
    int code = 0;
    std::string err;
    const std::string out = runMain({"Toto", archive, "--into", dir.path()}, code, err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("Zahl 49 liegt nicht zwischen 1 und 45"), std::string::npos) << err;
    EXPECT_NE(err.find("nichts geschrieben"), std::string::npos) << err;
    EXPECT_FALSE(fileExists(dir.file("Toto.DAT")));
}

// The target must be a sound draw file of the game, the archive a whole file, and the folder
// free of a running program; otherwise nothing changes and the reason is named.
TEST(Import, RefusesWhatItCannotSafelyExtend) {
    TempDir dir;
    const std::string archive = dir.file("em.csv");
    ASSERT_TRUE(writeFileAtomic(archive, emFile(kEmRows)));
    const std::string target = dir.file("Euro.DAT");
    // A sound file with draw 1 only, 11 bytes long. The cases below damage copies of it or extend
    // it.
    const std::string good = image(std::string("\x7E\x7E\0\0", 4), {{16, 29, 32, 36, 41, 7, 9}});
    int code = 0;
    std::string err;
    struct Case {
        const char* what;
        std::string content;
        const char* says;
    };
    // The length fits three whole records, so the length check cannot catch this file; the values
    // have to. Byte 4 comes out as 50, still a possible number, but byte 5 as 87.
    std::string random(4 + 3 * 7, '\0');
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = char(0x9E + 37 * i);
    // In the second case 11 + 3 bytes make 14, and the 10 after the header are no multiple of 7.
    // In the third the length is right, but place 6, counted from 1, is a star and holds 13.
    const Case cases[] = {
        {"random bytes", random, "ist beschädigt: Ziehung 1 vom 13.02.2004 hat an Stelle"},
        {"three stray bytes", good + "abc",
         "14 Bytes sind nicht 4 + ein Vielfaches von 7 (die Länge einer Ziehung)"},
        {"a value out of range", good + image("", {{1, 2, 3, 4, 5, 13, 1}}),
         "Ziehung 2 vom 20.02.2004 hat an Stelle 6 den Wert 13"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFileAtomic(target, c.content));
        runMain({"Euro", archive, "--into", dir.path()}, code, err);
        EXPECT_EQ(code, 2) << c.what;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << "\n" << err;
        // A damaged file must be left exactly as found, not repaired or replaced from the archive.
        EXPECT_EQ(readFile(target), c.content) << c.what;
    }
    // A record of zeros is an unknown draw, no damage.
    ASSERT_TRUE(writeFileAtomic(target, good + std::string(7, '\0')));
    runMain({"Euro", archive, "--into", dir.path(), "--check"}, code, err);
    EXPECT_EQ(err.find("beschädigt"), std::string::npos) << err;

    // The folder is in use: the program would save its own table over the new draws.
    ASSERT_TRUE(writeFileAtomic(target, good));
    {
        // Plays the part of the running program. The lock is held until the end of this block; the
        // import after it needs the folder free again and would otherwise end with code 2.
        FolderLock program(dir.file(kFolderLockName));
        ASSERT_EQ(program.state(), FolderLock::State::Locked);
        runMain({"Euro", archive, "--into", dir.path()}, code, err);
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find("Ziehwart arbeitet gerade mit dem Ordner"), std::string::npos) << err;
        EXPECT_EQ(readFile(target), good);
        runMain({"Euro", archive, "--into", dir.path(), "--check"}, code, err);
        EXPECT_EQ(code, 0) << err;  // only looking is fine
    }
    runMain({"Euro", archive, "--into", dir.path()}, code, err);
    EXPECT_EQ(code, 0) << err;
    // Draw 1 was there and three are added, 32 bytes in all. This also shows that the refused
    // attempts before left nothing behind that blocks a later import.
    EXPECT_EQ(fileSize(target), 4 + 4 * 7);

    // A write-protected draw file is left alone, and the message says why.
    ASSERT_TRUE(writeFileAtomic(target, good));
    ::chmod(target.c_str(), 0444);
    // Mode 0444 takes the write permission from the owner as well. This is a failure to write, so
    // the code is 1, unlike the 2 for a damaged or locked target.
    runMain({"Euro", archive, "--into", dir.path()}, code, err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("kann nicht geschrieben werden; sie bleibt unverändert. Die Datei ist "
                       "schreibgeschützt"),
              std::string::npos)
        << err;
    EXPECT_EQ(readFile(target), good);
    ::chmod(target.c_str(), 0644);

    // A link is written through: its file grows, the link stays.
    const std::string real = dir.file("echt.DAT");
    ASSERT_TRUE(writeFileAtomic(real, good));
    // The link can only be created once the old file is gone. Its destination is relative and is
    // resolved from the folder of the link, so it points to echt.DAT next to it.
    std::filesystem::remove(target);
    std::filesystem::create_symlink("echt.DAT", target);
    runMain({"Euro", archive, "--into", dir.path()}, code, err);
    EXPECT_EQ(code, 0) << err;
    // Replacing the target by renaming a new file over it would turn the link into an ordinary
    // file and leave echt.DAT at its old size. The two checks together rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(fileSize(real), 4 + 4 * 7);

    // A FIFO is no archive, and reading it must not hang.
    const std::string fifo = dir.file("pipe.csv");
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. The importer must therefore notice the kind of file without waiting for data.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    runMain({"Euro", fifo, "--into", dir.path()}, code, err);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("keine gewöhnliche Datei"), std::string::npos) << err;
}

// An archive over the limit is refused with its size, never read cut at the limit (where a
// row straddling the mark would lose its last numbers).
TEST(Import, AnArchiveOverTheLimitIsRefusedWithItsSize) {
    TempDir dir;
    const std::string archive = dir.file("gross.csv");
    const std::string last = "2026-11-03;6;7;8;9;10;3;12\n";
    std::string text = emFile(kEmRows);
    // Two bytes over 64 MiB, which is 67108864 + 2. A read cut at the limit would lose the final
    // "2" and the newline, and the last row would pass with star 1 instead of 12.
    const std::size_t size = (std::size_t(64) << 20) + 2;
    // Blank lines fill the space between the good rows and the last one, so that the file ends
    // exactly at the chosen size.
    text.append(size - text.size() - last.size(), '\n');
    text += last;
    // The stream is a temporary and closes at the end of this statement, so the size check that
    // follows sees the complete file.
    std::ofstream(archive, std::ios::binary) << text;
    ASSERT_EQ(fileSize(archive), std::int64_t(size));
    int code = 0;
    std::string err;
    runMain({"Euro", archive, "--into", dir.path()}, code, err);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("ist mit 67.108.866 Bytes (64,0 MiB) zu groß"), std::string::npos) << err;
    EXPECT_FALSE(fileExists(dir.file("Euro.DAT")));
}

// The public EuroMillions archive (our byte-for-byte copy) has known faults; each must show in
// the report.
TEST(Import, RealEuroMillionsArchiveFaultsAreAllReported) {
    // ZW_SOURCE_DIR has to be defined by the build as a string literal, so that the archive is
    // found whatever the working directory is.
    const std::string path =
        std::string(ZW_SOURCE_DIR) + "/data/draws/sources/euromillions_daowa89.csv";
    auto text = readFile(path);
    // Stops the test here if the file cannot be read, because the text is dereferenced next.
    ASSERT_TRUE(text) << path;
    const ImportResult r = run(GameId::EuroMillionen, {{"em.csv", *text}});
    const std::string rep = report(r);
    // Rows on days without a draw (four wrong dates and the duplicate of 04.08.2017).
    for (const char* wrong : {"26.03.2009", "04.07.2010", "12.09.2012", "16.12.2012", "06.08.2017"})
        EXPECT_NE(rep.find(std::string(wrong) + " ist kein Ziehungstag"), std::string::npos)
            << wrong;
    // Draws without a row: the seven missing ones and the true dates of the four misdated ones.
    for (const char* missing :
         {"11.03.2005", "20.11.2009", "03.01.2014", "21.10.2014", "24.10.2014", "02.01.2015",
          "01.01.2016", "26.03.2010", "02.07.2010", "11.09.2012", "16.12.2014"})
        EXPECT_NE(rep.find(missing), std::string::npos) << missing << "\n" << rep;
    // Nothing is written past the first gap.
    EXPECT_EQ(r.newDraws, 56);
    // Fits the 56 draws above: with one draw every Friday from 13.02.2004, draw 57 falls 56 weeks
    // later, on 11.03.2005, the first of the missing dates.
    EXPECT_EQ(drawDate(GameId::EuroMillionen, r.firstGap).longDate(), "11.03.2005");
}

}  // namespace
}  // namespace zw
