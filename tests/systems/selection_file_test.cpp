/*
 * Checks the binary selection file: its byte layout, its reader and writer, the catalogue names
 * and the shipped data. One block of masks is shared by 19 systems; system i owns rowCounts[i]
 * masks starting at firstMask[i], and bit p-1 of a mask stands for position p. sample builds a
 * small file that fills only the first and last system, and the layout, round-trip and rejection
 * tests work on it. The last test reads the real file and recomputes each system's guarantees.
 */
#include "systems/selection_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>

#include "systems/covering.h"

namespace zw::systems {
namespace {

// A file that cannot be opened yields an empty vector, which the size check in the caller then
// reports.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SelectionFile sample() {
    SelectionFile f;
    f.masks.assign(kSelectionMasks, 0);
    f.rowCounts[0] = 2;
    f.firstMask[0] = 0;
    f.masks[0] = 0x3f;             // positions 1..6
    f.masks[1] = (1 << 8) | 0x1f;  // positions 1..5 and 9
    f.rowCounts[18] = 1;
    f.firstMask[18] = kSelectionMasks - 1;
    // Bit 31 is the sign bit of the stored 32-bit value, so the mask is put together unsigned and
    // then cast.
    f.masks[kSelectionMasks - 1] = static_cast<std::int32_t>(0x82000000u | 0xf);  // 1-4, 26, 32
    f.reserved[0] = 0xab;
    return f;
}

TEST(SelectionFile, LayoutIsLittleEndianInFourBlocks) {
    const auto bytes = serializeSelectionFile(sample());
    // 19 two-byte counts, 104 reserved bytes, 3913 four-byte masks and 19 two-byte first indexes:
    // 38 + 104 + 15652 + 38 = 15832.
    ASSERT_EQ(bytes.size(), 15832u);
    EXPECT_EQ(bytes[0], 2);  // row count of system 0
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[38], 0xab);   // reserved block starts after 19 counts
    EXPECT_EQ(bytes[142], 0x3f);  // first mask after 104 reserved bytes
    EXPECT_EQ(bytes[143], 0);
    EXPECT_EQ(bytes[146], 0x1f);  // second mask
    EXPECT_EQ(bytes[147], 0x01);
    EXPECT_EQ(bytes[15790], 0x0f);  // last mask
    EXPECT_EQ(bytes[15793], 0x82);
    EXPECT_EQ(bytes[15794 + 36], (kSelectionMasks - 1) & 0xff);  // first index of system 18
    EXPECT_EQ(bytes[15794 + 37], (kSelectionMasks - 1) >> 8);
}

TEST(SelectionFile, RoundTripsAndDecodesRows) {
    const auto parsed = parseSelectionFile(serializeSelectionFile(sample()));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->masks, sample().masks);
    EXPECT_EQ(parsed->rowCounts, sample().rowCounts);
    EXPECT_EQ(parsed->firstMask, sample().firstMask);
    EXPECT_EQ(selectionRows(*parsed, 0, 9),
              (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 9}}));
    // Positions above n are dropped.
    EXPECT_EQ(selectionRows(*parsed, 0, 6)[1], (std::vector<int>{1, 2, 3, 4, 5}));
    // Position 32 is cut off by n = 26, which leaves a row of five; the row itself stays.
    EXPECT_EQ(selectionRows(*parsed, 18, 26), (std::vector<std::vector<int>>{{1, 2, 3, 4, 26}}));
    // System 1 has a count of 0, and 19 is past the last index; both give an empty list.
    EXPECT_TRUE(selectionRows(*parsed, 1, 10).empty());
    EXPECT_TRUE(selectionRows(*parsed, 19, 10).empty());
}

TEST(SelectionFile, RejectsWrongSizeAndCountsOutsideTheMasks) {
    auto bytes = serializeSelectionFile(sample());
    bytes.pop_back();
    EXPECT_FALSE(parseSelectionFile(bytes));
    bytes.push_back(0);
    bytes.push_back(0);
    EXPECT_FALSE(parseSelectionFile(bytes));
    auto f = sample();
    f.firstMask[0] = kSelectionMasks - 1;  // two rows from the last mask leave the array
    EXPECT_TRUE(selectionRows(f, 0, 9).empty());
    f.firstMask[0] = -1;
    EXPECT_TRUE(selectionRows(f, 0, 9).empty());
}

