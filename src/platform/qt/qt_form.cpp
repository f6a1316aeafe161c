/*
 * Builds a dialog out of named Qt widgets and turns what the player does in it into events posted
 * to the platform. add() creates a widget, ties its signals to post() and enters it under its
 * name; the setters and getters look it up there and cast it to the kinds they serve, so a name or
 * kind that does not fit is passed over. While a setter that can make Qt emit signals works,
 * quiet_ is up and post() drops what arrives, as it does for a closed form. A player's wish to
 * close is just another event: the dialog goes away when the program calls close() or destroys the
 * form.
 */
#include "platform/qt/qt_form.h"

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_platform.h"

namespace zw {

class QtForm::Dialog : public QDialog {
public:
    Dialog(QtForm& form, QWidget* parent) : QDialog(parent), form_(form) {}
    // True while the program itself closes the form. It tells closeEvent() to let the close
    // through; show() clears it again.
    bool closing = false;

protected:
    // A close by the player is refused and reported as an event with an empty control name, so the
    // program decides whether the form goes.
    void closeEvent(QCloseEvent* e) override {
        if (closing) {
            e->accept();
            return;
        }
        e->ignore();
        form_.post("", FormEventKind::Close);
    }
    // The base class would hide the dialog here; without that call it stays open until the program
    // answers the event.
    void reject() override { form_.post("", FormEventKind::Close); }  // Escape
    // Keys that no control takes (the console's "-", "+" and F1) reach the program as typed.
    void keyPressEvent(QKeyEvent* e) override {
        // QDialog turns Escape into reject(), so this key ends as a Close event and not as a key
        // event.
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
                    b->click();
                    return;
                }
        // A key without a Windows code gives 0 and posts no keyDown, though its text may still
        // follow below.
        if (const int key = virtualKey(e->key()))
            form_.platform_.post(Event::keyDown(key, kFormWindow));
        const QString t = e->text();
        // Control characters and DEL are left out: Backspace, for one, arrives as a keyDown alone.
        // The text is split by code point, so a character that takes two UTF-16 units is still one
        // event.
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
    // The parent owns the filter. Passing the watched widget itself makes both end together.
    FormFilter(std::function<void(FormEventKind, int)> cb, QObject* parent)
        : QObject(parent), cb_(std::move(cb)) {}

protected:
    // Only listens: the event goes on to the widget afterwards. Qt sends a press before the double
    // click, so a double click is reported as Click and then DoubleClick.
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
    // The controls sit at their own pixels on a page of the form's size. A page taller or
    // wider than the screen's free area is shown in a smaller window that scrolls, so that
    // every control can still be reached (and a control given the keyboard comes into view).
    page_ = new QWidget;
    // The page has no parent until setWidget() hands it to the scroll area, which owns it from
    // then on.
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
    // screenAt() gives null for a point on no screen. If there is no primary screen either, the
    // window keeps the full page size.
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QSize room = screen->availableGeometry().size() - kUsualFrameSize;
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Example with room for 1900 x 800 and a bar of 16: a page of 400 x 900 is tall but not
        // wide, so the window becomes 416 x 800 and the vertical bar covers none of the page's
        // width.
        const bool tall = h > room.height(), wide = w > room.width();
        // A bar for one direction takes room from the other.
        size = QSize(std::min(w + (tall ? bar : 0), room.width()),
                     std::min(h + (wide ? bar : 0), room.height()));
        // A lower bound for very small screens. With room for a height of 60, a page 300 high gets
        // 80, while a page 50 high keeps its 50.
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
    // Has to be set before close(), or closeEvent() would refuse and post a Close event.
    // deleteLater() leaves the widgets in existence until the event loop takes up the deletion.
    dialog_->closing = true;
    dialog_->close();
    dialog_->deleteLater();
}

// The gate for what the controls and the dialog's close report. Qt calls the connected handlers
// directly from within a setter, so quiet_ needs to be up just for the length of that call.
void QtForm::post(const std::string& control, FormEventKind kind, int value) {
    if (quiet_ || !open_) return;
    platform_.post(Event::formEvt(name_, control, kind, value));
}

QWidget* QtForm::find(const std::string& control) const {
    auto it = controls_.find(control);
    return it == controls_.end() ? nullptr : it->second.widget;
}

void QtForm::add(const ControlSpec& s) {
    QWidget* parent = page_;
    // A parent has to be added before its children; an unknown parent name puts the control on the
    // page itself.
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
                // With a line spacing of 15, a label 30 high wraps and one 29 high stays on a
                // single line.
                l->setWordWrap(true);
                l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            l->installEventFilter(new FormFilter(
                [this, name](FormEventKind k, int v) {
                    // The filter reports key releases as well; a label passes on the mouse events
                    // alone.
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
            // clicked comes after the box has changed, so the value sent is the new state. Unlike
            // toggled, it is not emitted by setChecked().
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
            // activated fires for a choice by the player even if the item was already the current
            // one; currentIndexChanged needs a different index. Choosing another item therefore
            // gives both a Click and a Change.
            QObject::connect(c, &QComboBox::activated, c,
                             [this, name](int i) { post(name, FormEventKind::Click, i); });
            QObject::connect(c, &QComboBox::currentIndexChanged, c,
                             [this, name](int i) { post(name, FormEventKind::Change, i); });
            w = c;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new QLineEdit(caption, parent);
            if (s.digitsOnly)
                e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
            QObject::connect(e, &QLineEdit::textChanged, e,
                             [this, name] { post(name, FormEventKind::Change); });
            e->installEventFilter(new FormFilter(
                [this, name](FormEventKind k, int v) {
                    // The reverse of the label: just key releases pass here, and edits are
                    // reported through textChanged.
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
    // Coordinates count from the parent: a control at x 5 inside a frame at x 10 stands at x 15 of
    // the page.
    w->setGeometry(s.x, s.y, s.w, s.h);
    // Qt keeps a child hidden if it is added to a parent already on screen, so it has to be shown
    // explicitly.
    w->show();
    // The map holds plain pointers; the widgets belong to their Qt parents and go with the dialog.
    controls_[s.name] = {s.kind, w};
}

void QtForm::setText(const std::string& control, const std::string& text) {
    QWidget* w = find(control);
    if (!w) return;
    // setText() on a field emits textChanged, which would come back to the program as a Change of
    // its own making.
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

// Gives an empty string for an unknown name and for kinds without text, such as a scroll bar.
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
        // Qt refuses to uncheck the checked button of an exclusive group, so setChecked(false)
        // alone would change nothing.
        if (value == 0 && exclusive) b->setAutoExclusive(false);
        b->setChecked(value != 0);
        if (value == 0 && exclusive) b->setAutoExclusive(true);
    } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
        // Qt clamps the value to the current range, so call setRange() first: a new bar goes from
        // 0 to 99, and 150 would end as 99.
        s->setValue(value);
    } else if (auto* p = qobject_cast<QProgressBar*>(w))
        p->setValue(value);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(value);
    quiet_ = false;
}

// A combo box with nothing chosen gives -1, whereas an unknown name gives 0.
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
    // A new range can push the current value inside it, which emits valueChanged. An unknown name
    // needs no test, since qobject_cast of null is null.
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
    // The first item put into an empty combo box becomes the current one, which would otherwise be
    // reported as a Change.
    quiet_ = true;
    if (auto* c = qobject_cast<QComboBox*>(find(control))) c->addItem(QString::fromStdString(text));
    quiet_ = false;
}

void QtForm::clearItems(const std::string& control) {
    // Emptying the list moves the current index to -1, again a change that must not be reported.
    quiet_ = true;
    if (auto* c = qobject_cast<QComboBox*>(find(control))) c->clear();
    quiet_ = false;
}

void QtForm::setFocus(const std::string& control) {
    QWidget* w = find(control);
    if (!w) return;
    w->setFocus();
    // Scrolls the page if the control lies outside the part of it that is visible.
    area_->ensureWidgetVisible(w);
    // A field given the focus is filled anew by typing, as after a tab into it.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

void QtForm::setToolTip(const std::string& control, const std::string& tip) {
    if (QWidget* w = find(control)) w->setToolTip(QString::fromStdString(tip));
}

void QtForm::setFont(const std::string& control, const std::string& family, int pixelSize,
                     bool bold) {
    // An empty name means the whole form: controls without a font of their own inherit the
    // dialog's.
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
    if (!dialog_->isVisible()) {
        // In front of the window the player works in, and wholly on screen.
        setTransientFor(dialog_, platform_.frontWidget());
        keepOnScreen(dialog_);
    }
    dialog_->show();
    // The frame's real size may be known only after the window is shown; until then keepOnScreen()
    // reckons with a usual one.
    keepOnScreen(dialog_);
    platform_.giveKeyboard(dialog_);
}

void QtForm::close() {
    // From here on post() drops what the controls report. The widgets are hidden and not
    // destroyed, so texts and values can still be read and show() brings them back.
    open_ = false;
    dialog_->closing = true;
    // Asked before hide(), because a hidden window is no longer the active one.
    const bool hadKeyboard = dialog_->isActiveWindow();
    dialog_->hide();
    // The keyboard goes back to the window the player worked in before, not to whichever
    // window the window manager picks.
    if (hadKeyboard) platform_.giveKeyboard(platform_.frontWidget());
}

}  // namespace zw
