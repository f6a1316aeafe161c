#pragma once
// Plain RGB pixel buffers shared by canvases, printers and the PNG export.

#include <cstdint>
#include <memory>
#include <vector>

namespace zw {

struct DrawingCut;

// 0x00RRGGBB; the top byte is ignored.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
    return (Rgb(r & 255) << 16) | (Rgb(g & 255) << 8) | Rgb(b & 255);
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, width * height
    // For an area copied from a canvas that records its drawing: how it was drawn, so that a
    // paste can be drawn again at any scale. Whoever changes the pixels drops it.
    std::shared_ptr<const DrawingCut> drawing;

    Image() = default;
    Image(int w, int h, Rgb fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(std::size_t(width) * height, fill) {}
    bool empty() const { return pixels.empty(); }
    Rgb at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    Rgb& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
};

}  // namespace zw
