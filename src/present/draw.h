#pragma once
// The drawing conventions shared by every drawn window: bevelled panels, the drawn buttons,
// shadowed titles and the pixel font of the "TOTO" emblem.

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace zw {

// Fills the box (default light grey 7) and draws `thickness` edge lines: a raised box has
// light top/left and dark bottom/right edges, a sunken box the opposite.
void DrawBevelBox(Canvas& c, bool sunken, int thickness, int x1, int y1, int x2, int y2,
                  int fillColour = 7);

// The 21 x 26 "-"/"+" button of the charts, label in font 18.
void DrawStepButton(Canvas& c, bool pressed, int x, int y, std::string_view label);
constexpr int kStepButtonWidth = 21, kStepButtonHeight = 26;

enum class ButtonState { Normal = 0, Pressed = 1, Focused = 2, Disabled = 3 };
// The program's drawn button: label in font 8, "_" before the hotkey letter (shown as a blank,
// the letter underlined); 8 pixels per label character + 20 wide, 24 high.
void DrawButton(Canvas& c, ButtonState state, int x, int y, std::string_view label,
                bool largeFont = false);
int buttonWidth(std::string_view label);
constexpr int kButtonHeight = 24;
// The hotkey letter of a label ("_JA" -> 'J'), 0 when it has none.
char32_t buttonHotkey(std::string_view label);

// White text at (x, y - 14), then the text in the colour one pixel up and left.
void DrawShadowText(Canvas& c, int fontCode, int colour, int x, int y, std::string_view text);

// Text from the built-in glyph table ("T", "O"), standing on the base line y, in the colour.
void DrawPixelText(Canvas& c, int x, int y, std::string_view text, Rgb colour);
int pixelTextWidth(std::string_view text);

}  // namespace zw
