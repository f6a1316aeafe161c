#pragma once
// A drawing surface in window pixels. Filling, lines, pixels and image copies are rasterised
// here, exactly and without any toolkit, so that charts are pixel-identical everywhere; only
// text needs fonts and is virtual (the Qt canvas renders it, the test canvas records it).
//
// Conventions: rectangles name two corners and include both (a box from (0,0) to (2,2) covers
// 3 x 3 pixels); corners may come in any order. Text positions are the top-left corner of the
// text cell. Everything is clipped to the canvas.
//
// A canvas shown on screen also records what it draws (drawing.h), so that the window can draw
// it again at the screen's resolution.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drawing.h"
#include "platform/image.h"

namespace zw {

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = 0xFFFFFF);
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }

    void fillRect(int x1, int y1, int x2, int y2, Rgb color);
    void frameRect(int x1, int y1, int x2, int y2, Rgb color);
    // Both end points included; a dotted line sets every other pixel, starting with the first.
    void line(int x1, int y1, int x2, int y2, Rgb color, bool dotted = false);
    void setPixel(int x, int y, Rgb color);
    Rgb pixel(int x, int y) const;  // 0 outside the canvas
    void fillEllipse(int cx, int cy, int rx, int ry, Rgb color);

    // The area (x, y, w, h), clipped; pixels outside the canvas come back black.
    Image copyArea(int x, int y, int w, int h) const;
    void pasteImage(const Image& image, int x, int y);

    // Text in a font of the program's font table (see present/fonts.h), UTF-8. With a
    // background colour the text cell is filled first (opaque text, as over an old title).
    virtual void drawText(int x, int y, int fontCode, Rgb color, std::string_view text,
                          std::optional<Rgb> background = std::nullopt);
    virtual int textWidth(int fontCode, std::string_view text) const;
    virtual int textHeight(int fontCode) const;

    const Image& image() const { return image_; }
    Image& image() { return image_; }

    // Set by every change; the window clears it when it has shown the picture.
    bool dirty() const { return dirty_; }
    // What changed since then: a box around every changed pixel (of the picture at any size).
    const Box& dirtyArea() const { return dirtyArea_; }
    void clearDirty() {
        dirty_ = false;
        dirtyArea_ = Box{};
    }
    void markDirty() { markDirty({0, 0, width() - 1, height() - 1}); }
    void markDirty(const Box& b);

    // The recorded drawing; null unless recording was started.
    const Drawing* drawing() const { return drawing_.get(); }

protected:
    // From now on every operation is recorded as well as drawn.
    void startRecording();
    // Called for every operation recorded, after it was drawn into the image.
    virtual void recorded(const DrawOp&) {}
    // After a paste that changed only these boxes of the recording: everything drawn at
    // another size is drawn anew there.
    virtual void redrawn(const std::vector<Box>&) {}
    // Records a text operation of the cell at (x, y).
    void recordText(int x, int y, int fontCode, Rgb color, std::string_view text,
                    std::optional<Rgb> background);
    // The pixel work alone, recording nothing.
    void rasterFill(int x1, int y1, int x2, int y2, Rgb color);
    void rasterLine(int x1, int y1, int x2, int y2, Rgb color, bool dotted);

    Image image_;
    bool dirty_ = true;
    Box dirtyArea_{0, 0, 1 << 20, 1 << 20};

private:
    void record(DrawOp op);
    std::unique_ptr<Drawing> drawing_;
};

// Nominal metrics of the font codes, used where no real font is at hand (tests, layout).
int nominalCharWidth(int fontCode);
int nominalCellHeight(int fontCode);

}  // namespace zw
