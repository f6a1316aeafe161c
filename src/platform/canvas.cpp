#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font_table.h"
#include "platform/text.h"

namespace zw {

Canvas::Canvas(int width, int height, Rgb fill) : image_(width, height, fill) {}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Rgb color) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width() - 1);
    y2 = std::min(y2, height() - 1);
    if (x1 > x2 || y1 > y2) return;
    for (int y = y1; y <= y2; ++y) {
        Rgb* row = &image_.pixels[std::size_t(y) * width()];
        std::fill(row + x1, row + x2 + 1, color);
    }
    dirty_ = true;
}

void Canvas::frameRect(int x1, int y1, int x2, int y2, Rgb color) {
    line(x1, y1, x2, y1, color);
    line(x1, y2, x2, y2, color);
    line(x1, y1, x1, y2, color);
    line(x2, y1, x2, y2, color);
}

void Canvas::line(int x1, int y1, int x2, int y2, Rgb color, bool dotted) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    bool on = true;
    for (;;) {
        if (on || !dotted) setPixel(x1, y1, color);
        on = !on;
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
    dirty_ = true;
}

void Canvas::setPixel(int x, int y, Rgb color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    image_.at(x, y) = color;
    dirty_ = true;
}

Rgb Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.at(x, y) & 0xFFFFFF;
}

void Canvas::fillEllipse(int cx, int cy, int rx, int ry, Rgb color) {
    if (rx <= 0 || ry <= 0) return;
    const long long rx2 = (long long)rx * rx, ry2 = (long long)ry * ry;
    for (int dy = -ry; dy <= ry; ++dy) {
        // Widest dx with dx²/rx² + dy²/ry² <= 1, in integers.
        long long lim = rx2 * ry2 - rx2 * dy * dy;
        int dx = rx;
        while (dx > 0 && ry2 * dx * dx > lim) --dx;
        fillRect(cx - dx, cy + dy, cx + dx, cy + dy, color);
    }
}

Image Canvas::copyArea(int x, int y, int w, int h) const {
    Image out(w, h, 0);
    for (int j = 0; j < out.height; ++j)
        for (int i = 0; i < out.width; ++i) out.at(i, j) = pixel(x + i, y + j);
    return out;
}

void Canvas::pasteImage(const Image& img, int x, int y) {
    for (int j = 0; j < img.height; ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= height()) continue;
        for (int i = 0; i < img.width; ++i) {
            const int tx = x + i;
            if (tx < 0 || tx >= width()) continue;
            image_.at(tx, ty) = img.at(i, j);
        }
    }
    dirty_ = true;
}

void Canvas::drawText(int x, int y, int fontCode, Rgb color, std::string_view text,
                      std::optional<Rgb> background) {
    if (background)
        fillRect(x, y, x + textWidth(fontCode, text) - 1, y + textHeight(fontCode) - 1,
                 *background);
}

int Canvas::textWidth(int fontCode, std::string_view text) const {
    return nominalCharWidth(fontCode) * int(utf8Length(text));
}

int Canvas::textHeight(int fontCode) const {
    return nominalCellHeight(fontCode);
}

int nominalCharWidth(int fontCode) {
    return fontSpec(fontCode).charWidth;
}

int nominalCellHeight(int fontCode) {
    return fontSpec(fontCode).cellHeight;
}

}  // namespace zw
