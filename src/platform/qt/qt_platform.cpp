/*
 * Runs the program's windows, menus, dialogs, child processes and downloads on Qt while the caller
 * keeps control of the main loop. Widgets and menu actions put events into one queue; waitEvent
 * and pollEvent repaint changed windows, let Qt process its events and take the oldest entry out.
 * Window 0 is the main window: it carries the menu bar, and the other windows and forms are placed
 * relative to it. A tracker remembers which window was in front last, so that message boxes and
 * file dialogs open over the right one. Child processes and text viewers share one series of ids.
 */
#include "platform/qt/qt_platform.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_fetch.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_window.h"
#include "platform/text.h"

namespace zw {

namespace {

// The program's strings are taken as UTF-8.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Qt's event processing, then the deletions it deferred. Qt carries out a deleteLater() only
// when an event loop returns to the level it was called at; the program's loops never return
// to one, so without this every closed window would stay in memory.
void pump(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int maxMs = -1) {
    // A negative maxMs means no time limit; 0 is a real limit.
    if (maxMs >= 0)
        QCoreApplication::processEvents(flags, maxMs);
    else
        QCoreApplication::processEvents(flags);
    // The null receiver stands for all objects, so one call clears every deferred deletion that is
    // pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Started by the first call, which the QtPlatform constructor makes, so times count from there.
QElapsedTimer& clock() {
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return t;
}

}  // namespace

// Keeps the program's top-level windows in the order the player last brought them to the
// front: shown by the program or activated by a click.
class QtPlatform::FrontTracker : public QObject {
public:
    // Installed on the application object, the filter sees the events of all widgets. The
    // QApplication must therefore exist before the tracker and outlive it.
    FrontTracker() { qApp->installEventFilter(this); }
    ~FrontTracker() override { qApp->removeEventFilter(this); }
    void note(QWidget* top) {
        if (!top) return;
        // Removing before appending keeps each window in the list once: with A, B, C in the list,
        // note(A) gives B, C, A.
        forget(top);
        order_.push_back(top);
    }
    QWidget* front() const {
        // The last entry is the front one. Hidden windows are passed over but stay in the list, so
        // one that is shown again still has its old place.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it)
            if (*it && (*it)->isVisible()) return *it;
        return nullptr;
    }
    // The program gives this window the keyboard. A window manager may activate a window
    // mapped just before a moment later; for a short while that is undone.
    void want(QWidget* top) {
        note(top);
        wanted_ = top;
        // Starts the 1500 ms during which eventFilter turns down activations of other windows.
        since_.start();
    }

protected:
    // Returns false on every path: the filter only watches, and the event still reaches its
    // widget.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            // Only windows the program already knows: not the help or a text viewer.
            if (!w->isWindow() || !known(w)) return false;
            QWidget* modal = QApplication::activeModalWidget();
            // A box given the keyboard and closed again hands it back to the window it was
            // shown over, not to a window whose activation arrives late.
            QWidget* want = wanted_ && wanted_->isVisible() ? wanted_.data() : front();
            // The activation of w is undone if the wanted window is the modal box, at whatever
            // time, or if want() was called less than 1500 ms ago. With a wanted form and no modal
            // box, an activation of the main window after 300 ms is reversed, one after 2000 ms
            // counts as the player's click.
            if (want && want != w &&
                (want == modal || (since_.isValid() && since_.elapsed() < 1500))) {
                QPointer<QWidget> target = want;
                // Delayed until the event loop runs again, so that the present activation is
                // delivered first. The target is also the timer's context: if it is destroyed
                // before then, nothing is called.
                QTimer::singleShot(0, target, [target] {
                    if (target) target->activateWindow();
                });
                return false;
            }
            // While a modal box is up (or going) no other activation is the player's choice.
            if (modal && modal != w) return false;
            // Reached when w is the wanted window itself, or when the grace time is over and no
            // other modal box is up.
            note(w);
        }
        return false;
    }

private:
    // A destroyed window's pointer has become null and so matches no w.
    bool known(QWidget* w) const {
        for (const auto& p : order_)
            if (p == w) return true;
        return false;
    }
    // Also drops the entries of windows destroyed since, which keeps the list from growing with
    // each window opened.
    void forget(QWidget* w) {
        std::erase_if(order_, [w](const QPointer<QWidget>& p) { return !p || p == w; });
    }
    // Oldest first, the front window last. The tracker owns none of them; a QPointer turns null
    // when its window is destroyed.
    std::vector<QPointer<QWidget>> order_;
    QPointer<QWidget> wanted_;
    // Not valid until the first want(), hence the isValid() test before elapsed() is used.
    QElapsedTimer since_;
};

