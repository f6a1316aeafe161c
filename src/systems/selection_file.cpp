/*
 * Reads and writes the fixed-size binary file of the selection systems and turns one system's
 * masks into rows of positions. Reading and writing pass through the fields in the same order,
 * byte by byte, so the result does not depend on the machine's byte order. Parsing checks the size
 * alone; counts and first indices are checked when rows are taken out.
 */
#include "systems/selection_file.h"

namespace zw::systems {

namespace {

// The place in this list is the index into rowCounts and firstMask, so entries must not be
// reordered. The row counts add up to 3913, the number of masks in the file.
constexpr std::array<SelectionSystemInfo, kSelectionSystems> kSelection{{
    {"09/12", 9, 12},    {"10/15", 10, 15},     {"10/30", 10, 30},   {"10/50", 10, 50},
    {"11/66", 11, 66},   {"11/101", 11, 101},   {"12/22", 12, 22},   {"12/52", 12, 52},
    {"12/132", 12, 132}, {"13/264", 13, 264},   {"14/87", 14, 87},   {"14/460", 14, 460},
    {"16/160", 16, 160}, {"17/1392", 17, 1392}, {"18/252", 18, 252}, {"20/499", 20, 499},
    {"22/77", 22, 77},   {"26/130", 26, 130},   {"16/112", 16, 112},
}};

std::int16_t get16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

std::int32_t get32(const std::uint8_t* p) {
    // The bytes are widened to unsigned first: as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

void put16(std::vector<std::uint8_t>& out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(u & 0xff);
    out.push_back(u >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back((u >> (8 * i)) & 0xff);
}

}  // namespace

std::span<const SelectionSystemInfo> selectionCatalogue() {
    return kSelection;
}

std::optional<SelectionFile> parseSelectionFile(std::span<const std::uint8_t> bytes) {
    // This check is the only bound for the pointer walk below: 38 + 104 + 15652 + 38 = 15832
    // bytes.
    if (bytes.size() != kSelectionFileSize) return std::nullopt;
    SelectionFile f;
    const std::uint8_t* p = bytes.data();
    for (int i = 0; i < kSelectionSystems; ++i, p += 2) f.rowCounts[i] = get16(p);
    for (std::size_t i = 0; i < kSelectionReservedBytes; ++i) f.reserved[i] = *p++;
    f.masks.resize(kSelectionMasks);
    for (int i = 0; i < kSelectionMasks; ++i, p += 4) f.masks[i] = get32(p);
    for (int i = 0; i < kSelectionSystems; ++i, p += 2) f.firstMask[i] = get16(p);
    return f;
}

std::vector<std::uint8_t> serializeSelectionFile(const SelectionFile& file) {
    std::vector<std::uint8_t> out;
    out.reserve(kSelectionFileSize);
    for (auto v : file.rowCounts) put16(out, v);
    out.insert(out.end(), file.reserved.begin(), file.reserved.end());
    // Missing masks are written as 0, which keeps firstMask at its fixed offset.
    for (int i = 0; i < kSelectionMasks; ++i)
        put32(out, i < static_cast<int>(file.masks.size()) ? file.masks[i] : 0);
    for (auto v : file.firstMask) put16(out, v);
    return out;
}

std::vector<std::vector<int>> selectionRows(const SelectionFile& file, int index, int n) {
    std::vector<std::vector<int>> rows;
    if (index < 0 || index >= kSelectionSystems) return rows;
    const int first = file.firstMask[index];
    const int count = file.rowCounts[index];
    // The sum is formed in int, so two large int16 values cannot wrap around.
    if (first < 0 || count < 0 || first + count > static_cast<int>(file.masks.size())) return rows;
    for (int r = 0; r < count; ++r) {
        const auto m = static_cast<std::uint32_t>(file.masks[first + r]);
        std::vector<int> row;
        // Mask 0x29 has bits 0, 3 and 5 set and gives 1, 4, 6. Stopping at 32 keeps the shift
        // below the width of the mask.
        for (int p = 1; p <= n && p <= 32; ++p)
            if (m >> (p - 1) & 1) row.push_back(p);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace zw::systems
