/*
 * Asks a modal question in a drawn box and returns the answer, and builds the replace-file
 * question on top of it. The strings are cut at "|" and measured, the pixels under the box are
 * saved unless it gets its own window, and a private event loop then runs until a button is chosen
 * or the box is cancelled. The box is removed again before the function returns, so the caller's
 * loop sees no events in between.
 */
#include "present/ask_box.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/font_table.h"
#include "platform/text.h"
#include "present/draw.h"
#include "present/palette.h"

namespace zw {

namespace {

// Pieces beyond the limit are dropped: "a|b|c" with limit 2 gives "a" and "b". An empty string
// still gives one empty piece, so the caller has at least one line and one label.
std::vector<std::string> splitBar(const std::string& s, std::size_t limit) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = s.find('|', start);
        out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos || out.size() == limit) break;
        start = bar + 1;
    }
    return out;
}

constexpr int kPad = 14, kLineHeight = 14, kButtonGap = 10;

// Folds A to Z and the three umlauts, so that a hotkey matches in either case. Other characters
// come back unchanged.
char32_t lowerChar(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    switch (c) {
        case U'Ä':
            return U'ä';
        case U'Ö':
            return U'ö';
        case U'Ü':
            return U'ü';
        default:
            return c;
    }
}

}  // namespace

int AskBox(Ui& ui, Window& window, int x, int y, const std::string& text,
           const std::string& buttons, int focus) {
    const std::vector<std::string> lines = splitBar(text, 10);
    const std::vector<std::string> labels = splitBar(buttons, 10);
    const int count = int(labels.size());

    int textWidth = 0;
    for (const auto& l : lines) textWidth = std::max(textWidth, 8 * int(utf8Length(l)));
    // The labels "_JA" and "_NEIN" are 44 and 60 pixels wide; with the gap of 10 the row takes
    // 114, and the padding makes the box at least 142 wide.
    int rowWidth = 0;
    for (const auto& l : labels) rowWidth += buttonWidth(l);
    rowWidth += kButtonGap * (count - 1);
    const int w = std::max(textWidth, rowWidth) + 2 * kPad;
    const int h = kPad + kLineHeight * int(lines.size()) + 10 + kButtonHeight + kPad;

    // Where the platform can, the question gets a window of its own in front of the window
    // the player works in; otherwise it is drawn over the caller's window.
    Window* own = ui.platform.openQuestionWindow(w, h);
    Window& target = own ? *own : window;
    // In a window of its own the box starts at the window's origin; the caller's position only
    // applies to the caller's window.
    if (own) x = y = 0;
    Canvas& c = target.canvas();
    // Must be copied before the first drawing call below, because these pixels are pasted back at
    // the end.
    const Image under = own ? Image() : c.copyArea(x, y, w, h);

    std::vector<int> bx(count);
    int cx = x + (w - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        bx[i] = cx;
        cx += buttonWidth(labels[i]) + kButtonGap;
    }
    const int by = y + kPad + kLineHeight * int(lines.size()) + 10;
    // Return hands back focus as the result, and 0 would mean "no answer yet", so focus has to lie
    // between 1 and the button count.
    focus = std::clamp(focus, 1, std::max(count, 1));

    DrawBevelBox(c, false, 2, x, y, x + w - 1, y + h - 1);
    DrawBevelBox(c, true, 1, x + 5, y + 5, x + w - 6, by - 5, colour::Grey);
    for (std::size_t i = 0; i < lines.size(); ++i)
        c.drawText(x + kPad, y + kPad + kLineHeight * int(i), font::Terminal, pal(colour::Black),
                   lines[i]);
    // Captures focus by reference, so each call draws the current one. Buttons count from 1, so
    // passing 0 shows none of them pressed.
    auto drawButtons = [&](int pressed) {
        for (int i = 0; i < count; ++i) {
            ButtonState st = i + 1 == pressed ? ButtonState::Pressed
                             : i + 1 == focus ? ButtonState::Focused
                                              : ButtonState::Normal;
            DrawButton(c, st, bx[i], by, labels[i], ui.largeFont);
        }
    };
    drawButtons(0);

    int result = 0;
    while (result == 0) {
        const Event e = ui.nextEvent();
        // The request flag is tested whatever the event was, and it is left set for the caller's
        // own loop to see.
        if (e.type == EventType::Close || ui.closeRequested) {
            result = kAskCancelled;
        } else if (e.type == EventType::Char) {
            for (int i = 0; i < count; ++i) {
                const char32_t hot = buttonHotkey(labels[i]);
                // A label without a hotkey yields 0 and is skipped. If two labels share a letter,
                // the first one wins.
                if (hot && lowerChar(hot) == lowerChar(e.ch)) {
                    result = i + 1;
                    break;
                }
            }
        } else if (e.type == EventType::KeyDown) {
            if (e.key == vk::Escape)
                result = kAskCancelled;
            else if (e.key == vk::Return)
                result = focus;
            else if (e.key == vk::Left)
                focus = focus > 1 ? focus - 1 : count;
            else if (e.key == vk::Right)
                focus = focus < count ? focus + 1 : 1;
            // The arrows wrap around: with two buttons, Left on button 1 goes to button 2. The
            // whole row is redrawn to move the outline.
            if (e.key == vk::Left || e.key == vk::Right) drawButtons(0);
        } else if (e.type == EventType::MouseDown && e.window == target.id()) {
            if (e.button == 2) {
                result = kAskCancelled;
            } else if (e.button == 1) {
                // The hit areas use the same positions and widths as the drawing, so a change to
                // the layout must reach both.
                for (int i = 0; i < count; ++i)
                    if (e.x >= bx[i] && e.x < bx[i] + buttonWidth(labels[i]) && e.y >= by &&
                        e.y < by + kButtonHeight)
                        result = i + 1;
            }
        } else if (e.type == EventType::MouseDown && e.button == 2) {
            result = kAskCancelled;
        }
    }
    if (result != kAskCancelled) drawButtons(result);
    if (own)
        own->close();
    else
        c.pasteImage(under, x, y);
    return result;
}

bool mayReplaceFile(Ui& ui, const std::string& chosenPath, const std::string& finalPath) {
    if (finalPath == chosenPath || !fileExists(finalPath)) return true;
    const std::size_t slash = finalPath.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    // The question goes into the window in front: a list window over the main window.
    Window* front = ui.platform.window(1);
    Window& w = front ? *front : ui.mainWindow();
    const int x = front ? 20 : 300, y = front ? 60 : 150;
    // Button 2, "_NEIN", has the focus, so a plain Return declines. Only result 1 permits writing;
    // a cancelled box returns 99 and therefore counts as no.
    return AskBox(ui, w, x, y,
                  "Die Datei „" + name + "“ ist bereits vorhanden.|Soll sie ersetzt werden?",
                  "_JA|_NEIN", 2) == 1;
}

}  // namespace zw
