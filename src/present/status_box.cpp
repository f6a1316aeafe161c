/*
 * Draws the frame and labels once and keeps a picture of them in the StatusBox, which the caller
 * passes in again on later calls, so that pasting the picture back wipes the old dates before the
 * new ones are written.
 */
#include "present/status_box.h"

#include "platform/font_table.h"
#include "present/draw.h"
#include "present/palette.h"

namespace zw {

void DrawStatusBox(Canvas& c, StatusBox& box, const std::string& today,
                   const std::string& lastDraw) {
    if (!box.drawn) {
        DrawBevelBox(c, false, 2, kStatusFrameX1, kStatusFrameY1, kStatusFrameX2, kStatusFrameY2);
        DrawBevelBox(c, true, 2, 779, 305, 919, 389, colour::White);
        c.drawText(791, 314, font::Terminal, pal(colour::Black), "Heutiges Datum:");
        c.drawText(791, 353, font::Terminal, pal(colour::Black), "Letzte Ziehung:");
        // Copied before a date is written, or the old date would come back under the new one. The
        // corners are included, so the size is 928 - 770 + 1 = 159 by 398 - 296 + 1 = 103.
        box.saved = c.copyArea(kStatusFrameX1, kStatusFrameY1, kStatusFrameX2 - kStatusFrameX1 + 1,
                               kStatusFrameY2 - kStatusFrameY1 + 1);
        box.drawn = true;
    } else {
        c.pasteImage(box.saved, kStatusFrameX1, kStatusFrameY1);
    }
    c.drawText(807, 328, font::Terminal, pal(colour::Black), today);
    if (lastDraw.empty()) {
        // No draw stored: said in words over the label, not as the date of a draw never held.
        c.fillRect(781, 350, 917, 380, pal(colour::White));
        c.drawText(791, 353, font::Terminal, pal(colour::Black), "Keine Ziehungen");
        c.drawText(807, 367, font::Terminal, pal(colour::Black), "gespeichert");
        return;
    }
    c.drawText(807, 367, font::Terminal, pal(colour::Black), lastDraw);
}

}  // namespace zw
