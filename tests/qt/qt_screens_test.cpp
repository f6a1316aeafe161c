// Every window of the program on the screen, with every control in reach, on the screen this
// test runs on: the build runs it on a small screen, on a scaled one and on a large scaled one
// (see --screen below).
// Each command is run as the player runs it; whatever window comes up in front is checked and
// then closed with its close box (message boxes with their button), until the command is over.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "label_check.h"
#include "platform/qt/qt_window.h"
#include "present/palette.h"
#include "qt_app_fixture.h"
#include "qt_wait.h"
#include "shell/dispatch.h"

namespace zw {
namespace {

bool onAScrollingPage(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p)) return true;
    return false;
}

bool isControl(const QWidget* c) {
    return qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c) ||
           qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSlider*>(c);
}

bool hasControlsOrPicture(const QWidget* top) {
    for (const QWidget* c : top->findChildren<QWidget*>())
        if (c->isVisibleTo(top) && (isControl(c) || dynamic_cast<const CanvasWidget*>(c)))
            return true;
    return false;
}

// The frame of a window as it lies on the screen. Under a window manager Qt may know the frame's
// size before it knows where it lies (its corner then is the client's): the side borders are
// alike, the rest of the height is the title bar.
QRect frameOf(const QWidget* top) {
    const QRect f = top->frameGeometry(), g = top->geometry();
    if (f.topLeft() != g.topLeft() || f.size() == g.size()) return f;
    const int side = (f.width() - g.width()) / 2;
    const int title = f.height() - g.height() - side;
    return g.adjusted(-side, -title, side, side);
}

struct Tour {
    QWidget* main = nullptr;
    bool isMain(const QWidget* w) const { return w == main; }
    std::set<std::string> seen;  // titles of the windows that came up
    std::vector<std::string> faults;
    std::vector<std::string> messages;  // the texts of the message boxes, in order

    // The visible top-level windows lie on the screen's free area, frame included, and their
    // controls inside them (or on a page that scrolls).
    // A fault counts when it is seen on kLooks looks in a row: a window manager moves and
    // frames a new window in several steps, and each step is reported on its own.
    void check() {
        std::set<std::string> now;
        look(now);
        for (auto it = streak.begin(); it != streak.end();)
            it = now.count(it->first) ? std::next(it) : streak.erase(it);
        for (const std::string& text : now)
            if (++streak[text] == kLooks &&
                std::find(faults.begin(), faults.end(), text) == faults.end())
                faults.push_back(text);
    }
    std::map<std::string, int> streak;
    static constexpr int kLooks = 4;

