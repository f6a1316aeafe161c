/*
 * Checks how draws are kept in a file of four header bytes followed by fixed-size records with one
 * byte per value, and how damaged values are recognised. The file tests first load a path into a
 * table; later stores, deletions and saves take no path and work on the file the table was loaded
 * from. Memory and disk have to agree after each successful change, and a refused or failed one
 * must leave both as they were. The range check at the end needs no file and works on filled
 * tables and single values.
 */
#include "draws/draw_table.h"

#include <gtest/gtest.h>

#include "draws/draw_check.h"
#include "platform/files.h"
#include "support/draw_history.h"
#include "support/temp_dir.h"
#include "support/write_fault.h"

namespace zw {
namespace {

// Takes ints so that values above 127, such as 131, can be listed without a narrowing error.
// Appending one by one also keeps zero bytes, which would end a C string.
std::string bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += char(b);
    return s;
}

// GoogleTest builds a new fixture for each test, so table and directory are not shared between
// tests.
class DrawFileTest : public ::testing::Test {
protected:
    TempDir dir;
    DrawTable table;
    std::string path() const { return dir.file("Lotto.DAT"); }
};

TEST_F(DrawFileTest, MissingFileIsCreatedEmpty) {
    EXPECT_EQ(loadDrawFile(table, path(), 7), DrawLoadResult::Created);
    EXPECT_EQ(readFile(path()).value(), bytes({126, 126, 0, 0}));
    EXPECT_EQ(table.drawCount, 0);
    EXPECT_EQ(table.rangeFirst, 0);
    EXPECT_EQ(table.rangeLast, 0);
    // The count is last - first + 1, so the empty range 0 to 0 gives 1, not 0; three draws give 3
    // - 1 + 1 = 3.
    EXPECT_EQ(table.rangeCount, 1);
    EXPECT_TRUE(table.drawFileLoaded);
}

TEST_F(DrawFileTest, HeaderEncoding) {
    struct Case {
        std::string header;
        int shiftX, shiftY, state;
        bool option;
        std::string saved;
    };
    // A shift byte of 0 is read as 126. In the fourth byte 0x80 means the option is off, while
    // 0x01 and 0x7F mean it is on. Saving writes just 0x80 or 0x00, so {131, 121, 3, 1} comes back
    // as {131, 121, 3, 0}.
    const Case cases[] = {
        {bytes({0, 0, 0x03, 0x80}), 126, 126, 3, false, bytes({126, 126, 0x03, 0x80})},
        {bytes({131, 121, 0x03, 0x01}), 131, 121, 3, true, bytes({131, 121, 0x03, 0x00})},
        {bytes({126, 0, 0x0F, 0x7F}), 126, 126, 15, true, bytes({126, 126, 0x0F, 0x00})},
    };
    // The same table is loaded again for each case, so a header field that a load failed to set
    // would show the previous case's value.
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFileAtomic(path(), c.header));
        EXPECT_EQ(loadDrawFile(table, path(), 7), DrawLoadResult::Loaded);
        EXPECT_EQ(table.printShiftX, c.shiftX);
        EXPECT_EQ(table.printShiftY, c.shiftY);
        EXPECT_EQ(table.ticketStateIndex, c.state);
        EXPECT_EQ(table.ticketOption, c.option);
        ASSERT_TRUE(saveDrawFile(table));
        EXPECT_EQ(readFile(path()).value(), c.saved);
    }
}