// Looks beside the executable first, then in the installed place, then falls back to the directory
// set at build time. The last answer is given without checking that it exists.
std::string shippedDataDir() {
    const QString beside = QCoreApplication::applicationDirPath() + "/data";
    if (QFileInfo::exists(beside)) return beside.toStdString();
#ifdef ZW_INSTALL_DATA_REL
    // An installed program: <prefix>/bin/ziehwart next to <prefix>/share/ziehwart.
    const QString installed =
        QCoreApplication::applicationDirPath() + "/" + QStringLiteral(ZW_INSTALL_DATA_REL);
    // Tests for the help folder inside, not just for the directory. The canonical path then has no
    // ".." or symbolic links left in it.
    if (QFileInfo::exists(installed + "/help"))
        return QFileInfo(installed).canonicalFilePath().toStdString();
#endif
#ifdef ZW_DATA_DIR
    return ZW_DATA_DIR;
#else
    return beside.toStdString();
#endif
}

// Needs a running QApplication, since the tracker installs itself on it at once.
QtPlatform::QtPlatform() : front_(std::make_unique<FrontTracker>()) {
    installFontSubstitutions();
    clock();
    installGermanTranslations();
}

bool QtPlatform::installGermanTranslations() {
    // Qt's own dialogs (file dialogs, their questions and buttons) speak German like the rest.
    static QTranslator* translator = nullptr;
    // One translator serves the whole process. After a failed attempt the pointer is still null,
    // so a later call tries again.
    if (translator) return true;
    auto t = std::make_unique<QTranslator>();
    if (!t->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !t->load("qtbase_de", QCoreApplication::applicationDirPath() + "/translations"))
        return false;
    if (!QCoreApplication::installTranslator(t.get())) return false;
    // Qt does not take ownership in installTranslator. Letting the unique_ptr delete the object
    // here would take the translation away again.
    translator = t.release();  // lives as long as the application
    return true;
}

QtPlatform::~QtPlatform() {
    // Programs still running are ended with the platform. They are killed outright, without the
    // grace period that endProcess gives.
    for (auto& [id, p] : processes_)
        if (p->state() != QProcess::NotRunning) p->kill();
}

int QtPlatform::screenWidth() const {
    QScreen* s = QGuiApplication::primaryScreen();
    // 1024 by 768 is assumed when Qt reports no screen.
    return s ? s->availableGeometry().width() : 1024;
}

int QtPlatform::screenHeight() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().height() : 768;
}

QWidget* QtPlatform::mainWidget() const {
    // Null before window 0 is opened and again once it is closed, even though its object stays in
    // the map.
    auto it = windows_.find(0);
    return it != windows_.end() && it->second->isOpen() ? it->second->top() : nullptr;
}

QWidget* QtPlatform::frontWidget() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* w = front_->front()) return w;
    return mainWidget();
}

void QtPlatform::noteFront(QWidget* top) {
    front_->note(top);
}

void QtPlatform::giveKeyboard(QWidget* top) {
    if (!top) return;
    // Noted before the activation is requested, so that the resulting WindowActivate event already
    // finds this window as the wanted one.
    front_->want(top);
    top->raise();
    top->activateWindow();
}

