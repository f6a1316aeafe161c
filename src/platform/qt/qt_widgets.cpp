#include "platform/qt/qt_widgets.h"

#include <cmath>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "platform/qt/qt_platform.h"

namespace zw {

// Returns 0 for a key without a code; the keyPressEvent handlers then post no keyDown, while
// FormFilter passes the 0 on with its KeyUp.
int virtualKey(int k) {
    switch (k) {
        case Qt::Key_Backspace:
            return vk::Back;
        case Qt::Key_Tab:
            return vk::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Space:
            return vk::Space;
        case Qt::Key_PageUp:
            return vk::PageUp;
        case Qt::Key_PageDown:
            return vk::PageDown;
        case Qt::Key_End:
            return vk::End;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return vk::Delete;
        default:
            break;
    }
    // Both numberings have to be consecutive here: F5 gives vk::F1 + 4.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::F1 + (k - Qt::Key_F1);
    // Qt reports the same key value with and without Shift, so "c" and "C" both give 0x41 + 2 =
    // 0x43. The case of a letter reaches the program only through the character event.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 0x41 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 0x30 + (k - Qt::Key_0);
    return 0;
}

namespace {

// A usual frame, for as long as the window manager has not told the real one.
constexpr QMargins kUsualFrame(8, 32, 8, 8);
// Room for a usual frame around a client area.
const QSize kUsualFrameSize(kUsualFrame.left() + kUsualFrame.right(),
                            kUsualFrame.top() + kUsualFrame.bottom());

// The frame around a window's client area: as the window manager drew it, or a usual one
// while it has not told yet.
QMargins frameMargins(const QWidget* top) {
    // The two rectangles are equal until a frame is known. With a client corner at (108, 132) and
    // a frame corner at (100, 100) the left margin is 8 and the top one 32.
    const QRect f = top->frameGeometry(), g = top->geometry();
    if (f != g)
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                f.bottom() - g.bottom()};
    return kUsualFrame;
}

// Places the client area; the position is always the client's, never the frame's, so that
// the result does not depend on whether the frame is known yet.
void moveClientTo(QWidget* top, QPoint p) {
    // setGeometry places the client area, whereas QWidget::move would place the frame and shift
    // the client by the margins.
    top->setGeometry(QRect(p, top->geometry().size()));
}

}  // namespace

// Shifts the window, frame included, into the free area of its screen without changing its size.
// Without any screen it leaves the window where it is.
void keepOnScreen(QWidget* top) {
    const QMargins m = frameMargins(top);
    const QRect f = top->geometry().marginsAdded(m);
    // The screen holding the frame's centre decides; the centre can lie outside every screen,
    // hence the two fallbacks.
    QScreen* s = QGuiApplication::screenAt(f.center());
    if (!s) s = top->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect a = s->availableGeometry();
    // QRect::right() is the last pixel inside, so + 1 gives the edge. On a free area 0..1919 a
    // frame 816 wide at 1300 moves to 1920 - 816 = 1104. A frame 2000 wide would get -80, and the
    // outer max makes that 0: when the window is too large its left and top edges win, which keeps
    // the title bar in reach.
    const int x = std::max(a.left(), std::min(f.left(), a.right() + 1 - f.width()));
    const int y = std::max(a.top(), std::min(f.top(), a.bottom() + 1 - f.height()));
    // x and y are the frame's corner, so the margins are added to get the client's: 1104 becomes
    // 1112 with a left margin of 8.
    if (x != f.left() || y != f.top()) moveClientTo(top, QPoint(x + m.left(), y + m.top()));
}

// Centres client area on client area, then pulls the result back on screen. An owner of 800x600 at
// (100, 100) has its centre at (499, 399), so a 300x200 window goes to (349, 299). Without an
// owner only the screen check is done. The size must be final before the call.
void centreOn(QWidget* top, const QWidget* over) {
    if (over) {
        const QRect o = over->window()->geometry();
        const QSize size = top->geometry().size();
        moveClientTo(top,
                     QPoint(o.center().x() - size.width() / 2, o.center().y() - size.height() / 2));
    }
    keepOnScreen(top);
}

