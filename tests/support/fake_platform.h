#pragma once
// A scripted platform for tests: events come from a script, drawing goes into plain pixel
// canvases (text calls are recorded), and every outside action is recorded for inspection.
//
// The script holds future input and is consumed only by waitEvent(); `pending` holds input
// that is already queued when a command polls or flushes. waitEvent() on an empty script
// throws ScriptExhausted, so a loop that never ends fails the test instead of hanging.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>

#include "platform/platform.h"

namespace zw {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("event script exhausted") {}
};

struct TextCall {
    int x, y, font;
    Rgb colour;
    std::string text;
    bool opaque;
};

class RecordingCanvas : public Canvas {
public:
    using Canvas::Canvas;
    void drawText(int x, int y, int fontCode, Rgb colour, std::string_view text,
                  std::optional<Rgb> background = std::nullopt) override;
    std::vector<TextCall> texts;
    // The last text drawn at exactly this position, or nullptr.
    const TextCall* textAt(int x, int y) const;
    bool hasText(std::string_view text) const;
    // Records the drawing too, as a canvas shown on screen does.
    void recordDrawing() { startRecording(); }
};

class FakeWindow : public Window {
public:
    FakeWindow(int id, std::string caption, int x, int y, int w, int h)
        : title(std::move(caption)), id_(id), x_(x), y_(y), canvas_(w, h) {}
    int id() const override { return id_; }
    Canvas& canvas() override { return canvas_; }
    RecordingCanvas& recording() { return canvas_; }
    void setTitle(const std::string& t) override { title = t; }
    void move(int x, int y) override {
        x_ = x;
        y_ = y;
    }
    int x() const override { return x_; }
    int y() const override { return y_; }
    void setScrollBar(bool visible, int min, int max, int pageStep, int value) override {
        scrollVisible = visible;
        scrollMin = min;
        scrollMax = max;
        scrollValue = value;
    }
    void setScrollValue(int v) override { scrollValue = v; }
    void placeScrollBar(int x, int y, int w, int h) override { scrollArea = {x, y, w, h}; }
    void close() override { open = false; }
    bool isOpen() const override { return open; }

    std::string title;
    bool open = true;
    bool scrollVisible = false;
    int scrollMin = 0, scrollMax = 0, scrollValue = 0;
    std::array<int, 4> scrollArea{};  // x, y, w, h; all 0 while beside the client area

private:
    int id_, x_, y_;
    RecordingCanvas canvas_;
};

class FakePlatform;

class FakeForm : public Form {
public:
    FakeForm(FakePlatform& p, std::string name, std::string caption)
        : title(std::move(caption)), platform_(p), name_(std::move(name)) {}
    ~FakeForm() override;
    const std::string& name() const override { return name_; }
    void add(const ControlSpec& spec) override { controls[spec.name].spec = spec; }
    bool has(const std::string& c) const override { return controls.count(c) > 0; }
    // Every call on a control fails the test unless the control was added: the real form
    // would ignore it silently.
    void setText(const std::string& c, const std::string& t) override { known(c).text = t; }
    std::string text(const std::string& c) const override;
    void setValue(const std::string& c, int v) override { known(c).value = v; }
    int value(const std::string& c) const override;
    void setRange(const std::string& c, int mn, int mx, int, int) override {
        known(c).min = mn;
        known(c).max = mx;
    }
    void setEnabled(const std::string& c, bool e) override { known(c).enabled = e; }
    void setVisible(const std::string& c, bool v) override { known(c).visible = v; }
    void addItem(const std::string& c, const std::string& t) override {
        known(c).items.push_back(t);
    }
    void clearItems(const std::string& c) override { known(c).items.clear(); }
    void setFocus(const std::string& c) override {
        known(c);
        focus = c;
    }
    void setToolTip(const std::string& c, const std::string& t) override { known(c).toolTip = t; }
    void setFont(const std::string&, const std::string&, int, bool) override {}
    void setTitle(const std::string& t) override { title = t; }
    void show() override {
        shown = true;
        open = true;
    }
    void close() override { open = false; }
    bool isOpen() const override { return open; }