// Changes x and y in place. If the main window is not open, or its scale is not positive or within
// 0.001 of 1, they stay as they are and the result is 1.0.
double QtPlatform::placeByMainPicture(int& x, int& y) const {
    auto it = windows_.find(0);
    if (it == windows_.end() || !it->second->isOpen()) return 1.0;
    const QtWindow& main = *it->second;
    const double scale = main.pictureScale();
    if (scale <= 0 || std::abs(scale - 1.0) <= 0.001) return 1.0;
    // Only the distance from the main window scales: with the main window at 100, x = 300 and a
    // scale of 0.5, the new x is 100 + 200 * 0.5 = 200.
    x = main.x() + int(std::lround((x - main.x()) * scale));
    y = main.y() + int(std::lround((y - main.y()) * scale));
    return scale;
}

Window& QtPlatform::openWindow(int id, const std::string& title, int x, int y, int w, int h) {
    auto& slot = windows_[id];
    // An id that is already open gives the existing window; the title, position and size passed in
    // are then ignored.
    if (slot && slot->isOpen()) return *slot;
    // The object of a closed window goes before its successor is built. For id 0 the map now holds
    // a null entry, which placeByMainPicture and mainWidget would dereference; that is why neither
    // is called for id 0 below.
    slot.reset();
    // Where the main picture is shown smaller or larger, the other windows come up at its scale
    // too, so that they keep their places beside each other (a list above its buttons).
    const double scale = id == 0 ? 1.0 : placeByMainPicture(x, y);
    slot = std::make_unique<QtWindow>(*this, id, title, x, y, w, h,
                                      id == 0 ? nullptr : mainWidget(), nullptr, scale);
    noteFront(slot->top());
    return *slot;
}

Window* QtPlatform::openQuestionWindow(int w, int h) {
    if (window(kQuestionWindow)) return nullptr;  // one question at a time
    // Found before the new window is noted, since from then on the front window would be the
    // question itself.
    QWidget* owner = frontWidget();
    auto& slot = windows_[kQuestionWindow];
    slot.reset();
    slot = std::make_unique<QtWindow>(*this, kQuestionWindow, "Ziehwart", 0, 0, w, h, mainWidget(),
                                      owner);
    noteFront(slot->top());
    return slot.get();
}

// A closed window counts as absent although its object is still in the map. The pointer stays good
// until the id is opened anew.
Window* QtPlatform::window(int id) {
    auto it = windows_.find(id);
    return it != windows_.end() && it->second->isOpen() ? it->second.get() : nullptr;
}

std::unique_ptr<Canvas> QtPlatform::createCanvas(int w, int h) {
    return std::make_unique<QtCanvas>(w, h);
}

void QtPlatform::repaintChanged() {
    for (auto& [id, w] : windows_)
        if (w->isOpen()) w->repaintIfChanged();
}

