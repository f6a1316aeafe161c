/*
 * Maps a font code to a face, cell height, average width, weight and fixed-cell flag through one
 * switch that keeps no state.
 */
#include "platform/font_table.h"

namespace zw {

FontSpec fontSpec(int code) {
    switch (code) {
        case font::Small:
            return {"Liberation Sans", 16, 6, 200, false};
        case font::Terminal:
            return {"DejaVu Sans Mono", 12, 8, 400, true};
        case font::Bottom:
            return {"Liberation Sans", 18, 8, 500, false};
        case font::Large:
            return {"Liberation Sans", 22, 10, 500, false};
        case font::Courier:
            return {"Liberation Mono", 20, 8, 300, false};
        case font::SystemFixed:
            return {"DejaVu Sans Mono", 16, 8, 400, true};
        case font::Logo:
            return {"Liberation Serif", 64, 30, 700, false};
        // System has no case of its own and lands here with every unlisted code, so a lookup
        // cannot fail.
        default:
            return {"Liberation Sans", 16, 7, 700, false};
    }
}

}  // namespace zw
