/*
 * Checks how sortRows orders, deduplicates and clears a row store, and how deleteAllRows asks
 * before it empties one. Each test fills the fixture's store by hand, calls the function and reads
 * the store back; rows count from 1 and positions from 0. The context passed to deleteAllRows
 * works on that same store and file name, so both can be checked directly. Answers to a question
 * have to be queued on the fake platform before the call that asks it.
 */
#include "rows/row_utils.h"

#include <random>
#include <set>

#include "rows_fixture.h"

namespace zw {
namespace {

class RowUtilsTest : public RowsTest {
protected:
    // Reads only rows 1 to rowCount, each cut to the column count of the current game, so setGame
    // has to come first and leftovers behind the last row stay unseen.
    std::vector<std::vector<int>> all() {
        std::vector<std::vector<int>> out;
        for (int r = 1; r <= rows.rowCount; ++r) out.push_back(row(r));
        return out;
    }
};

TEST_F(RowUtilsTest, SortOrdersRowsAndDropsDuplicates) {
    using Rows = std::vector<std::vector<int>>;
    struct Case {
        GameId game;
        Rows input, expected;
    };
    const Case cases[] = {
        {GameId::Lotto,
         {{3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}},
         {{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}}},
        {GameId::Lotto, {{9, 10, 11, 12, 13, 14}}, {{9, 10, 11, 12, 13, 14}}},
        // Two digits per value: 5 sorts before 12 (as "05" before "12"), not after it.
        {GameId::Toto,
         {{12, 20, 30, 31, 32, 33}, {5, 20, 30, 31, 32, 33}},
         {{5, 20, 30, 31, 32, 33}, {12, 20, 30, 31, 32, 33}}},
        // Rows that differ only in their Euro numbers are both kept, in Euro-number order.
        {GameId::EuroJackpot,
         {{1, 2, 3, 4, 5, 3, 9}, {1, 2, 3, 4, 5, 2, 9}, {1, 2, 3, 4, 5, 3, 9}},
         {{1, 2, 3, 4, 5, 2, 9}, {1, 2, 3, 4, 5, 3, 9}}},
        {GameId::SwissLotto,
         {{1, 2, 3, 4, 5, 6, 4}, {1, 2, 3, 4, 5, 6, 1}},
         {{1, 2, 3, 4, 5, 6, 1}, {1, 2, 3, 4, 5, 6, 4}}},
        // The values inside a row are left as they are.
        {GameId::Lotto, {{9, 3, 1, 2, 4, 5}}, {{9, 3, 1, 2, 4, 5}}},
        // Damaged values above 99 keep their value, sort last and keep rows apart.
        {GameId::Lotto,
         {{255, 200, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 200}, {1, 2, 3, 4, 5, 100}},
         {{1, 2, 3, 4, 5, 100}, {1, 2, 3, 4, 5, 200}, {255, 200, 3, 4, 5, 6}}},
    };
    for (const Case& c : cases) {
        setGame(c.game);
        rows.clearAll();
        for (const auto& r : c.input) {
            ++rows.rowCount;
            for (std::size_t p = 0; p < r.size(); ++p)
                rows.setValue(rows.rowCount, int(p), std::uint8_t(r[p]));
        }
        sortRows(game, rows);
        EXPECT_EQ(all(), c.expected) << c.game;
        // In the first case three rows shrink to two, so row 3 held values before the sort and has
        // to read 0 now.
        EXPECT_EQ(rows.value(rows.rowCount + 1, 0), 0);  // nothing left behind the rows
    }
}

TEST_F(RowUtilsTest, SortMatchesTheTextKeyOrderOnAFullStore) {
    setGame(GameId::EuroMillionen);
    // A fixed seed makes the same rows on each run, so a failure can be repeated.
    std::mt19937 rng(4711);
    for (int r = 1; r <= RowStore::maxRows; ++r) {
        RowValues v{};
        // Few distinct values, so that many rows are duplicates.
        for (int p = 0; p < 7; ++p) v[p] = std::uint8_t(1 + rng() % 4);
        putRow(rows, r, v);
    }
    rows.rowCount = RowStore::maxRows;
    std::set<std::string> keys;  // the text keys, sorted and unique
    for (int r = 1; r <= rows.rowCount; ++r) {
        std::string key;
        for (int p = 0; p < 7; ++p) {
            // 3 gives "03" and 12 gives "012", cut to "12"; with equal widths the text order is
            // the numeric order.
            const std::string t = "0" + std::to_string(rows.value(r, p));
            key += t.substr(t.size() - 2);
        }
        keys.insert(key);
    }
    sortRows(game, rows);
    ASSERT_EQ(rows.rowCount, int(keys.size()));
    int r = 1;
    for (const std::string& key : keys) {
        for (int p = 0; p < 7; ++p)
            ASSERT_EQ(rows.value(r, p), std::stoi(key.substr(std::size_t(2 * p), 2))) << r;
        ++r;
    }
}

TEST_F(RowUtilsTest, SortClearsTheSuperzahlCopyButKeepsTheSuperzahl) {
    setGame(GameId::Lotto);
    addRow({1, 2, 3, 4, 5, 6});
    rows.rowsSuperzahl = 5;
    // addRow fills positions 0 to 5 here, so the value in column 6 is planted by hand.
    rows.columns[6][0] = 5;
    sortRows(game, rows);
    EXPECT_EQ(rows.columns[6][0], 0);
    EXPECT_EQ(rows.rowsSuperzahl, 5);
    EXPECT_EQ(rows.rowCount, 1);
}

TEST_F(RowUtilsTest, DeleteAllAsksFirst) {
    for (auto [answer, deleted] :
         std::vector<std::pair<std::string, bool>>{{"n", false}, {"j", true}, {"J", true}}) {
        rows.clearAll();
        addRow({1, 2, 3, 4, 5, 6});
        rows.rowsSuperzahl = 4;
        fileName = "x.RHN";
        fake.pushText(answer);
        EXPECT_EQ(deleteAllRows(ctx), deleted);
        EXPECT_EQ(rows.rowCount, deleted ? 0 : 1);
        // Reading the value as well shows that the row itself is wiped, not just the count.
        EXPECT_EQ(rows.value(1, 0), deleted ? 0 : 1);
        EXPECT_EQ(rows.rowsSuperzahl, 4);
        EXPECT_EQ(fileName, "x.RHN");
    }
    // The last answer, "J", left the store empty, so this is row 1 and both refusals below must
    // leave the count at 1.
    addRow({1, 2, 3, 4, 5, 6});
    fake.pushKey(vk::Escape);
    EXPECT_FALSE(deleteAllRows(ctx));
    fake.pushKey(vk::Return);  // the focus starts on "NEIN"
    EXPECT_FALSE(deleteAllRows(ctx));
    EXPECT_EQ(rows.rowCount, 1);
    EXPECT_TRUE(fake.fakeWindow(0)->recording().hasText("ALLE Reihen löschen?"));
}

}  // namespace
}  // namespace zw
