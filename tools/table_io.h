// Table files of the tools: one letter row per line, '#' starts a comment line.
#pragma once

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "systems/covering.h"
#include "systems/guarantee_tables.h"

namespace zw::tools {

using systems::RowMask;

inline RowMask maskFromLetters(const std::string& letters) {
    auto pos = systems::decodeLetterRow(letters);
    return pos ? systems::maskFromPositions(*pos) : 0;
}

inline std::string lettersFromMask(RowMask m) {
    return systems::encodeLetterRow(systems::positionsFromMask(m));
}

// Letter rows of a table file, in file order; nullopt if the file cannot be read.
inline std::optional<std::vector<std::string>> readLetterRows(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string w;
        while (ls >> w) rows.push_back(w);
    }
    return rows;
}

inline std::vector<std::string> splitWords(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Replaces repeated rows by the first k-sets (in mask order) not yet used. A repeated row adds
// nothing to any guarantee, so the replacement keeps every guarantee the rows had.
inline void replaceRepeatedRows(std::vector<RowMask>& rows, int n, int k,
                                std::size_t keepFrom = 0) {
    std::vector<RowMask> seen;
    std::vector<std::size_t> repeated;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i >= keepFrom && std::find(seen.begin(), seen.end(), rows[i]) != seen.end())
            repeated.push_back(i);
        else
            seen.push_back(rows[i]);
    }
    RowMask s = (RowMask{1} << k) - 1;
    for (std::size_t i : repeated) {
        while (std::find(seen.begin(), seen.end(), s) != seen.end()) {
            const RowMask c = s & -s;
            const RowMask r = s + c;
            s = (((r ^ s) >> 2) / c) | r;
        }
        rows[i] = s;
        seen.push_back(s);
    }
    (void)n;
}

}  // namespace zw::tools
