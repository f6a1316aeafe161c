/*
 * Feeds small archive texts and files to the import's reader and compares the rows that come back.
 * Bytes pass through decodeArchiveText, which yields plain text or a reason for refusing, and then
 * through parseArchive, which yields rows that hold either a draw or a fault with its line. The
 * file tests take readArchive on the same bytes as the reference for readArchiveFile, so what the
 * reader makes of a dialect needs to be written down only once, in the parsing tests. Rows are
 * flattened to strings by shape and everything, so one comparison covers all the values of a row
 * and a failure prints them.
 */
#include "import/draw_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/temp_dir.h"

namespace zw {
namespace {

// Writes a row as text such as "2009-8-5: 4 36 13 19 15 39 | 1=7": the date without leading zeros,
// the main numbers in the order of the archive, then each extra as kind=value. Line, entry and
// fault are left out and have to be checked separately.
std::string shape(const ArchiveRow& r) {
    std::string s =
        std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day) + ":";
    for (int v : r.mains) s += " " + std::to_string(v);
    s += " |";
    // The kind appears as its enumerator's number, so reordering that enumeration changes the
    // expected strings of these tests.
    for (const auto& e : r.extras)
        s += " " + std::to_string(int(e.kind)) + "=" + std::to_string(e.value);
    return s;
}

// Every dialect of the public archives gives the same draw.
TEST(Archive, DialectsReadAlike) {
    struct Case {
        const char* what;
        const char* text;
        int mainCount;
        int line;
        const char* expected;
    };
    // Some rules show only in the expected strings. Main numbers are not sorted. An extra whose
    // field is empty is kept with the value -1, whereas the empty Joker column leaves nothing
    // behind. The three long-form entries join into one row that carries the line of the first,
    // and its two main numbers are no fault here although six were asked for.
    const Case cases[] = {
        {"ISO, comma, LF, header",
         "date,n1,n2,n3,n4,n5,n6,superzahl\n2009-08-05,4,36,13,19,15,39,7\n", 6, 2,
         "2009-8-5: 4 36 13 19 15 39 | 1=7"},
        {"CR LF and an empty Superzahl",
         "date,n1,n2,n3,n4,n5,n6,superzahl\r\n1955-10-09,3,12,13,16,23,41,\r\n", 6, 2,
         "1955-10-9: 3 12 13 16 23 41 | 1=-1"},
        {"DD-MM-YYYY without extras", "date,n1,n2,n3,n4,n5,n6\n09-10-1955,13,41,3,23,12,16\n", 6, 2,
         "1955-10-9: 13 41 3 23 12 16 |"},
        {"DD.MM.YYYY, semicolon, two header lines",
         "Lotto\nDatum;Z1;Z2;Z3;Z4;Z5;Z6;ZZ\n"
         "09.10.1955;3;12;13;16;23;41;44\n",
         6, 3, "1955-10-9: 3 12 13 16 23 41 | 0=44"},
        {"semicolon with an empty Joker column",
         "date;main1;main2;main3;main4;main5;euro1;euro2;joker\n2022-01-07;5;10;16;19;33;4;9;\n", 5,
         2, "2022-1-7: 5 10 16 19 33 | 0=4 0=9"},
        {"Swiss quoted list, empty Zusatzzahl, Glückszahl, rules text",
         "# Draw,Numbers,Complementary #,Lucky #,Rules\n"
         "2013-01-12,\"[7, 8, 12, 17, 32, 40]\",,5,6/42 + 1/6\n",
         6, 2, "2013-1-12: 7 8 12 17 32 40 | 2=-1 3=5"},
        {"JSON",
         "{\"data\":[{\"id\":1,\"date\":\"07.12.1991\",\"Lottozahl\":[1,2,3,4,5,6],"
         "\"Superzahl\":0}]}",
         6, 1, "1991-12-7: 1 2 3 4 5 6 | 1=0"},
        {"JSON long form",
         "[{\"id\":1,\"date\":\"07.12.1991\",\"variable\":\"Lottozahl\",\"value\":4},\n"
         " {\"id\":1,\"date\":\"07.12.1991\",\"variable\":\"Lottozahl\",\"value\":9},\n"
         " {\"id\":1,\"date\":\"07.12.1991\",\"variable\":\"Superzahl\",\"value\":3}]",
         6, 1, "1991-12-7: 4 9 | 1=3"},
    };
    for (const Case& c : cases) {
        const Archive a = parseArchive("x", c.text, c.mainCount);
        // Ends the test when the count is wrong, since the checks below index the first row.
        ASSERT_EQ(a.rows.size(), 1u) << c.what;
        EXPECT_EQ(a.rows[0].fault, "") << c.what;
        EXPECT_EQ(a.rows[0].line, c.line) << c.what;
        EXPECT_EQ(shape(a.rows[0]), c.expected) << c.what;
    }
}

// A line that cannot be read still yields a row, one with a fault text and the line it came from.
// The fault is meant for the player, so its exact wording is checked.
TEST(Archive, UnreadableLinesBecomeFaultsWithTheirLine) {
    struct Case {
        const char* what;
        const char* text;
        int line;
        const char* fault;
    };
    const Case cases[] = {
        {"truncated line",
         "date,n1,n2,n3,n4,n5,s1,s2\n2004-02-13,16,29,32,36,41,7,9\n2004-02-20,7,13\n", 3,
         "Zeile unvollständig: 3 von 8 Feldern"},
        {"impossible date", "date,n1,n2,n3,n4,n5,s1,s2\n2004-02-30,16,29,32,36,41,7,9\n", 2,
         "ungültiges Datum \"2004-02-30\""},
        {"text among the numbers", "2004-02-13,16,29,x,36,41,7,9\n", 1, "keine Zahl: \"x\""},
        {"empty number", "2004-02-13,16,29,,36,41,7,9\n", 1, "Zahl 3 fehlt"},
        {"a line without date after the rows",
         "2004-02-13,16,29,32,36,41,7,9\nSumme,1,2,3,4,5,6,7\n", 2,
         "kein Datum in der Zeile: \"Summe\""},
        {"cut-off JSON", "{\"data\":[{\"id\":1,\"date\":\"07.12.1991\",\n\"Lottozahl\":[1,2", 2,
         "JSON-Datei fehlerhaft oder abgeschnitten"},
        {"a JSON key twice",
         "[{\"date\":\"07.12.1991\",\"Superzahl\":3,\n\"Lottozahl\":[1,2,3,4,5,6],\"Superzahl\":4}"
         "]",
         2, "JSON-Datei: Schlüssel \"Superzahl\" doppelt in einem Eintrag"},
        {"control characters are shown escaped", "2004-02-13,16,\x1b[31mrot\x07,36,41,7,9\n", 1,
         "keine Zahl: \"\\x1B[31mrot\\x07\""},
        {"a long text is cut",
         "2004-02-20,1,xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,3\n", 1,
         "keine Zahl: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\""},
    };
    for (const Case& c : cases) {
        const Archive a = parseArchive("x", c.text, 5);
        ASSERT_FALSE(a.rows.empty()) << c.what;
        // The fault is looked for in the last row, because some texts have a good draw before it,
        // and that draw stays in the archive.
        EXPECT_EQ(a.rows.back().line, c.line) << c.what;
        EXPECT_EQ(a.rows.back().fault, c.fault) << c.what;
    }
}

// Numbers beyond int's range are no numbers of a draw; the check comes before any conversion
// (the sanitizer build catches a conversion out of range).
TEST(Archive, JsonNumbersOutOfRangeAreNoNumbers) {
    // The first and third value lie just outside a 32-bit int. 4294967297 is 2^32 + 1 and would
    // turn into a believable 1 if only its low 32 bits were kept. 3.5 is in range but not whole.
    for (const char* big :
         {"2147483648", "4294967297", "-2147483649", "1e20", "1e308", "-1e308", "3.5"}) {
        // The same value is tried in three places: in the list of main numbers, as an extra, and
        // as the value of a long-form entry. Each place has a fault text of its own, so each has
        // to make the check.
        const std::string mains =
            "[{\"date\":\"07.12.1991\",\"Lottozahl\":[1,2,3,4,5," + std::string(big) + "]}]";
        Archive a = parseArchive("x", mains, 6);
        ASSERT_EQ(a.rows.size(), 1u) << big;
        EXPECT_EQ(a.rows[0].fault, "keine Zahl in \"Lottozahl\"") << big;
        const std::string extra =
            "[{\"date\":\"07.12.1991\",\"Lottozahl\":[1,2,3,4,5,6],"
            "\"Superzahl\":" +
            std::string(big) + "}]";
        a = parseArchive("x", extra, 6);
        EXPECT_EQ(a.rows[0].fault, "keine Zahl im Wert der Zusatzangabe") << big;
        const std::string longForm =
            "[{\"date\":\"07.12.1991\",\"variable\":\"Lottozahl\","
            "\"value\":" +
            std::string(big) + "}]";
        a = parseArchive("x", longForm, 6);
        EXPECT_EQ(a.rows[0].fault, "keine Zahl im Wert von \"Lottozahl\"") << big;
    }
}

// The encodings a spreadsheet program may choose all read as the same rows.
TEST(Archive, TextEncodingsAreRecognised) {
    const std::string plain = "date,n1,n2,n3,n4,n5,s1,s2\n2004-02-13,16,29,32,36,41,7,9\n";
    // Widens the plain text to UTF-16 by putting a zero byte beside each character, which is right
    // only while the text is pure ASCII.
    auto utf16 = [&](bool little, bool bom) {
        std::string out = bom ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (char c : plain) {
            // The braces build a string of exactly two characters, so the zero byte is kept.
            out += little ? std::string{c, '\0'} : std::string{'\0', c};
        }
        return out;
    };
    std::string crOnly = plain;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    for (const auto& [what, bytes] : std::vector<std::pair<const char*, std::string>>{
             {"UTF-16LE with BOM", utf16(true, true)},
             {"UTF-16BE with BOM", utf16(false, true)},
             {"UTF-16LE without BOM", utf16(true, false)},
             {"CR only", crOnly}}) {
        const Result<std::string> text = decodeArchiveText(bytes);
        // The reason comes first, so that a refused text shows why and not just that it differs.
        EXPECT_EQ(text.why(), "") << what;
        // The decoded text equals the plain one even for the CR-only bytes: decoding also turns
        // the line ends into LF.
        EXPECT_EQ(text, plain) << what;
        const Archive a = parseArchive("x", text.value_or(""), 5);
        ASSERT_EQ(a.rows.size(), 1u) << what;
        EXPECT_EQ(shape(a.rows[0]), "2004-2-13: 16 29 32 36 41 | 0=7 0=9") << what;
    }
    // The start of a zip file, as a spreadsheet saved in a packed format has. The length of 8 is
    // given because a plain literal would end at the first zero byte.
    const Result<std::string> zip = decodeArchiveText(std::string("PK\x03\x04\0\0\x14\0", 8));
    EXPECT_FALSE(zip);
    EXPECT_EQ(zip.why(), "keine Textdatei (sie enthält Nullbytes)");
    // After the byte-order mark comes one lone byte, half of a UTF-16 unit. The literal is in two
    // parts because "a" is a hex digit and would otherwise join the escape before it.
    const Result<std::string> odd = decodeArchiveText(
        "\xFF\xFE"
        "a");
    EXPECT_FALSE(odd);
    EXPECT_NE(odd.why(), "");
}

// The limit counts characters, not bytes: "Glück" is 5 characters in 6 bytes and is kept whole
// before the ellipsis. Control characters and bytes that are not valid UTF-8, such as a lead byte
// with nothing after it, are written as \x and two hex digits.
TEST(Archive, PrintableText) {
    EXPECT_EQ(printableText("Zahl\t\r\n\x1b[1m", 40), "Zahl\\x09\\x0D\\x0A\\x1B[1m");
    EXPECT_EQ(printableText("Glückszahl", 5), "Glück…");
    EXPECT_EQ(printableText("a\xFF\xC3", 40), "a\\xFF\\xC3");  // no UTF-8
}

// Memory stays bounded however large a file is: a list of a million values or a flood of
// broken lines is cut short with one fault.
TEST(Archive, HugeFilesAreCutShortWithAFault) {
    // One zero and 1000001 more make 1000002 values, just past the limit of a million.
    std::string json = "[0";
    for (int i = 0; i < 1000001; ++i) json += ",0";
    json += "]";
    Archive a = parseArchive("x", json, 6);
    // The fault is the only row: nothing of the list is handed on.
    ASSERT_EQ(a.rows.size(), 1u);
    EXPECT_EQ(a.rows[0].fault,
              "JSON-Datei: mehr als 1000000 Werte: keine Ziehungsliste; die Datei "
              "wird nicht gelesen");
    std::string csv = "2004-02-13,16,29,32,36,41,7,9\n";
    for (int i = 0; i < 5000; ++i) csv += "x\n";
    a = parseArchive("x", csv, 5);
    // One good draw, 1000 broken lines with a fault each, and the closing fault that says the rest
    // was not read: 1 + 1000 + 1 = 1002.
    EXPECT_EQ(a.rows.size(), 1002u);
    EXPECT_EQ(a.rows.back().fault,
              "zu viele unlesbare Zeilen; der Rest der Datei wird nicht gelesen");
}

// Flattens a whole archive, with the name and each row's line, entry and fault that shape leaves
// out, so two archives are alike when their strings are.
std::string everything(const Archive& a) {
    std::string s = a.name + "\n";
    for (const ArchiveRow& r : a.rows)
        s += std::to_string(r.line) + "/" + std::to_string(r.entry) + " " + shape(r) + " " +
             r.fault + "\n";
    return s;
}

// A file read piece by piece gives the rows its bytes give in memory, for every dialect and
// every way lines can fall on the pieces.
TEST(ArchiveFile, ReadsAsTheBytesRead) {
    const std::string row = "2009-08-05,4,36,13,19,15,39,7\n";
    std::string many = "date,n1,n2,n3,n4,n5,n6,superzahl\n";
    // Roughly 264 KB, a little over four pieces of 64 KiB. A row is 30 bytes, which does not
    // divide 65536, and the blank and broken lines shift the rows further, so the piece borders
    // fall at different places within a line. About 100 lines are broken, few enough not to end
    // the reading early.
    for (int i = 0; i < 9000; ++i) many += i % 97 == 0 ? "\n" : i % 89 == 0 ? "x,y\n" : row;
    // A comment line of 70002 characters is longer than 65536, so the first piece holds no line
    // end at all.
    std::string longFirst = "# " + std::string(70000, 'a') + "\n" + row;
    std::string crOnly = many;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    std::string utf16 = "\xFF\xFE";
    // The first 3000 characters end in the middle of a row, so the last line is incomplete too.
    for (char c : many.substr(0, 3000)) utf16 += std::string{c, '\0'};
    const std::pair<const char*, std::string> cases[] = {
        {"pieces of 64 KiB, blank and broken lines", many},
        {"no line end at the end", many.substr(0, many.size() - 1)},
        {"byte-order mark, CR LF, quoted list",
         "\xEF\xBB\xBF# Draw,Numbers,Complementary #,Lucky #\r\n"
         "2013-01-12,\"[7, 8, 12, 17, 32, 40]\",,5\r\n"},
        {"long form", "type,number,date\nnormal,4,2020-01-04\nnormal,9,2020-01-04\n"},
        {"a first line longer than a piece", longFirst},
        {"CR alone", crOnly},
        {"UTF-16", utf16},
        {"JSON", "[{\"date\":\"07.12.1991\",\"Lottozahl\":[1,2,3,4,5,6],\"Superzahl\":0}]"},
        {"empty", ""},
        {"null byte", many + std::string(1, '\0')},
    };
    TempDir dir;
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const std::string path = dir.file("a.csv");
        // The stream is a temporary and is closed at the end of this statement, so all bytes are
        // in the file before it is read. Binary mode keeps the line ends as they are.
        std::ofstream(path, std::ios::binary) << bytes;
        const Result<Archive> expected = readArchive("a.csv", bytes, 6);
        const Result<Archive> got = readArchiveFile("a.csv", path, 6, std::size_t(1) << 26);
        EXPECT_EQ(got.ok(), expected.ok());
        // Where the bytes are refused, the file must be refused for the same reason, set into a
        // full sentence with the file's name. There is no archive to compare then.
        if (!expected) {
            EXPECT_EQ(got.why(),
                      "Die Datei a.csv ist " + expected.why() + "; sie wird nicht gelesen.");
            continue;
        }
        ASSERT_TRUE(got) << got.why();
        EXPECT_EQ(everything(*got), everything(*expected));
    }
}

