/*
 * Draws canvas text with Qt fonts and, on request, keeps a second picture of the canvas at another
 * size. Text goes straight into the canvas's own pixels through painter() and is then recorded.
 * The second picture is built from the recorded operations: setSharpSize() replays them all,
 * recorded() adds one, and redrawn() repaints areas by way of a scratch image. All three draw
 * through paintDrawOp(), which shares paintText() and the cached fonts with drawText(), so both
 * pictures place text by the same rules.
 */
#include "platform/qt/qt_canvas.h"

#include <cmath>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <map>

#include "platform/font_table.h"
#include "platform/text.h"

namespace zw {

namespace {

struct FontEntry {
    QFont font;
    int baseline = 0;
};

// Fonts are fitted and measured once per code and kept for the whole run. The returned reference
// stays valid, since a std::map does not move its entries when others are added.
const FontEntry& fontEntry(int code) {
    static std::map<int, FontEntry> cache;
    auto it = cache.find(code);
    if (it != cache.end()) return it->second;
    const FontSpec spec = fontSpec(code);
    QFont f(QString::fromStdString(spec.family));
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setWeight(spec.weight >= 600 ? QFont::Bold : QFont::Normal);
    FontEntry e;
    if (spec.fixedCell) {
        // Drawn cell by cell: a face a little taller than the cell reads best.
        f.setPixelSize(spec.cellHeight);
        QFontMetrics m(f);
        // At most a quarter of the cell is kept below the baseline. In a cell 12 high with a
        // descent of 4, min(4, 3) puts the baseline at 9.
        e.baseline = spec.cellHeight - std::min(m.descent(), spec.cellHeight / 4);
    } else {
        // Takes the largest pixel size whose full line height fits the cell, so ascenders and
        // descenders stay inside it. The search sets no size below 7.
        int px = spec.cellHeight;
        for (; px > 6; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).height() <= spec.cellHeight) break;
        }
        const int avg = QFontMetrics(f).averageCharWidth();
        // Stretch is a percentage: a wanted width of 8 with a measured average of 10 gives 80. The
        // limits keep letters legible, and the check avoids dividing by zero. The ascent is read
        // afterwards, from the final font.
        if (avg > 0) f.setStretch(std::clamp(100 * spec.charWidth / avg, 50, 200));
        e.baseline = QFontMetrics(f).ascent();
    }
    e.font = f;
    return cache.emplace(code, e).first->second;
}

}  // namespace

QFont qtFont(int fontCode) {
    return fontEntry(fontCode).font;
}
int qtBaseline(int fontCode) {
    return fontEntry(fontCode).baseline;
}

// Qt turns to these names when the requested family is not installed. Call it before the first
// font is used, because sizes and baselines measured with another face would stay in the cache.
void installFontSubstitutions() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("ARIAL", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Courier", "Liberation Mono");
    QFont::insertSubstitution("Terminal", "DejaVu Sans Mono");
}