// Ties the window to its owner for the window manager, which stacks a transient window above its
// parent. A missing owner, or a window that would own itself, changes nothing.
void setTransientFor(QWidget* top, QWidget* over) {
    if (!over || over->window() == top) return;
    top->winId();  // the native window, so that it can name its owner
    QWindow* own = top->windowHandle();
    // The owner may lack a native window as well; windowHandle() would then be null and the check
    // below would drop the link.
    over->window()->winId();
    QWindow* owner = over->window()->windowHandle();
    if (own && owner) own->setTransientParent(owner);
}

// --- CanvasWidget

CanvasWidget::CanvasWidget(QtPlatform& platform, int windowId, int w, int h, QWidget* parent)
    : QWidget(parent), platform_(platform), id_(windowId), canvas_(w, h) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The window can be shrunk until the picture has a quarter of its size, 160x120 for a 640x480
    // canvas; the 1 serves canvases under four pixels.
    setMinimumSize(std::max(1, w / 4), std::max(1, h / 4));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The largest rectangle of the canvas's aspect that fits the widget, centred. A 640x480 canvas in
// a 1000x600 widget gets the scale min(1.5625, 1.25) = 1.25, so 800x600 at (100, 0).
QRectF CanvasWidget::pictureRect() const {
    const double cw = canvas_.width(), ch = canvas_.height();
    const double scale = std::min(width() / cw, height() / ch);
    const double w = cw * scale, h = ch * scale;
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

// The inverse of the painting: widget position to canvas pixel, or nothing beside the picture.
// With the picture 800x600 at (100, 0), the position (500, 300) gives 400 * 640 / 800 = 320 and
// 300 * 480 / 600 = 240.
std::optional<QPoint> CanvasWidget::toCanvas(QPointF pos) const {
    const QRectF r = pictureRect();
    if (r.isEmpty() || !r.contains(pos)) return std::nullopt;
    const int x = int((pos.x() - r.left()) * canvas_.width() / r.width());
    const int y = int((pos.y() - r.top()) * canvas_.height() / r.height());
    // QRectF::contains accepts the right and bottom edges too, where the division gives 640 on a
    // canvas 640 wide; the clamp makes that 639.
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
    // The size in device pixels must be set before sharp() is asked. At a pixel ratio of 1.5 a
    // picture of 800x600 widget units needs 1200x900 pixels; drawn into a target of device / dpr
    // they land one to one on the screen.
    canvas_.setSharpSize(device);
    if (const QImage* sharp = canvas_.sharp()) {
        // Drawn anew at the screen's resolution: text and lines stay sharp at any size.
        p.drawImage(QRectF(corner, QSizeF(device) / dpr), *sharp);
        return;
    }
    const Image& img = canvas_.image();
    // The QImage only wraps the canvas's pixels and copies nothing, so it must not outlive img.
    // The explicit row length says that the rows follow each other without padding, and
    // Format_RGB32 ignores the fourth byte.
    QImage view(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                img.width * 4, QImage::Format_RGB32);
    p.drawImage(QRectF(corner, QSizeF(device) / dpr), view);
}

// One key press can post two events: "a" gives keyDown 0x41 and then the character "a". A key
// without a code may still give a character.
void CanvasWidget::keyPressEvent(QKeyEvent* e) {
    if (const int key = virtualKey(e->key())) platform_.post(Event::keyDown(key, id_));
    const QString t = e->text();
    // Return, Escape, Backspace and Ctrl with a letter carry control characters as text; those are
    // left out and arrive as keyDown at most. toUcs4 joins surrogate pairs, so a character beyond
    // 16 bits is one event and not two halves.
    if (!t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7F)
        for (char32_t c : t.toUcs4()) platform_.post(Event::character(c, id_));
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
    // The program knows 1 for the left and 2 for the right button; other buttons are dropped.
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
    if (!button) return;
    const auto p = toCanvas(e->position());
    // toCanvas never returns a negative coordinate, so (-1, -1) cannot be mistaken for a point of
    // the picture.
    if (!p) {
        // Beside the picture: a right click still cancels, a left click hits nothing.
        if (button == 2) platform_.post(Event::mouse(button, -1, -1, id_));
        return;
    }
    platform_.post(Event::mouse(button, p->x(), p->y(), id_));
}

// Only the direction is passed on, one step of 1 (away from the user) or -1 for each Qt event,
// however large its delta. A purely horizontal turn has dy == 0 and posts nothing.
void CanvasWidget::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    if (dy != 0) platform_.post(Event::wheel(dy > 0 ? 1 : -1, id_));
}

