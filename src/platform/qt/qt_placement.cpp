#include "platform/qt/qt_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zw {

namespace {

// The frame around a window's client area: as the window manager drew it, or a usual one
// while it has not told yet.
QMargins frameMargins(const QWidget* top) {
    const QRect f = top->frameGeometry(), g = top->geometry();
    if (f != g)
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                f.bottom() - g.bottom()};
    return kUsualFrame;
}

}  // namespace

void moveClientTo(QWidget* top, QPoint p) {
    top->setGeometry(QRect(p, top->geometry().size()));
}

void keepOnScreen(QWidget* top) {
    const QMargins m = frameMargins(top);
    const QRect f = top->geometry().marginsAdded(m);
    QScreen* s = QGuiApplication::screenAt(f.center());
    if (!s) s = top->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect a = s->availableGeometry();
    const int x = std::max(a.left(), std::min(f.left(), a.right() + 1 - f.width()));
    const int y = std::max(a.top(), std::min(f.top(), a.bottom() + 1 - f.height()));
    if (x != f.left() || y != f.top()) moveClientTo(top, QPoint(x + m.left(), y + m.top()));
}

void centreOn(QWidget* top, const QWidget* over) {
    if (over) {
        const QRect o = over->window()->geometry();
        const QSize size = top->geometry().size();
        moveClientTo(top,
                     QPoint(o.center().x() - size.width() / 2, o.center().y() - size.height() / 2));
    }
    keepOnScreen(top);
}

void setTransientFor(QWidget* top, QWidget* over) {
    if (!over || over->window() == top) return;
    top->winId();  // the native window, so that it can name its owner
    QWindow* own = top->windowHandle();
    over->window()->winId();
    QWindow* owner = over->window()->windowHandle();
    if (own && owner) own->setTransientParent(owner);
}

}  // namespace zw