TEST(SelectionCatalogue, NamesStateNumberAndRowCounts) {
    const auto cat = selectionCatalogue();
    ASSERT_EQ(cat.size(), 19u);
    int total = 0;
    for (const auto& s : cat) {
        const auto slash = s.name.find('/');
        // Must hold before the name is split, since npos + 1 wraps to 0 and the row count would be
        // read from the start.
        ASSERT_NE(slash, std::string_view::npos);
        EXPECT_EQ(std::stoi(std::string(s.name.substr(0, slash))), s.numberCount) << s.name;
        EXPECT_EQ(std::stoi(std::string(s.name.substr(slash + 1))), s.rowCount) << s.name;
        total += s.rowCount;
    }
    EXPECT_EQ(total, kSelectionMasks);
    EXPECT_EQ(cat[0].name, "09/12");
    EXPECT_EQ(cat[18].name, "16/112");
}

// The shipped file: the layout, the counts, rows of six positions within n, and the
// guarantee stated for each system (certain hits for 6, 5, 4, 3 drawn among the n chosen).
TEST(ShippedSelectionFile, HoldsTheNineteenSystemsWithTheirStatedGuarantees) {
    const std::array<std::array<int, 4>, 19> stated = {{
        {5, 4, 4, 3},  // 0 09/12
        {5, 4, 3, 3},  // 1 10/15
        {5, 4, 4, 3},  // 2 10/30
        {5, 5, 4, 3},  // 3 10/50
        {5, 4, 4, 3},  // 4 11/66
        {5, 5, 4, 3},  // 5 11/101
        {4, 4, 3, 3},  // 6 12/22
        {5, 4, 4, 3},  // 7 12/52
        {5, 5, 4, 3},  // 8 12/132
        {5, 5, 4, 3},  // 9 13/264
        {4, 4, 4, 3},  // 10 14/87
        {5, 5, 4, 3},  // 11 14/460
        {4, 4, 3, 3},  // 12 16/160
        {5, 5, 4, 3},  // 13 17/1392
        {4, 4, 3, 3},  // 14 18/252
        {4, 4, 4, 3},  // 15 20/499
        {3, 3, 3, 3},  // 16 22/77
        {3, 3, 3, 3},  // 17 26/130
        {4, 4, 3, 3},  // 18 16/112
    }};
    const auto bytes = readFile(std::string(ZW_SOURCE_DIR) + "/data/Ziehwart.Asw");
    ASSERT_EQ(bytes.size(), 15832u);
    const auto file = parseSelectionFile(bytes);
    ASSERT_TRUE(file);
    for (auto b : file->reserved) EXPECT_EQ(b, 0);
    // Running sum of the row counts: 0 for system 0, 12 for system 1, 27 for system 2, and 3913 at
    // the end.
    int next = 0;
    for (int i = 0; i < kSelectionSystems; ++i) {
        const auto& info = selectionCatalogue()[i];
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(file->rowCounts[i], info.rowCount);
        EXPECT_EQ(file->firstMask[i], next);  // systems follow each other in index order
        next += info.rowCount;
        std::set<std::int32_t> distinct;
        std::vector<RowMask> rows;
        for (int r = 0; r < info.rowCount; ++r) {
            // Taken as unsigned so that popcount accepts it and the shift below brings in zeros,
            // not copies of the sign bit.
            const auto m = static_cast<std::uint32_t>(file->masks[file->firstMask[i] + r]);
            EXPECT_EQ(std::popcount(m), 6);
            EXPECT_EQ(m >> info.numberCount, 0u);
            distinct.insert(static_cast<std::int32_t>(m));
            rows.push_back(m);
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), info.rowCount) << "a row is repeated";
        // Recomputed from the rows, so a changed mask can fail here even if it still has six
        // positions within n.
        EXPECT_EQ(guaranteeProfile(rows, info.numberCount), stated[i]);
    }
    EXPECT_EQ(next, kSelectionMasks);
}

}  // namespace
}  // namespace zw::systems
