#include "import/draw_archive.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

std::string shape(const ArchiveRow& r) {
    std::string s =
        std::to_string(r.year) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day) + ":";
    for (int v : r.mains) s += " " + std::to_string(v);
    s += " |";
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
        ASSERT_EQ(a.rows.size(), 1u) << c.what;
        EXPECT_EQ(a.rows[0].fault, "") << c.what;
        EXPECT_EQ(a.rows[0].line, c.line) << c.what;
        EXPECT_EQ(shape(a.rows[0]), c.expected) << c.what;
    }
}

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
    };
    for (const Case& c : cases) {
        const Archive a = parseArchive("x", c.text, 5);
        ASSERT_FALSE(a.rows.empty()) << c.what;
        EXPECT_EQ(a.rows.back().line, c.line) << c.what;
        EXPECT_EQ(a.rows.back().fault, c.fault) << c.what;
    }
}

TEST(Archive, Dates) {
    int d, m, y;
    EXPECT_TRUE(parseArchiveDate("2000-02-29", d, m, y));
    EXPECT_EQ(d * 10000 + m * 100 + (y % 100), 290200);
    EXPECT_TRUE(parseArchiveDate("29.02.1996", d, m, y));
    EXPECT_TRUE(parseArchiveDate("31-12-1999", d, m, y));
    for (const char* bad : {"1900-02-29", "2001-02-29", "2001-13-01", "2001-04-31", "1.1.2001",
                            "2001/01/01", "01.01.01"})
        EXPECT_FALSE(parseArchiveDate(bad, d, m, y)) << bad;
}

}  // namespace
}  // namespace zw
