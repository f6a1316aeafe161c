#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <map>

#include "platform/font_table.h"
#include "platform/text.h"

namespace zw {

namespace {

struct FontEntry {
    QFont font;
    int baseline = 0;
};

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
        e.baseline = spec.cellHeight - std::min(m.descent(), spec.cellHeight / 4);
    } else {
        int px = spec.cellHeight;
        for (; px > 6; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).height() <= spec.cellHeight) break;
        }
        const int avg = QFontMetrics(f).averageCharWidth();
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

void installFontSubstitutions() {
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("ARIAL", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Courier", "Liberation Mono");
    QFont::insertSubstitution("Terminal", "DejaVu Sans Mono");
}

QtCanvas::QtCanvas(int width, int height, Rgb fill) : Canvas(width, height, fill) {}

QtCanvas::~QtCanvas() {
    if (painter_) painter_->end();
}

QPainter& QtCanvas::painter() {
    if (!painter_) {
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
        fillRect(x, y, x + textWidth(fontCode, text) - 1, y + textHeight(fontCode) - 1,
                 *background);
    QPainter& p = painter();
    const FontEntry& e = fontEntry(fontCode);
    p.setFont(e.font);
    p.setPen(QColor::fromRgb(colour | 0xFF000000u));
    const FontSpec spec = fontSpec(fontCode);
    if (spec.fixedCell) {
        const std::u32string u = utf8Decode(text);
        const QFontMetrics metrics(e.font);
        for (std::size_t i = 0; i < u.size(); ++i) {
            if (u[i] == U' ') continue;
            const QString ch = QString::fromUcs4(&u[i], 1);
            const int adv = metrics.horizontalAdvance(ch);
            p.drawText(x + int(i) * spec.charWidth + (spec.charWidth - adv) / 2, y + e.baseline,
                       ch);
        }
    } else {
        p.drawText(x, y + e.baseline, QString::fromUtf8(text.data(), int(text.size())));
    }
    markDirty();
}

int QtCanvas::textWidth(int fontCode, std::string_view text) const {
    const FontSpec spec = fontSpec(fontCode);
    if (spec.fixedCell) return spec.charWidth * int(utf8Length(text));
    return QFontMetrics(fontEntry(fontCode).font)
        .horizontalAdvance(QString::fromUtf8(text.data(), int(text.size())));
}

}  // namespace zw