TEST_F(DrawFileTest, RecordsRoundTripAndIncompleteRecordIsDropped) {
    std::string file = bytes({126, 126, 0, 0});
    // Byte i of record n is n * 10 + i + 1, so draw 2 (n = 1) has 10 + 7 + 1 = 18 at index 7.
    for (int n = 0; n < 3; ++n)
        for (int i = 0; i < 8; ++i) file += char(n * 10 + i + 1);
    file += bytes({99, 98, 97});  // incomplete fourth record
    ASSERT_TRUE(writeFileAtomic(path(), file));
    loadDrawFile(table, path(), 8);
    EXPECT_EQ(table.drawCount, 3);
    EXPECT_EQ(table.rangeFirst, 1);
    EXPECT_EQ(table.rangeLast, 3);
    EXPECT_EQ(table.rangeCount, 3);
    EXPECT_EQ(table.drawValue(2, 7), 18);
    // The incomplete record left 99 as its first byte; reading past drawCount must give 0 and not
    // that byte.
    EXPECT_EQ(table.drawValue(4, 0), 0);  // not a draw
    ASSERT_TRUE(saveDrawFile(table));
    // Four header bytes and 3 * 8 record bytes remain, so the save drops the three stray bytes
    // from the file as well.
    EXPECT_EQ(readFile(path()).value(), file.substr(0, 4 + 24));
}

// A draw typed in or deleted on a full or broken disk: the file and the table stay as they
// were, and the reason is given.
TEST_F(DrawFileTest, AFullOrBrokenDiskKeepsTheDrawFileAndTheTable) {
    loadDrawFile(table, path(), 7);
    const std::uint8_t a[7] = {1, 2, 3, 4, 5, 6, 10}, b[7] = {7, 8, 9, 10, 11, 12, 3};
    // Stored before any fault is set, so there is one draw on disk and in memory that the failures
    // could damage.
    ASSERT_TRUE(storeDraw(table, 1, a, 7));
    const std::string before = readFile(path()).value_or("");
    for (const DiskFault& f : diskFaults()) {
        SCOPED_TRACE(f.what);
        // The fault ends with its scope, so each pass meets one kind of failure and the file can
        // be read normally afterwards.
        ScopedWriteFault fault(f.step, 1, f.error);
        const Status stored = storeDraw(table, 2, b, 7);
        EXPECT_FALSE(stored);
        EXPECT_NE(stored.why().find(f.reason), std::string::npos) << stored.why();
        EXPECT_EQ(table.drawCount, 1);
        // The new draw must not stay in memory when writing it failed, or the table would show a
        // draw the file lacks.
        EXPECT_EQ(table.drawValue(2, 0), 0);
        EXPECT_EQ(readFile(path()).value_or(""), before);
        EXPECT_TRUE(temporariesIn(dir.path()).empty());
    }
    for (const DiskFault& f : diskFaults()) {
        SCOPED_TRACE(f.what);
        ScopedWriteFault fault(f.step, 1, f.error);
        // Deleting has to write the file too, so it can fail in the same ways and must then keep
        // the draw.
        EXPECT_FALSE(deleteLastDraw(table));
        EXPECT_EQ(table.drawCount, 1);
        EXPECT_EQ(readFile(path()).value_or(""), before);
        EXPECT_TRUE(temporariesIn(dir.path()).empty());
    }
}

TEST_F(DrawFileTest, StoreAppendsOrReplacesAndDeleteShortensTheFile) {
    loadDrawFile(table, path(), 7);
    const std::uint8_t a[7] = {1, 2, 3, 4, 5, 6, 10}, b[7] = {7, 8, 9, 10, 11, 12, 3};
    ASSERT_TRUE(storeDraw(table, 1, a, 7));
    ASSERT_TRUE(storeDraw(table, 2, b, 7));
    EXPECT_EQ(table.drawCount, 2);
    EXPECT_EQ(table.rangeFirst, 1);
    EXPECT_EQ(table.rangeLast, 2);
    EXPECT_EQ(table.rangeCount, 2);
    ASSERT_TRUE(storeDraw(table, 1, b, 7));  // replace: count and range stay
    EXPECT_EQ(table.drawCount, 2);
    EXPECT_EQ(table.rangeLast, 2);
    // Accepted numbers run from 1 to drawCount + 1, here 1 to 3: an existing number replaces, the
    // next one appends.
    EXPECT_FALSE(storeDraw(table, 4, a, 7));  // a gap is refused
    EXPECT_FALSE(storeDraw(table, 0, a, 7));
    // Header plus two records of 7 bytes: the replacement and the two refused stores added
    // nothing.
    EXPECT_EQ(fileSize(path()), 4 + 14);

    ASSERT_TRUE(deleteLastDraw(table));
    EXPECT_EQ(table.drawCount, 1);
    EXPECT_EQ(table.rangeLast, 1);
    EXPECT_EQ(table.drawValue(2, 0), 0);
    // Draw 2 starts at byte (2 - 1) * 7 = 7 of the records.
    EXPECT_EQ(table.records[7], 0);  // the deleted record is zeroed in memory
    EXPECT_EQ(readFile(path()).value(), bytes({126, 126, 0, 0, 7, 8, 9, 10, 11, 12, 3}));

    // A second program run reads the same bytes back.
    DrawTable again;
    loadDrawFile(again, path(), 7);
    EXPECT_EQ(encodeDrawFile(again), readFile(path()).value());
}

