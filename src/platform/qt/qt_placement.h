#pragma once
// Placing top-level windows on screen: by their client areas, wholly on the available area,
// centred on or kept in front of another window.

#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

namespace zw {

// A usual frame, for as long as the window manager has not told the real one.
constexpr QMargins kUsualFrame(8, 32, 8, 8);
// Room for a usual frame around a client area.
constexpr QSize kUsualFrameSize(kUsualFrame.left() + kUsualFrame.right(),
                                kUsualFrame.top() + kUsualFrame.bottom());

// Places the client area; the position is always the client's, never the frame's, so that
// the result does not depend on whether the frame is known yet.
void moveClientTo(QWidget* top, QPoint p);
// Moves a top-level window so that it lies on the available area of its screen (as far as its
// size allows: then its top-left corner is on screen).
void keepOnScreen(QWidget* top);
// Places a top-level window centred on another one, on screen.
void centreOn(QWidget* top, const QWidget* over);
// Makes `top` (not yet shown) stay in front of `over` without becoming its child.
void setTransientFor(QWidget* top, QWidget* over);

}  // namespace zw
