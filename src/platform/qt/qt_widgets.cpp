#include "platform/qt/qt_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include "platform/qt/qt_platform.h"

namespace zw {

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
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::F1 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 0x41 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 0x30 + (k - Qt::Key_0);
    return 0;
}

// --- CanvasWidget

CanvasWidget::CanvasWidget(QtPlatform& platform, int windowId, int w, int h, QWidget* parent)
    : QWidget(parent), platform_(platform), id_(windowId), canvas_(w, h) {
    setFixedSize(w, h);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    const Image& img = canvas_.image();
    QImage view(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                img.width * 4, QImage::Format_RGB32);
    QPainter p(this);
    p.drawImage(0, 0, view);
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
    const QPoint p = e->position().toPoint();
    platform_.post(Event::mouse(button, p.x(), p.y(), id_));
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
                   int h, QWidget* parent)
    : platform_(platform), id_(id), w_(w), h_(h) {
    top_ = new TopLevel([this] { platform_.post(Event::close(id_)); }, parent);
    if (parent) top_->setWindowFlags(Qt::Window);
    top_->setWindowTitle(QString::fromStdString(title));
    auto* central = new QWidget(top_);
    canvasWidget_ = new CanvasWidget(platform, id, w, h, central);
    canvasWidget_->move(0, 0);
    central->setFixedSize(w, h);
    top_->setCentralWidget(central);
    top_->move(x, y);
    top_->show();
    top_->raise();
    top_->activateWindow();
    canvasWidget_->setFocus();
}

void QtWindow::activate() {
    top_->raise();
    top_->activateWindow();
    canvasWidget_->setFocus();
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
    top_->move(x, y);
}

int QtWindow::x() const {
    return canvasWidget_->mapToGlobal(QPoint(0, 0)).x();
}
int QtWindow::y() const {
    return canvasWidget_->mapToGlobal(QPoint(0, 0)).y();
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
    const int bw = scroll_->sizeHint().width();
    if (inside)
        scroll_->setGeometry(scrollArea_);
    else
        scroll_->setGeometry(w_, 0, bw, h_);
    const QSignalBlocker block(scroll_);
    scroll_->setRange(min, std::max(min, max));
    scroll_->setPageStep(pageStep);
    scroll_->setSingleStep(1);
    scroll_->setValue(value);
    scroll_->setVisible(visible);
    if (visible) scroll_->raise();  // over the canvas when placed inside it
    central->setFixedSize(w_ + (visible && !inside ? bw : 0), h_);
}

void QtWindow::placeScrollBar(int x, int y, int w, int h) {
    scrollArea_ = QRect(x, y, w, h);
}

void QtWindow::setScrollValue(int value) {
    if (!scroll_) return;
    const QSignalBlocker block(scroll_);
    scroll_->setValue(value);
}

void QtWindow::close() {
    open_ = false;
    top_->closing = true;
    top_->close();
}

void QtWindow::repaintIfChanged() {
    if (canvasWidget_->canvas().dirty()) {
        canvasWidget_->canvas().clearDirty();
        canvasWidget_->update();
    }
}

// --- QtForm

class QtForm::Dialog : public QDialog {
public:
    Dialog(QtForm& form, QWidget* parent) : QDialog(parent), form_(form) {}
    bool closing = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (closing) {
            e->accept();
            return;
        }
        e->ignore();
        form_.post("", FormEventKind::Close);
    }
    void reject() override { form_.post("", FormEventKind::Close); }  // Escape
    // Keys that no control takes (the console's "-", "+" and F1) reach the program as typed.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            QDialog::keyPressEvent(e);
            return;
        }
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
    FormFilter(std::function<void(FormEventKind, int)> cb, QObject* parent)
        : QObject(parent), cb_(std::move(cb)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress)
            cb_(FormEventKind::Click, 0);
        else if (e->type() == QEvent::MouseButtonDblClick)
            cb_(FormEventKind::DoubleClick, 0);
        else if (e->type() == QEvent::KeyRelease)
            cb_(FormEventKind::KeyUp, virtualKey(static_cast<QKeyEvent*>(e)->key()));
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
    dialog_->setGeometry(x, y, w, h);
    dialog_->setFixedSize(w, h);
}

QtForm::~QtForm() {
    dialog_->closing = true;
    dialog_->close();
    dialog_->deleteLater();
}

void QtForm::post(const std::string& control, FormEventKind kind, int value) {
    if (quiet_ || !open_) return;
    platform_.post(Event::formEvt(name_, control, kind, value));
}

QWidget* QtForm::find(const std::string& control) const {
    auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : it->second.widget;
}

void QtForm::add(const ControlSpec& s) {
    QWidget* parent = dialog_;
    if (!s.parent.empty())
        if (QWidget* p = find(s.parent)) parent = p;
    const QString caption = QString::fromStdString(s.caption);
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
            QObject::connect(c, &QComboBox::activated, c,
                             [this, name](int i) { post(name, FormEventKind::Click, i); });
            QObject::connect(c, &QComboBox::currentIndexChanged, c,
                             [this, name](int i) { post(name, FormEventKind::Change, i); });
            w = c;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new QLineEdit(caption, parent);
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
    w->show();
    controls_[s.name] = {s.kind, w};
}

void QtForm::setText(const std::string& control, const std::string& text) {
    QWidget* w = find(control);
    if (!w) return;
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
        s->setValue(value);
    } else if (auto* p = qobject_cast<QProgressBar*>(w))
        p->setValue(value);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(value);
    quiet_ = false;
}

int QtForm::value(const std::string& control) const {
    QWidget* w = find(control);
    if (!w) return 0;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? 1 : 0;
    if (auto* s = qobject_cast<QScrollBar*>(w)) return s->value();
    if (auto* p = qobject_cast<QProgressBar*>(w)) return p->value();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    return 0;
}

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
    // A field given the focus is filled anew by typing, as after a tab into it.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

void QtForm::setToolTip(const std::string& control, const std::string& tip) {
    if (QWidget* w = find(control)) w->setToolTip(QString::fromStdString(tip));
}

void QtForm::setFont(const std::string& control, const std::string& family, int pixelSize,
                     bool bold) {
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
    dialog_->closing = false;
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void QtForm::close() {
    open_ = false;
    dialog_->closing = true;
    dialog_->hide();
}

}  // namespace zw
