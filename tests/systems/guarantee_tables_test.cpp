/*
 * Checks the built-in guarantee tables on three levels: the letter code of a single row, the text
 * format that holds a list of tables, and each catalogue entry against the table behind its
 * command. The parameterised suite turns rows into bit masks and lets uncoveredCount look for
 * number sets that no row meets, so a table passes on its real coverage and not on its row count.
 * The other tests compare rows and their order with literals, because a table can keep its
 * guarantee and still differ from the printed one.
 */
#include "systems/guarantee_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "systems/covering.h"

namespace zw::systems {

// Names the table in test output instead of dumping its bytes.
void PrintTo(const GuaranteeTableInfo& info, std::ostream* os) {
    *os << "table " << info.commandId << " (t=" << info.level << ", n=" << info.numberCount << ", "
        << info.rowCount << " rows)";
}

namespace {

// One test per catalogue entry, so a broken table fails under its own name and the remaining
// tables are still checked.
class EveryTable : public ::testing::TestWithParam<GuaranteeTableInfo> {};

TEST_P(EveryTable, HasItsMenuShapeAndKeepsItsGuarantee) {
    const GuaranteeTableInfo info = GetParam();
    const auto table = guaranteeTable(info.commandId);
    // Ends the test before the optional is read; the same pattern guards the table lookups further
    // down.
    ASSERT_TRUE(table) << "no table for " << info.commandId;
    EXPECT_EQ(static_cast<int>(table->rows.size()), info.rowCount);
    std::vector<RowMask> rows;
    std::set<RowMask> distinct;
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
        const auto& row = table->rows[i];
        ASSERT_EQ(static_cast<int>(row.size()), info.rowLength) << table->letterRows[i];
        // Positions count from 1, so A is 1 and the highest letter allowed is the one at
        // numberCount.
        for (int p : row) ASSERT_TRUE(p >= 1 && p <= info.numberCount) << table->letterRows[i];
        const RowMask m = maskFromPositions(row);
        // Relies on maskFromPositions giving 0 when a position occurs twice in the row.
        ASSERT_NE(m, 0u) << "repeated letter in " << table->letterRows[i];
        // Letters ascend, except the one row that the menu prints out of order.
        const bool written = info.commandId == 244 && i == 0;
        EXPECT_EQ(std::is_sorted(row.begin(), row.end()), !written) << table->letterRows[i];
        rows.push_back(m);
        distinct.insert(m);
    }
    // The set swallows duplicates, so any difference in size means that a row occurs more than
    // once.
    EXPECT_EQ(distinct.size(), rows.size()) << "a row is repeated";
    // The actual guarantee. Table 231, for example, has 14 numbers at level 3: its 25 rows of 6
    // hold 25 * 20 = 500 triples, enough for the C(14, 3) = 364 that must each lie in some row.
    EXPECT_EQ(uncoveredCount(rows, info.numberCount, info.level), 0u);
}

// The command id becomes the test's suffix. GoogleTest wants these suffixes unique, so two
// catalogue entries may not share an id.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTable,
                         ::testing::ValuesIn(guaranteeCatalogue().begin(),
                                             guaranteeCatalogue().end()),
                         [](const auto& param) { return std::to_string(param.param.commandId); });

TEST(GuaranteeTables, DecodeAsTheMenuExamplesSay) {
    const auto t231 = guaranteeTable(231);
    ASSERT_TRUE(t231);
    const auto it = std::find(t231->letterRows.begin(), t231->letterRows.end(), "CDGHKL");
    ASSERT_NE(it, t231->letterRows.end());
    // letterRows and rows run in parallel, so the index found in one is valid in the other. C D G
    // H K L decodes to 3 4 7 8 11 12.
    EXPECT_EQ(t231->rows[it - t231->letterRows.begin()], (std::vector<int>{3, 4, 7, 8, 11, 12}));

    const auto t244 = guaranteeTable(244);
    ASSERT_TRUE(t244);
    EXPECT_EQ(t244->letterRows.front(), "FGHIAC");
    EXPECT_EQ(t244->rows.front(), (std::vector<int>{6, 7, 8, 9, 1, 3}));

    const auto t243 = guaranteeTable(243);
    ASSERT_TRUE(t243);
    EXPECT_EQ(t243->letterRows[13], "ACFGIL");
}

