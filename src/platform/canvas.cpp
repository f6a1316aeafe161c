/*
 * Paints shapes into the canvas's own image and, once startRecording has made a Drawing, also
 * notes them as operations. The drawing calls set their pixels first and then go through record,
 * which clips the operation, adds it to the list and tells the subclass through recorded; a pasted
 * image that brings its own recording goes to Drawing::paste instead. Pixels come first because an
 * overlong list is replaced by the image as it stands. For text the base class fills the
 * background and records, but paints no glyphs.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font_table.h"
#include "platform/text.h"

namespace zw {

namespace {

// Beyond this many operations a recording gives way to its picture; a window that keeps
// drawing without ever covering what it drew would otherwise grow without end.
constexpr std::size_t kMaxRecorded = 200000;

// The bounds are the box of the two corners. Kinds whose x2, y2 are no corner, or that paint
// beyond them, must replace the bounds afterwards, as ellipses, slanted lines and text do.
DrawOp shape(DrawOp::Kind kind, int x1, int y1, int x2, int y2, Rgb color) {
    DrawOp op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = color & 0xFFFFFF;
    op.bounds = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return op;
}

// Only for operations that paint every pixel of their bounds: Drawing drops the earlier ones
// beneath, so a frame or an ellipse marked this way would take visible content with it.
DrawOp opaque(DrawOp op) {
    op.opaque = true;
    return op;
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb fill) : image_(width, height, fill) {}

// The first pixel stands for the whole canvas as its starting fill, so call this while the image
// still has a single colour; earlier drawing does not enter the recording.
void Canvas::startRecording() {
    drawing_ = std::make_unique<Drawing>(width(), height(),
                                         image_.pixels.empty() ? 0 : image_.pixels[0] & 0xFFFFFF);
}

void Canvas::record(DrawOp op) {
    if (!drawing_) return;
    op.clip = drawing_->canvasBox();
    // A shape's pixels are in the image by now, so the flattened picture includes them and the
    // operation is added over it once more.
    if (drawing_->ops().size() >= kMaxRecorded) drawing_->flatten(image_);
    if (drawing_->add(std::move(op))) recorded(drawing_->ops().back());
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Rgb color) {
    rasterFill(x1, y1, x2, y2, color);
    if (drawing_) record(opaque(shape(DrawOp::Kind::Fill, x1, y1, x2, y2, color)));
}

void Canvas::rasterFill(int x1, int y1, int x2, int y2, Rgb color) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A box wholly outside ends up with its corners crossed: columns 12 to 15 on a canvas 10 wide
    // become 12 to 9, and the fill returns without marking the canvas dirty.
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

// Uses rasterLine rather than line, so that the four sides are recorded as one Frame and not as
// four lines.
void Canvas::frameRect(int x1, int y1, int x2, int y2, Rgb color) {
    rasterLine(x1, y1, x2, y1, color, false);
    rasterLine(x1, y2, x2, y2, color, false);
    rasterLine(x1, y1, x1, y2, color, false);
    rasterLine(x2, y1, x2, y2, color, false);
    if (drawing_)
        record(shape(DrawOp::Kind::Frame, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                     std::max(y1, y2), color));
}

void Canvas::line(int x1, int y1, int x2, int y2, Rgb color, bool dotted) {
    rasterLine(x1, y1, x2, y2, color, dotted);
    if (!drawing_) return;
    DrawOp op = shape(dotted ? DrawOp::Kind::DottedLine : DrawOp::Kind::Line, x1, y1, x2, y2, color);
    // A slanted line drawn smooth at a larger scale reaches a little beyond its pixels.
    if (x1 != x2 && y1 != y2 && !dotted) op.bounds = {op.bounds.x1 - 1, op.bounds.y1 - 1,
                                                      op.bounds.x2 + 1, op.bounds.y2 + 1};
    record(std::move(op));
}

void Canvas::rasterLine(int x1, int y1, int x2, int y2, Rgb color, bool dotted) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Bresenham's method with dy negative. Both tests below use the same e2, so one pass may step
    // in x and y together. From (0,0) to (4,2) err starts at 2 and the pixels are (0,0), (1,1),
    // (2,1), (3,2), (4,2).
    int err = dx + dy;
    bool on = true;
    for (;;) {
        if ((on || !dotted) && x1 >= 0 && y1 >= 0 && x1 < width() && y1 < height())
            image_.at(x1, y1) = color;
        // Switches for pixels outside the canvas too, so the dots keep their places however much
        // of the line is clipped.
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
    if (drawing_) record(opaque(shape(DrawOp::Kind::Pixel, x, y, x, y, color)));
}

Rgb Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.at(x, y) & 0xFFFFFF;
}

void Canvas::fillEllipse(int cx, int cy, int rx, int ry, Rgb color) {
    if (rx <= 0 || ry <= 0) return;
    // Squares are taken in long long, since their products soon outgrow an int. With rx 3 and ry
    // 2, lim is 36 in the middle row, 27 one row off and 0 at the tips, giving dx 3, 2 and 0.
    const long long rx2 = (long long)rx * rx, ry2 = (long long)ry * ry;
    for (int dy = -ry; dy <= ry; ++dy) {
        // Widest dx with dx²/rx² + dy²/ry² <= 1, in integers.
        long long lim = rx2 * ry2 - rx2 * dy * dy;
        int dx = rx;
        while (dx > 0 && ry2 * dx * dx > lim) --dx;
        rasterFill(cx - dx, cy + dy, cx + dx, cy + dy, color);
    }
    if (drawing_) {
        // x2 and y2 carry the radii here, so the box shape made from them is replaced.
        DrawOp op = shape(DrawOp::Kind::Ellipse, cx, cy, rx, ry, color);
        op.bounds = {cx - rx, cy - ry, cx + rx, cy + ry};
        record(std::move(op));
    }
}

Image Canvas::copyArea(int x, int y, int w, int h) const {
    Image out(w, h, 0);
    for (int j = 0; j < out.height; ++j)
        for (int i = 0; i < out.width; ++i) out.at(i, j) = pixel(x + i, y + j);
    if (drawing_ && !out.empty()) out.drawing = drawing_->cut({x, y, x + w - 1, y + h - 1});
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
    if (!drawing_ || img.empty()) return;
    // The recording is used only if its area still has the image's size; otherwise the pixels are
    // recorded as a Raster.
    if (img.drawing && img.drawing->area.x2 - img.drawing->area.x1 + 1 == img.width &&
        img.drawing->area.y2 - img.drawing->area.y1 + 1 == img.height) {
        if (drawing_->ops().size() >= kMaxRecorded) drawing_->flatten(image_);
        const auto& ops = drawing_->ops();
        const std::size_t added = drawing_->paste(*img.drawing, x, y);
        // Drawing::paste appends, so the new operations are the last ones in the list.
        for (std::size_t i = ops.size() - added; i < ops.size(); ++i) recorded(ops[i]);
        return;
    }
    DrawOp op = shape(DrawOp::Kind::Raster, x, y, x + img.width - 1, y + img.height - 1, 0);
    // Takes over size and pixels but not img.drawing, and as a copy of its own it stays the same
    // when img changes later.
    Image pixels(img.width, img.height);
    pixels.pixels = img.pixels;
    op.raster = std::make_shared<const Image>(std::move(pixels));
    record(opaque(std::move(op)));
}

void Canvas::drawText(int x, int y, int fontCode, Rgb color, std::string_view text,
                      std::optional<Rgb> background) {
    // Filled without recording, because the text operation carries the background itself.
    if (background)
        rasterFill(x, y, x + textWidth(fontCode, text) - 1, y + textHeight(fontCode) - 1,
                   *background);
    recordText(x, y, fontCode, color, text, background);
}

void Canvas::recordText(int x, int y, int fontCode, Rgb color, std::string_view text,
                        std::optional<Rgb> background) {
    if (!drawing_) return;
    const int w = textWidth(fontCode, text), h = textHeight(fontCode);
    // Empty text still gets a cell one pixel wide, so that the corners stay in order.
    DrawOp op = shape(DrawOp::Kind::Text, x, y, x + std::max(w, 1) - 1, y + h - 1, color);
    op.font = fontCode;
    op.text = std::string(text);
    if (background) op.background = *background & 0xFFFFFF;
    // Glyphs may reach a little outside their cell.
    op.bounds = {x - 2, y - 2, x + w + 1, y + h + 1};
    record(std::move(op));
}

int Canvas::textWidth(int fontCode, std::string_view text) const {
    // Counts characters, not bytes: "für" is four bytes in UTF-8 but three cells wide.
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
