// Writes the built-in guarantee resource from the table files tools/tables/<CommandId>.txt,
// in the stored order of the catalogue, after checking every table: row count, row length,
// letters within n, no repeated letter and the covering invariant. A table with more rows than
// the menu states is accepted and reported as open.
//
// zw_assemble_tables TABLE_DIR OUTPUT [--allow-missing]
// (--allow-missing writes the tables that are there, for work in progress.)
#include <cstdio>
#include <fstream>
#include <string>

#include "table_io.h"

int main(int argc, char** argv) {
    const bool allowMissing = argc == 4 && std::string(argv[3]) == "--allow-missing";
    if (argc != 3 && !allowMissing) {
        std::fprintf(stderr, "usage: %s TABLE_DIR OUTPUT [--allow-missing]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::string text;
    int bad = 0;
    for (const auto& info : zw::systems::guaranteeCatalogue()) {
        const std::string path = dir + "/" + std::to_string(info.commandId) + ".txt";
        auto rows = zw::tools::readLetterRows(path);
        if (!rows) {
            std::printf("%d: missing %s\n", info.commandId, path.c_str());
            ++bad;
            continue;
        }
        std::vector<zw::systems::RowMask> masks;
        // A table may stay above the menu's row count while its search goes on; it must
        // never fall below its guarantee.
        const bool open = static_cast<int>(rows->size()) > info.rowCount;
        bool shapeOk = static_cast<int>(rows->size()) == info.rowCount || open;
        for (const auto& r : *rows) {
            const auto m = zw::tools::maskFromLetters(r);
            if (static_cast<int>(r.size()) != info.rowLength || m == 0 ||
                (m >> info.numberCount) != 0)
                shapeOk = false;
            masks.push_back(m);
        }
        const auto uncovered = zw::systems::uncoveredCount(masks, info.numberCount, info.level);
        std::printf("%d: t=%d n=%d rows %zu/%d, uncovered %llu%s\n", info.commandId, info.level,
                    info.numberCount, rows->size(), info.rowCount,
                    static_cast<unsigned long long>(uncovered), shapeOk ? "" : ", BAD SHAPE");
        if (open)
            std::printf("%d: OPEN, %zu rows instead of %d\n", info.commandId, rows->size(),
                        info.rowCount);
        if (!shapeOk || uncovered) {
            ++bad;
            continue;
        }
        text += std::to_string(info.numberCount) + "\n" + std::to_string(rows->size()) + "\n";
        for (const auto& r : *rows) text += r + "\n";
    }
    if (bad && !allowMissing) {
        std::printf("%d table(s) missing or wrong; resource not written\n", bad);
        return 1;
    }
    std::ofstream(argv[2], std::ios::binary) << text;
    return 0;
}
