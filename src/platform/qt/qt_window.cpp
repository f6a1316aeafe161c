#include "platform/qt/qt_window.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_platform.h"

namespace zw {

// --- CanvasWidget

CanvasWidget::CanvasWidget(QtPlatform& platform, int windowId, int w, int h, QWidget* parent)
    : QWidget(parent), platform_(platform), id_(windowId), canvas_(w, h) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(std::max(1, w / 4), std::max(1, h / 4));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRectF CanvasWidget::pictureRect() const {
    const double cw = canvas_.width(), ch = canvas_.height();
    const double scale = std::min(width() / cw, height() / ch);
    const double w = cw * scale, h = ch * scale;
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

std::optional<QPoint> CanvasWidget::toCanvas(QPointF pos) const {
    const QRectF r = pictureRect();
    if (r.isEmpty() || !r.contains(pos)) return std::nullopt;
    const int x = int((pos.x() - r.left()) * canvas_.width() / r.width());
    const int y = int((pos.y() - r.top()) * canvas_.height() / r.height());
    return QPoint(std::clamp(x, 0, canvas_.width() - 1), std::clamp(y, 0, canvas_.height() - 1));
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = pictureRect();
    const double dpr = devicePixelRatioF();
    // The picture on the screen's own pixels, corner on a whole device pixel.
    const QSize device(int(std::lround(r.width() * dpr)), int(std::lround(r.height() * dpr)));
    const QPointF corner(std::round(r.left() * dpr) / dpr, std::round(r.top() * dpr) / dpr);
    if (device != QSize(canvas_.width(), canvas_.height()))
        p.fillRect(rect(), palette().window());  // the margin beside the picture
    canvas_.setSharpSize(device);
    if (const QImage* sharp = canvas_.sharp()) {
        // Drawn anew at the screen's resolution: text and lines stay sharp at any size.
        p.drawImage(QRectF(corner, QSizeF(device) / dpr), *sharp);
        return;
    }
    const Image& img = canvas_.image();
    QImage view(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                img.width * 4, QImage::Format_RGB32);
    p.drawImage(QRectF(corner, QSizeF(device) / dpr), view);
}

void CanvasWidget::keyPressEvent(QKeyEvent* e) {
    if (const int key = virtualKey(e->key())) platform_.post(Event::keyDown(key, id_));
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7F)
        for (char32_t c : t.toUcs4()) platform_.post(Event::character(c, id_));
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
    if (!button) return;
    const auto p = toCanvas(e->position());
    if (!p) {
        // Beside the picture: a right click still cancels, a left click hits nothing.
        if (button == 2) platform_.post(Event::mouse(button, -1, -1, id_));
        return;
    }
    platform_.post(Event::mouse(button, p->x(), p->y(), id_));
}

void CanvasWidget::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    if (dy != 0) platform_.post(Event::wheel(dy > 0 ? 1 : -1, id_));
}

// --- TopLevel

void TopLevel::closeEvent(QCloseEvent* e) {
    if (closing) {
        e->accept();
        return;
    }
    e->ignore();
    if (onCloseRequest_) onCloseRequest_();
}

// --- QtWindow

QtWindow::QtWindow(QtPlatform& platform, int id, const std::string& title, int x, int y, int w,
                   int h, QWidget* parent, QWidget* questionOwner, double scale)
    : platform_(platform), id_(id), w_(w), h_(h) {
    top_ = new TopLevel([this] { platform_.post(Event::close(id_)); }, parent);
    if (questionOwner) {
        top_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
        top_->setWindowModality(Qt::ApplicationModal);
    } else if (parent) {
        top_->setWindowFlags(Qt::Window);
    }
    top_->setWindowTitle(QString::fromStdString(title));
    auto* central = new QWidget(top_);
    canvasWidget_ = new CanvasWidget(platform, id, w, h, central);
    layout_ = new QHBoxLayout(central);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(canvasWidget_, 1);
    top_->setCentralWidget(central);
    fitToScreen(x, y, scale);
    if (questionOwner) {
        setTransientFor(top_, questionOwner);
        centreOn(top_, questionOwner);
    } else {
        moveClientTo(top_, QPoint(x, y));
        keepOnScreen(top_);
    }
    top_->show();
    keepOnScreen(top_);  // with the frame, where the window manager has told it already
    canvasWidget_->setFocus();
    platform_.giveKeyboard(top_);
}

void QtWindow::fitToScreen(int x, int y, double first) {
    // The first size is the canvas's own at the given scale, made smaller (aspect kept) where
    // the screen's free area cannot hold the window with its frame and (for the main window)
    // its menu bar.
    QScreen* screen = QGuiApplication::screenAt(QPoint(x + w_ / 2, y + h_ / 2));
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QSize around = top_->sizeHint() - canvasWidget_->sizeHint();
    const int fw = std::max(1, int(std::lround(w_ * first)));
    const int fh = std::max(1, int(std::lround(h_ * first)));
    QSize client(fw, fh);
    if (screen) {
        const QRect a = screen->availableGeometry();
        const int menu = id_ == 0 ? QMenuBar().fontMetrics().height() + 12 : 0;
        const int roomW = a.width() - kUsualFrameSize.width() - around.width();
        const int roomH = a.height() - kUsualFrameSize.height() - menu - around.height();
        if (roomW < fw || roomH < fh) {
            const double scale = std::max(0.1, std::min(double(roomW) / w_, double(roomH) / h_));
            client = QSize(std::max(1, int(w_ * scale)), std::max(1, int(h_ * scale)));
        }
    }
    top_->resize(around + client);
}

