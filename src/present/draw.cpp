/*
 * Paints panels, buttons, shadowed captions and emblem glyphs straight onto a canvas, keeping no
 * state between calls. The buttons are built on the bevelled box, and their width and hotkey
 * functions are separate so that callers can lay out rows and match keys with the same rules as
 * the drawing. Labels are decoded to characters first, so an umlaut counts as one cell.
 */
#include "present/draw.h"

#include "platform/font_table.h"
#include "platform/text.h"
#include "present/palette.h"

namespace zw {

void DrawBevelBox(Canvas& c, bool sunken, int thickness, int x1, int y1, int x2, int y2,
                  int fillColour) {
    // The edge lines below step inwards from the corners, which only works with ordered
    // coordinates.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    c.fillRect(x1, y1, x2, y2, pal(fillColour));
    const Rgb topLeft = pal(sunken ? colour::Dark : colour::White);
    const Rgb bottomRight = pal(sunken ? colour::White : colour::Dark);
    for (int i = 0; i < thickness; ++i) {
        c.line(x1 + i, y2 - i, x2 - i, y2 - i, bottomRight);
        c.line(x2 - i, y1 + i, x2 - i, y2 - i, bottomRight);
        // Top and left lines end one pixel early, leaving the shared corners to the bottom and
        // right colour.
        c.line(x1 + i, y1 + i, x2 - i - 1, y1 + i, topLeft);
        c.line(x1 + i, y1 + i, x1 + i, y2 - i - 1, topLeft);
    }
}

void DrawStepButton(Canvas& c, bool pressed, int x, int y, std::string_view label) {
    const int x2 = x + kStepButtonWidth - 1, y2 = y + kStepButtonHeight - 1;
    DrawBevelBox(c, pressed, 2, x, y, x2, y2);
    const int w = c.textWidth(font::Large, label);
    const int off = pressed ? 1 : 0;
    c.drawText(x + (kStepButtonWidth - w) / 2 + off, y + 2 + off, font::Large, pal(colour::Black),
               label);
}

// The "_" counts as a character because it is shown as a blank: "_JA" gives 8 * 3 + 20 = 44.
int buttonWidth(std::string_view label) {
    return 8 * int(utf8Length(label)) + 20;
}

// Takes the first "_" that has a character after it, so one at the very end marks nothing.
// DrawButton searches in the same way; the two must agree, or the underlined letter would not be
// the one that reacts.
char32_t buttonHotkey(std::string_view label) {
    const std::u32string u = utf8Decode(label);
    for (std::size_t i = 0; i + 1 < u.size(); ++i)
        if (u[i] == U'_') return u[i + 1];
    return 0;
}

void DrawButton(Canvas& c, ButtonState state, int x, int y, std::string_view label,
                bool largeFont) {
    const int w = buttonWidth(label);
    const int x2 = x + w - 1, y2 = y + kButtonHeight - 1;
    const bool pressed = state == ButtonState::Pressed;
    if (state == ButtonState::Focused) {
        // A black outline around the raised face marks the focused button.
        c.frameRect(x, y, x2, y2, pal(colour::Black));
        DrawBevelBox(c, false, 2, x + 1, y + 1, x2 - 1, y2 - 1);
    } else {
        DrawBevelBox(c, pressed, 2, x, y, x2, y2);
    }
    std::u32string u = utf8Decode(label);
    int hot = -1;
    for (std::size_t i = 0; i + 1 < u.size(); ++i)
        if (u[i] == U'_') {
            // Replacing the mark instead of removing it keeps the 8-pixel cells in place. For
            // "_JA" hot becomes 1, and the underline runs from tx + 8 to tx + 14.
            u[i] = U' ';
            hot = int(i) + 1;
            break;
        }
    const int tx = x + 10 + (pressed ? 1 : 0);
    const int ty = y + 6 + (pressed ? 1 : 0) - (largeFont ? 2 : 0);
    const Rgb ink = pal(state == ButtonState::Disabled ? colour::Dark : colour::Black);
    c.drawText(tx, ty, font::Terminal, ink, utf8Encode(u));
    if (hot >= 0) c.line(tx + 8 * hot, ty + 12, tx + 8 * hot + 6, ty + 12, ink);
}

void DrawShadowText(Canvas& c, int fontCode, int colourIndex, int x, int y, std::string_view text) {
    // Callers give x as if characters were 8 pixels wide. A wider font moves the start left by
    // half the surplus: 6 characters of width 10 start 6 pixels earlier.
    const int extra = fontSpec(fontCode).charWidth - 8;
    if (extra > 0) x -= extra * int(utf8Length(text)) / 2;
    c.drawText(x, y - 14, fontCode, pal(colour::White), text);
    c.drawText(x - 1, y - 15, fontCode, pal(colourIndex), text);
}

namespace {

// Each row is a bit mask whose bit width - 1 is the leftmost column. The array limits a glyph to
// 14 rows.
struct Glyph {
    char32_t code;
    int width, height;
    int rows[14];
};

constexpr Glyph kGlyphs[] = {
    {U'T', 16, 14, {4095, 2049, 2049, 3999, 144, 144, 144, 144, 144, 144, 144, 144, 144, 240}},
    {U'O',
     16,
     14,
     {504, 516, 1026, 2289, 2313, 2313, 2313, 2313, 2313, 2313, 2289, 1026, 516, 504}},
};

const Glyph* findGlyph(char32_t ch) {
    for (const Glyph& g : kGlyphs)
        if (g.code == ch) return &g;
    return nullptr;
}

}  // namespace

// The last glyph row lands on y, so a 14-row glyph at y = 50 covers 37 to 50. Characters without a
// glyph are skipped and take no space.
void DrawPixelText(Canvas& c, int x, int y, std::string_view text, Rgb colourValue) {
    for (char32_t ch : utf8Decode(text)) {
        const Glyph* g = findGlyph(ch);
        if (!g) continue;
        for (int r = 0; r < g->height; ++r)
            for (int b = g->width - 1; b >= 0; --b)
                if (g->rows[r] >> b & 1)
                    c.setPixel(x + (g->width - 1 - b), y - (g->height - 1) + r, colourValue);
        x += g->width - 1;
    }
}

// Neighbouring glyphs share one column, hence width - 1 each and one more at the end: "TOTO" is 4
// * 15 + 1 = 61.
int pixelTextWidth(std::string_view text) {
    int w = 0;
    int n = 0;
    for (char32_t ch : utf8Decode(text))
        if (const Glyph* g = findGlyph(ch)) {
            w += g->width - 1;
            ++n;
        }
    return n ? w + 1 : 0;
}

}  // namespace zw