    struct Control {
        ControlSpec spec;
        std::string text;
        int value = 0, min = 0, max = 0;
        bool enabled = true, visible = true;
        std::vector<std::string> items;
        std::string toolTip;
    };
    std::map<std::string, Control> controls;
    std::string title, focus;
    bool shown = false, open = true;
    int x = 0, y = 0, w = 0, h = 0;  // where the form was opened

private:
    Control& known(const std::string& c);
    const Control* knownConst(const std::string& c) const;
    FakePlatform& platform_;
    std::string name_;
};

class FakePrinter : public Printer {
public:
    struct Call {
        std::string what;  // "begin", "font", "text", "line", "image", "page", "end"
        int x = 0, y = 0, w = 0, h = 0;
        std::string text;
    };
    FakePrinter(FakePlatform& p) : platform_(p) {}
    bool setFullPage(bool on) override;
    bool choose() override;
    bool cancelled() const override { return cancelled_; }
    bool begin(const std::string& name) override;
    bool fullPage() const override { return fullPage_; }
    int pageWidth() const override { return width; }
    int pageHeight() const override { return height; }
    int resolution() const override;
    int offsetX() const override;
    int offsetY() const override;
    double paperWidthMm() const override;
    double paperHeightMm() const override;
    PrintableArea printableAreaMm() const override;
    bool setFont(const std::string& family, double pt, bool) override;
    bool drawText(int x, int y, const std::string& t) override;
    bool drawLine(int x1, int y1, int x2, int y2, int) override;
    bool drawImage(const Image& img, int x, int y, int w, int h) override;
    // Recorded as "picture", its text the area and the count of operations ("1003x434 57").
    bool drawPicture(const Drawing& drawing, const Box& area, const Image& fallback, int x, int y,
                     int w, int h, const std::vector<Box>& leaveOut) override;
    bool newPage() override;
    bool end() override;
    int width = 4800, height = 6600;

private:
    bool record(Call c);
    FakePlatform& platform_;
    bool fullPage_ = false;
    bool chosen_ = false, cancelled_ = false;
};

class FakePlatform : public Platform {
public:
    FakePlatform();

    // --- script
    void push(const Event& e) { script.push_back(e); }
    void pushKey(int key, int window = 0) { push(Event::keyDown(key, window)); }
    void pushText(const std::string& utf8, int window = 0);
    void pushMenu(int id) { push(Event::menu(id)); }
    void pushClick(int x, int y, int window = 0, int button = 1) {
        push(Event::mouse(button, x, y, window));
    }
    void pushFormClick(const std::string& form, const std::string& control) {
        push(Event::formEvt(form, control, FormEventKind::Click));
    }
    std::deque<Event> script;
    std::deque<Event> pending;
    // Called with every event that waitEvent() hands out, before the program sees it (to act
    // as the user would between events, such as typing into an edit field).
    std::function<void(const Event&)> onEvent;
    int flushes = 0;
    // When set, pollEvent() also takes the next scripted event (a user acting while the
    // program polls during a long wait).
    bool scriptFeedsPolls = false;

    // --- Platform
    int screenWidth() const override { return 1920; }
    int screenHeight() const override { return 1080; }
    Window& openWindow(int id, const std::string& title, int x, int y, int w, int h) override;
    Window* window(int id) override;
    FakeWindow* fakeWindow(int id) { return static_cast<FakeWindow*>(window(id)); }
    // The window last opened under this id, also after it was closed (nullptr if never).
    FakeWindow* lastWindow(int id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : it->second.get();
    }
    std::unique_ptr<Canvas> createCanvas(int w, int h) override {
        return std::make_unique<RecordingCanvas>(w, h);
    }
    Event waitEvent() override;
    std::optional<Event> pollEvent() override;
    void flushEvents() override;
    bool inputPending() override { return !pending.empty(); }

    void setMenuBar(const std::vector<MenuItem>& bar) override;
    void setMenuChecked(int id, bool c) override { checked[id] = c; }
    void setMenuEnabled(int id, bool e) override { enabled[id] = e; }
    std::vector<MenuItem> menuBar;
    int menuBarsInstalled = 0;
    std::map<int, bool> checked, enabled;
    // The command item with this id in the installed bar, or nullptr.
    const MenuItem* findMenuItem(int id) const;
    bool isChecked(int id) const;
    bool isEnabled(int id) const;