namespace {

// Text in a cell, as on the canvas itself; the painter may be scaled.
void paintText(QPainter& p, int x, int y, int fontCode, Rgb colour, std::string_view text) {
    const FontEntry& e = fontEntry(fontCode);
    p.setFont(e.font);
    p.setPen(QColor::fromRgb(colour | 0xFF000000u));
    const FontSpec spec = fontSpec(fontCode);
    if (spec.fixedCell) {
        // Decoded first, so that the column index counts characters and not UTF-8 bytes.
        const std::u32string u = utf8Decode(text);
        const QFontMetrics metrics(e.font);
        for (std::size_t i = 0; i < u.size(); ++i) {
            // A skipped space still advances i, so the characters after it keep their columns.
            if (u[i] == U' ') continue;
            const QString ch = QString::fromUcs4(&u[i], 1);
            const int adv = metrics.horizontalAdvance(ch);
            // Centres the glyph in its cell: with cells 8 wide and an advance of 6 it starts 1
            // pixel in. A glyph wider than the cell gets a negative offset and sticks out on both
            // sides.
            p.drawText(x + int(i) * spec.charWidth + (spec.charWidth - adv) / 2, y + e.baseline,
                       ch);
        }
    } else {
        p.drawText(x, y + e.baseline, QString::fromUtf8(text.data(), int(text.size())));
    }
}

QColor qcolour(Rgb c) {
    return QColor::fromRgb(c | 0xFF000000u);
}

// A box of whole canvas pixels.
QRectF pixels(int x1, int y1, int x2, int y2) {
    // Both corners belong to the box and may come in either order, hence the + 1: (6, 5) to (3, 5)
    // gives a box at (3, 5), 4 wide and 1 high.
    return QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

}  // namespace

// Coordinates are canvas pixels; the painter's transform does the scaling. The clip, pen and
// render hints are left changed, so each operation sets the ones it depends on.
void paintDrawOp(QPainter& p, const DrawOp& op, const QRectF* within) {
    p.setClipRect(
        QRectF(op.clip.x1, op.clip.y1, op.clip.x2 - op.clip.x1 + 1, op.clip.y2 - op.clip.y1 + 1));
    // A smooth line or ellipse is cut to the clip before it is drawn, and a cut made elsewhere
    // rounds differently: those are drawn whole.
    const bool smooth = (op.kind == DrawOp::Kind::Line && op.x1 != op.x2 && op.y1 != op.y2) ||
                        op.kind == DrawOp::Kind::Ellipse;
    if (within && !smooth) p.setClipRect(*within, Qt::IntersectClip);
    // Areas keep hard edges, on the device pixels nearest to the canvas pixels' edges;
    // slanted lines, ellipses and text are drawn smooth.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor c = qcolour(op.colour);
    using K = DrawOp::Kind;
    switch (op.kind) {
        case K::Fill:
        case K::Pixel:
            p.fillRect(pixels(op.x1, op.y1, op.kind == K::Pixel ? op.x1 : op.x2,
                              op.kind == K::Pixel ? op.y1 : op.y2),
                       c);
            break;
        case K::Frame:
            p.fillRect(pixels(op.x1, op.y1, op.x2, op.y1), c);
            p.fillRect(pixels(op.x1, op.y2, op.x2, op.y2), c);
            p.fillRect(pixels(op.x1, op.y1, op.x1, op.y2), c);
            p.fillRect(pixels(op.x2, op.y1, op.x2, op.y2), c);
            break;
        case K::Line:
            if (op.x1 == op.x2 || op.y1 == op.y2) {
                p.fillRect(pixels(op.x1, op.y1, op.x2, op.y2), c);
            } else {
                p.setRenderHint(QPainter::Antialiasing, true);
                // The square cap lengthens the line by half a pixel at each end, since the line
                // itself runs only between the centres of the end pixels.
                p.setPen(QPen(c, 1.0, Qt::SolidLine, Qt::SquareCap));
                p.drawLine(QPointF(op.x1 + 0.5, op.y1 + 0.5), QPointF(op.x2 + 0.5, op.y2 + 0.5));
            }
            break;
        case K::DottedLine: {
            // Dot by dot, on the same pixels as on the canvas.
            int x = op.x1, y = op.y1;
            // Bresenham's steps, with every second pixel painted. From (0, 0) to (4, 2), err
            // starts at 2 and the path is (0, 0), (1, 1), (2, 1), (3, 2), (4, 2), of which the
            // first, third and fifth are painted.
            const int dx = std::abs(op.x2 - x), sx = x < op.x2 ? 1 : -1;
            const int dy = -std::abs(op.y2 - y), sy = y < op.y2 ? 1 : -1;
            int err = dx + dy;
            for (bool on = true;; on = !on) {
                if (on) p.fillRect(QRectF(x, y, 1, 1), c);
                if (x == op.x2 && y == op.y2) break;
                // Taken before err changes, so both tests below judge the same value and a step
                // may go diagonally.
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y += sy;
                }
            }
            break;
        }
        case K::Ellipse:
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            // Here x1, y1 is the centre and x2, y2 are the radii. A centre of 10 with radius 3
            // covers pixels 7 to 13, which is 7 wide.
            p.drawEllipse(QRectF(op.x1 - op.x2, op.y1 - op.y2, 2 * op.x2 + 1, 2 * op.y2 + 1));
            p.setBrush(Qt::NoBrush);
            break;
        case K::Text:
            if (op.background)
                p.fillRect(pixels(op.x1, op.y1, op.x2, op.y2), qcolour(*op.background));
            p.setRenderHint(QPainter::Antialiasing, true);
            paintText(p, op.x1, op.y1, op.font, op.colour, op.text);
            break;
        case K::Raster:
            if (op.raster && !op.raster->empty()) {
                const Image& img = *op.raster;
                // The view borrows the pixels without copying them, so the image must outlive the
                // drawing call.
                const QImage view(reinterpret_cast<const uchar*>(img.pixels.data()), img.width,
                                  img.height, img.width * 4, QImage::Format_RGB32);
                // Blocks of whole device pixels where they fit; smoothed between them where not.
                const double sx = p.transform().m11();
                p.setRenderHint(QPainter::SmoothPixmapTransform,
                                std::abs(sx - std::round(sx)) > 1e-6);
                p.drawImage(QRectF(op.x1, op.y1, img.width, img.height), view);
            }
            break;
    }
}

// Recording starts with the canvas itself, because setSharpSize() and redrawn() rebuild their
// picture from the recorded operations.
QtCanvas::QtCanvas(int width, int height, Rgb fill) : Canvas(width, height, fill) {
    startRecording();
}

QtCanvas::~QtCanvas() {
    // A painter has to finish before the image it paints on is destroyed.
    if (sharpPainter_) sharpPainter_->end();
    if (painter_) painter_->end();
}

