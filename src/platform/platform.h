#pragma once
// Everything the program needs from the outside world. The Qt implementation lives in
// platform/qt; tests use the scripted fake in tests/support. No function here throws.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/printer.h"

namespace zw {

struct Date {
    int day = 1, month = 1, year = 2000;
    bool operator==(const Date&) const = default;
};

// A window whose client area is a canvas (the main window, the draw/row dialog window, the
// text window). Its events carry its id.
class Window {
public:
    virtual ~Window() = default;
    virtual int id() const = 0;
    virtual Canvas& canvas() = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void move(int x, int y) = 0;
    virtual int x() const = 0;  // screen position of the client area
    virtual int y() const = 0;
    // A vertical scroll bar at the right edge of the client area (text window).
    virtual void setScrollBar(bool visible, int min = 0, int max = 0, int pageStep = 16,
                              int value = 0) = 0;
    virtual void setScrollValue(int value) = 0;
    // Puts the scroll bar over the canvas at (x, y), w x h in canvas pixels (inside a drawn
    // frame) instead of beside the client area. Call before setScrollBar.
    virtual void placeScrollBar(int x, int y, int w, int h) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Takes the keyboard focus back from a form shown beside the window.
    virtual void activate() {}
};

struct MenuItem {
    enum class Kind { Popup, Command, Separator };
    Kind kind = Kind::Command;
    std::string caption;  // "&" marks the access key, "&&" shows "&"
    int id = 0;
    std::vector<MenuItem> children;
};

// A process started by the program (the updater tool, a text viewer).
using ProcessId = std::int64_t;

// The outcome of fetching an address into memory.
// What a download may take: at most maxBytes (unpacked), no pause without data longer than
// idleMs (across redirects too), and at most totalMs altogether.
struct FetchLimits {
    std::int64_t maxBytes = std::int64_t(64) << 20;
    int idleMs = 30000;
    int totalMs = 300000;
};

// Addresses are fetched over https; plain http only from this computer (a test server). A
// user name or password in an address is refused, and so is a redirect that breaks the rule
// or goes from https to http.
struct FetchResult {
    enum class Status {
        Ok,
        Cancelled,   // the progress callback said stop
        TooLarge,    // more than the cap
        TimedOut,    // no data for the time given
        TooSlow,     // the whole download took longer than its limit
        HttpError,   // the server answered with an error (httpStatus)
        Refused,     // the address or a redirect is not fetched: reason says why
        Unreadable,  // an answer that is no file: no HTTP, broken packing; see reason
        Failed,      // no connection, name not found, TLS, cut off: see reason
    };
    Status status = Status::Failed;
    int httpStatus = 0;
    std::string body;
    std::string reason;         // the transport's own words, for the report
    std::int64_t received = 0;  // bytes that came before the end (a cut-off transfer)
};
// Called while a fetch runs (also when no data arrive): bytes received, total (-1 when the
// server does not say). Returns false to cancel.
using FetchProgress = std::function<bool(std::int64_t received, std::int64_t total)>;

// The id of the window that openQuestionWindow() opens.
constexpr int kQuestionWindow = 90;

class Platform {
public:
    virtual ~Platform() = default;

    // --- windows
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Opens (or returns the open) window with this id; the client area is w x h pixels.
    virtual Window& openWindow(int id, const std::string& title, int x, int y, int w, int h) = 0;
    virtual Window* window(int id) = 0;  // nullptr when not open
    // An off-screen canvas with real fonts, for drawing a picture before showing it.
    virtual std::unique_ptr<Canvas> createCanvas(int w, int h) = 0;
    // A window of w x h pixels for a question, modal, centred on the window the player works
    // in and holding the keyboard; its events carry kQuestionWindow. nullptr where the
    // platform has none: the question is then drawn into the caller's window.
    virtual Window* openQuestionWindow(int w, int h) { return nullptr; }

    // --- events
    virtual Event waitEvent() = 0;  // blocks; repaints changed windows first
    virtual std::optional<Event> pollEvent() = 0;
    virtual void flushEvents() = 0;  // processes and drops all pending input
    virtual bool inputPending() = 0;

    // --- main window menu
    virtual void setMenuBar(const std::vector<MenuItem>& bar) = 0;
    virtual void setMenuChecked(int id, bool checked) = 0;
    virtual void setMenuEnabled(int id, bool enabled) = 0;

    // --- forms and standard dialogs
    virtual std::unique_ptr<Form> createForm(const std::string& name, const std::string& title,
                                             int x, int y, int w, int h) = 0;
    virtual void messageBox(const std::string& text, const std::string& title = "Ziehwart") = 0;
    // Empty when cancelled. filter like "Reihen (*.RHN);;Alle Dateien (*)".
    virtual std::optional<std::string> openFileDialog(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& dir) = 0;
    virtual std::optional<std::string> saveFileDialog(const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& defaultPath) = 0;
    // Several files at once; empty when cancelled. Platforms without it offer one file.
    virtual std::vector<std::string> openFilesDialog(const std::string& title,
                                                     const std::string& filter,
                                                     const std::string& dir) {
        if (auto one = openFileDialog(title, filter, dir)) return {*one};
        return {};
    }

    // --- printing: a job on the default printer, else the printer dialog; nullptr if none
    virtual std::unique_ptr<Printer> createPrinter() = 0;

    // --- help, shell, network
    // Shows an HTML page (with its links) in the help viewer; false when it cannot.
    virtual bool showHelpPage(const std::string& htmlPath) = 0;
    // False when no browser could be asked to open the address.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::optional<ProcessId> startProgram(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const std::string& workDir) = 0;
    virtual bool processRunning(ProcessId id) = 0;
    virtual void endProcess(ProcessId id) = 0;
    // Shows a text file in a viewer of the program's own that can be closed again.
    virtual std::optional<ProcessId> showTextFile(const std::string& path) = 0;
    // Saves the content of an address to a local file (in the same directory first, then
    // renamed); false on any failure, which leaves no file behind.
    virtual bool download(const std::string& url, const std::string& localPath) = 0;
    // Fetches an address into memory within its limits; progress is called while it runs,
    // with the windows kept alive. Platforms without a network say Failed.
    virtual FetchResult fetch(const std::string& url, const FetchLimits& limits,
                              const FetchProgress& progress) {
        (void)url, (void)limits, (void)progress;
        FetchResult r;
        r.reason = "kein Netzzugang";
        return r;
    }

    // --- clock, random numbers, sound
    virtual Date today() = 0;
    virtual std::int64_t milliseconds() = 0;                 // monotonic
    virtual void sleep(int ms) = 0;                          // keeps windows painted
    virtual std::uint32_t randomBelow(std::uint32_t n) = 0;  // uniform in [0, n), n > 0
    virtual void beep() = 0;

    // --- the program
    virtual void quitApplication() = 0;
};

}  // namespace zw
