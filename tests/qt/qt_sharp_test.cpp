// Pictures drawn anew at the size they are shown: the recording of a canvas, played at a whole
// scale, gives exactly the canvas's pixels blown up; text and slanted lines come out sharp at
// the larger size; and a window shown larger paints that sharp picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <random>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"

namespace zw {
namespace {

// Every device pixel of the sharp picture against the canvas pixel it shows (whole scales).
int differingPixels(const QtCanvas& c, int k) {
    const QImage* s = c.sharp();
    if (!s || s->width() != c.width() * k || s->height() != c.height() * k) return -1;
    int bad = 0;
    for (int y = 0; y < s->height(); ++y)
        for (int x = 0; x < s->width(); ++x)
            bad += (s->pixel(x, y) & 0xFFFFFF) != c.pixel(x / k, y / k);
    return bad;
}

// Random areas, frames, straight and dotted lines, pixels, and pictures moved about within the
// canvas, from another canvas and from plain pixels: every kind of paste the program does
// (saving what lies under a box and putting it back, showing an off-screen chart).
void drawRandomly(QtCanvas& c, QtCanvas& other, std::mt19937& rnd, int steps) {
    auto coord = [&rnd](int n) { return int(rnd() % unsigned(n + 20)) - 10; };
    auto colour = [&rnd] { return Rgb(rnd() % 6) * 0x2A1F37u & 0xFFFFFF; };
    for (int i = 0; i < steps; ++i) {
        const int x1 = coord(c.width()), y1 = coord(c.height());
        const int x2 = coord(c.width()), y2 = coord(c.height());
        switch (rnd() % 9) {
            case 0:
                c.fillRect(x1, y1, x2, y2, colour());
                break;
            case 1:
                c.frameRect(x1, y1, x2, y2, colour());
                break;
            case 2:
                c.line(x1, y1, x2, y1, colour(), rnd() % 2);
                break;
            case 3:
                c.line(x1, y1, x1, y2, colour(), rnd() % 2);
                break;
            case 4:
                c.line(x1, y1, x2, y2, colour(), true);
                break;
            case 5:
                c.setPixel(x1, y1, colour());
                break;
            case 6: {
                const Image under = c.copyArea(x1, y1, 1 + rnd() % 40, 1 + rnd() % 30);
                c.fillRect(x1, y1, x1 + 10, y1 + 10, colour());
                c.pasteImage(under, x2, y2);
                break;
            }
            case 7:
                other.fillRect(coord(other.width()), coord(other.height()), coord(other.width()),
                               coord(other.height()), colour());
                other.line(coord(other.width()), 5, coord(other.width()), 5, colour(), true);
                c.pasteImage(other.copyArea(x1 / 2, y1 / 2, other.width(), other.height()), x2, y2);
                break;
            case 8: {
                Image plain(1 + rnd() % 9, 1 + rnd() % 9, colour());
                plain.at(0, 0) = colour();
                c.pasteImage(plain, x1, y1);
                break;
            }
        }
    }
}

TEST(SharpPicture, AtWholeScalesTheReplayIsTheCanvasBlownUp) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rnd(seed);
        QtCanvas c(150, 90, 0x123456), other(70, 40, 0xABCDEF);
        drawRandomly(c, other, rnd, 300);
        // Drawn on a sharp picture as they come...
        c.setSharpSize(QSize(300, 180));
        drawRandomly(c, other, rnd, 300);
        EXPECT_EQ(differingPixels(c, 2), 0) << "seed " << seed;
        // ... and played again from the recording at another size.
        c.setSharpSize(QSize(450, 270));
        EXPECT_EQ(differingPixels(c, 3), 0) << "seed " << seed;
        c.setSharpSize(QSize(150, 90));
        EXPECT_EQ(c.sharp(), nullptr);  // at its own size the canvas is shown as it is
    }
}

