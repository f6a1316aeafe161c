#pragma once
// The sixteen colours every window draws with, addressed by index.

#include "platform/image.h"

namespace zw {

inline constexpr Rgb kPalette[16] = {
    rgb(0, 0, 0),      rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(255, 255, 0),
    rgb(0, 0, 188),    rgb(128, 0, 128), rgb(0, 128, 128), rgb(208, 204, 204),
    rgb(64, 64, 64),   rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
    rgb(45, 145, 232), rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255),
};

// Index outside 0..15 wraps, as a 4-bit colour number would.
constexpr Rgb pal(int index) {
    return kPalette[index & 15];
}

namespace colour {
constexpr int Black = 0, Grey = 7, Dark = 8, Blue = 12, Bar = 4, White = 15;
}

}  // namespace zw