TEST_F(DrawFileTest, SwissStoreOfSevenBytesKeepsTheEighth) {
    loadDrawFile(table, path(), 8);
    const std::uint8_t full[8] = {1, 2, 3, 4, 5, 6, 7, 9}, seven[7] = {11, 12, 13, 14, 15, 16, 2};
    storeDraw(table, 1, full, 8);
    // The shorter store overwrites indexes 0 to 6 of the 8-byte record and leaves index 7, the
    // Plus value, alone.
    storeDraw(table, 1, seven, 7);
    EXPECT_EQ(table.drawValue(1, 6), 2);
    EXPECT_EQ(table.drawValue(1, 7), 9);
}

TEST_F(DrawFileTest, TruncatedFilesLoadWithoutHarm) {
    // The contents end before or inside the four header bytes; the load has to accept this and
    // report no draws.
    for (const std::string& content : {std::string(), bytes({130}), bytes({130, 131, 5})}) {
        ASSERT_TRUE(writeFileAtomic(path(), content));
        EXPECT_EQ(loadDrawFile(table, path(), 7), DrawLoadResult::Loaded);
        EXPECT_EQ(table.drawCount, 0);
        EXPECT_EQ(table.rangeCount, 1);
        EXPECT_EQ(readFile(path()).value(), content);  // nothing is written by a load
    }
    // These values come from the last content of the loop, whose three bytes are the two shifts
    // and the state.
    EXPECT_EQ(table.printShiftX, 130);
    EXPECT_EQ(table.printShiftY, 131);
    EXPECT_EQ(table.ticketStateIndex, 5);
}