// --- TopLevel

void TopLevel::closeEvent(QCloseEvent* e) {
    // Set when the program itself closes the window. Otherwise the event is refused, the window
    // stays, and the program decides after it has read the request from its queue.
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
    // A question blocks input to the other windows while it is open, and its title bar offers a
    // close button but none for minimizing or maximizing.
    if (questionOwner) {
        top_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
        top_->setWindowModality(Qt::ApplicationModal);
    } else if (parent) {
        // Qt::Window makes it a window of its own; a plain child widget would be drawn inside its
        // parent.
        top_->setWindowFlags(Qt::Window);
    }
    top_->setWindowTitle(QString::fromStdString(title));
    auto* central = new QWidget(top_);
    canvasWidget_ = new CanvasWidget(platform, id, w, h, central);
    layout_ = new QHBoxLayout(central);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // With stretch 1 the canvas takes the spare width; a scroll bar added later without stretch
    // keeps its own.
    layout_->addWidget(canvasWidget_, 1);
    top_->setCentralWidget(central);
    // The size comes first, since centreOn and keepOnScreen both calculate with it; the window is
    // shown only after it has its place.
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
    // What the window wants beyond the canvas, taken from the two size hints; it is added to the
    // client size again at the end.
    const QSize around = top_->sizeHint() - canvasWidget_->sizeHint();
    const int fw = std::max(1, int(std::lround(w_ * first)));
    const int fh = std::max(1, int(std::lround(h_ * first)));
    QSize client(fw, fh);
    if (screen) {
        const QRect a = screen->availableGeometry();
        // The window has no menu bar yet at this point, so its height is estimated for window 0
        // from the menu font: a font height of 16 reserves 28 pixels.
        const int menu = id_ == 0 ? QMenuBar().fontMetrics().height() + 12 : 0;
        const int roomW = a.width() - kUsualFrameSize.width() - around.width();
        const int roomH = a.height() - kUsualFrameSize.height() - menu - around.height();
        if (roomW < fw || roomH < fh) {
            // Calculated from the canvas and not from the first scale. A 1280x960 canvas with room
            // for 1000x600 gets min(0.78125, 0.625) = 0.625, so 800x600. The lower bound 0.1 keeps
            // the size positive when frame and menu leave no room, and cutting off fractions keeps
            // the result within the room.
            const double scale = std::max(0.1, std::min(double(roomW) / w_, double(roomH) / h_));
            client = QSize(std::max(1, int(w_ * scale)), std::max(1, int(h_ * scale)));
        }
    }
    top_->resize(around + client);
}

// Runs a change to the bar above the picture and makes the window taller by what the bar gained. A
// new bar of 24 pixels takes a window from 600 to 624; a bar that gets lower leaves the window as
// it is.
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
            // The larger of the known frame and the usual 16x40, in each direction.
            const QSize extra = frame.expandedTo(kUsualFrameSize);
            grown = grown.boundedTo(s->availableGeometry().size() - extra);
        }
        // If the screen allows no more height than the window has, nothing is resized and the bar
        // takes its height from the picture.
        if (grown.height() > top_->height()) top_->resize(grown);
    }
}

// setFocus picks the widget within the window; giveKeyboard brings the window itself to the front.
// Keys reach the canvas only with both.
void QtWindow::activate() {
    canvasWidget_->setFocus();
    platform_.giveKeyboard(top_);
}

// closing has to be set before close(), or closeEvent would refuse it and post a close request for
// a window being destroyed. deleteLater leaves the widget alive until control is back in the event
// loop, as one of its own handlers may still be running.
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

