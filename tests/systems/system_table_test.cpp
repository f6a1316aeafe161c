/*
 * Checks how a menu command becomes a system, which is a list of rows holding positions 1..n
 * together with a kind, a name and a window title. SystemForCommand is tried on full, guarantee
 * and selection commands, and the game decides whether a command has a system and under which
 * name. Selection systems take their rows from a SelectionFile passed by pointer, so their tests
 * read the shipped file or fill one in memory, while the other kinds are built with a null
 * pointer. SystemFromRows works the opposite way and turns real lottery numbers back into
 * positions.
 */
#include "systems/system_table.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "systems/covering.h"
#include "systems/guarantee_tables.h"

namespace zw::systems {
namespace {

// The first flag selects rows of five numbers. The second selects the SwissLotto variant, which
// keeps six numbers per row but opens short systems where kSix opens VEW ones.
constexpr SystemGame kSix{false, false}, kSwiss{false, true}, kFive{true, false};

// A PositionRow has six slots even when a system uses five; cutting it to length keeps the unused
// slot out of comparisons and gives a failure message that can be read.
std::vector<int> positions(const PositionRow& r, int length) {
    return std::vector<int>(r.begin(), r.begin() + length);
}

SelectionFile shippedSelection() {
    const auto bytes = readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Asw").value_or("");
    const auto f = parseSelectionFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions that
    // return void. A failed parse therefore hands back an empty file and the caller's own checks
    // fail next.
    EXPECT_TRUE(f);
    return f.value_or(SelectionFile{});
}

TEST(FullSystems, RowCountsAndOrder) {
    // The binomials C(n, 6) and, below, C(n, 5) for n = 7..16: from C(7, 6) = 7 up to C(16, 6) =
    // 8008, and from C(7, 5) = 21 up to C(16, 5) = 4368.
    const int six[] = {7, 28, 84, 210, 462, 924, 1716, 3003, 5005, 8008};
    const int five[] = {21, 56, 126, 252, 462, 792, 1287, 2002, 3003, 4368};
    // The command carries n as id - 100, so 107 is the full system of 7 numbers and index 0 of
    // both lists.
    for (int id = 107; id <= 116; ++id) {
        const auto s6 = SystemForCommand(id, kSix, nullptr);
        const auto s5 = SystemForCommand(id, kFive, nullptr);
        ASSERT_TRUE(s6 && s5) << id;
        EXPECT_EQ(s6->systemRowCount(), six[id - 107]) << id;
        EXPECT_EQ(s5->systemRowCount(), five[id - 107]) << id;
        EXPECT_EQ(s6->numberCount, id - 100);
        EXPECT_EQ(s6->kind, SystemKind::Full);
        // Lexicographic: every row is greater than the one before.
        for (std::size_t r = 1; r < s6->rows.size(); ++r)
            ASSERT_LT(positions(s6->rows[r - 1], 6), positions(s6->rows[r], 6)) << id;
    }
    const auto s = SystemForCommand(107, kSix, nullptr);
    EXPECT_EQ(s->name, "007");
    EXPECT_EQ(positions(s->rows.front(), 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(positions(s->rows.back(), 6), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(SystemForCommand(116, kSix, nullptr)->name, "016");
    // The last position moves first: 1 2 3 4 5 is followed by 1 2 3 4 6.
    EXPECT_EQ(positions(FullRows(8, 5)[1], 5), (std::vector<int>{1, 2, 3, 4, 6}));
}

TEST(GuaranteeSystems, EveryCommandOpensItsTable) {
    for (const GuaranteeTableInfo& info : guaranteeCatalogue()) {
        // The row length decides which game family the command has to be opened with.
        const SystemGame game = info.rowLength == 5 ? kFive : kSix;
        const auto s = SystemForCommand(info.commandId, game, nullptr);
        ASSERT_TRUE(s) << info.commandId;
        EXPECT_EQ(s->kind, SystemKind::Guarantee);
        EXPECT_EQ(s->guaranteeLevel, info.level);
        EXPECT_EQ(s->numberCount, info.numberCount);
        EXPECT_EQ(s->rowLength, info.rowLength);
        // All rows of the table, also where it still has more than the menu says.
        EXPECT_EQ(std::size_t(s->systemRowCount()), guaranteeTable(info.commandId)->rows.size());
        EXPECT_GE(s->systemRowCount(), info.rowCount);
        std::vector<RowMask> masks;
        for (const auto& r : s->rows)
            masks.push_back(maskFromPositions(positions(r, s->rowLength)));
        // Coverage is tested again on the system's own rows, so a row lost or changed on the way
        // from the letter table would show up.
        EXPECT_EQ(uncoveredCount(masks, s->numberCount, s->guaranteeLevel), 0u) << info.commandId;
        // The other game family has no such table; SwissLotto has the six-number ones.
        EXPECT_FALSE(SystemForCommand(info.commandId, info.rowLength == 5 ? kSix : kFive, nullptr));
        EXPECT_EQ(SystemForCommand(info.commandId, kSwiss, nullptr).has_value(),
                  info.rowLength == 6);
    }
}

TEST(GuaranteeSystems, LetterRowsDecodeInTheOrderWritten) {
    const auto t231 = GuaranteeSystemTable(231);
    ASSERT_TRUE(t231);
    // Searched by content, since the place of this row within the table is not what matters here.
    const auto found = std::find_if(t231->rows.begin(), t231->rows.end(), [](const auto& r) {
        return positions(r, 6) == std::vector<int>{3, 4, 7, 8, 11, 12};  // "CDGHKL"
    });
    EXPECT_NE(found, t231->rows.end());
    const auto t244 = GuaranteeSystemTable(244);
    ASSERT_TRUE(t244);
    EXPECT_EQ(positions(t244->rows.front(), 6), (std::vector<int>{6, 7, 8, 9, 1, 3}));  // "FGHIAC"
    // The blank at the end belongs to the expected title of a guarantee system; the titles
    // compared for selection and loaded systems have none.
    EXPECT_EQ(systemWindowTitle(*t231), "Systemgenerator: 3er Garantie-System ");
    EXPECT_EQ(systemWindowTitle(*GuaranteeSystemTable(331)),
              "Systemgenerator: 2er Garantie-System ");
    EXPECT_EQ(systemWindowTitle(*GuaranteeSystemTable(357)),
              "Systemgenerator: 4er Garantie-System ");
}

// Commands from 210 on run parallel to the selection index in these cases (223 - 210 = 13). Those
// from 201 to 209 need a mapping, since 206 opens index 16 and 208 under SwissLotto index 18. One
// index can serve several names: 0 is 609, K12 and 09/12.
TEST(SelectionSystems, CatalogueByIndex) {
    const SelectionFile file = shippedSelection();
    struct Case {
        int command;
        SystemGame game;
        SystemKind kind;
        const char* name;
        // n is the number count, rows the expected row count and selection the index into the
        // selection file.
        int n, rows, selection;
        const char* title;
    } cases[] = {
        {201, kSix, SystemKind::Vew, "609", 9, 12, 0, "Systemgenerator: VEW-System 609"},
        {206, kSix, SystemKind::Vew, "622", 22, 77, 16, "Systemgenerator: VEW-System 622"},
        {209, kSix, SystemKind::Vew, "626", 26, 130, 17, "Systemgenerator: VEW-System 626"},
        {201, kSwiss, SystemKind::Short, "K12", 9, 12, 0, "Systemgenerator: Kurz-System K12"},
        // The short names do not end in n: K66 is 11 numbers, K112 16.
        {205, kSwiss, SystemKind::Short, "K66", 11, 66, 4, "Systemgenerator: Kurz-System K66"},
        {207, kSwiss, SystemKind::Short, "K132", 12, 132, 8, "Systemgenerator: Kurz-System K132"},
        {208, kSwiss, SystemKind::Short, "K112", 16, 112, 18, "Systemgenerator: Kurz-System K112"},
        {210, kSix, SystemKind::Selection, "09/12", 9, 12, 0,
         "Systemgenerator: Auswahl-System 09/12"},
        {223, kSix, SystemKind::Selection, "17/1392", 17, 1392, 13,
         "Systemgenerator: Auswahl-System 17/1392"},
        {228, kSix, SystemKind::Selection, "16/112", 16, 112, 18,
         "Systemgenerator: Auswahl-System 16/112"},
    };
    for (const Case& c : cases) {
        const auto s = SystemForCommand(c.command, c.game, &file);
        ASSERT_TRUE(s) << c.command;
        EXPECT_EQ(s->kind, c.kind) << c.command;
        EXPECT_EQ(s->name, c.name);
        EXPECT_EQ(s->numberCount, c.n) << c.name;
        EXPECT_EQ(s->systemRowCount(), c.rows) << c.name;
        EXPECT_EQ(s->selectionIndex, c.selection) << c.name;
        EXPECT_EQ(systemWindowTitle(*s), c.title);
        for (const auto& r : s->rows)
            for (int i = 0; i < 6; ++i) {
                ASSERT_GE(r[i], 1);
                ASSERT_LE(r[i], c.n);
                if (i) {
                    // Together with the range check this proves six different positions in each
                    // row.
                    ASSERT_LT(r[i - 1], r[i]);  // ascending
                }
            }
    }
    // The sum over the whole catalogue notices an entry that loses rows, including those that the
    // case table does not open.
    int total = 0;
    for (int i = 0; i < kSelectionSystems; ++i)
        total += int(SelectionRows(&file, i, selectionCatalogue()[i].numberCount).size());
    EXPECT_EQ(total, 3913);
    // Games with five numbers have neither VEW nor selection systems, even when the file is there.
    EXPECT_FALSE(SystemForCommand(201, kFive, &file));
    EXPECT_FALSE(SystemForCommand(210, kFive, &file));
    // A VEW name with a short counterpart is translated; one without, such as 626, comes back
    // unchanged.
    EXPECT_EQ(shortNameFor("616"), "K112");
    EXPECT_EQ(shortNameFor("626"), "626");
}

TEST(SelectionSystems, DamagedEntriesHaveNoRows) {
    SelectionFile f;
    // Bit 0 is position 1, so 0x3F with bits 0..5 set is the row 1 2 3 4 5 6.
    f.masks.assign(kSelectionMasks, 0x3F);  // positions 1..6
    // System 0 gets twelve rows, read from mask 0 onwards.
    f.rowCounts[0] = 12;
    f.firstMask[0] = 0;
    EXPECT_EQ(positions(SelectionRows(&f, 0, 9).front(), 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Bits 0, 1, 2, 8, 9 and 11 are set, and each position is its bit plus one. The highest is 12,
    // so the row is read with n = 12.
    f.masks[5] = 0b1011'0000'0111;  // 1 2 3 9 10 12 written from the right
    EXPECT_EQ(positions(SelectionRows(&f, 0, 12)[5], 6), (std::vector<int>{1, 2, 3, 9, 10, 12}));
    struct Case {
        const char* what;
        void (*damage)(SelectionFile&);
    } cases[] = {
        {"seven positions", [](SelectionFile& x) { x.masks[3] = 0x7F; }},
        {"five positions", [](SelectionFile& x) { x.masks[3] = 0x1F; }},
        {"position above n", [](SelectionFile& x) { x.masks[3] = 0x3E | (1 << 9); }},
        {"count past the masks", [](SelectionFile& x) { x.firstMask[0] = kSelectionMasks - 5; }},
        {"negative first", [](SelectionFile& x) { x.firstMask[0] = -1; }},
        {"no rows", [](SelectionFile& x) { x.rowCounts[0] = 0; }},
        {"negative count", [](SelectionFile& x) { x.rowCounts[0] = -3; }},
    };
    for (const Case& c : cases) {
        SelectionFile d = f;
        c.damage(d);
        EXPECT_TRUE(SelectionRows(&d, 0, 9).empty()) << c.what;
    }
    // Without a selection file there are simply no rows.
    EXPECT_TRUE(SelectionRows(nullptr, 0, 9).empty());
    EXPECT_TRUE(SelectionRows(&f, 19, 9).empty());
}

TEST(LoadedSystems, RowsToIndexForm) {
    // The numbers used are 3 9 17 22 30 41 45. Their rank becomes the position, so 41 is 6 and 45
    // is 7, and the count of different numbers gives n = 7.
    const std::vector<PositionRow> rows = {{3, 9, 17, 22, 30, 41}, {3, 9, 17, 22, 30, 45}};
    const auto s = SystemFromRows(rows, 6, 49);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind, SystemKind::Loaded);
    EXPECT_EQ(s->numberCount, 7);
    EXPECT_EQ(positions(s->rows[0], 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(positions(s->rows[1], 6), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(systemWindowTitle(*s), "Systemgenerator: 7 Zahlen in 2 Reihen");
    // Five numbers per row; a row written in any order keeps its order.
    const auto f = SystemFromRows(std::vector<PositionRow>{{50, 1, 20, 7, 33, 0}}, 5, 50);
    ASSERT_TRUE(f);
    EXPECT_EQ(positions(f->rows[0], 5), (std::vector<int>{5, 1, 3, 2, 4}));

    // A zero inside the row, a number above 49, a number above a lower limit of 42, and a number
    // that occurs twice.
    struct Bad {
        PositionRow row;
        int highest;
    } bad[] = {{{1, 2, 3, 4, 5, 0}, 49},
               {{1, 2, 3, 4, 5, 50}, 49},
               {{1, 2, 3, 4, 5, 43}, 42},
               {{1, 2, 3, 3, 5, 6}, 49}};
    for (const Bad& b : bad) {
        std::string error;
        // A valid row goes first, so the error has to name the second one and cannot just report
        // the start of the input.
        EXPECT_FALSE(SystemFromRows(std::vector<PositionRow>{{1, 2, 3, 4, 5, 6}, b.row}, 6,
                                    b.highest, &error));
        EXPECT_NE(error.find("Reihe 2 "), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zw::systems