TEST_F(DrawFileTest, OversizedFileIsRefusedAndNeverOverwritten) {
    struct Case {
        int recordSize, draws;
        DrawLoadResult expected;
    };
    // Both record sizes meet the same limit of 56000 record bytes: 7 * 8000 = 8 * 7000. One record
    // more is too large.
    const Case cases[] = {
        {7, 8000, DrawLoadResult::Loaded},
        {7, 8001, DrawLoadResult::TooLarge},
        {8, 7000, DrawLoadResult::Loaded},
        {8, 7001, DrawLoadResult::TooLarge},
    };
    for (const Case& c : cases) {
        std::string file =
            bytes({126, 126, 0, 0}) + std::string(std::size_t(c.recordSize) * c.draws, '\x05');
        ASSERT_TRUE(writeFileAtomic(path(), file));
        EXPECT_EQ(loadDrawFile(table, path(), c.recordSize), c.expected);
        const std::uint8_t v[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        if (c.expected == DrawLoadResult::TooLarge) {
            EXPECT_EQ(table.drawCount, 0);
            // After a refused load the table is empty. Storing or saving it would replace the
            // draws on disk with nothing, so both must fail.
            EXPECT_FALSE(storeDraw(table, 1, v, c.recordSize));
            EXPECT_FALSE(saveDrawFile(table));
            EXPECT_EQ(readFile(path()).value(), file);
        } else {
            EXPECT_EQ(table.drawCount, c.draws);
            EXPECT_EQ(table.drawValue(c.draws, c.recordSize - 1), 5);
            // This is the next number in order and would normally append, but the table has no
            // room for another record.
            EXPECT_FALSE(storeDraw(table, c.draws + 1, v, c.recordSize));  // full
        }
    }
}

TEST_F(DrawFileTest, RestoreBackups) {
    const std::string swiss = dir.file("Swiss.DAT"), toto = dir.file("Toto.DAT");
    writeFileAtomic(swiss + ".bot", "backup");
    writeFileAtomic(toto, "current");
    writeFileAtomic(toto + ".bot", "old");
    // A backup is moved into place when its file is missing. Where the file exists, both it and
    // its backup stay untouched.
    restoreBackups({swiss, toto});
    EXPECT_EQ(readFile(swiss).value(), "backup");
    EXPECT_FALSE(fileExists(swiss + ".bot"));
    EXPECT_EQ(readFile(toto).value(), "current");
    EXPECT_EQ(readFile(toto + ".bot").value(), "old");
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// The check for damaged draws: real histories pass, damaged bytes are found where they are.
TEST(DrawCheck, PublishedHistoriesPassAndDamagedValuesAreFound) {
    for (GameId id : {GameId::Lotto, GameId::AustrianLotto, GameId::SwissLotto,
                      GameId::EuroMillionen, GameId::EuroJackpot}) {
        SCOPED_TRACE(id);
        const auto draws = publishedDraws(id);
        if (draws.empty()) continue;  // the histories are not everywhere
        DrawTable t;
        fillTable(t, id, draws);
        const std::vector<int> flagged = drawsOutOfRange(t, deriveGame(id));
        if (id != GameId::SwissLotto) {
            EXPECT_EQ(flagged, std::vector<int>{});
            continue;
        }
        // The public SwissLotto history of 1979 holds damaged records itself (a Zusatzzahl
        // 103): those and only such are found. A 0 there is a value nobody knows, no damage.
        EXPECT_FALSE(flagged.empty());
        // A flagged draw must hold at least one value above 45, the highest main number the check
        // accepts for early Swiss draws.
        for (int n : flagged) {
            bool damaged = false;
            for (int i = 0; i < 8; ++i) {
                const int v = t.drawValue(n, i);
                damaged = damaged || v > 45;
            }
            EXPECT_TRUE(damaged) << n;
        }
    }
    struct Case {
        GameId game;
        int n, i, value;
        bool inRange;
    };
    // n is the 1-based draw and i the 0-based place in the record. The limits depend on both:
    // place 6 of Lotto goes up to 49 in draw 1 but to 10 from draw 1887, where 10 stands for
    // Superzahl 0. A 0 means unknown and counts as in range.
    const Case cases[] = {
        {GameId::Lotto, 1, 0, 0, true},          {GameId::Lotto, 1, 5, 50, false},
        {GameId::Lotto, 1, 6, 0, true},          {GameId::Lotto, 1, 6, 49, true},
        {GameId::Lotto, 1887, 6, 10, true},      {GameId::Lotto, 1887, 6, 11, false},
        {GameId::Toto, 1, 5, 46, false},         {GameId::SwissLotto, 1, 0, 45, true},
        {GameId::SwissLotto, 1, 0, 46, false},   {GameId::SwissLotto, 3073, 6, 42, true},
        {GameId::SwissLotto, 3074, 6, 7, false}, {GameId::SwissLotto, 3074, 7, 0, true},
        {GameId::EuroMillionen, 1, 5, 12, true}, {GameId::EuroMillionen, 1, 6, 13, false},
        {GameId::EuroJackpot, 600, 6, 12, true}, {GameId::EuroJackpot, 1, 4, 255, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawValueInRange(deriveGame(c.game), c.n, c.i, c.value), c.inRange)
            << c.game << " " << c.n << " " << c.i << " " << c.value;
}

}  // namespace
}  // namespace zw