// A paste draws anew only what it changed, at whole and at broken scales, and yet the picture
// is the one a replay of everything gives; the window is told only of the changed part.
TEST(SharpPicture, APasteRedrawsOnlyWhatChangedAsAFullReplayWould) {
    for (int w : {225, 300}) {
        std::mt19937 rnd(7);
        QtCanvas c(150, 90, 0x123456), other(70, 40, 0xABCDEF);
        c.setSharpSize(QSize(w, w * 90 / 150));
        for (int step = 0; step < 40; ++step) {
            drawRandomly(c, other, rnd, 10);
            c.drawText(int(rnd() % 150), int(rnd() % 90), 8, 0xFFFF00, "Wert 12");
            const QImage shown = *c.sharp();
            c.setSharpSize(QSize(w + 2, w));
            c.setSharpSize(QSize(w, w * 90 / 150));
            EXPECT_TRUE(shown == *c.sharp()) << "width " << w << ", step " << step;
        }
    }
    // A chart shown again with one bar changed: only that bar is news.
    QtCanvas chart(200, 100), shown(200, 100);
    shown.setSharpSize(QSize(400, 200));
    auto draw = [&](int bar) {
        chart.fillRect(0, 0, 199, 99, 0xFFFFFF);
        for (int i = 0; i < 10; ++i)
            chart.fillRect(10 + 18 * i, 90 - 5 * i - (i == 4 ? bar : 0), 20 + 18 * i, 90, 0xFF);
        chart.drawText(10, 2, 8, 0, "Häufigkeit");
        shown.pasteImage(chart.copyArea(0, 0, 200, 100), 0, 0);
    };
    draw(0);
    shown.clearDirty();
    draw(7);
    const Box d = shown.dirtyArea();
    EXPECT_TRUE(shown.dirty());
    EXPECT_GE(d.x1, 80);
    EXPECT_LE(d.x2, 95);
    const QImage after = *shown.sharp();
    shown.setSharpSize(QSize(402, 200));
    shown.setSharpSize(QSize(400, 200));
    EXPECT_TRUE(after == *shown.sharp());
}

// Saving and restoring what lies under a box again and again, as every message does, keeps
// the recording as small as what can be seen; a fill over everything starts it anew.
TEST(SharpPicture, TheRecordingHoldsOnlyWhatCanBeSeen) {
    QtCanvas c(400, 300);
    for (int i = 0; i < 50; ++i) c.line(0, i, 399, i, 0xFF);
    const std::size_t drawn = c.drawing()->ops().size();
    for (int round = 0; round < 500; ++round) {
        const Image under = c.copyArea(100, 100, 200, 100);
        c.fillRect(100, 100, 299, 199, 0xC0C0C0);
        c.drawText(110, 110, 8, 0, "Bitte warten");
        c.pasteImage(under, 100, 100);
    }
    EXPECT_LE(c.drawing()->ops().size(), drawn + 3);
    c.fillRect(0, 0, 399, 299, 0);
    EXPECT_EQ(c.drawing()->ops().size(), 1u);
}

// The device pixels of a picture that are not the background colour.
QRect inkedArea(const QImage& img, QRgb background) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(SharpPicture, TextAndSlantedLinesAreDrawnAtTheLargerSize) {
    QtCanvas c(240, 60, 0xFFFFFF);
    c.drawText(10, 10, 17, 0, "Ziehung 52/2026");
    c.line(10, 40, 200, 55, 0xFF0000);
    c.setSharpSize(QSize(480, 120));
    const QImage& s = *c.sharp();
    // A blown-up canvas has every 2 x 2 block of one colour; drawn at the larger size the
    // edges of the glyphs and of the line fall between canvas pixels.
    int split = 0;
    for (int y = 0; y < s.height(); y += 2)
        for (int x = 0; x < s.width(); x += 2)
            split += s.pixel(x, y) != s.pixel(x + 1, y) || s.pixel(x, y) != s.pixel(x, y + 1) ||
                     s.pixel(x, y) != s.pixel(x + 1, y + 1);
    EXPECT_GT(split, 150);
    // Still in the same place: the ink of the text lies in its cell, as on the canvas.
    QImage text = s.copy(0, 0, 480, 70);
    const QRect ink = inkedArea(text, 0xFFFFFF);
    const int w = c.textWidth(17, "Ziehung 52/2026");
    EXPECT_GE(ink.left(), 2 * 10 - 2);
    EXPECT_LE(ink.right(), 2 * (10 + w) + 2);
    EXPECT_GE(ink.top(), 2 * 10 - 2);
    EXPECT_LE(ink.bottom(), 2 * (10 + c.textHeight(17)) + 2);
}

// A window twice its canvas's size paints the sharp picture, not the canvas's pixels.
TEST(SharpPicture, AWindowShownLargerPaintsTheSharpPicture) {
    QtPlatform p;
    auto& w = static_cast<QtWindow&>(p.openWindow(6, "Scharf", 0, 0, 200, 100));
    w.canvas().drawText(5, 5, 17, 0, "Gewinnzahlen");
    CanvasWidget* cw = w.canvasWidget();
    cw->resize(400, 200);
    const QImage shot = cw->grab().toImage();
    const QImage* sharp = static_cast<QtCanvas&>(w.canvas()).sharp();
    ASSERT_TRUE(sharp);
    ASSERT_EQ(sharp->size(), QSize(400, 200) * shot.devicePixelRatio());
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32), *sharp);
    // Shown at its own size again, the canvas's pixels as they are.
    cw->resize(200, 100);
    const QImage own = cw->grab().toImage();
    if (own.devicePixelRatio() == 1.0) {
        EXPECT_EQ(static_cast<QtCanvas&>(w.canvas()).sharp(), nullptr);
    }
    w.close();
}

}  // namespace
}  // namespace zw