    std::unique_ptr<Form> createForm(const std::string& name, const std::string& title, int x,
                                     int y, int w, int h) override;
    std::map<std::string, FakeForm*> forms;  // open forms by name
    std::vector<std::string> formsCreated;
    void messageBox(const std::string& text, const std::string& title) override {
        messages.push_back(text);
    }
    std::vector<std::string> messages;
    std::optional<std::string> openFileDialog(const std::string&, const std::string&,
                                              const std::string&) override;
    std::optional<std::string> saveFileDialog(const std::string&, const std::string&,
                                              const std::string&) override;
    std::deque<std::optional<std::string>> fileAnswers;
    struct DialogCall {
        std::string kind, title, filter, path;  // kind "open" or "save"
    };
    std::vector<DialogCall> dialogs;  // every file dialog shown, in order

    std::unique_ptr<Printer> createPrinter() override;
    bool printerAvailable = true;
    int failPrintAfter = -1;  // fail the n-th print call (0-based), -1 never
    std::vector<FakePrinter::Call> printed;
    // The printer's metrics: dots per inch, the printable area's offset in dots, and whether
    // it can draw on the whole sheet.
    int printerDpi = 600;
    int printerOffsetX = 0, printerOffsetY = 0;
    bool printerFullPage = true;
    // The paper and the margins the printer cannot mark, in millimetres.
    double paperWidth = 210.0, paperHeight = 297.0;
    PrintableArea printerMargins;  // left, top, right, bottom margin widths
    // Without a default printer the first job asks in the print dialog; the answers are taken
    // in order (true: a printer is chosen, false: cancelled). The choice serves the rest of
    // the run.
    bool defaultPrinter = true;
    std::deque<bool> printDialogAnswers;
    int printDialogsShown = 0;
    bool printerChosen = false;

    bool showHelpPage(const std::string& path) override;
    std::vector<std::string> helpShown;
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return !browserFails;
    }
    std::vector<std::string> urls;  // every address asked for, also when it failed
    bool browserFails = false;      // as on a desktop without a browser
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::string clipboard;
    std::optional<ProcessId> startProgram(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const std::string& workDir) override;
    bool processRunning(ProcessId id) override { return running.count(id) > 0; }
    void endProcess(ProcessId id) override { running.erase(id); }
    std::optional<ProcessId> showTextFile(const std::string& path) override;
    std::vector<std::string> programsStarted, textFilesShown;
    // Acts as the started program would (writes its files); programs end at once unless
    // programsKeepRunning is set.
    std::function<void(const std::string& program)> onStartProgram;
    bool programsKeepRunning = false;
    std::map<ProcessId, bool> running;
    bool download(const std::string& url, const std::string& localPath) override;
    std::map<std::string, std::string> web;  // url -> content
    std::vector<std::string> downloads;
    // Serves `web` as well; an address that is not there is a 404.
    FetchResult fetch(const std::string& url, const FetchLimits& limits,
                      const FetchProgress& progress) override;
    std::vector<std::string> fetches;
    std::vector<FetchLimits> fetchLimits;  // as asked for, one per fetch
    bool offline = false;                  // every fetch fails as without a network

    Date today() override { return todayValue; }
    Date todayValue{15, 12, 2026};
    std::int64_t milliseconds() override { return clock; }
    void sleep(int ms) override {
        clock += ms;
        if (clock > kClockLimit) throw ScriptExhausted();  // a wait that never ends
    }
    static constexpr std::int64_t kClockLimit = 10LL * 60 * 1000;
    std::int64_t clock = 0;
    std::uint32_t randomBelow(std::uint32_t n) override { return std::uint32_t(rng() % n); }
    std::mt19937 rng{12345};
    void beep() override { ++beeps; }
    int beeps = 0;
    void quitApplication() override { quit = true; }
    bool quit = false;

private:
    friend class FakeForm;
    friend class FakePrinter;
    std::map<int, std::unique_ptr<FakeWindow>> windows_;
    std::vector<std::unique_ptr<FakeWindow>> retired_;
    ProcessId nextProcess_ = 100;
    int printCalls_ = 0;
};

}  // namespace zw
