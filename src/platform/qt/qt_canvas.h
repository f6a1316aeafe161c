#pragma once
// A canvas whose text is rendered by Qt into the same pixel buffer.

#include <QFont>

#include "platform/canvas.h"

namespace zw {

class QtCanvas : public Canvas {
public:
    using Canvas::Canvas;
    void drawText(int x, int y, int fontCode, Rgb colour, std::string_view text,
                  std::optional<Rgb> background = std::nullopt) override;
    int textWidth(int fontCode, std::string_view text) const override;
};

// The Qt font of a font code, sized to the code's cell height and average width.
QFont qtFont(int fontCode);
// Where the base line lies below the top of a text cell of this font code.
int qtBaseline(int fontCode);
// Maps the faces named by the program's formats onto the installed ones.
void installFontSubstitutions();

}  // namespace zw