Event QtPlatform::waitEvent() {
    // Painted before blocking, so that the player sees the current state while the program waits.
    repaintChanged();
    while (queue_.empty()) {
        // Checked only when the queue is empty, so events already posted are still delivered.
        // Without it the loop could wait forever for input after the main window has gone.
        if (quitting_ && !mainWidget()) return Event::close(0);
        pump(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        repaintChanged();
    }
    Event e = queue_.front();
    queue_.pop_front();
    return e;
}

// Does not wait: gives the oldest queued event, or nothing.
std::optional<Event> QtPlatform::pollEvent() {
    repaintChanged();
    pump();
    if (queue_.empty()) return std::nullopt;
    Event e = queue_.front();
    queue_.pop_front();
    return e;
}

void QtPlatform::flushEvents() {
    repaintChanged();
    // Input still held by Qt is first brought into the queue; clearing alone would let it turn up
    // afterwards.
    pump();
    queue_.clear();
}

// Leaves the queue untouched, so the event found is still there for the next poll or wait.
bool QtPlatform::inputPending() {
    pump();
    return !queue_.empty();
}

// Calls itself for each submenu. At the top `menu` is the QMenuBar, below it a QMenu, so the casts
// choose the matching call; a separator directly on the bar is skipped.
static void fillMenu(QtPlatform& platform, QWidget* menu, const std::vector<MenuItem>& items,
                     std::map<int, QAction*>& actions) {
    for (const MenuItem& m : items) {
        switch (m.kind) {
            case MenuItem::Kind::Separator:
                if (auto* qm = qobject_cast<QMenu*>(menu)) qm->addSeparator();
                break;
            case MenuItem::Kind::Popup: {
                auto* sub = new QMenu(qs(m.caption), menu);
                fillMenu(platform, sub, m.children, actions);
                if (auto* bar = qobject_cast<QMenuBar*>(menu))
                    bar->addMenu(sub);
                else if (auto* qm = qobject_cast<QMenu*>(menu))
                    qm->addMenu(sub);
                break;
            }
            case MenuItem::Kind::Command: {
                auto* a = new QAction(qs(m.caption), menu);
                // Copied because the lambda outlives `m`, which refers into the caller's list.
                const int id = m.id;
                QObject::connect(a, &QAction::triggered, a,
                                 [&platform, id] { platform.post(Event::menu(id)); });
                menu->addAction(a);
                // If an id occurs twice, both entries post it, but only the later one can be
                // checked or enabled through the map.
                actions[id] = a;
                break;
            }
        }
    }
}

void QtPlatform::setMenuBar(const std::vector<MenuItem>& bar) {
    auto it = windows_.find(0);
    if (it == windows_.end()) return;
    // The map holds plain pointers to actions that are deleted with the old bar, so they are
    // dropped before it is replaced.
    actions_.clear();
    auto* qbar = new QMenuBar();
    fillMenu(*this, qbar, bar, actions_);
    QtWindow& main = *it->second;
    main.keepPictureSize([&main, qbar] { main.top()->setMenuBar(qbar); });  // deletes the old
}

void QtPlatform::setMenuChecked(int id, bool checked) {
    auto it = actions_.find(id);
    if (it == actions_.end()) return;
    // Checkable is switched along with the mark, so an unchecked item is an ordinary entry. It
    // comes first because a mark needs a checkable action.
    it->second->setCheckable(checked);
    it->second->setChecked(checked);
}

void QtPlatform::setMenuEnabled(int id, bool enabled) {
    auto it = actions_.find(id);
    // An id that is not in the present menu bar is ignored.
    if (it != actions_.end()) it->second->setEnabled(enabled);
}

std::unique_ptr<Form> QtPlatform::createForm(const std::string& name, const std::string& title,
                                             int x, int y, int w, int h) {
    // Only the position follows the picture's scale; the returned factor is not used, and the form
    // gets its size as passed.
    placeByMainPicture(x, y);
    return std::make_unique<QtForm>(*this, name, title, x, y, w, h, mainWidget());
}

void QtPlatform::messageBox(const std::string& text, const std::string& title) {
    // With a sink set, only the text is kept, the title is dropped and the call returns without a
    // window.
    if (messageSink_) {
        messageSink_->push_back(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, qs(title), qs(text), QMessageBox::Ok, frontWidget());
    // Messages quote file contents and settings: never rendered as HTML.
    box.setTextFormat(Qt::PlainText);
    // exec() blocks, so the request is queued beforehand and runs inside the box's own event loop.
    // With the box as context, it lapses if the box is gone first.
    QTimer::singleShot(0, &box, [this, &box] { giveKeyboard(&box); });
    box.exec();
}

std::optional<std::string> QtPlatform::openFileDialog(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& dir) {
    const QString f = QFileDialog::getOpenFileName(frontWidget(), qs(title), qs(dir), qs(filter));
    // Qt returns an empty name when the user cancels.
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::vector<std::string> QtPlatform::openFilesDialog(const std::string& title,
                                                     const std::string& filter,
                                                     const std::string& dir) {
    // Stays empty when the user cancels.
    std::vector<std::string> out;
    for (const QString& f :
         QFileDialog::getOpenFileNames(frontWidget(), qs(title), qs(dir), qs(filter)))
        out.push_back(f.toStdString());
    return out;
}

std::optional<std::string> QtPlatform::saveFileDialog(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& defaultPath) {
    const QString f =
        QFileDialog::getSaveFileName(frontWidget(), qs(title), qs(defaultPath), qs(filter));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

bool QtPlatform::showHelpPage(const std::string& htmlPath) {
    const QString path = qs(htmlPath);
    if (!QFileInfo(path).isFile()) return false;
    // The browser is made once and used for later pages as well: closing it only hides it. It is
    // not noted with the tracker, so dialogs are not placed over it.
    if (!help_) {
        help_ = std::make_unique<QTextBrowser>();
        help_->setWindowTitle("Ziehwart – Anleitung");
        help_->setOpenExternalLinks(true);
        QSize size(780, 620);
        // Leaves 16 by 40 pixels free: an available area of 800 by 600 gives 784 by 560, so the
        // window becomes 780 by 560.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 40));
        help_->resize(size);
        // Closed with Escape like the program's other windows.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), help_.get());
        QObject::connect(escape, &QShortcut::activated, help_.get(), &QWidget::close);
    }
    help_->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    help_->show();
    keepOnScreen(help_.get());
    help_->raise();
    help_->activateWindow();
    return true;
}

bool QtPlatform::openUrl(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(qs(url)));
}

void QtPlatform::setClipboardText(const std::string& text) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(qs(text));
}

std::optional<ProcessId> QtPlatform::startProgram(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const std::string& workDir) {
    auto p = std::make_unique<QProcess>();
    QStringList list;
    for (const auto& a : args) list << qs(a);
    p->setWorkingDirectory(qs(workDir.empty() ? QDir::currentPath().toStdString() : workDir));
    // The child writes straight to this program's own output and error channels, so nothing has to
    // be read from it.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(qs(program), list);
    // Blocks for up to 10 seconds. On failure the QProcess is deleted on return and no id is used
    // up.
    if (!p->waitForStarted(10000)) return std::nullopt;
    // Viewers draw from the same counter, so an id belongs to either a process or a viewer, not to
    // both.
    const ProcessId id = nextProcess_++;
    processes_[id] = std::move(p);
    return id;
}

bool QtPlatform::processRunning(ProcessId id) {
    // A caller may poll this in a loop. Qt needs the event processing to notice the end of a child
    // or the closing of a viewer.
    pump();
    if (auto it = processes_.find(id); it != processes_.end())
        return it->second->state() != QProcess::NotRunning;
    // A viewer "runs" while it is visible; closing it hides the window, and the object stays until
    // endProcess or quitApplication.
    if (auto it = viewers_.find(id); it != viewers_.end()) return it->second->isVisible();
    return false;
}

void QtPlatform::endProcess(ProcessId id) {
    if (auto it = processes_.find(id); it != processes_.end()) {
        if (it->second->state() != QProcess::NotRunning) {
            // Asks the program to end and gives it 3 seconds before killing it. Windows close no
            // other way here, and an unknown id does nothing.
            it->second->terminate();
            if (!it->second->waitForFinished(3000)) it->second->kill();
        }
        processes_.erase(it);
    }
    if (auto it = viewers_.find(id); it != viewers_.end()) viewers_.erase(it);
}

std::optional<ProcessId> QtPlatform::showTextFile(const std::string& path) {
    QFile f(qs(path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Only what the viewer can lay out quickly: a long file or a very long line would keep the
    // program busy for minutes.
    const QByteArray bytes = f.read(qint64(kViewerBytes) + 1);
    bool cut = false;
    const std::string text =
        viewerText(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                   std::size_t(std::max<qint64>(f.size(), 0)), &cut);
    auto view = std::make_unique<QPlainTextEdit>();
    view->setReadOnly(true);
    view->setPlainText(QString::fromStdString(text));
    view->setWindowTitle(QFileInfo(f).fileName() + (cut ? " (gekürzt)" : ""));
    QFont mono("DejaVu Sans Mono");
    mono.setPixelSize(13);
    view->setFont(mono);
    // At the right edge of the screen and above the main window: its text starts at its
    // top-left corner, which a window manager's first place hid under the main window (the
    // viewer looked empty until it was clicked).
    QSize size(640, 520);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        // At most a third of the screen wide, though not held below 320. On an area of 1920 by
        // 1040 at 0, 0 the size stays 640 by 520 and the left edge is 1919 + 1 - 640 - 10 = 1270.
        // The + 1 is there because QRect::right() is the last pixel inside.
        size = size.boundedTo(QSize(std::max(320, a.width() / 3), a.height() - 80));
        view->setGeometry(QRect(QPoint(a.right() + 1 - size.width() - 10, a.top() + 40), size));
    } else {
        view->resize(size);
    }
    view->show();
    keepOnScreen(view.get());
    view->raise();
    const ProcessId id = nextProcess_++;
    viewers_[id] = std::move(view);
    return id;
}

// Returns only when the transfer has ended, but its local loop keeps the windows alive; events
// posted meanwhile wait in the queue.
bool QtPlatform::download(const std::string& url, const std::string& localPath) {
    QNetworkAccessManager net;
    // Follows redirects, except from https down to http.
    net.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request{QUrl(qs(url))};
    request.setTransferTimeout(30000);
    QNetworkReply* reply = net.get(request);
    QEventLoop loop;
    // Connected before the loop starts; quit() is what lets exec() return, after success, error or
    // timeout alike.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status is 0 when the reply carries no HTTP status, as with a file URL; then the error
    // code alone decides.
    const bool ok = reply->error() == QNetworkReply::NoError && (status == 0 || status < 400);
    const QByteArray body = ok ? reply->readAll() : QByteArray();
    reply->deleteLater();
    if (!ok) return false;
    // Writes to a temporary file that commit() renames over the target. If a write fails, commit()
    // returns false and an existing file stays as it was.
    QSaveFile out(qs(localPath));
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(body);
    return out.commit();
}

FetchResult QtPlatform::fetch(const std::string& url, const FetchLimits& limits,
                              const FetchProgress& progress) {
    return fetchWithQt(url, limits, progress);
}

Date QtPlatform::today() {
    const QDate d = QDate::currentDate();
    return {d.day(), d.month(), d.year()};
}

// Time since the platform was built, not the time of day; meant for differences.
std::int64_t QtPlatform::milliseconds() {
    return clock().elapsed();
}

void QtPlatform::sleep(int ms) {
    // Windows keep reacting during the pause. Input arriving in it is queued, not lost, and does
    // not shorten the wait.
    const std::int64_t end = milliseconds() + ms;
    repaintChanged();
    while (milliseconds() < end) pump(QEventLoop::AllEvents, int(end - milliseconds()));
}

std::uint32_t QtPlatform::randomBelow(std::uint32_t n) {
    // Gives 0 to n - 1; n = 0 is caught because that range would be empty.
    return n ? QRandomGenerator::global()->bounded(n) : 0;
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::quitApplication() {
    // Does not close the main window: waitEvent reports the close of window 0 once that window is
    // gone and the queue is empty. Help and viewers have no parent window to take them down, so
    // they are destroyed here.
    quitting_ = true;
    help_.reset();
    viewers_.clear();
}

bool QtPlatform::saveWindowPng(int id, const std::string& path) {
    Window* w = window(id);
    if (!w) return false;
    const Image& img = w->canvas().image();
    // The QImage uses the canvas's pixels in place, without a copy, at 4 bytes each: a row of 100
    // pixels takes 400 bytes. The canvas must not change or go away before save() returns.
    QImage view(reinterpret_cast<const uchar*>(img.pixels.data()), img.width, img.height,
                img.width * 4, QImage::Format_RGB32);
    return view.save(qs(path), "PNG");
}

}  // namespace zw