// Creates the bar on first use and then updates it. It stands either beside the picture in the
// layout or, if placeScrollBar has set an area, on the picture itself, so placeScrollBar has to be
// called first.
void QtWindow::setScrollBar(bool visible, int min, int max, int pageStep, int value) {
    QWidget* central = top_->centralWidget();
    if (!scroll_) {
        scroll_ = new QScrollBar(Qt::Vertical, central);
        // actionTriggered comes from user actions and not from setValue, so positions set by the
        // program are never reported back.
        QObject::connect(scroll_, &QScrollBar::actionTriggered, scroll_, [this](int) {
            // The slider position after the user's action.
            platform_.post(Event::scroll(scroll_->sliderPosition(), id_));
        });
    }
    const bool inside = !scrollArea_.isEmpty();
    if (inside) {
        // Inside the list's frame: a child of the picture, scaled with it.
        if (scroll_->parentWidget() != canvasWidget_) {
            // Done once, when the bar moves from the layout onto the picture. setParent hides a
            // widget, which setVisible below makes good; onResize keeps the bar on its area
            // whenever the picture changes size.
            layout_->removeWidget(scroll_);
            scroll_->setParent(canvasWidget_);
            canvasWidget_->onResize = [this] { placeScrollBarInside(); };
        }
        placeScrollBarInside();
    } else if (layout_->indexOf(scroll_) < 0) {
        layout_->addWidget(scroll_);
    }
    // Keeps the bar silent while range and value change, until the function returns.
    const QSignalBlocker block(scroll_);
    // A maximum below the minimum, as with a list that fits its page, leaves the single position
    // min: 0 and -1 give 0..0.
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
            // Growing to the right can push the window over the screen's edge.
            keepOnScreen(top_);
        }
    }
}

// Only stores the area, in canvas pixels; the next setScrollBar or a resize of the picture applies
// it. An empty area puts the bar beside the picture again.
void QtWindow::placeScrollBar(int x, int y, int w, int h) {
    scrollArea_ = QRect(x, y, w, h);
}

// Converts the area from canvas to widget coordinates. With the picture at (100, 0) and scale
// 1.25, an area at (600, 40) of 16x400 becomes (850, 50) of 20x500.
void QtWindow::placeScrollBarInside() {
    if (!scroll_ || scrollArea_.isEmpty()) return;
    const QRectF r = canvasWidget_->pictureRect();
    const double s = r.width() / w_;
    scroll_->setGeometry(QRectF(r.left() + scrollArea_.x() * s, r.top() + scrollArea_.y() * s,
                                scrollArea_.width() * s, scrollArea_.height() * s)
                             .toRect());
}

// Before the first setScrollBar there is no bar and the value is dropped; Qt limits it to the
// current range.
void QtWindow::setScrollValue(int value) {
    if (!scroll_) return;
    const QSignalBlocker block(scroll_);
    scroll_->setValue(value);
}

// Takes the window off the screen but keeps the widget, which the destructor deletes.
void QtWindow::close() {
    open_ = false;
    top_->closing = true;
    // Asked before closing, because a closed window is no longer active. Only a window that had
    // the keyboard hands it on, so closing one in the background does not disturb the player.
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

// --- QtForm

class QtForm::Dialog : public QDialog {
public:
    Dialog(QtForm& form, QWidget* parent) : QDialog(parent), form_(form) {}
    // True while the form is closed by the program; show() clears it again.
    bool closing = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (closing) {
            e->accept();
            return;
        }
        e->ignore();
        // An empty control name stands for the form itself.
        form_.post("", FormEventKind::Close);
    }
    // QDialog would hide itself here; instead the program gets a Close event and decides.
    void reject() override { form_.post("", FormEventKind::Close); }  // Escape
    // Keys that no control takes (the console's "-", "+" and F1) reach the program as typed.
    void keyPressEvent(QKeyEvent* e) override {
        // The base class turns Escape into reject(). Returning here keeps the same key from being
        // posted as a keyDown as well.
        if (e->key() == Qt::Key_Escape) {
            QDialog::keyPressEvent(e);
            return;
        }
        // Return presses the button drawn as the default one, unless the player is typing in
        // a field (the fields report their Return themselves).
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            !qobject_cast<QLineEdit*>(focusWidget()))
            for (QPushButton* b : findChildren<QPushButton*>())
                if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                    // click() emits the button's signal, so the program sees the same Click as
                    // from the mouse, and no keyDown for Return. If no default button is visible
                    // and enabled, Return goes on below as an ordinary key.
                    b->click();
                    return;
                }
        // These go straight to the platform under kFormWindow, so the quiet_ and open_ checks of
        // QtForm::post do not apply to them.
        if (const int key = virtualKey(e->key()))
            form_.platform_.post(Event::keyDown(key, kFormWindow));
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7F)
            for (char32_t c : t.toUcs4()) form_.platform_.post(Event::character(c, kFormWindow));
    }

