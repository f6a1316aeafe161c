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

// The boxes of the operations a paste changed: the new operations matched in order against
// those the paste covered, each unmatched one on either side counting with its bounds, and
// the parts of older operations that the paste now lies over (`under`). A pixel outside these
// boxes is touched by the same operations in the same order as before.
std::vector<Box> changedBoxes(const std::vector<DrawOp>& before, const DrawOp* after,
                              std::size_t count, const std::vector<Box>& under) {
    constexpr std::size_t kLookAhead = 64;
    std::vector<Box> boxes;
    auto add = [&](const Box& b) {
        for (Box& c : boxes)
            if (c.intersects(b)) {
                c = c | b;
                return;
            }
        boxes.push_back(b);
    };
    std::size_t i = 0;
    for (std::size_t j = 0; j < count; ++j) {
        std::size_t found = i;
        while (found < before.size() && found < i + kLookAhead &&
               !sameDrawing(before[found], after[j]))
            ++found;
        if (found < before.size() && found < i + kLookAhead) {
            for (; i < found; ++i) add(before[i].bounds);
            ++i;
        } else {
            add(after[j].bounds);
        }
    }
    for (; i < before.size(); ++i) add(before[i].bounds);
    for (const Box& b : under) add(b);
    // A few boxes at most: past that, one around them all.
    if (boxes.size() > 64) {
        Box all;
        for (const Box& b : boxes) all = all | b;
        boxes.assign(1, all);
    }
    return boxes;
}

}  // namespace

void Canvas::markDirty(const Box& b) {
    const Box inside = b & Box{0, 0, width() - 1, height() - 1};
    if (inside.empty()) return;
    dirty_ = true;
    dirtyArea_ = dirtyArea_ | inside;
}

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
    if (drawing_->ops().size() >= kMaxRecorded) drawing_->flatten(image_);
    if (drawing_->add(std::move(op))) {
        // Drawn at another size, an operation may reach a little further than its pixels.
        markDirty(drawing_->ops().back().bounds);
        recorded(drawing_->ops().back());
    }
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Rgb color) {
    rasterFill(x1, y1, x2, y2, color);
    if (drawing_) record(opaque(shape(DrawOp::Kind::Fill, x1, y1, x2, y2, color)));
}

void Canvas::rasterFill(int x1, int y1, int x2, int y2, Rgb color) {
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
    markDirty({x1, y1, x2, y2});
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
    DrawOp op =
        shape(dotted ? DrawOp::Kind::DottedLine : DrawOp::Kind::Line, x1, y1, x2, y2, color);
    // A slanted line drawn smooth at a larger scale reaches a little beyond its pixels.
    if (x1 != x2 && y1 != y2 && !dotted)
        op.bounds = {op.bounds.x1 - 1, op.bounds.y1 - 1, op.bounds.x2 + 1, op.bounds.y2 + 1};
    record(std::move(op));
}

void Canvas::rasterLine(int x1, int y1, int x2, int y2, Rgb color, bool dotted) {
    markDirty({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    bool on = true;
    for (;;) {
        if ((on || !dotted) && x1 >= 0 && y1 >= 0 && x1 < width() && y1 < height())
            image_.at(x1, y1) = color;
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
}

void Canvas::setPixel(int x, int y, Rgb color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    image_.at(x, y) = color;
    markDirty({x, y, x, y});
    if (drawing_) record(opaque(shape(DrawOp::Kind::Pixel, x, y, x, y, color)));
}

Rgb Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return image_.at(x, y) & 0xFFFFFF;
}

void Canvas::fillEllipse(int cx, int cy, int rx, int ry, Rgb color) {
    if (rx <= 0 || ry <= 0) return;
    const long long rx2 = static_cast<long long>(rx) * rx, ry2 = static_cast<long long>(ry) * ry;
    for (int dy = -ry; dy <= ry; ++dy) {
        // Widest dx with dx²/rx² + dy²/ry² <= 1, in integers.
        long long lim = rx2 * ry2 - rx2 * dy * dy;
        int dx = rx;
        while (dx > 0 && ry2 * dx * dx > lim) --dx;
        rasterFill(cx - dx, cy + dy, cx + dx, cy + dy, color);
    }
    if (drawing_) {
        DrawOp op = shape(DrawOp::Kind::Ellipse, cx, cy, rx, ry, color);
        op.bounds = {cx - rx, cy - ry, cx + rx, cy + ry};
        record(std::move(op));
    }
}

Image Canvas::copyArea(int x, int y, int w, int h) const {
    Image out(w, h, 0);
    // Row by row; what lies outside the canvas stays black.
    const int from = std::max(x, 0), to = std::min(x + out.width, width());
    for (int j = 0; j < out.height && from < to; ++j) {
        const int sy = y + j;
        if (sy < 0 || sy >= height()) continue;
        const Rgb* src = &image_.pixels[std::size_t(sy) * width() + from];
        Rgb* dst = &out.pixels[std::size_t(j) * out.width + (from - x)];
        for (int i = 0; i < to - from; ++i) dst[i] = src[i] & 0xFFFFFF;
    }
    if (drawing_ && !out.empty()) out.drawing = drawing_->cut({x, y, x + w - 1, y + h - 1});
    return out;
}

void Canvas::pasteImage(const Image& img, int x, int y) {
    // Row by row, noting where the pixels change.
    Box changed;
    const int from = std::max(x, 0), to = std::min(x + img.width, width());
    for (int j = 0; j < img.height && from < to; ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= height()) continue;
        const Rgb* src = &img.pixels[std::size_t(j) * img.width + (from - x)];
        Rgb* dst = &image_.pixels[std::size_t(ty) * width() + from];
        const int n = to - from;
        int first = 0;
        while (first < n && dst[first] == src[first]) ++first;
        if (first == n) continue;
        int last = n - 1;
        while (last > first && dst[last] == src[last]) --last;
        // (Compared whole, the unused top byte included, so the pixels end up as before.)
        std::copy(src + first, src + last + 1, dst + first);
        changed = changed | Box{from + first, ty, from + last, ty};
    }
    markDirty(changed);
    if (!drawing_ || img.empty()) return;
    if (img.drawing && img.drawing->area.x2 - img.drawing->area.x1 + 1 == img.width &&
        img.drawing->area.y2 - img.drawing->area.y1 + 1 == img.height) {
        if (drawing_->ops().size() >= kMaxRecorded) drawing_->flatten(image_);
        std::vector<DrawOp> hidden;
        std::vector<Box> under;
        const std::size_t added = drawing_->paste(*img.drawing, x, y, &hidden, &under);
        const auto& ops = drawing_->ops();
        // Only what the paste changed is drawn anew (a chart's step changes a few bars).
        const std::vector<Box> boxes =
            changedBoxes(hidden, ops.data() + (ops.size() - added), added, under);
        long changedArea = 0;
        for (const Box& b : boxes) {
            markDirty(b);
            changedArea += long(b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1);
        }
        if (2 * changedArea > long(img.width) * img.height) {
            // Most of it changed: drawing what the paste brings over the old is quicker.
            for (std::size_t i = ops.size() - added; i < ops.size(); ++i) recorded(ops[i]);
        } else if (!boxes.empty()) {
            redrawn(boxes);
        }
        return;
    }
    DrawOp op = shape(DrawOp::Kind::Raster, x, y, x + img.width - 1, y + img.height - 1, 0);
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
