/*
 * Turns the stored text of the guarantee tables into rows of position numbers and pairs each table
 * with an entry of a fixed catalogue. The text is split at whitespace into tables, each a number
 * count, a row count and that many letter rows. The pairing goes by place: the i-th table in the
 * text belongs to the i-th catalogue entry, so both must keep the same order. Letters become
 * positions only when a table is asked for. Malformed text or a mismatch yields no table instead
 * of a partial one.
 */
#include "systems/guarantee_tables.h"

#include <array>
#include <charconv>

namespace zw::systems {

namespace {

// Stored order: the six-number tables with the 5er group by number count, then the
// five-number tables in CommandId order.
constexpr std::array<GuaranteeTableInfo, 40> kCatalogue{{
    {231, 3, 14, 25, 6},  {232, 3, 15, 31, 6},   {233, 3, 16, 38, 6},  {234, 3, 17, 44, 6},
    {235, 3, 18, 48, 6},  {236, 3, 19, 60, 6},   {237, 3, 20, 71, 6},  {241, 4, 10, 20, 6},
    {242, 4, 11, 32, 6},  {243, 4, 12, 41, 6},   {244, 4, 13, 66, 6},  {245, 4, 14, 80, 6},
    {246, 4, 18, 236, 6}, {251, 5, 9, 30, 6},    {252, 5, 10, 50, 6},  {255, 5, 11, 100, 6},
    {253, 5, 12, 132, 6}, {254, 5, 18, 1543, 6}, {331, 2, 9, 5, 5},    {332, 2, 10, 6, 5},
    {333, 2, 11, 7, 5},   {334, 2, 12, 9, 5},    {335, 2, 13, 10, 5},  {336, 2, 14, 12, 5},
    {337, 2, 15, 13, 5},  {338, 2, 16, 15, 5},   {339, 2, 21, 21, 5},  {341, 3, 7, 5, 5},
    {342, 3, 8, 8, 5},    {343, 3, 9, 12, 5},    {344, 3, 10, 17, 5},  {345, 3, 11, 20, 5},
    {346, 3, 17, 68, 5},  {351, 4, 7, 9, 5},     {352, 4, 8, 20, 5},   {353, 4, 9, 30, 5},
    {354, 4, 10, 51, 5},  {355, 4, 11, 66, 5},   {356, 4, 12, 113, 5}, {357, 4, 13, 157, 5},
}};

// Next whitespace-separated item, or empty at the end.
std::string_view nextItem(std::string_view& text) {
    std::size_t b = 0;
    while (b < text.size() &&
           (text[b] == ' ' || text[b] == '\n' || text[b] == '\r' || text[b] == '\t'))
        ++b;
    std::size_t e = b;
    while (e < text.size() &&
           !(text[e] == ' ' || text[e] == '\n' || text[e] == '\r' || text[e] == '\t'))
        ++e;
    // At the end of the text b equals its size, which substr allows, so the item comes out empty.
    std::string_view item = text.substr(b, e - b);
    text.remove_prefix(e);
    return item;
}

std::optional<int> toInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole item must be a number: "12x" stops early and fails the pointer check, and an empty
    // item, as when the text ends after a number count, fails too.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::span<const GuaranteeTableInfo> guaranteeCatalogue() {
    return kCatalogue;
}

const GuaranteeTableInfo* guaranteeInfo(int commandId) {
    for (const auto& info : kCatalogue)
        if (info.commandId == commandId) return &info;
    return nullptr;
}

std::optional<std::vector<int>> decodeLetterRow(std::string_view letters) {
    std::vector<int> out;
    out.reserve(letters.size());
    for (char c : letters) {
        if (c < 'A' || c > 'Z') return std::nullopt;
        // 'A' is 65, so A gives 1 and Z gives 26.
        out.push_back(c - 64);
    }
    return out;
}

std::string encodeLetterRow(std::span<const int> positions) {
    std::string s;
    for (int p : positions) s.push_back(static_cast<char>(p + 64));
    return s;
}

std::optional<std::vector<StoredTable>> parseGuaranteeResource(std::string_view text) {
    std::vector<StoredTable> tables;
    while (true) {
        std::string_view item = nextItem(text);
        if (item.empty()) break;
        StoredTable t;
        auto n = toInt(item);
        auto rows = toInt(nextItem(text));
        if (!n || !rows || *rows < 0) return std::nullopt;
        t.numberCount = *n;
        t.rowCount = *rows;
        for (int i = 0; i < t.rowCount; ++i) {
            std::string_view row = nextItem(text);
            // The text ended inside a table, which voids the whole parse. A surplus row would
            // instead be read as the next number count and fail in toInt.
            if (row.empty()) return std::nullopt;
            t.letterRows.emplace_back(row);
        }
        tables.push_back(std::move(t));
    }
    return tables;
}

std::optional<GuaranteeTable> guaranteeTable(int commandId) {
    // Parsed once, on the first call; later calls, also from the builder's worker threads, share
    // the result, even a failed one.
    static const auto stored = parseGuaranteeResource(guaranteeResourceText());
    // With a table too few or too many, pairing by index could no longer be relied on.
    if (!stored || stored->size() != kCatalogue.size()) return std::nullopt;
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        if (kCatalogue[i].commandId != commandId) continue;
        const StoredTable& s = (*stored)[i];
        // The menu states the rows a table expands to; a resource that disagrees would make
        // it promise what the program does not give.
        if (s.numberCount != kCatalogue[i].numberCount || s.rowCount != kCatalogue[i].rowCount)
            return std::nullopt;
        GuaranteeTable t{kCatalogue[i], s.letterRows, {}};
        for (const auto& letters : s.letterRows) {
            auto row = decodeLetterRow(letters);
            if (!row) return std::nullopt;
            t.rows.push_back(std::move(*row));
        }
        return t;
    }
    return std::nullopt;
}

}  // namespace zw::systems
