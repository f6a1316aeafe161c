// The selection-system file "Ziehwart.Asw": 19 row counts (int16), 104 reserved bytes,
// 3913 row masks (int32) and the 19 indices of each system's first mask (int16), all
// little-endian, 15832 bytes, no header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zw::systems {

constexpr int kSelectionSystems = 19;
constexpr int kSelectionMasks = 3913;
constexpr std::size_t kSelectionReservedBytes = 104;
constexpr std::size_t kSelectionFileSize =
    2 * kSelectionSystems + kSelectionReservedBytes + 4 * kSelectionMasks + 2 * kSelectionSystems;

struct SelectionSystemInfo {
    std::string_view name;  // "09/12": number count, slash, row count
    int numberCount;
    int rowCount;
};

// The nineteen selection systems in index order (CommandId 210 + index).
std::span<const SelectionSystemInfo> selectionCatalogue();

struct SelectionFile {
    std::array<std::int16_t, kSelectionSystems> rowCounts{};
    std::array<std::uint8_t, kSelectionReservedBytes> reserved{};
    std::vector<std::int32_t> masks;  // kSelectionMasks entries
    std::array<std::int16_t, kSelectionSystems> firstMask{};
};

// nullopt unless the data are exactly kSelectionFileSize bytes.
std::optional<SelectionFile> parseSelectionFile(std::span<const std::uint8_t> bytes);
// Requires masks.size() == kSelectionMasks.
std::vector<std::uint8_t> serializeSelectionFile(const SelectionFile& file);

// Rows of selection system `index` as ascending positions (bit p-1 of a mask = position p,
// positions above n are dropped); empty for an index out of range or counts that leave the
// mask array.
std::vector<std::vector<int>> selectionRows(const SelectionFile& file, int index, int n);

}  // namespace zw::systems