    void look(std::set<std::string>& now) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->isWindow()) continue;
            const std::string title = top->windowTitle().toStdString();
            seen.insert(title);
            const QRect f = frameOf(top);
            // Not laid out yet: on a loaded machine a new window can stay 0x0 for a while
            // before the window manager maps it; there is nothing on the screen to judge.
            if (f.isEmpty()) continue;
            auto fault = [&](const std::string& what) { now.insert("\"" + title + "\": " + what); };
            if (!screen.contains(f))
                fault("window " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " " +
                      std::to_string(f.width()) + "x" + std::to_string(f.height()) +
                      " not on the screen's free area");
            if (auto* frame = qobject_cast<QMainWindow*>(top); frame && frame->menuWidget()) {
                const QWidget* bar = frame->menuWidget();
                if (bar->isVisible() &&
                    !screen.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())))
                    fault("menu bar off the screen");
            }
            // Windows that come up together beside the main window lie beside each other, not
            // one over the other; a modal box in front and a note without controls may.
            for (QWidget* other : QApplication::topLevelWidgets()) {
                if (other == top || !other->isVisible() || !other->isWindow()) continue;
                auto shared = [this](QWidget* w) {
                    return !isMain(w) && !w->isModal() && hasControlsOrPicture(w);
                };
                if (shared(top) && shared(other) && f.intersects(frameOf(other)) &&
                    std::less<QWidget*>()(top, other))
                    fault("lies over \"" + other->windowTitle().toStdString() + "\"");
            }
            for (QWidget* c : top->findChildren<QWidget*>()) {
                if (!isControl(c) || !c->isVisibleTo(top) || c->window() != top) continue;
                const std::string name = c->property("text").toString().toStdString();
                // Inside what holds it (a frame, the page), and its caption whole.
                if (QWidget* holder = c->parentWidget();
                    holder && !qobject_cast<QScrollArea*>(holder->parentWidget()) &&
                    !QRect(QPoint(0, 0), holder->size()).contains(c->geometry()))
                    fault("control \"" + name + "\" cut by its frame");
                if (auto* b = qobject_cast<QAbstractButton*>(c); b && !b->text().isEmpty()) {
                    // A push button's wish includes the style's least width; its text is what
                    // must fit. Check boxes and option buttons wish for box and text.
                    const int need =
                        qobject_cast<QPushButton*>(c)
                            ? b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 4
                            : b->sizeHint().width();
                    if (need > b->width() + 1)
                        fault("caption of \"" + name + "\" cut (" + std::to_string(need) + " > " +
                              std::to_string(b->width()) + ")");
                }
                if (onAScrollingPage(c, top)) {
                    // On a page that fits the screen, every control lies in the visible part.
                    QScrollArea* area = nullptr;
                    for (QWidget* p = c->parentWidget(); p && !area; p = p->parentWidget())
                        area = qobject_cast<QScrollArea*>(p);
                    // (The area's own scroll bars are not on the page.)
                    if (!area || !area->widget() || !area->widget()->isAncestorOf(c)) continue;
                    const QSize page = area->widget()->size();
                    const QRect inView(c->mapTo(area->viewport(), QPoint(0, 0)), c->size());
                    if (page.width() + 40 <= screen.width() &&
                        page.height() + 60 <= screen.height() &&
                        !area->viewport()->rect().adjusted(-1, -1, 1, 1).contains(inView))
                        fault("control \"" + name + "\" cut at the edge of its window");
                    continue;
                }
                const QRect r(c->mapTo(top, QPoint(0, 0)), c->size());
                if (!top->rect().contains(r)) fault("control \"" + name + "\" outside the window");
            }
            for (const std::string& cut : clippedLabels(top)) fault("label \"" + cut + "\" cut");
            // A page scrolls only where the screen could not hold it whole.
            for (QScrollArea* area : top->findChildren<QScrollArea*>()) {
                if (!area->widget() || area->window() != top) continue;
                const bool bars = area->horizontalScrollBar()->isVisible() ||
                                  area->verticalScrollBar()->isVisible();
                const QSize page = area->widget()->size();
                const QSize frame =
                    f.size() - top->size() + (top->size() - area->viewport()->size());
                if (bars && screen.width() >= page.width() + frame.width() &&
                    screen.height() >= page.height() + frame.height())
                    fault("scrolls its " + std::to_string(page.width()) + "x" +
                          std::to_string(page.height()) + " page in a viewport of " +
                          std::to_string(area->viewport()->width()) + "x" +
                          std::to_string(area->viewport()->height()) +
                          " although the screen holds it");
            }
        }
    }
};

class QtScreensTest : public QtAppTest {
protected:
    QtScreensTest() { seedFolder_ = true; }
    // A key typed on the main window.
    void type(int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(static_cast<QtWindow*>(p_.window(0))->canvasWidget(), &press);
    }
    static constexpr const char* kMain = "Ziehwart V13.2";
    // Runs the menu command; `acts` says what to do once when a state comes about (a window
    // of a title comes up (to reach windows behind a form, as the ticket window behind its set-up).
    using Acts = std::vector<std::pair<std::function<bool()>, std::function<void()>>>;
    Tour run(int command, Acts acts = {}) {
        Tour tour;
        tour.main = p_.mainWidget()->window();
        QWidget* lastFront = nullptr;
        int steady = 0, ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            tour.check();
            for (auto it = acts.begin(); it != acts.end(); ++it)
                if (it->first()) {
                    const auto act = it->second;
                    acts.erase(it);
                    act();
                    return;
                }
            QWidget* front = frontWindow();
            if (front != lastFront) {
                lastFront = front;
                steady = 0;
                return;
            }
            if (++steady < Tour::kLooks + 2) return;  // laid out, drawn and looked at first
            steady = 0;
            // A chart on the main window ends with Escape once nothing is left to do on it.
            const bool box = qobject_cast<QMessageBox*>(front) != nullptr;
            const std::string text = closeFront(front, !acts.empty());
            if (box) tour.messages.push_back(text);
            if (ticks > 1500) ADD_FAILURE() << "command " << command << " did not end";
        });
        timer.start(20);
        Win_0_MenuEvent(*app_, command);
        timer.stop();
        for (int i = 0; i < Tour::kLooks; ++i) tour.check();
        return tour;
    }
};

void expectAllOnScreen(const Tour& t, const std::vector<std::string>& mustSee) {
    std::string titles;
    for (const std::string& title : t.seen) titles += " \"" + title + "\"";
    for (const std::string& m : t.messages) titles += " message: " + m;
    std::printf("Windows seen:%s\n", titles.c_str());
    for (const std::string& title : mustSee)
        EXPECT_TRUE(t.seen.count(title)) << "\"" << title << "\" did not come up";
    for (const std::string& f : t.faults) ADD_FAILURE() << f;
}

