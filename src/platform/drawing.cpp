/*
 * Keeps a picture as an ordered list of operations, oldest first, and trims the list as it grows.
 * Operations come in through add() or paste(); both narrow the bounds to the clip, skip what ends
 * up empty and let an opaque operation throw out earlier ones it covers. cut() copies out the
 * operations touching an area, and paste() shifts such a copy to its target. List order is
 * painting order, so removals have to keep it.
 */
#include "platform/drawing.h"

#include <algorithm>

namespace zw {

// Only kinds whose x2, y2 are a position shift them. An ellipse holds its radii there: a circle at
// (10,10) with radius 5 moved by (3,0) becomes (13,10), still with radius 5.
void DrawOp::move(int dx, int dy) {
    x1 += dx;
    y1 += dy;
    if (kind != Kind::Ellipse && kind != Kind::Pixel && kind != Kind::Raster) {
        x2 += dx;
        y2 += dy;
    }
    clip = clip.moved(dx, dy);
    bounds = bounds.moved(dx, dy);
}

bool sameDrawing(const DrawOp& a, const DrawOp& b) {
    auto boxes = [](const Box& x, const Box& y) {
        return x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2;
    };
    if (a.kind != b.kind || a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2 ||
        a.colour != b.colour || a.font != b.font || a.background != b.background ||
        a.opaque != b.opaque || !boxes(a.clip, b.clip) || !boxes(a.bounds, b.bounds) ||
        a.text != b.text)
        return false;
    // Covers one shared image as well as two operations without any, and spares the pixel
    // comparison.
    if (a.raster == b.raster) return true;
    return a.raster && b.raster && a.raster->width == b.raster->width &&
           a.raster->height == b.raster->height && a.raster->pixels == b.raster->pixels;
}

Drawing::Drawing(int width, int height, Rgb fill) : width_(width), height_(height) {
    DrawOp op;
    op.kind = DrawOp::Kind::Fill;
    op.x2 = width - 1;
    op.y2 = height - 1;
    op.colour = fill;
    op.clip = op.bounds = canvasBox();
    op.opaque = true;
    if (!op.bounds.empty()) ops_.push_back(std::move(op));
}

void Drawing::hide(const Box& cover, std::size_t from) {
    const auto start = ops_.begin() + std::ptrdiff_t(std::min(from, ops_.size()));
    ops_.erase(std::remove_if(start, ops_.end(),
                              [&cover](const DrawOp& op) { return cover.contains(op.bounds); }),
               ops_.end());
}

bool Drawing::add(DrawOp op) {
    // Narrowed before hide() uses them: an opaque operation may drop only what it covers within
    // its clip.
    op.bounds = op.bounds & op.clip;
    if (op.bounds.empty()) return false;
    if (op.opaque) hide(op.bounds);
    ops_.push_back(std::move(op));
    return true;
}

std::shared_ptr<const DrawingCut> Drawing::cut(const Box& area) const {
    auto out = std::make_shared<DrawingCut>();
    out->area = area;
    if (area.empty()) return out;
    if (!canvasBox().contains(area)) {
        DrawOp black;
        black.x1 = area.x1;
        black.y1 = area.y1;
        black.x2 = area.x2;
        black.y2 = area.y2;
        black.clip = black.bounds = area;
        black.opaque = true;
        out->ops.push_back(std::move(black));
    }
    // Operations are copied whole even where they stick out of the area; paste() clips them to its
    // target.
    for (const DrawOp& op : ops_)
        if (op.bounds.intersects(area)) out->ops.push_back(op);
    return out;
}

std::size_t Drawing::paste(const DrawingCut& cut, int x, int y, std::vector<DrawOp>* hidden,
                           std::vector<Box>* under) {
    const int dx = x - cut.area.x1, dy = y - cut.area.y1;
    const Box target = cut.area.moved(dx, dy) & canvasBox();
    if (target.empty()) return 0;
    if (hidden) {
        // The covered operations move out; the others close up in their order.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < ops_.size(); ++i) {
            if (target.contains(ops_[i].bounds)) {
                hidden->push_back(std::move(ops_[i]));
                continue;
            }
            if (under && !hidden->empty() && ops_[i].bounds.intersects(target))
                under->push_back(ops_[i].bounds & target);
            // Until the first operation is hidden, each one already stands in its place, and
            // moving it onto itself must be avoided.
            if (kept++ != i) ops_[kept - 1] = std::move(ops_[i]);
        }
        ops_.resize(kept);
    } else {
        hide(target);
    }
    // Everything before lies outside the target now; only what the paste brings can hide
    // what it brought earlier (the parts of one box saved and put back again and again).
    const std::size_t before = ops_.size();
    for (const DrawOp& from : cut.ops) {
        DrawOp op = from;
        op.move(dx, dy);
        op.clip = op.clip & target;
        op.bounds = op.bounds & op.clip;
        if (op.bounds.empty()) continue;
        if (op.opaque) hide(op.bounds, before);
        ops_.push_back(std::move(op));
    }
    return ops_.size() - before;
}

void Drawing::flatten(const Image& picture) {
    ops_.clear();
    DrawOp op;
    op.kind = DrawOp::Kind::Raster;
    Image copy(picture.width, picture.height);
    // The raster gets its own pixels, so that later drawing into the picture leaves the recorded
    // operation unchanged.
    copy.pixels = picture.pixels;
    op.raster = std::make_shared<const Image>(std::move(copy));
    op.clip = op.bounds = canvasBox();
    op.opaque = true;
    ops_.push_back(std::move(op));
}

}  // namespace zw
