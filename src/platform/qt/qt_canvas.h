#pragma once
// A canvas whose text is rendered by Qt into the same pixel buffer. It records its drawing and
// can keep a second, sharp picture at another size: the window's picture on a screen where the
// canvas is shown larger or smaller than its own pixels.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/canvas.h"

namespace zw {

class QtCanvas : public Canvas {
public:
    QtCanvas(int width, int height, Rgb fill = 0xFFFFFF);
    ~QtCanvas() override;
    void drawText(int x, int y, int fontCode, Rgb colour, std::string_view text,
                  std::optional<Rgb> background = std::nullopt) override;
    int textWidth(int fontCode, std::string_view text) const override;

    // Keeps the sharp picture at `size` (device pixels), drawn anew from the recording; the
    // canvas's own size or an empty one drops it.
    void setSharpSize(QSize size);
    // The sharp picture, null while there is none.
    const QImage* sharp() const { return sharp_.get(); }

protected:
    void recorded(const DrawOp& op) override;
    void redrawn(const std::vector<Box>& boxes) override;

private:
    std::unique_ptr<QImage> sharp_;
    std::unique_ptr<QPainter> sharpPainter_;
    // Where the parts drawn anew are drawn first: as large as the sharp picture, so that every
    // operation is cut to the same device and falls on the same pixels as in a full replay.
    std::unique_ptr<QImage> scratch_;
    // One painter for the canvas's life: the pixel buffer never moves, and the raster engine
    // writes straight into it, so it mixes freely with the direct pixel operations.
    QPainter& painter();
    std::unique_ptr<QImage> view_;
    std::unique_ptr<QPainter> painter_;
};

// The Qt font of a font code, sized to the code's cell height and average width.
QFont qtFont(int fontCode);
// Where the base line lies below the top of a text cell of this font code.
int qtBaseline(int fontCode);
// Maps the faces named by the program's formats onto the installed ones.
void installFontSubstitutions();
// Draws one recorded operation; the painter's transform maps canvas pixels to its device.
// `within` (canvas coordinates) limits the drawing where that cannot change a pixel inside it.
void paintDrawOp(QPainter& p, const DrawOp& op, const QRectF* within = nullptr);

}  // namespace zw
