// The built-in guarantee tables: one text resource in the letter code ("A" = position 1 ..
// "U" = 21), table after table, each as two count items (number count n, row count) followed
// by that many letter rows, one item per line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zw::systems {

// What the menu promises for one table; the resource holds the tables in this order.
struct GuaranteeTableInfo {
    int commandId;
    int level;        // t: every t positions lie together in some row
    int numberCount;  // n
    int rowCount;     // as the menu entry states it: the rows of the shipped table
    int rowLength;    // 6, or 5 in the five-number games
};

std::span<const GuaranteeTableInfo> guaranteeCatalogue();
const GuaranteeTableInfo* guaranteeInfo(int commandId);

struct GuaranteeTable {
    GuaranteeTableInfo info;
    std::vector<std::string> letterRows;
    std::vector<std::vector<int>> rows;  // positions in the order written
};

// Positions of a letter row in the order written; nullopt for a character outside "A".."Z".
std::optional<std::vector<int>> decodeLetterRow(std::string_view letters);
std::string encodeLetterRow(std::span<const int> positions);

// One table of the resource as stored: the count items and the letter rows.
struct StoredTable {
    int numberCount = 0;
    int rowCount = 0;
    std::vector<std::string> letterRows;
};

// Splits a resource text into its tables; nullopt if a count item is not a number or the
// text ends inside a table.
std::optional<std::vector<StoredTable>> parseGuaranteeResource(std::string_view text);

std::string_view guaranteeResourceText();

// The table of a guarantee command, read from the built-in resource; nullopt for a CommandId
// that has no table or if the resource does not match the catalogue (number and row count).
std::optional<GuaranteeTable> guaranteeTable(int commandId);

}  // namespace zw::systems