TEST_F(QtScreensTest, TheMainWindowAndItsMenus) {
    expectAllOnScreen(run(1), {kMain, "über Ziehwart"});
    // Every menu opens on the screen with all its entries.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto* bar = static_cast<QMainWindow*>(p_.mainWidget()->window())->menuBar();
    std::vector<QMenu*> menus;
    for (QAction* a : bar->actions())
        if (a->menu()) menus.push_back(a->menu());
    ASSERT_GE(menus.size(), 5u);
    for (std::size_t i = 0; i < menus.size(); ++i) {
        QMenu* m = menus[i];
        m->popup(m->menuAction()->isVisible()
                     ? bar->mapToGlobal(bar->actionGeometry(m->menuAction()).bottomLeft())
                     : QPoint(0, 0));
        QCoreApplication::processEvents();
        const std::string name = m->title().toStdString();
        EXPECT_TRUE(screen.contains(m->geometry())) << name;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            EXPECT_TRUE(m->rect().contains(m->actionGeometry(a)))
                << name << " › " << a->text().toStdString();
            if (a->menu()) menus.push_back(a->menu());  // the submenus in turn
        }
        m->hide();
    }
}

TEST_F(QtScreensTest, StatisticsChartConsoleAndReport) {
    expectAllOnScreen(run(26), {"Auswahl-Konsole"});
    expectAllOnScreen(run(29), {});
}

TEST_F(QtScreensTest, DrawListAndDrawEntry) {
    expectAllOnScreen(run(19), {});
    expectAllOnScreen(run(21), {});
}

TEST_F(QtScreensTest, RowEditorAndGenerator) {
    putRows({{1, 2, 3, 4, 5, 6, 0}, {7, 8, 9, 10, 11, 12, 0}});
    expectAllOnScreen(run(33), {});
    expectAllOnScreen(run(35), {});
}

TEST_F(QtScreensTest, SystemWindow) {
    expectAllOnScreen(run(201), {});
}

TEST_F(QtScreensTest, QuotasComparisonAndWinnings) {
    // The second row has the latest known draw's numbers, so that the report has a win to show.
    const DrawTable& d = app_->draws;
    const std::uint8_t* last = d.draw(d.lastKnownDraw(d.drawCount));
    putRows({{1, 2, 3, 4, 5, 6, 0}, {last[0], last[1], last[2], last[3], last[4], last[5], 0}});
    expectAllOnScreen(run(41), {"Einstellung: Quoten & Gebühren"});
    // The comparison is drawn on the main window; "G" opens the winnings report beside it.
    // Typed once the comparison's white panel is drawn: a key typed before the command waits
    // for input is dropped with the input queued before it.
    auto comparisonDrawn = [this] {
        return p_.window(0) && p_.window(0)->canvas().pixel(35, 60) == pal(colour::White);
    };
    expectAllOnScreen(run(42, {{comparisonDrawn, [this] { type(Qt::Key_G, "g"); }}}),
                      {"Gewinnverteilung"});
}

TEST_F(QtScreensTest, TicketSetUpAndTicketWindow) {
    putRows({{1, 2, 3, 4, 5, 6, 0}, {7, 8, 9, 10, 11, 12, 0}});
    expectAllOnScreen(
        run(36,
            {{[] { return visibleTitled("Scheindruck") != nullptr; },
              [this] { p_.post(Event::formEvt("scheindruck", "cmd18", FormEventKind::Click)); }}}),
        {"Scheindruck", "Scheindruck: Bitte Schein auswählen"});
}

}  // namespace
}  // namespace zw

// "--screen=WIDTHxHEIGHTxSCALE" runs the tour on a virtual screen of that many pixels, with Qt
// scaling everything by SCALE.
int main(int argc, char** argv) {
    std::string config;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        double scale = 1;
        if (std::sscanf(argv[i], "--screen=%dx%dx%lf", &w, &h, &scale) != 3) continue;
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        if (qEnvironmentVariableIsSet("ZW_SCREEN_ON_X")) continue;  // a real X screen
        config = (std::filesystem::temp_directory_path() /
                  ("zw_screen_" + std::to_string(::getpid()) + ".json"))
                     .string();
        std::ofstream(config) << "{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"S\", "
                                 "\"x\": 0, \"y\": 0, \"width\": "
                              << w << ", \"height\": " << h
                              << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}\n";
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        const QRect s = QGuiApplication::primaryScreen()->geometry();
        std::printf("Screen %dx%d, %g device pixels per pixel\n", s.width(), s.height(),
                    QGuiApplication::primaryScreen()->devicePixelRatio());
        result = RUN_ALL_TESTS();
    }
    if (!config.empty()) std::filesystem::remove(config);
    return result;
}