private:
    QtForm& form_;
};

namespace {

// Reports clicks on labels and key-ups in edit fields.
class FormFilter : public QObject {
public:
    // The watched widget is also the parent, so the filter is destroyed with it.
    FormFilter(std::function<void(FormEventKind, int)> cb, QObject* parent)
        : QObject(parent), cb_(std::move(cb)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Any mouse button counts. A double click arrives as a Click followed by a DoubleClick,
        // since Qt sends the second press as its own event type.
        if (e->type() == QEvent::MouseButtonPress)
            cb_(FormEventKind::Click, 0);
        else if (e->type() == QEvent::MouseButtonDblClick)
            cb_(FormEventKind::DoubleClick, 0);
        else if (e->type() == QEvent::KeyRelease)
            cb_(FormEventKind::KeyUp, virtualKey(static_cast<QKeyEvent*>(e)->key()));
        // The base class returns false, so the widget still handles the event itself.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void(FormEventKind, int)> cb_;
};

}  // namespace

QtForm::QtForm(QtPlatform& platform, const std::string& name, const std::string& title, int x,
               int y, int w, int h, QWidget* parent)
    : platform_(platform), name_(name) {
    dialog_ = new Dialog(*this, parent);
    dialog_->setWindowTitle(QString::fromStdString(title));
    // The controls sit at their own pixels on a page of the form's size. A page taller or
    // wider than the screen's free area is shown in a smaller window that scrolls, so that
    // every control can still be reached (and a control given the keyboard comes into view).
    page_ = new QWidget;
    page_->setFixedSize(w, h);
    area_ = new QScrollArea(dialog_);
    QScrollArea* area = area_;
    area->setFrameShape(QFrame::NoFrame);
    area->setBackgroundRole(QPalette::Window);
    area->setWidget(page_);
    auto* layout = new QVBoxLayout(dialog_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    QSize size(w, h);
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QSize room = screen->availableGeometry().size() - kUsualFrameSize;
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const bool tall = h > room.height(), wide = w > room.width();
        // A bar for one direction takes room from the other.
        size = QSize(std::min(w + (tall ? bar : 0), room.width()),
                     std::min(h + (wide ? bar : 0), room.height()));
        size = size.expandedTo(QSize(std::min(w, 120), std::min(h, 80)));
        // Only a page the screen cannot hold scrolls. At a scale such as 1.5 the window system
        // may round the window a device pixel below the page; a bar for that would cover the
        // controls along the edge.
        if (!wide) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (!tall) area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    dialog_->setGeometry(x, y, size.width(), size.height());
    dialog_->setFixedSize(size);
}

QtForm::~QtForm() {
    // As with QtWindow, closing comes first so that closeEvent does not post to a form being
    // destroyed, and the dialog is deleted later in case one of its signals is still running.
    dialog_->closing = true;
    dialog_->close();
    dialog_->deleteLater();
}

// The gate for the events of controls: nothing passes while the program itself changes a control
// or while the form is closed.
void QtForm::post(const std::string& control, FormEventKind kind, int value) {
    if (quiet_ || !open_) return;
    platform_.post(Event::formEvt(name_, control, kind, value));
}

// Null for an unknown name; callers then do nothing or return an empty value.
QWidget* QtForm::find(const std::string& control) const {
    auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : it->second.widget;
}

// Positions are relative to the parent, so a frame has to be added before the controls in it. With
// an unknown parent the control goes onto the page.
void QtForm::add(const ControlSpec& s) {
    QWidget* parent = page_;
    if (!s.parent.empty())
        if (QWidget* p = find(s.parent)) parent = p;
    const QString caption = QString::fromStdString(s.caption);
    // A copy for the handlers below, which run long after the reference s may have ended.
    const std::string name = s.name;
    QWidget* w = nullptr;
    switch (s.kind) {
        case ControlKind::Label: {
            auto* l = new QLabel(caption, parent);
            // Captions may carry settings (the maker's address): never rendered as HTML.
            l->setTextFormat(Qt::PlainText);
            // A label with room for two lines wraps its text instead of cutting it off.
            if (s.h >= 2 * l->fontMetrics().lineSpacing()) {
                l->setWordWrap(true);
                l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            // QLabel has no click signal, so the filter supplies one; its key-ups are dropped.
            l->installEventFilter(new FormFilter(
                [this, name](FormEventKind k, int v) {
                    if (k != FormEventKind::KeyUp) post(name, k, v);
                },
                l));
            w = l;
            break;
        }
        case ControlKind::Button: {
            auto* b = new QPushButton(caption, parent);
            QObject::connect(b, &QPushButton::clicked, b,
                             [this, name] { post(name, FormEventKind::Click); });
            w = b;
            break;
        }
        case ControlKind::CheckBox: {
            auto* b = new QCheckBox(caption, parent);
            // clicked comes only from the user, unlike toggled, and brings the state after the
            // click.
            QObject::connect(b, &QCheckBox::clicked, b,
                             [this, name, b] { post(name, FormEventKind::Click, b->isChecked()); });
            w = b;
            break;
        }
        case ControlKind::OptionButton: {
            auto* b = new QRadioButton(caption, parent);
            QObject::connect(b, &QRadioButton::clicked, b,
                             [this, name] { post(name, FormEventKind::Click, 1); });
            w = b;
            break;
        }
        case ControlKind::ComboBox: {
            auto* c = new QComboBox(parent);
            // Choosing another entry posts Change and then Click; choosing the current one again
            // posts Click alone.
            QObject::connect(c, &QComboBox::activated, c,
                             [this, name](int i) { post(name, FormEventKind::Click, i); });
            QObject::connect(c, &QComboBox::currentIndexChanged, c,
                             [this, name](int i) { post(name, FormEventKind::Change, i); });
            w = c;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new QLineEdit(caption, parent);
            // The pattern accepts an empty text, so the field can be cleared. A validator checks
            // what the user enters, not what setText puts in.
            if (s.digitsOnly)
                e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
            // textChanged also fires for setText, which is why setText raises quiet_.
            QObject::connect(e, &QLineEdit::textChanged, e,
                             [this, name] { post(name, FormEventKind::Change); });
            e->installEventFilter(new FormFilter(
                [this, name](FormEventKind k, int v) {
                    if (k == FormEventKind::KeyUp) post(name, k, v);
                },
                e));
            w = e;
            break;
        }
        case ControlKind::ScrollBar: {
            auto* b = new QScrollBar(s.horizontal ? Qt::Horizontal : Qt::Vertical, parent);
            QObject::connect(b, &QScrollBar::valueChanged, b,
                             [this, name](int v) { post(name, FormEventKind::Change, v); });
            w = b;
            break;
        }
        case ControlKind::Frame:
            w = new QGroupBox(caption, parent);
            break;
        case ControlKind::ProgressBar: {
            auto* p = new QProgressBar(parent);
            p->setTextVisible(false);
            w = p;
            break;
        }
    }
    w->setGeometry(s.x, s.y, s.w, s.h);
    // A child added to a window already on the screen stays hidden until it is shown itself.
    w->show();
    // Names have to be unique within a form, as the map holds one widget for each.
    controls_[s.name] = {s.kind, w};
}

void QtForm::setText(const std::string& control, const std::string& text) {
    QWidget* w = find(control);
    if (!w) return;
    // Qt emits these signals during the call itself, so raising the flag for the length of the
    // change holds back exactly the events it causes.
    quiet_ = true;
    const QString t = QString::fromStdString(text);
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(t);
    quiet_ = false;
}

// Unknown controls and kinds without a text, such as a scroll bar, give an empty string.
std::string QtForm::text(const std::string& control) const {
    QWidget* w = find(control);
    if (!w) return {};
    QString t;
    if (auto* l = qobject_cast<QLabel*>(w))
        t = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        t = b->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        t = e->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        t = g->title();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        t = c->currentText();
    return t.toStdString();
}

void QtForm::setValue(const std::string& control, int value) {
    QWidget* w = find(control);
    if (!w) return;
    quiet_ = true;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // An option button of a group can only be cleared outside its group's exclusivity.
        const bool exclusive = b->autoExclusive();
        if (value == 0 && exclusive) b->setAutoExclusive(false);
        b->setChecked(value != 0);
        if (value == 0 && exclusive) b->setAutoExclusive(true);
    } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
        // Qt limits the value to the range, so setRange comes first: with 0..10 still set, 50
        // becomes 10.
        s->setValue(value);
    } else if (auto* p = qobject_cast<QProgressBar*>(w))
        p->setValue(value);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(value);
    quiet_ = false;
}

// An unknown control reads as 0, just like an unchecked box; a combo box without a selection gives
// -1.
int QtForm::value(const std::string& control) const {
    QWidget* w = find(control);
    if (!w) return 0;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? 1 : 0;
    if (auto* s = qobject_cast<QScrollBar*>(w)) return s->value();
    if (auto* p = qobject_cast<QProgressBar*>(w)) return p->value();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    return 0;
}

// A narrower range can move the value and so emit a change, hence quiet_. For an unknown control
// the casts of a null pointer give null and nothing happens.
void QtForm::setRange(const std::string& control, int min, int max, int smallStep, int largeStep) {
    QWidget* w = find(control);
    quiet_ = true;
    if (auto* s = qobject_cast<QScrollBar*>(w)) {
        s->setRange(min, max);
        s->setSingleStep(smallStep);
        s->setPageStep(largeStep);
    } else if (auto* p = qobject_cast<QProgressBar*>(w)) {
        p->setRange(min, max);
    }
    quiet_ = false;
}

void QtForm::setEnabled(const std::string& control, bool enabled) {
    if (QWidget* w = find(control)) w->setEnabled(enabled);
}

void QtForm::setVisible(const std::string& control, bool visible) {
    if (QWidget* w = find(control)) w->setVisible(visible);
}

// The first entry of an empty combo box becomes the current one, which would otherwise be posted
// as a Change.
void QtForm::addItem(const std::string& control, const std::string& text) {
    quiet_ = true;
    if (auto* c = qobject_cast<QComboBox*>(find(control))) c->addItem(QString::fromStdString(text));
    quiet_ = false;
}

void QtForm::clearItems(const std::string& control) {
    quiet_ = true;
    if (auto* c = qobject_cast<QComboBox*>(find(control))) c->clear();
    quiet_ = false;
}

void QtForm::setFocus(const std::string& control) {
    QWidget* w = find(control);
    if (!w) return;
    w->setFocus();
    // On a page larger than its window this scrolls the control into view.
    area_->ensureWidgetVisible(w);
    // A field given the focus is filled anew by typing, as after a tab into it.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

void QtForm::setToolTip(const std::string& control, const std::string& tip) {
    if (QWidget* w = find(control)) w->setToolTip(QString::fromStdString(tip));
}

void QtForm::setFont(const std::string& control, const std::string& family, int pixelSize,
                     bool bold) {
    // An empty name means the whole dialog, whose font passes on to controls without one of their
    // own. The size is in pixels, like the controls' positions, so it does not depend on the
    // screen's points per inch.
    QWidget* w = control.empty() ? dialog_ : find(control);
    if (!w) return;
    QFont f(QString::fromStdString(family));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    w->setFont(f);
}

void QtForm::setTitle(const std::string& title) {
    dialog_->setWindowTitle(QString::fromStdString(title));
}

void QtForm::show() {
    // A form hidden with close() while another dialog runs can be shown again.
    open_ = true;
    // close() leaves the flag set; without this the user's next close would hide the form and the
    // program would not hear of it.
    dialog_->closing = false;
    if (!dialog_->isVisible()) {
        // In front of the window the player works in, and wholly on screen.
        setTransientFor(dialog_, platform_.frontWidget());
        keepOnScreen(dialog_);
    }
    dialog_->show();
    // The frame may be known only now that the window is shown, and can be larger than the usual
    // one assumed before.
    keepOnScreen(dialog_);
    platform_.giveKeyboard(dialog_);
}

// Hides the dialog instead of destroying it, so controls and their contents are still there for
// the next show(); until then post() drops the controls' events.
void QtForm::close() {
    open_ = false;
    dialog_->closing = true;
    // Read before hiding, since a hidden window is not active.
    const bool hadKeyboard = dialog_->isActiveWindow();
    dialog_->hide();
    // The keyboard goes back to the window the player worked in before, not to whichever
    // window the window manager picks.
    if (hadKeyboard) platform_.giveKeyboard(platform_.frontWidget());
}

}  // namespace zw