TEST(GuaranteeTables, KeepThePrintedFirstAndLastRows) {
    // Tables that the menu gives by their first rows and last row only.
    const struct {
        int commandId;
        std::vector<std::string> first;
        std::string last;
    } printed[] = {
        {235, {"ABCDEF", "ABCGHI", "ABCJKL", "ABCMNO"}, "MNOPQR"},
        {236, {"ABCDFS", "ABEKNS", "ABFJKL", "ABGIOR"}, "HIJKMO"},
        {237, {"BEFJMS", "BEIKPT", "EHIKOR", "GINOPQ"}, "DGIKNQ"},
        {244, {"FGHIAC", "EHJKLM", "EGHIJL", "DFJKLM"}, "ABCDEH"},
        {245, {"BCEFGJ", "DFGHIJ", "ACDEIJ", "BCDEHI"}, "FHIJLM"},
        {252, {"ABCDEJ", "ABCDFJ", "ABCDGJ", "ABCDHJ"}, "EFGHIJ"},
        {255, {"ACDEFG", "ABDEFH", "ABCDGH", "ABCEGH"}, "EGHIJK"},
        {253, {"ABCDEF", "ABCDGJ", "ABCDHK", "ABCDIL"}, "GHIJKL"},
        {346, {"ABCDE", "ABFGH", "ABIJK", "ABLMN"}, "KLMOQ"},
        {354, {"ACDHI", "ABDFH", "BCEGI", "ADEIJ"}, "ADGHJ"},
        {355, {"ABCDE", "ABCFG", "ABCHI", "ABCJK"}, "EGHIK"},
        {356, {"BCDEF", "BCDGH", "BEFGH", "ABIJK"}, "FHIKL"},
        {357, {"HIKLM", "GJKLM", "GHIJL", "FHILM"}, "ABCDG"},
    };
    for (const auto& p : printed) {
        const auto t = guaranteeTable(p.commandId);
        ASSERT_TRUE(t) << p.commandId;
        // Room for all the leading rows and a separate last one; it also keeps the iterator range
        // below inside the vector.
        ASSERT_GE(t->letterRows.size(), p.first.size() + 1);
        EXPECT_EQ(
            std::vector<std::string>(t->letterRows.begin(), t->letterRows.begin() + p.first.size()),
            p.first)
            << p.commandId;
        EXPECT_EQ(t->letterRows.back(), p.last) << p.commandId;
    }
}

TEST(GuaranteeTables, FreelySearchedTablesLeadWithThePrintedRowsTheyHold) {
    // These covers were searched without the printed rows and renamed afterwards: the printed
    // rows that a renaming placed open (and, for the last one, close) the table in printed
    // order; no row was added for the others.
    const struct {
        int commandId;
        std::vector<std::string> first;
        std::string last;
    } printed[] = {
        {246, {"ABCDKO", "ABCELN", "ABCFMO", "ABCGIQ"}, "IKNOPR"},
        {254, {"ABCDEL", "ABCDEM", "ABCDEN", "ABCDEO"}, "INOPQR"},
    };
    for (const auto& p : printed) {
        const auto t = guaranteeTable(p.commandId);
        ASSERT_TRUE(t) << p.commandId;
        const std::set<std::string> rows(t->letterRows.begin(), t->letterRows.end());
        // Filled in the order of p.first, so held is the printed sequence with the absent rows
        // left out.
        std::vector<std::string> held;
        for (const auto& r : p.first)
            if (rows.count(r)) held.push_back(r);
        // Without this an empty held would match an empty range below and the test would pass
        // without comparing anything.
        EXPECT_FALSE(held.empty()) << p.commandId;
        // The rows held must stand at the very top with no gap: if two of the four are present,
        // they are rows 1 and 2.
        EXPECT_EQ(std::vector<std::string>(t->letterRows.begin(),
                                           t->letterRows.begin() + static_cast<long>(held.size())),
                  held)
            << p.commandId;
        if (rows.count(p.last)) {
            EXPECT_EQ(t->letterRows.back(), p.last) << p.commandId;
        }
    }
}

// The ids are 0, numbers between and beside those of the tables, and 107, which belongs to a full
// system.
TEST(GuaranteeTables, UnknownCommandHasNoTable) {
    for (int id : {0, 230, 238, 247, 256, 330, 340, 358, 107})
        EXPECT_FALSE(guaranteeTable(id)) << id;
}

TEST(GuaranteeResource, ParsesTablesAndRejectsBrokenText) {
    // Each table is its number count, its row count and then that many rows, one item per line.
    // The repeated ABCD shows that the parser leaves duplicates alone; finding them is the job of
    // the catalogue test.
    const auto ok = parseGuaranteeResource("3\n1\nABC\n4\n2\nABCD\nABCD\n");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 2u);
    EXPECT_EQ((*ok)[1].numberCount, 4);
    EXPECT_EQ((*ok)[1].letterRows, (std::vector<std::string>{"ABCD", "ABCD"}));
    EXPECT_TRUE(parseGuaranteeResource("")->empty());
    // In turn: fewer rows than announced, a number count that is no number, an empty row count, a
    // negative one, and a digit followed by other text.
    for (const char* bad : {"3\n2\nABC\n", "x\n1\nABC\n", "3\n\n", "3\n-1\n", "3\n1x\nABC\n"})
        EXPECT_FALSE(parseGuaranteeResource(bad)) << bad;
}

TEST(LetterCode, DecodesInWrittenOrderAndRejectsOtherCharacters) {
    EXPECT_EQ(decodeLetterRow("AU"), (std::vector<int>{1, 21}));
    // Decoding does not sort, which table 244 with its row FGHIAC depends on.
    EXPECT_EQ(decodeLetterRow("CBA"), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(decodeLetterRow("AB1"));
    EXPECT_FALSE(decodeLetterRow("ab"));
    EXPECT_EQ(encodeLetterRow(std::vector<int>{6, 7, 8, 9, 1, 3}), "FGHIAC");
}

}  // namespace
}  // namespace zw::systems
