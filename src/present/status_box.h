#pragma once
// The start screen's box with today's date and the date of the last stored draw.

#include <string>

#include "platform/canvas.h"

namespace zw {

struct StatusBox {
    bool drawn = false;
    Image saved;  // the empty box with its frame and labels, pasted back on every redraw
};

constexpr int kStatusFrameX1 = 770, kStatusFrameY1 = 296, kStatusFrameX2 = 928,
              kStatusFrameY2 = 398;

// An empty lastDraw says that no draw is stored.
void DrawStatusBox(Canvas& c, StatusBox& box, const std::string& today,
                   const std::string& lastDraw);

}  // namespace zw
