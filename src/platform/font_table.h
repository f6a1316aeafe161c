#pragma once
// The program's font codes. Canvases take a code; the Qt side turns the description into a
// real font. Heights and widths are the cell height and the average character width in pixels.

#include <string>

namespace zw {

struct FontSpec {
    std::string family;  // a face installed with the program (Liberation, DejaVu)
    int cellHeight = 16;
    int charWidth = 8;
    int weight = 400;        // 100..900
    bool fixedCell = false;  // every character in a cell of exactly charWidth pixels
};

namespace font {
constexpr int Small = 4;     // "ARIAL" 16/6, light
constexpr int Terminal = 8;  // fixed 8 x 12, text windows and drawn buttons
constexpr int System = 16;   // the system font (any code not in the table)
constexpr int Bottom = 17;   // "Arial" 18/8, the bottom line
constexpr int Large = 18;    // "ARIAL" 22/10, step buttons and titles
constexpr int Courier = 24;  // "Courier New" 20/8
constexpr int SystemFixed = 14;
constexpr int Logo = 40;  // the start screen's name only
}  // namespace font

FontSpec fontSpec(int code);

}  // namespace zw