// An empty size, or the canvas's own, drops the second picture. Any other new size builds it
// afresh from the whole recording instead of scaling the old one.
void QtCanvas::setSharpSize(QSize size) {
    if (size.isEmpty() || size == QSize(width(), height())) {
        sharpPainter_.reset();
        sharp_.reset();
        return;
    }
    if (sharp_ && sharp_->size() == size) return;
    // Released first, because it still paints on the image that the next line replaces.
    sharpPainter_.reset();
    sharp_ = std::make_unique<QImage>(size, QImage::Format_RGB32);
    sharp_->fill(Qt::black);
    sharpPainter_ = std::make_unique<QPainter>(sharp_.get());
    // Each direction has its own scale: a 640 x 480 canvas shown at 1280 x 720 gets 2 and 1.5.
    sharpPainter_->setTransform(
        QTransform::fromScale(double(size.width()) / width(), double(size.height()) / height()));
    for (const DrawOp& op : drawing()->ops()) paintDrawOp(*sharpPainter_, op);
}

void QtCanvas::recorded(const DrawOp& op) {
    if (sharpPainter_) paintDrawOp(*sharpPainter_, op);
}

void QtCanvas::redrawn(const std::vector<Box>& boxes) {
    if (!sharpPainter_) return;
    if (!scratch_ || scratch_->size() != sharp_->size())
        scratch_ = std::make_unique<QImage>(sharp_->size(), QImage::Format_RGB32);
    const double sx = double(sharp_->width()) / width(), sy = double(sharp_->height()) / height();
    // Repainting happens in the scratch image because smooth operations are drawn whole and would
    // spill beyond the box; only the box is copied back.
    QPainter p(scratch_.get());
    p.setTransform(sharpPainter_->transform());
    sharpPainter_->save();
    // The copy works in device pixels, so the scale and the clip left by the last operation must
    // not apply. restore() brings both back for recorded().
    sharpPainter_->resetTransform();
    sharpPainter_->setClipping(false);
    sharpPainter_->setCompositionMode(QPainter::CompositionMode_Source);
    // At scale 1.5, a box over columns 1 to 2 becomes device columns 1 to 4. Device column 1
    // begins at canvas position 0.67, inside column 0, which is why neighbours are drawn too.
    for (const Box& b : boxes) {
        // The box on whole device pixels, rounded outwards. A device pixel on the edge may take
        // from a canvas pixel beside the box: the operations within one pixel of it are drawn
        // as well, all in their order.
        const QRect area = QRect(QPoint(int(std::floor(b.x1 * sx)), int(std::floor(b.y1 * sy))),
                                 QPoint(int(std::ceil((b.x2 + 1) * sx)) - 1,
                                        int(std::ceil((b.y2 + 1) * sy)) - 1)) &
                           sharp_->rect();
        if (area.isEmpty()) continue;
        // Back in canvas units, because the scratch painter applies the scale to clips as well.
        const QRectF within(area.left() / sx, area.top() / sy, area.width() / sx,
                            area.height() / sy);
        const Box near{b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y2 + 1};
        for (const DrawOp& op : drawing()->ops())
            if (op.bounds.intersects(near)) paintDrawOp(p, op, &within);
        sharpPainter_->drawImage(area.topLeft(), *scratch_, area);
    }
    sharpPainter_->restore();
}

QPainter& QtCanvas::painter() {
    if (!painter_) {
        // The view shares memory with image_, so Qt draws directly into the canvas's pixels. That
        // buffer must not be reallocated while the view and its painter exist.
        view_ =
            std::make_unique<QImage>(reinterpret_cast<uchar*>(image_.pixels.data()), image_.width,
                                     image_.height, image_.width * 4, QImage::Format_RGB32);
        painter_ = std::make_unique<QPainter>(view_.get());
    }
    return *painter_;
}

void QtCanvas::drawText(int x, int y, int fontCode, Rgb colour, std::string_view text,
                        std::optional<Rgb> background) {
    if (background)
        rasterFill(x, y, x + textWidth(fontCode, text) - 1, y + textHeight(fontCode) - 1,
                   *background);
    paintText(painter(), x, y, fontCode, colour, text);
    // Glyphs may reach a little outside their cell.
    markDirty({x - 2, y - 2, x + textWidth(fontCode, text) + 1, y + textHeight(fontCode) + 1});
    // Recorded as one operation with its background, which paintDrawOp() fills itself before the
    // text.
    recordText(x, y, fontCode, colour, text, background);
}

int QtCanvas::textWidth(int fontCode, std::string_view text) const {
    const FontSpec spec = fontSpec(fontCode);
    // Matches paintText(), which gives each character one cell whatever the glyph's own width: 5
    // characters in cells of 8 measure 40.
    if (spec.fixedCell) return spec.charWidth * int(utf8Length(text));
    // Charts measure the same few labels over and over; shaping them each time is the
    // larger part of drawing a label.
    static std::map<std::pair<int, std::string>, int, std::less<>> widths;
    const auto key = std::make_pair(fontCode, std::string(text));
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    const int w = QFontMetrics(fontEntry(fontCode).font)
                      .horizontalAdvance(QString::fromUtf8(text.data(), int(text.size())));
    // Emptying the full table bounds its memory; labels still in use are simply measured again.
    if (widths.size() >= 4096) widths.clear();
    widths.emplace(key, w);
    return w;
}

}  // namespace zw