void QtWindow::keepPictureSize(const std::function<void()>& change) {
    // Measured by the bars' wished heights: the layout may not have run yet.
    auto barHeight = [this] {
        QWidget* bar = top_->menuWidget();
        return bar ? bar->sizeHint().height() : 0;
    };
    const int before = barHeight();
    change();
    const int grow = barHeight() - before;
    if (grow > 0) {
        QSize grown = top_->size() + QSize(0, grow);
        if (QScreen* s = top_->screen()) {
            // Room for the frame too; before the window manager has drawn it, a usual one.
            const QSize frame = top_->frameGeometry().size() - top_->size();
            const QSize extra = frame.expandedTo(kUsualFrameSize);
            grown = grown.boundedTo(s->availableGeometry().size() - extra);
        }
        if (grown.height() > top_->height()) top_->resize(grown);
    }
}

void QtWindow::activate() {
    canvasWidget_->setFocus();
    platform_.giveKeyboard(top_);
}

QtWindow::~QtWindow() {
    if (top_) {
        top_->closing = true;
        top_->close();
        top_->deleteLater();
    }
}

void QtWindow::setTitle(const std::string& title) {
    top_->setWindowTitle(QString::fromStdString(title));
}

void QtWindow::move(int x, int y) {
    moveClientTo(top_, QPoint(x, y));  // x() and y() tell the client's position too
}

// The corner of the picture, which lies centred in a window wider or taller than its aspect.
int QtWindow::x() const {
    return canvasWidget_->mapToGlobal(canvasWidget_->pictureRect().topLeft().toPoint()).x();
}
int QtWindow::y() const {
    return canvasWidget_->mapToGlobal(canvasWidget_->pictureRect().topLeft().toPoint()).y();
}

double QtWindow::pictureScale() const {
    return canvasWidget_->pictureRect().width() / w_;
}

void QtWindow::setScrollBar(bool visible, int min, int max, int pageStep, int value) {
    QWidget* central = top_->centralWidget();
    if (!scroll_) {
        scroll_ = new QScrollBar(Qt::Vertical, central);
        QObject::connect(scroll_, &QScrollBar::actionTriggered, scroll_, [this](int) {
            // The slider position after the user's action.
            platform_.post(Event::scroll(scroll_->sliderPosition(), id_));
        });
    }
    const bool inside = !scrollArea_.isEmpty();
    if (inside) {
        // Inside the list's frame: a child of the picture, scaled with it.
        if (scroll_->parentWidget() != canvasWidget_) {
            layout_->removeWidget(scroll_);
            scroll_->setParent(canvasWidget_);
            canvasWidget_->onResize = [this] { placeScrollBarInside(); };
        }
        placeScrollBarInside();
    } else if (layout_->indexOf(scroll_) < 0) {
        layout_->addWidget(scroll_);
    }
    const QSignalBlocker block(scroll_);
    scroll_->setRange(min, std::max(min, max));
    scroll_->setPageStep(pageStep);
    scroll_->setSingleStep(1);
    scroll_->setValue(value);
    if (inside) {
        scroll_->setVisible(visible);
        if (visible) scroll_->raise();
    } else if (visible != scroll_->isVisible()) {
        // The window grows or shrinks by the bar, so that the picture keeps its size.
        const int bw = scroll_->sizeHint().width();
        scroll_->setVisible(visible);
        if (top_->isVisible()) {
            int width = top_->width() + (visible ? bw : -bw);
            // Where the screen has no room for the bar the picture gives way instead.
            if (const QScreen* s = top_->screen())
                width = std::min(width, s->availableGeometry().width() -
                                            (top_->frameGeometry().width() - top_->width()));
            top_->resize(width, top_->height());
            keepOnScreen(top_);
        }
    }
}

void QtWindow::placeScrollBar(int x, int y, int w, int h) {
    scrollArea_ = QRect(x, y, w, h);
}

void QtWindow::placeScrollBarInside() {
    if (!scroll_ || scrollArea_.isEmpty()) return;
    const QRectF r = canvasWidget_->pictureRect();
    const double s = r.width() / w_;
    scroll_->setGeometry(QRectF(r.left() + scrollArea_.x() * s, r.top() + scrollArea_.y() * s,
                                scrollArea_.width() * s, scrollArea_.height() * s)
                             .toRect());
}

void QtWindow::setScrollValue(int value) {
    if (!scroll_) return;
    const QSignalBlocker block(scroll_);
    scroll_->setValue(value);
}

void QtWindow::close() {
    open_ = false;
    top_->closing = true;
    const bool hadKeyboard = top_->isActiveWindow();
    top_->close();
    if (hadKeyboard) platform_.giveKeyboard(platform_.frontWidget());
}

void QtWindow::repaintIfChanged() {
    QtCanvas& c = canvasWidget_->canvas();
    if (!c.dirty()) return;
    const Box b = c.dirtyArea();
    c.clearDirty();
    if (b.x1 <= 0 && b.y1 <= 0 && b.x2 >= c.width() - 1 && b.y2 >= c.height() - 1) {
        canvasWidget_->update();
        return;
    }
    // Only what changed goes to the screen: at twice the size a whole window is 8 MB.
    const QRectF r = canvasWidget_->pictureRect();
    const double sx = r.width() / c.width(), sy = r.height() / c.height();
    canvasWidget_->update(QRect(
        QPoint(int(std::floor(r.left() + b.x1 * sx)) - 1, int(std::floor(r.top() + b.y1 * sy)) - 1),
        QPoint(int(std::ceil(r.left() + (b.x2 + 1) * sx)) + 1,
               int(std::ceil(r.top() + (b.y2 + 1) * sy)) + 1)));
}

}  // namespace zw