// Beyond the row cap the file is not read on: a null byte far behind the cap is never seen,
// so the file is refused for its rows, not for the byte.
TEST(ArchiveFile, StopsReadingAtTheRowCap) {
    TempDir dir;
    const std::string path = dir.file("big.csv");
    {
        std::ofstream out(path, std::ios::binary);
        // 6.3 million bytes, far below the limit of 64 MiB passed to the reader, so it is the
        // number of rows that ends the reading.
        for (int i = 0; i < 210000; ++i) out << "2009-08-05,4,36,13,19,15,39,7\n";
        out << std::string(1, '\0');
    }
    const Result<Archive> a = readArchiveFile("big.csv", path, 6, std::size_t(1) << 26);
    ASSERT_TRUE(a) << a.why();
    // The 200000 rows that are allowed and one more that holds the fault.
    ASSERT_EQ(a->rows.size(), 200001u);
    EXPECT_EQ(a->rows.back().fault,
              "mehr als 200000 Zeilen: keine Ziehungsliste; der Rest der Datei wird nicht gelesen");
    // There is no header, so rows and lines run together and the fault names the first line past
    // the cap.
    EXPECT_EQ(a->rows.back().line, 200001);

    // Too large, missing: the reasons of the whole-file read.
    const Result<Archive> tooLarge = readArchiveFile("big.csv", path, 6, 1000);
    EXPECT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.why().find("zu groß (höchstens 1.000 Bytes (0,0 MiB))"), std::string::npos)
        << tooLarge.why();
    const Result<Archive> missing = readArchiveFile("x", dir.file("none.csv"), 6, 1000);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.why().find("existiert nicht"), std::string::npos) << missing.why();
}

TEST(Archive, Dates) {
    // Filled by the parser and read only after it has reported success.
    int d, m, y;
    EXPECT_TRUE(parseArchiveDate("2000-02-29", d, m, y));
    // Packs the three parts into one number: 29 * 10000 + 2 * 100 + 0 = 290200.
    EXPECT_EQ(d * 10000 + m * 100 + (y % 100), 290200);
    EXPECT_TRUE(parseArchiveDate("29.02.1996", d, m, y));
    EXPECT_TRUE(parseArchiveDate("31-12-1999", d, m, y));
    // 1900 was no leap year though 2000 was. Refused as well are a month 13, a 31st of April,
    // single-digit days and months, slashes and two-digit years.
    for (const char* bad : {"1900-02-29", "2001-02-29", "2001-13-01", "2001-04-31", "1.1.2001",
                            "2001/01/01", "01.01.01"})
        EXPECT_FALSE(parseArchiveDate(bad, d, m, y)) << bad;
}

}  // namespace
}  // namespace zw
