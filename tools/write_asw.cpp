// Writes the selection-system file from the system files SOURCE_DIR/<index>.txt (letter rows,
// '#' comment lines), checking each system against the catalogue: row count, six distinct
// positions per row within n, no repeated row. Prints each system's guarantee (certain hits
// for 6, 5, 4, 3 drawn numbers among the n chosen ones).
//
// zw_write_asw SOURCE_DIR OUTPUT
#include <bit>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "systems/selection_file.h"
#include "table_io.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUTPUT\n", argv[0]);
        return 2;
    }
    using namespace zw::systems;
    SelectionFile file;
    int bad = 0;
    for (int i = 0; i < kSelectionSystems; ++i) {
        const auto& info = selectionCatalogue()[i];
        const std::string path = std::string(argv[1]) + "/" + std::to_string(i) + ".txt";
        const auto rows = zw::tools::readLetterRows(path);
        if (!rows) {
            std::printf("%2d %-8s missing %s\n", i, std::string(info.name).c_str(), path.c_str());
            ++bad;
            continue;
        }
        std::vector<RowMask> masks;
        std::set<RowMask> distinct;
        bool ok = static_cast<int>(rows->size()) == info.rowCount;
        for (const auto& r : *rows) {
            const RowMask m = zw::tools::maskFromLetters(r);
            ok &= r.size() == 6 && std::popcount(m) == 6 && (m >> info.numberCount) == 0;
            ok &= distinct.insert(m).second;
            masks.push_back(m);
        }
        const auto g = guaranteeProfile(masks, info.numberCount);
        std::printf("%2d %-8s n=%2d rows %4zu/%4d  guarantee 6:%d 5:%d 4:%d 3:%d%s\n", i,
                    std::string(info.name).c_str(), info.numberCount, rows->size(), info.rowCount,
                    g[0], g[1], g[2], g[3], ok ? "" : "  BAD");
        if (!ok) {
            ++bad;
            continue;
        }
        file.rowCounts[i] = static_cast<std::int16_t>(info.rowCount);
        file.firstMask[i] = static_cast<std::int16_t>(file.masks.size());
        for (RowMask m : masks) file.masks.push_back(static_cast<std::int32_t>(m));
    }
    if (bad) {
        std::printf("%d system(s) missing or wrong; file not written\n", bad);
        return 1;
    }
    const auto bytes = serializeSelectionFile(file);
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::printf("%zu bytes written\n", bytes.size());
    return 0;
}
