/*
 * Stands in for the real platform in tests: input comes from queues the test fills, and output is
 * written to lists the test can inspect. The platform object holds the shared state; forms and
 * printers keep a reference to it and must not outlive it. Events reach the program from pending
 * first and then from script. Running out of scripted events or printer dialog answers throws
 * ScriptExhausted, so a test ends instead of waiting forever.
 */
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/text.h"

namespace zw {

// Draws for real through the base class and also keeps a copy of the text, as the view may not
// outlive the call. Of the background only its presence is kept, not its colour.
void RecordingCanvas::drawText(int x, int y, int fontCode, Rgb colour, std::string_view text,
                               std::optional<Rgb> background) {
    Canvas::drawText(x, y, fontCode, colour, text, background);
    texts.push_back({x, y, fontCode, colour, std::string(text), background.has_value()});
    markDirty();
}

const TextCall* RecordingCanvas::textAt(int x, int y) const {
    // Searches backwards so that text drawn later at the same position hides what was there
    // before.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if (it->x == x && it->y == y) return &*it;
    return nullptr;
}

bool RecordingCanvas::hasText(std::string_view text) const {
    for (const auto& t : texts)
        if (t.text == text) return true;
    return false;
}

FakeForm::~FakeForm() {
    auto it = platform_.forms.find(name_);
    // A newer form of the same name may have taken over the entry; only the form that is still
    // registered may remove it.
    if (it != platform_.forms.end() && it->second == this) platform_.forms.erase(it);
}

// An unknown name fails the test but lets it run on with a default control. That control now
// exists, so the same name is reported only once.
FakeForm::Control& FakeForm::known(const std::string& c) {
    if (!controls.count(c)) ADD_FAILURE() << "form " << name_ << " has no control " << c;
    return controls[c];
}

// Cannot add a control as known does, so it returns null, and the readers below fall back to an
// empty text or 0.
const FakeForm::Control* FakeForm::knownConst(const std::string& c) const {
    auto it = controls.find(c);
    if (it == controls.end()) {
        ADD_FAILURE() << "form " << name_ << " has no control " << c;
        return nullptr;
    }
    return &it->second;
}

std::string FakeForm::text(const std::string& c) const {
    const Control* k = knownConst(c);
    return k ? k->text : std::string();
}

int FakeForm::value(const std::string& c) const {
    const Control* k = knownConst(c);
    return k ? k->value : 0;
}

bool FakePrinter::record(Call c) {
    // A negative limit means printing does not fail and nothing is counted. With a limit of 2 the
    // first two calls are recorded, and the third and all later ones return false. The counter
    // belongs to the platform, so it runs on across printers.
    if (platform_.failPrintAfter >= 0 && platform_.printCalls_++ >= platform_.failPrintAfter)
        return false;
    platform_.printed.push_back(std::move(c));
    return true;
}

// Returns whether the request was met: switching off always succeeds, switching on only if the
// simulated printer supports it.
bool FakePrinter::setFullPage(bool on) {
    fullPage_ = on && platform_.printerFullPage;
    return fullPage_ == on;
}
int FakePrinter::resolution() const {
    return platform_.printerDpi;
}
int FakePrinter::offsetX() const {
    return platform_.printerOffsetX;
}
int FakePrinter::offsetY() const {
    return platform_.printerOffsetY;
}
// Asks only if there is neither a default printer nor an earlier choice. The choice is stored in
// the platform, so the next printer object does not ask again. After a refusal chosen_ stays
// false, and another call shows the dialog again.
bool FakePrinter::choose() {
    if (chosen_) return true;
    if (!platform_.defaultPrinter && !platform_.printerChosen) {
        ++platform_.printDialogsShown;
        if (platform_.printDialogAnswers.empty()) throw ScriptExhausted();
        const bool accepted = platform_.printDialogAnswers.front();
        platform_.printDialogAnswers.pop_front();
        if (!accepted) {
            cancelled_ = true;
            return false;
        }
        platform_.printerChosen = true;
    }
    chosen_ = true;
    return true;
}
double FakePrinter::paperWidthMm() const {
    return platform_.paperWidth;
}
double FakePrinter::paperHeightMm() const {
    return platform_.paperHeight;
}
PrintableArea FakePrinter::printableAreaMm() const {
    const PrintableArea& m = platform_.printerMargins;
    // Margins are distances from the paper's edges, while the result holds coordinates: paper 210
    // wide with a right margin of 5 gives a right edge of 205.
    return {m.left, m.top, platform_.paperWidth - m.right, platform_.paperHeight - m.bottom};
}
bool FakePrinter::begin(const std::string& name) {
    // A refused dialog records no call and does not count towards failPrintAfter.
    if (!choose()) return false;
    return record({"begin", 0, 0, 0, 0, name});
}
bool FakePrinter::setFont(const std::string& family, double pt, bool) {
    // The size is kept in whole tenths of a point, so 10.5 is recorded as 105.
    return record({"font", int(pt * 10), 0, 0, 0, family});
}
bool FakePrinter::drawText(int x, int y, const std::string& t) {
    return record({"text", x, y, 0, 0, t});
}
bool FakePrinter::drawLine(int x1, int y1, int x2, int y2, int) {
    return record({"line", x1, y1, x2, y2, ""});
}
bool FakePrinter::drawImage(const Image& img, int x, int y, int w, int h) {
    return record(
        {"image", x, y, w, h, std::to_string(img.width) + "x" + std::to_string(img.height)});
}
bool FakePrinter::drawPicture(const Drawing& drawing, const Box& area, const Image&, int x, int y,
                              int w, int h, const std::vector<Box>& leaveOut) {
    // Counts the operations that touch the area and are not wholly inside one of the left-out
    // boxes; one that is only partly covered still counts.
    std::size_t ops = 0;
    for (const DrawOp& op : drawing.ops())
        ops += op.bounds.intersects(area) &&
                       std::none_of(leaveOut.begin(), leaveOut.end(),
                                    [&](const Box& b) { return b.contains(op.bounds); })
                   ? 1
                   : 0;
    // Box corners are inclusive, hence the + 1: x from 0 to 99 is 100 wide. The text reads like
    // "100x50 3", the area's size and then the count.
    return record({"picture", x, y, w, h,
                   std::to_string(area.x2 - area.x1 + 1) + "x" +
                       std::to_string(area.y2 - area.y1 + 1) + " " + std::to_string(ops)});
}
bool FakePrinter::newPage() {
    return record({"page", 0, 0, 0, 0, ""});
}
bool FakePrinter::end() {
    return record({"end", 0, 0, 0, 0, ""});
}

FakePlatform::FakePlatform() = default;

void FakePlatform::pushText(const std::string& utf8, int window) {
    // Sends one event per code point, not per byte, so "ä" arrives as a single character.
    for (char32_t c : utf8Decode(utf8)) push(Event::character(c, window));
}

// An id that is still open returns the existing window and ignores the new title and geometry.
Window& FakePlatform::openWindow(int id, const std::string& title, int x, int y, int w, int h) {
    auto& slot = windows_[id];
    if (!slot || !slot->isOpen()) {
        // The closed window is kept rather than destroyed, so references handed out earlier stay
        // valid.
        if (slot) retired_.push_back(std::move(slot));
        slot = std::make_unique<FakeWindow>(id, title, x, y, w, h);
    }
    return *slot;
}

Window* FakePlatform::window(int id) {
    auto it = windows_.find(id);
    return it != windows_.end() && it->second->isOpen() ? it->second.get() : nullptr;
}

Event FakePlatform::waitEvent() {
    if (!pending.empty()) {
        Event e = pending.front();
        pending.pop_front();
        return e;
    }
    if (script.empty()) throw ScriptExhausted();
    Event e = script.front();
    script.pop_front();
    // The hook sees scripted events only, after they have left the queue and before the caller
    // gets them.
    if (onEvent) onEvent(e);
    return e;
}

std::optional<Event> FakePlatform::pollEvent() {
    // Moves at most one scripted event, and only when nothing is pending. Events taken this way do
    // not pass through onEvent.
    if (pending.empty() && scriptFeedsPolls && !script.empty()) {
        pending.push_back(script.front());
        script.pop_front();
    }
    if (pending.empty()) return std::nullopt;
    Event e = pending.front();
    pending.pop_front();
    return e;
}

void FakePlatform::flushEvents() {
    ++flushes;
    // The script is left alone, so a flush in the program does not swallow input the test has
    // planned.
    pending.clear();
}

void FakePlatform::setMenuBar(const std::vector<MenuItem>& bar) {
    menuBar = bar;
    ++menuBarsInstalled;
    // A new bar starts without the marks of the old one: items count as unchecked and enabled
    // until set otherwise.
    checked.clear();
    enabled.clear();
}

// Searches depth first and matches commands only; a popup's own id is not compared. The pointer
// leads into the given items and is lost when they are replaced.
static const MenuItem* findIn(const std::vector<MenuItem>& items, int id) {
    for (const auto& m : items) {
        if (m.kind == MenuItem::Kind::Command && m.id == id) return &m;
        if (m.kind == MenuItem::Kind::Popup)
            if (const MenuItem* f = findIn(m.children, id)) return f;
    }
    return nullptr;
}

const MenuItem* FakePlatform::findMenuItem(int id) const {
    return findIn(menuBar, id);
}

bool FakePlatform::isChecked(int id) const {
    auto it = checked.find(id);
    return it != checked.end() && it->second;
}

bool FakePlatform::isEnabled(int id) const {
    auto it = enabled.find(id);
    return it == enabled.end() || it->second;
}

std::unique_ptr<Form> FakePlatform::createForm(const std::string& name, const std::string& title,
                                               int x, int y, int w, int h) {
    auto f = std::make_unique<FakeForm>(*this, name, title);
    f->x = x;
    f->y = y;
    f->w = w;
    f->h = h;
    // The caller owns the form; the map only holds a plain pointer, which the form's destructor
    // takes out. A second form of the same name replaces the first here.
    forms[name] = f.get();
    formsCreated.push_back(name);
    return f;
}

static std::optional<std::string> nextAnswer(std::deque<std::optional<std::string>>& answers) {
    // An empty queue acts like a cancelled dialog. Open and save dialogs draw from the same queue,
    // so answers must be queued in the order the dialogs appear.
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> FakePlatform::openFileDialog(const std::string& t, const std::string& f,
                                                        const std::string& d) {
    dialogs.push_back({"open", t, f, d});
    return nextAnswer(fileAnswers);
}

std::optional<std::string> FakePlatform::saveFileDialog(const std::string& t, const std::string& f,
                                                        const std::string& d) {
    dialogs.push_back({"save", t, f, d});
    return nextAnswer(fileAnswers);
}

std::unique_ptr<Printer> FakePlatform::createPrinter() {
    if (!printerAvailable) return nullptr;
    return std::make_unique<FakePrinter>(*this);
}

bool FakePlatform::showHelpPage(const std::string& path) {
    helpShown.push_back(path);
    // The page is recorded even if the file does not exist; the result tells the two cases apart.
    return fileExists(path);
}

std::optional<ProcessId> FakePlatform::startProgram(const std::string& program,
                                                    const std::vector<std::string>&,
                                                    const std::string&) {
    programsStarted.push_back(program);
    const ProcessId id = nextProcess_++;
    // Runs before the process is marked as running, so the hook does not yet find it in the list.
    if (onStartProgram) onStartProgram(program);
    if (programsKeepRunning) running[id] = true;
    return id;
}

std::optional<ProcessId> FakePlatform::showTextFile(const std::string& path) {
    textFilesShown.push_back(path);
    const ProcessId id = nextProcess_++;
    running[id] = true;
    return id;
}

bool FakePlatform::download(const std::string& url, const std::string& localPath) {
    downloads.push_back(url);
    auto it = web.find(url);
    // An unknown address writes no file and returns false, though the request has been recorded.
    return it != web.end() && writeFileAtomic(localPath, it->second);
}

}  // namespace zw

namespace zw {

// The order of the checks decides the result: offline, then unknown address, then cancelled, then
// too large. The body is filled only on success.
FetchResult FakePlatform::fetch(const std::string& url, const FetchLimits& limits,
                                const FetchProgress& progress) {
    fetches.push_back(url);
    fetchLimits.push_back(limits);
    FetchResult r;
    if (offline) {
        r.reason = "Host not found";
        return r;
    }
    auto it = web.find(url);
    if (it == web.end()) {
        r.status = FetchResult::Status::HttpError;
        r.httpStatus = 404;
        return r;
    }
    // Reports progress once, with the full size as both values; returning false cancels, even if
    // the body would also be too large.
    if (progress && !progress(std::int64_t(it->second.size()), std::int64_t(it->second.size()))) {
        r.status = FetchResult::Status::Cancelled;
        return r;
    }
    // A body of exactly maxBytes is still accepted.
    if (std::int64_t(it->second.size()) > limits.maxBytes) {
        r.status = FetchResult::Status::TooLarge;
        return r;
    }
    r.status = FetchResult::Status::Ok;
    r.httpStatus = 200;
    r.body = it->second;
    return r;
}

}  // namespace zw
