#include "present/draw.h"

#include <gtest/gtest.h>

#include "present/palette.h"
#include "present/status_box.h"
#include "support/fake_platform.h"

namespace zw {
namespace {

TEST(Palette, KeyColours) {
    EXPECT_EQ(pal(7), rgb(208, 204, 204));
    EXPECT_EQ(pal(12), rgb(45, 145, 232));
    EXPECT_EQ(pal(4), rgb(0, 0, 188));
    EXPECT_EQ(pal(3), pal(11));
}

TEST(Drawing, BevelBoxEdges) {
    RecordingCanvas c(40, 40, 0);
    DrawBevelBox(c, false, 2, 5, 5, 20, 15);
    EXPECT_EQ(c.pixel(5, 5), pal(15));  // raised: light top-left
    EXPECT_EQ(c.pixel(6, 10), pal(15));
    EXPECT_EQ(c.pixel(20, 15), pal(8));  // dark bottom-right
    EXPECT_EQ(c.pixel(19, 10), pal(8));
    EXPECT_EQ(c.pixel(12, 10), pal(7));  // default fill
    EXPECT_EQ(c.pixel(21, 16), 0u);      // nothing outside
    DrawBevelBox(c, true, 1, 25, 25, 35, 35, 15);
    EXPECT_EQ(c.pixel(25, 30), pal(8));  // sunken: dark top-left
    EXPECT_EQ(c.pixel(35, 30), pal(15));
    EXPECT_EQ(c.pixel(30, 30), pal(15));
}

TEST(Drawing, PixelFont) {
    RecordingCanvas c(1003, 100, 0);
    DrawPixelText(c, 910, 50, "TOTO", pal(9));
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 1003; ++x)
            if (c.pixel(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(pixelTextWidth("TOTO"), 61);
    EXPECT_EQ(maxY, 50);       // stands on the base line
    EXPECT_EQ(minY, 50 - 13);  // 14 rows
    // "T": row 0 is 4095, twelve bits from bit 11, i.e. columns 4..15 of the glyph.
    EXPECT_EQ(minX, 910 + 4);
    for (int col = 0; col < 16; ++col) EXPECT_EQ(c.pixel(910 + col, 37) != 0, col >= 4) << col;
    // Row 4 of "T" is 144: bits 7 and 4, columns 8 and 11.
    for (int col = 0; col < 16; ++col)
        EXPECT_EQ(c.pixel(910 + col, 41) != 0, col == 8 || col == 11) << col;
    // The "O" begins in the last column of the "T"; its top row 504 fills its columns 7..12.
    for (int col = 1; col < 16; ++col)  // column 0 is the last column of the "T"
        EXPECT_EQ(c.pixel(925 + col, 37) != 0, col >= 7 && col <= 12) << col;
    EXPECT_LE(maxX, 910 + 60);
}

TEST(Drawing, ButtonsAndShadowText) {
    RecordingCanvas c(300, 100, 0);
    EXPECT_EQ(buttonWidth("_JA"), 44);
    EXPECT_EQ(buttonHotkey(" _Berechne "), U'B');
    EXPECT_EQ(buttonHotkey("OK"), 0u);
    DrawButton(c, ButtonState::Normal, 10, 10, "_NEIN");
    EXPECT_EQ(c.texts.back().text, " NEIN");  // the marker shows as a blank
    EXPECT_EQ(c.texts.back().font, 8);
    EXPECT_EQ(c.pixel(10, 10), pal(15));
    EXPECT_EQ(c.pixel(10 + 60 - 1, 10 + 24 - 1), pal(8));
    EXPECT_EQ(c.pixel(10 + 60, 20), 0u);
    DrawStepButton(c, true, 100, 50, "+");
    EXPECT_EQ(c.pixel(100, 50), pal(8));  // pressed: sunken
    EXPECT_EQ(c.pixel(120, 75), pal(15));
    EXPECT_EQ(c.texts.back().font, 18);

    c.texts.clear();
    DrawShadowText(c, 8, 4, 50, 40, "Titel");
    ASSERT_EQ(c.texts.size(), 2u);
    EXPECT_EQ(c.texts[0].x, 50);
    EXPECT_EQ(c.texts[0].y, 26);
    EXPECT_EQ(c.texts[0].colour, pal(15));
    EXPECT_EQ(c.texts[1].x, 49);
    EXPECT_EQ(c.texts[1].y, 25);
    EXPECT_EQ(c.texts[1].colour, pal(4));
    DrawShadowText(c, 18, 4, 50, 40, "Titel");  // 2 pixels wider per character
    EXPECT_EQ(c.texts[2].x, 50 - 5);
}

TEST(Drawing, StatusBoxIsRestoredBeforeEachRedraw) {
    RecordingCanvas c(1003, 494, pal(12));
    StatusBox box;
    DrawStatusBox(c, box, "15.12.2026", "09.10.1955");
    EXPECT_TRUE(box.drawn);
    EXPECT_EQ(c.textAt(791, 353)->text, "Letzte Ziehung:");
    EXPECT_EQ(c.textAt(807, 367)->text, "09.10.1955");
    EXPECT_EQ(c.pixel(770, 296), pal(15));
    EXPECT_EQ(c.pixel(800, 340), pal(15));
    c.fillRect(780, 306, 918, 388, pal(9));  // something drawn over it
    DrawStatusBox(c, box, "16.12.2026", "12.12.2026");
    EXPECT_EQ(c.pixel(800, 340), pal(15));
    EXPECT_EQ(c.textAt(807, 328)->text, "16.12.2026");
}

}  // namespace
}  // namespace zw
