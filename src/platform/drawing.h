#pragma once
// A canvas's picture as the list of operations that made it, so that a window shown larger or
// smaller than the canvas can draw it again at the screen's resolution instead of stretching
// the pixels. The list holds only what can still be seen: an opaque operation drops the
// earlier ones it hides wholly, and a picture pasted from another canvas brings the
// operations that made it, clipped to where it lands.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"

namespace zw {

// A rectangle by two corners, both included.
struct Box {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool empty() const { return x1 > x2 || y1 > y2; }
    bool contains(const Box& b) const {
        return b.x1 >= x1 && b.y1 >= y1 && b.x2 <= x2 && b.y2 <= y2;
    }
    bool intersects(const Box& b) const {
        return b.x1 <= x2 && b.x2 >= x1 && b.y1 <= y2 && b.y2 >= y1;
    }
    Box operator&(const Box& b) const {
        return {std::max(x1, b.x1), std::max(y1, b.y1), std::min(x2, b.x2), std::min(y2, b.y2)};
    }
    // The smallest box around both; an empty one adds nothing.
    Box operator|(const Box& b) const {
        if (empty()) return b;
        if (b.empty()) return *this;
        return {std::min(x1, b.x1), std::min(y1, b.y1), std::max(x2, b.x2), std::max(y2, b.y2)};
    }
    Box moved(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
};

struct DrawOp {
    enum class Kind : std::uint8_t { Fill, Frame, Line, DottedLine, Pixel, Ellipse, Text, Raster };
    Kind kind = Kind::Fill;
    // Fill, Frame: the corners, ordered. Line: the end points. Pixel: x1, y1. Ellipse: the
    // centre and the radii. Text: the cell's corners. Raster: the top-left corner.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb colour = 0;
    int font = 0;
    std::optional<Rgb> background;  // Text
    std::string text;               // Text, UTF-8
    std::shared_ptr<const Image> raster;
    Box clip;             // nothing is drawn outside
    Box bounds;           // every pixel it may touch, within clip
    bool opaque = false;  // paints every pixel of its bounds

    void move(int dx, int dy);
};

// Two operations that paint the same pixels: every field alike, a raster by its pixels.
bool sameDrawing(const DrawOp& a, const DrawOp& b);

// The operations behind a copied area, for pasting it again.
struct DrawingCut {
    Box area;
    std::vector<DrawOp> ops;
};

class Drawing {
public:
    // Starts as the canvas's first fill.
    Drawing(int width, int height, Rgb fill);

    const std::vector<DrawOp>& ops() const { return ops_; }
    Box canvasBox() const { return {0, 0, width_ - 1, height_ - 1}; }

    // Adds an operation (its clip and bounds set); an opaque one first drops what it hides.
    // Returns false for one that cannot be seen.
    bool add(DrawOp op);
    // What lies in the area now; pixels outside the canvas are black, as in a copied image.
    std::shared_ptr<const DrawingCut> cut(const Box& area) const;
    // Pastes a cut with its corner at (x, y); returns how many operations were added at the
    // end of ops(). The operations the paste covers wholly go to `hidden`, in order, if given;
    // `under` then gets the part within the paste of every operation that lay over one of them
    // and reaches into the paste: it now lies under what the paste brings.
    std::size_t paste(const DrawingCut& cut, int x, int y, std::vector<DrawOp>* hidden = nullptr,
                      std::vector<Box>* under = nullptr);
    // Replaces everything by a picture (when the list grows past reason).
    void flatten(const Image& picture);

private:
    // Drops the operations from `from` on that lie wholly under `cover`.
    void hide(const Box& cover, std::size_t from = 0);
    int width_, height_;
    std::vector<DrawOp> ops_;
};

}  // namespace zw
